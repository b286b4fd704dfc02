#include "call/CallQueue.h"

namespace rv {

SerialCallQueue::SerialCallQueue(QObject *parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
    m_worker.setObjectName(QStringLiteral("rodudovirer.call"));
}

SerialCallQueue::~SerialCallQueue()
{
    m_worker.waitForDone();
}

void SerialCallQueue::submit(Job job)
{
    // The destructor waits for running jobs, so `this` outlives every post below.
    m_worker.start([this, job = std::move(job)] {
        std::function<void()> apply = job();
        QMetaObject::invokeMethod(this, std::move(apply), Qt::QueuedConnection);
    });
}

} // namespace rv
