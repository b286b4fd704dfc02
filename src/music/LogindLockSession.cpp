#include "music/LogindLockSession.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <unistd.h>

namespace rv {

namespace {

constexpr int callTimeoutMs = 2000;
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// logind's User property is a (uo) structure: the uid and the user's object.
std::optional<uint> userIdOf(const QVariant &value)
{
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(uo)"))
        return std::nullopt;
    uint uid = 0;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> uid >> path;
    argument.endStructure();
    return uid;
}

} // namespace

LogindLockSession::LogindLockSession(QObject *parent)
    : LogindLockSession(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                        QString::fromLatin1(ownSessionPath), parent)
{
}

LogindLockSession::LogindLockSession(QDBusConnection system, QDBusConnection session, QString sessionPath,
                                     QObject *parent)
    : LockSessionSource(parent)
    , m_system(std::move(system))
    , m_sessionPath(std::move(sessionPath))
{
    const QString logind = QString::fromLatin1(service);
    m_system.connect(logind, m_sessionPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                     SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
    // Lock and Unlock ask the session's locker to act; the state itself follows in LockedHint.
    m_system.connect(logind, m_sessionPath, sessionInterface, QStringLiteral("Lock"), this,
                     SIGNAL(screenLocked()));
    m_system.connect(logind, m_sessionPath, sessionInterface, QStringLiteral("Unlock"), this,
                     SIGNAL(screenUnlocked()));
    m_system.connect(logind, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                     QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    session.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
                    QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActiveChanged(bool)));
    readSession();
}

LockSessionSource::Session LogindLockSession::session() const
{
    if (!m_known)
        return {};
    return {true, m_lockedHint || m_screenSaverActive, m_active && m_local && m_ours};
}

void LogindLockSession::onSessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                                   const QStringList &invalidated)
{
    if (interface != sessionInterface)
        return;
    apply(changed);
    if (!invalidated.isEmpty())
        readSession();
}

void LogindLockSession::onPrepareForSleep(bool sleeping)
{
    m_asleep = sleeping;
    if (sleeping) {
        Q_EMIT screensSlept();
        return;
    }
    Q_EMIT screensWoke();
    readSession();
}

void LogindLockSession::onScreenSaverActiveChanged(bool active)
{
    setLocked(m_lockedHint, active);
}

void LogindLockSession::readSession()
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), m_sessionPath,
                                                       propertiesInterface, QStringLiteral("GetAll"));
    call << sessionInterface;
    auto *watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *done;
        if (reply.isError())
            return;
        m_known = true;
        apply(reply.value());
    });
}

void LogindLockSession::apply(const QVariantMap &properties)
{
    if (properties.contains(QStringLiteral("Remote")))
        m_local = !properties.value(QStringLiteral("Remote")).toBool();
    if (properties.contains(QStringLiteral("User")))
        m_ours = userIdOf(properties.value(QStringLiteral("User"))) == ::getuid();
    if (properties.contains(QStringLiteral("Active"))) {
        const bool active = properties.value(QStringLiteral("Active")).toBool();
        if (active != m_active) {
            m_active = active;
            if (active)
                Q_EMIT sessionActivated();
            else
                Q_EMIT sessionResigned();
        }
    }
    if (properties.contains(QStringLiteral("LockedHint")))
        setLocked(properties.value(QStringLiteral("LockedHint")).toBool(), m_screenSaverActive);
}

void LogindLockSession::setLocked(bool lockedHint, bool screenSaverActive)
{
    const bool wasLocked = m_lockedHint || m_screenSaverActive;
    m_lockedHint = lockedHint;
    m_screenSaverActive = screenSaverActive;
    const bool locked = m_lockedHint || m_screenSaverActive;
    if (locked == wasLocked)
        return;
    if (locked)
        Q_EMIT screenLocked();
    else
        Q_EMIT screenUnlocked();
}

} // namespace rv
