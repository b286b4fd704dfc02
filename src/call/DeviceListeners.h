#pragma once
#include <map>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace rv {

// What a device listener follows. The first two and the list properties belong to the system
// as a whole; the others to one device.
enum class DeviceProperty {
    DefaultInput,   // which device is the default input
    ProcessList,    // which processes record audio
    InputRunning,   // whether an input device is recording somewhere
    InputMute,      // an input device's mute
    CameraList,     // which cameras exist
    CameraRunning,  // whether a camera is in use
};

// The listeners registered with one device service, on the main thread. The service calls
// notify() on the main thread when something changed; handlers may add or remove listeners
// while they run.
class DeviceListeners
{
public:
    using Id = quint64;

    Id add(DeviceProperty property, quint32 object, std::function<void()> handler);
    void remove(Id id);
    // Runs the handlers of `property`: those on `object`, or on every object when none is given.
    void notify(DeviceProperty property, std::optional<quint32> object = std::nullopt);
    // How many listeners follow `property` on `object`.
    int count(DeviceProperty property, quint32 object) const;
    int size() const { return int(m_entries.size()); }

private:
    struct Entry
    {
        DeviceProperty property;
        quint32 object;
        std::function<void()> handler;
    };

    Id m_lastId = 0;
    std::map<Id, Entry> m_entries;
};

} // namespace rv
