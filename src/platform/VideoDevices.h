#pragma once
#include "call/CameraInput.h"

#include <QHash>
#include <QObject>

class QSocketNotifier;

namespace rv {

// The cameras of this machine: the capture nodes /dev/videoN (N is the device id), in use while
// some process of this user holds one open. Changes come from inotify: node creation and removal
// in /dev for the list, opens and closes of a node for its use.
class VideoDevices final : public QObject, public CameraInput
{
public:
    // `devFolder` holds the device nodes; tests point it at a folder of their own.
    explicit VideoDevices(QString devFolder = QStringLiteral("/dev"), QObject *parent = nullptr);
    ~VideoDevices() override;

    QList<quint32> devices() override;
    bool anyRunning(const QList<quint32> &devices) override;

    std::optional<DeviceListeners::Id> addListener(DeviceProperty property, quint32 object,
                                                   std::function<void()> handler) override;
    void removeListener(DeviceListeners::Id id) override;

private:
    bool ensureInotify();
    void readEvents();

    const QString m_devFolder;
    DeviceListeners m_listeners;
    int m_inotify = -1;
    QSocketNotifier *m_notifier = nullptr;
    int m_devWatch = -1;
    QHash<int, quint32> m_nodeWatches;            // inotify watch → node
    QHash<DeviceListeners::Id, quint32> m_nodeOf; // listener → node it follows
};

} // namespace rv
