#pragma once
#include "call/DeviceListeners.h"

#include <QList>
#include <optional>

namespace rv {

// The cameras as the call watcher sees them. Like AudioInput: stateless, blocking queries that
// answer empty or false on failure, and listeners on the main thread.
class CameraInput
{
public:
    virtual ~CameraInput() = default;

    // The camera device ids, in the service's order.
    virtual QList<quint32> devices() = 0;
    // At least one of `devices` is in use (false for an empty list).
    virtual bool anyRunning(const QList<quint32> &devices) = 0;

    // CameraList ignores `object`; CameraRunning follows one camera. Absent when the
    // registration failed.
    virtual std::optional<DeviceListeners::Id> addListener(DeviceProperty property, quint32 object,
                                                           std::function<void()> handler) = 0;
    virtual void removeListener(DeviceListeners::Id id) = 0;
};

} // namespace rv
