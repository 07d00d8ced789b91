// The time a job and the command line wait on the dumper with: between a
// flash chip's erase polls, between polls of the slot. The system's clock by
// default; a simulated device brings its own, whose time moves on when it is
// waited on, so that a wait of a minute takes no time at all.
// Plain C++17: no Qt here.
#pragma once

#include <chrono>

namespace kd::device {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    // Never goes backwards.
    virtual TimePoint now() const = 0;
    // Returns once duration has passed, the thread asleep meanwhile.
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
    // Returns once duration has passed, the thread spinning on the clock
    // meanwhile: it neither sleeps nor handles events.
    virtual void spinFor(std::chrono::milliseconds duration) = 0;
};

// steady_clock: monotonic, so neither midnight nor a change of the time of
// day stretches or cuts a wait.
Clock& systemClock();

} // namespace kd::device
