#pragma once
#include <condition_variable>
#include <mutex>

namespace rv::test {

// A point in another thread's work where it stops until the test lets it go on, so that a test can
// act while that work is under way (a write with its bytes ready, for instance). One use: once
// released, later holds pass at once.
class HoldPoint
{
public:
    // On the held thread: marks it held and waits until released.
    void hold()
    {
        std::unique_lock guard(m_lock);
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return m_released; });
    }

    void waitUntilHeld()
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_held; });
    }

    bool held()
    {
        const std::lock_guard guard(m_lock);
        return m_held;
    }

    void release()
    {
        const std::lock_guard guard(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
};

} // namespace rv::test
