/*
 * Keeps a simulated time under a mutex and moves it without real delay. Both kinds of wait go
 * through wait(), which also adds to the waited total; advance() moves the time alone. After a 20
 * ms sleepFor() and a 5 ms advance(), now() is 25 ms on and waited() is 20 ms.
 */
#include "testclock.h"

namespace kd::testsupport {

TestClock::TimePoint TestClock::now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

void TestClock::sleepFor(std::chrono::milliseconds duration) { wait(duration); }

void TestClock::spinFor(std::chrono::milliseconds duration) { wait(duration); }

void TestClock::advance(std::chrono::microseconds duration)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now += duration;
}

void TestClock::onWait(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onWait = std::move(hook);
}

std::chrono::milliseconds TestClock::waited() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waited;
}

void TestClock::wait(std::chrono::milliseconds duration)
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += duration;
        m_waited += duration;
        // Copied under the lock, so onWait() can replace the hook while this copy runs.
        hook = m_onWait;
    }
    // Outside the lock: the hook may read the clock, or wait on it itself.
    if (hook)
        hook();
}

} // namespace kd::testsupport
