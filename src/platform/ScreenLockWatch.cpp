#include "platform/ScreenLockWatch.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <unistd.h>

namespace rv::platform {

namespace {

const QString login1Service = QStringLiteral("org.freedesktop.login1");

// Our own login session: the one named by XDG_SESSION_ID, else the one that holds this process
// (programs started by the user's service manager belong to none).
QDBusMessage sessionLookup()
{
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    const QString path = QStringLiteral("/org/freedesktop/login1");
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    if (!sessionId.isEmpty()) {
        QDBusMessage call = QDBusMessage::createMethodCall(login1Service, path, manager, QStringLiteral("GetSession"));
        call << sessionId;
        return call;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(login1Service, path, manager, QStringLiteral("GetSessionByPID"));
    call << quint32(getpid());
    return call;
}

} // namespace

ScreenLockWatch::ScreenLockWatch(QDBusConnection sessionBus, QDBusConnection systemBus, QObject *parent)
    : QObject(parent)
    , m_systemBus(std::move(systemBus))
{
    if (sessionBus.isConnected()) {
        // Any object path: KDE sends from "/ScreenSaver" as well as "/org/freedesktop/ScreenSaver".
        for (const QString &name : {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")})
            sessionBus.connect(name, QString(), name, QStringLiteral("ActiveChanged"), this,
                               SLOT(onScreenSaverActiveChanged(bool)));
    }
    if (m_systemBus.isConnected()) {
        auto *lookup = new QDBusPendingCallWatcher(m_systemBus.asyncCall(sessionLookup()), this);
        connect(lookup, &QDBusPendingCallWatcher::finished, this, &ScreenLockWatch::followSession);
    }
}

ScreenLockWatch &ScreenLockWatch::system()
{
    static ScreenLockWatch instance(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    return instance;
}

void ScreenLockWatch::followSession(QDBusPendingCallWatcher *lookup)
{
    lookup->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *lookup;
    if (reply.isError())
        return;
    const QString path = reply.value().path();
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    m_systemBus.connect(login1Service, path, session, QStringLiteral("Lock"), this, SLOT(onSessionLock()));
    m_systemBus.connect(login1Service, path, session, QStringLiteral("Unlock"), this, SLOT(onSessionUnlock()));
}

void ScreenLockWatch::onScreenSaverActiveChanged(bool active)
{
    if (active)
        Q_EMIT locked();
    else
        Q_EMIT unlocked();
}

void ScreenLockWatch::onSessionLock()
{
    Q_EMIT locked();
}

void ScreenLockWatch::onSessionUnlock()
{
    Q_EMIT unlocked();
}

} // namespace rv::platform
