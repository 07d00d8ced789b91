#pragma once
// A clock that a test drives: its time stands still until something waits
// on it or the test moves it on. A wait (sleepFor, spinFor) returns at once,
// its time added, and then calls the test's hook, so a test acts at the
// moment of a wait: between two erase polls, between two polls of the slot.
// Waits of a minute thus take no time, and what happens during them does not
// depend on how fast the machine is. Safe to use from several threads.
// Header-only, so that tests outside the Linux-only support library (the
// jobs' fake volume) can use it.

#include "device/clock.h"

#include <chrono>
#include <functional>
#include <mutex>

namespace kd::testsupport {

class TestClock final : public kd::device::Clock {
public:
    TimePoint now() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now;
    }
    void sleepFor(std::chrono::milliseconds duration) override { wait(duration); }
    void spinFor(std::chrono::milliseconds duration) override { wait(duration); }

    // Moves the time on without a wait: no hook is called.
    void advance(std::chrono::nanoseconds duration)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += duration;
    }
    // Called after every wait, on the waiting thread; empty: none.
    void onWait(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_onWait = std::move(hook);
    }
    // The time spent in waits so far.
    std::chrono::milliseconds waited() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waited;
    }

private:
    void wait(std::chrono::milliseconds duration)
    {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_now += duration;
            m_waited += duration;
            hook = m_onWait;
        }
        // Outside the lock: the hook may read the clock, or wait on it itself.
        if (hook)
            hook();
    }

    mutable std::mutex m_mutex;
    // Any start will do; a steady clock's epoch is arbitrary anyway.
    TimePoint m_now = TimePoint() + std::chrono::hours(1);
    std::chrono::milliseconds m_waited{0};
    std::function<void()> m_onWait;
};

} // namespace kd::testsupport
