#include "platform/VideoDevices.h"

#include "platform/CameraNodes.h"

#include <QFile>
#include <QSocketNotifier>
#include <sys/inotify.h>
#include <unistd.h>

namespace rv {

VideoDevices::VideoDevices(QString devFolder, QObject *parent)
    : QObject(parent)
    , m_devFolder(std::move(devFolder))
{
}

VideoDevices::~VideoDevices()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
}

QList<quint32> VideoDevices::devices()
{
    return cameraNodes::captureNodes();
}

bool VideoDevices::anyRunning(const QList<quint32> &devices)
{
    QStringList paths;
    for (quint32 node : devices)
        paths.append(cameraNodes::devicePath(node, m_devFolder));
    return cameraNodes::anyHeldOpen(paths, ::getuid());
}

bool VideoDevices::ensureInotify()
{
    if (m_inotify >= 0)
        return true;
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0)
        return false;
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VideoDevices::readEvents);
    return true;
}

std::optional<DeviceListeners::Id> VideoDevices::addListener(DeviceProperty property, quint32 object,
                                                             std::function<void()> handler)
{
    if (!ensureInotify())
        return std::nullopt;
    if (property == DeviceProperty::CameraList) {
        if (m_devWatch < 0)
            m_devWatch = ::inotify_add_watch(m_inotify, QFile::encodeName(m_devFolder).constData(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
        if (m_devWatch < 0)
            return std::nullopt;
        return m_listeners.add(property, 0, std::move(handler));
    }
    if (property != DeviceProperty::CameraRunning)
        return std::nullopt;
    if (!m_nodeWatches.values().contains(object)) {
        const QByteArray path = QFile::encodeName(cameraNodes::devicePath(object, m_devFolder));
        const int watch = ::inotify_add_watch(m_inotify, path.constData(), IN_OPEN | IN_CLOSE);
        if (watch < 0)
            return std::nullopt;
        m_nodeWatches.insert(watch, object);
    }
    const DeviceListeners::Id id = m_listeners.add(property, object, std::move(handler));
    m_nodeOf.insert(id, object);
    return id;
}

void VideoDevices::removeListener(DeviceListeners::Id id)
{
    m_listeners.remove(id);
    const auto node = m_nodeOf.constFind(id);
    if (node == m_nodeOf.constEnd())
        return;
    const quint32 object = *node;
    m_nodeOf.erase(node);
    if (m_listeners.count(DeviceProperty::CameraRunning, object) > 0)
        return;
    for (auto it = m_nodeWatches.begin(); it != m_nodeWatches.end(); ++it) {
        if (it.value() == object) {
            ::inotify_rm_watch(m_inotify, it.key());
            m_nodeWatches.erase(it);
            break;
        }
    }
}

void VideoDevices::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    bool listChanged = false;
    QList<quint32> used;
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->wd == m_devWatch) {
                listChanged |= event->len > 0 && qstrncmp(event->name, "video", 5) == 0;
            } else if (const auto node = m_nodeWatches.constFind(event->wd); node != m_nodeWatches.constEnd()) {
                if (event->mask & IN_IGNORED)
                    m_nodeWatches.erase(node); // the node went away; its list change follows
                else if (!used.contains(*node))
                    used.append(*node);
            }
        }
    }
    for (quint32 node : used)
        m_listeners.notify(DeviceProperty::CameraRunning, node);
    if (listChanged)
        m_listeners.notify(DeviceProperty::CameraList);
}

} // namespace rv
