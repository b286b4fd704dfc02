#pragma once
#include <QObject>
#include <QThreadPool>
#include <functional>

namespace rv {

// Where the call watcher's blocking device queries run. A job runs off the main thread, one
// after the other, and answers with the work that applies its result; that work runs on the
// main thread.
class CallQueue
{
public:
    using Job = std::function<std::function<void()>()>;

    virtual ~CallQueue() = default;
    virtual void submit(Job job) = 0;
};

// The running program's queue: one worker thread, results posted back to the main thread.
class SerialCallQueue final : public QObject, public CallQueue
{
public:
    explicit SerialCallQueue(QObject *parent = nullptr);
    ~SerialCallQueue() override;

    void submit(Job job) override;

private:
    QThreadPool m_worker;
};

} // namespace rv
