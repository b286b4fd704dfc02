#include "platform/SiblingAppWatch.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QStandardPaths>

namespace rv::platform {

SiblingAppWatch::SiblingAppWatch(QString applicationId, QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_applicationId(std::move(applicationId))
    , m_bus(std::move(sessionBus))
{
    if (!m_bus.isConnected())
        return;
    m_watcher = new QDBusServiceWatcher(m_applicationId, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) { ownerChanged(newOwner); });
    fetchPid();
}

SiblingAppWatch &SiblingAppWatch::onSessionBus(const QString &applicationId)
{
    static QHash<QString, SiblingAppWatch *> watches;
    SiblingAppWatch *&watch = watches[applicationId];
    if (!watch)
        watch = new SiblingAppWatch(applicationId, QDBusConnection::sessionBus());
    return *watch;
}

bool SiblingAppWatch::installed() const
{
    return runningPid().has_value()
        || !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, m_applicationId + QStringLiteral(".desktop"))
                .isEmpty();
}

void SiblingAppWatch::ownerChanged(const QString &newOwner)
{
    ++m_generation;
    if (!newOwner.isEmpty()) {
        fetchPid();
        return;
    }
    if (!m_pid)
        return;
    m_pid.reset();
    Q_EMIT terminated();
}

void SiblingAppWatch::fetchPid()
{
    const quint64 generation = m_generation;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    call << m_applicationId;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        // An owner change since the question makes the answer stale.
        if (generation != m_generation || reply.isError() || reply.value() == 0)
            return;
        m_pid = qint32(reply.value());
        Q_EMIT launched();
    });
}

} // namespace rv::platform
