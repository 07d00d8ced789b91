#include "device/clock.h"

#include <thread>

namespace kd::device {

namespace {

class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepFor(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
    void spinFor(std::chrono::milliseconds duration) override
    {
        const TimePoint end = now() + duration;
        while (now() < end) {
        }
    }
};

} // namespace

Clock& systemClock()
{
    // Stateless: every caller may share it.
    static SystemClock clock;
    return clock;
}

} // namespace kd::device
