#pragma once
#include "call/DeviceListeners.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

namespace rv {

// The audio input devices as the call watcher sees them. Device ids are the service's own
// numbers; 0 stands for no device. Queries keep no state, block for as long as the service
// takes and never fail loudly: a failing query gives the empty, false or absent answer.
// A slow or hung service holds every query, so callers keep all of them off the main thread.
// Listeners are added, removed and run on the main thread.
class AudioInput
{
public:
    virtual ~AudioInput() = default;

    // The current default input device, 0 when there is none or the service cannot answer.
    virtual quint32 defaultInputDevice() = 0;
    // Some process records from `device` (level meters do not count).
    virtual bool isRunningSomewhere(quint32 device) = 0;
    // The elements whose mute control can be set: the main element alone when it has one.
    virtual QList<quint32> muteElements(quint32 device) = 0;
    // The mute state at the first mute element; absent without one or when the read fails.
    virtual std::optional<bool> isMuted(quint32 device) = 0;
    // Writes every mute element; true when at least one write was accepted.
    virtual bool setMuted(bool muted, quint32 device) = 0;
    // The element of a settable input volume.
    virtual std::optional<quint32> volumeElement(quint32 device) = 0;
    // The input volume from 0 to 1 at the volume element.
    virtual std::optional<float> volume(quint32 device) = 0;
    virtual bool setVolume(quint32 device, quint32 element, float volume) = 0;
    // The identifiers of the processes recording audio anywhere, in the service's order, with
    // repeats when one program records twice.
    virtual QStringList inputBundleIDs() = 0;

    // DefaultInput and ProcessList ignore `object`; InputRunning and InputMute follow the given
    // device and cannot be registered on device 0. Absent when the registration failed.
    virtual std::optional<DeviceListeners::Id> addListener(DeviceProperty property, quint32 object,
                                                           std::function<void()> handler) = 0;
    virtual void removeListener(DeviceListeners::Id id) = 0;
};

} // namespace rv
