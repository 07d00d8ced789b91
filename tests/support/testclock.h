#pragma once
// A clock that a test drives: its time stands still until something waits
// on it or the test moves it on. A wait (sleepFor, spinFor) returns at once,
// its time added, and then calls the test's hook, so a test acts at the
// moment of a wait: between two erase polls, between two polls of the slot.
// Waits of a minute thus take no time, and what happens during them does not
// depend on how fast the machine is. Safe to use from several threads.

#include "device/clock.h"

#include <chrono>
#include <functional>
#include <mutex>

namespace kd::testsupport {

class TestClock final : public kd::device::Clock {
public:
    TimePoint now() const override;
    void sleepFor(std::chrono::milliseconds duration) override;
    void spinFor(std::chrono::milliseconds duration) override;

    // Moves the time on without a wait: no hook is called.
    void advance(std::chrono::microseconds duration);
    // Called after every wait, on the waiting thread; empty: none.
    void onWait(std::function<void()> hook);
    // The time spent in waits so far.
    std::chrono::milliseconds waited() const;

private:
    void wait(std::chrono::milliseconds duration);

    mutable std::mutex m_mutex;
    // Any start will do; a steady clock's epoch is arbitrary anyway.
    TimePoint m_now = TimePoint() + std::chrono::hours(1);
    std::chrono::milliseconds m_waited{0};
    std::function<void()> m_onWait;
};

} // namespace kd::testsupport
