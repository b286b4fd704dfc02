#include "platform/FolderEvents.h"

#include <QFile>
#include <QSocketNotifier>
#include <sys/inotify.h>
#include <unistd.h>

namespace rv {

FolderEvents::FolderEvents(QObject *parent)
    : QObject(parent)
{
}

FolderEvents::~FolderEvents()
{
    stop();
}

bool FolderEvents::watch(const QString &folder)
{
    stop();
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    const uint32_t mask = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR;
    if (::inotify_add_watch(fd, QFile::encodeName(folder).constData(), mask) < 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FolderEvents::readEvents);
    return true;
}

void FolderEvents::stop()
{
    m_notifier.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void FolderEvents::readEvents()
{
    alignas(inotify_event) char buffer[16384];
    while (m_fd >= 0) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len == 0)
                continue;
            const QString name = QFile::decodeName(event->name);
            if (event->mask & IN_MOVED_TO)
                Q_EMIT changed(name, Kind::MovedIn);
            else if (event->mask & IN_CREATE)
                Q_EMIT changed(name, Kind::Created);
            else if (event->mask & IN_CLOSE_WRITE)
                Q_EMIT changed(name, Kind::WriteClosed);
            else if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                Q_EMIT changed(name, Kind::Removed);
        }
    }
}

} // namespace rv
