#pragma once
#include "camera/CameraBackend.h"

#include <QImage>
#include <QMutex>
#include <QStringList>
#include <utility>

namespace rv::test {

// A camera that records what it is asked and sends the frames the test gives it.
class FakeCamera final : public CameraBackend
{
public:
    FakeCamera(bool device, QStringList &calls)
        : m_device(device)
        , m_calls(calls)
    {
    }

    bool hasDefaultInput() const override { return m_device; }
    void start() override { m_calls.append(QStringLiteral("start")); }
    void stop() override { m_calls.append(QStringLiteral("stop")); }

    QImage takeLatestFrame() override
    {
        const QMutexLocker lock(&m_pendingLock);
        if (!m_pending.isNull())
            ++m_framesTaken;
        return std::exchange(m_pending, QImage());
    }

    // Any thread, like a camera's.
    void send(const QImage &image)
    {
        {
            const QMutexLocker lock(&m_pendingLock);
            m_pending = image;
        }
        frameArrived();
    }

    int framesTaken()
    {
        const QMutexLocker lock(&m_pendingLock);
        return m_framesTaken;
    }

private:
    bool m_device;
    QStringList &m_calls;
    QMutex m_pendingLock;
    QImage m_pending;
    int m_framesTaken = 0;
};

} // namespace rv::test
