#pragma once
#include <QFile>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace rv::test {

// Keeps code that opens a named pipe from blocking the test run forever. Built before the code
// runs and finished after it. When the code has not finished within `bound` (far beyond what it
// takes on the busiest machine), the watch marks it hung and opens every pipe at both ends, again
// until the code finishes: an open that waits for the other end then returns, and a read finds
// the end of the file. The test fails on hung() instead of waiting for the test timeout.
class BlockedPipeWatch
{
public:
    explicit BlockedPipeWatch(QStringList pipes, std::chrono::seconds bound = std::chrono::seconds(20))
        : m_pipes(std::move(pipes))
        , m_watch([this, bound] { watch(bound); })
    {
    }

    ~BlockedPipeWatch() { finish(); }

    BlockedPipeWatch(const BlockedPipeWatch &) = delete;
    BlockedPipeWatch &operator=(const BlockedPipeWatch &) = delete;

    // The watched code has returned; from here on hung() is final.
    void finish()
    {
        {
            const std::lock_guard guard(m_lock);
            m_finished = true;
        }
        m_changed.notify_all();
        if (m_watch.joinable())
            m_watch.join();
    }

    bool hung()
    {
        const std::lock_guard guard(m_lock);
        return m_hung;
    }

private:
    void watch(std::chrono::seconds bound)
    {
        std::unique_lock guard(m_lock);
        if (m_changed.wait_for(guard, bound, [this] { return m_finished; }))
            return;
        m_hung = true;
        // The code may open a pipe again after a release: release it until it is done.
        while (!m_changed.wait_for(guard, std::chrono::milliseconds(10), [this] { return m_finished; }))
            releaseAll();
    }

    void releaseAll() const
    {
        for (const QString &pipe : m_pipes) {
            const QByteArray path = QFile::encodeName(pipe);
            const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
            if (reader >= 0)
                ::close(reader);
        }
    }

    const QStringList m_pipes;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_finished = false;
    bool m_hung = false;
    std::thread m_watch;
};

} // namespace rv::test
