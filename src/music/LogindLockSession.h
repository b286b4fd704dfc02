#pragma once
#include <QDBusConnection>
#include <QStringList>
#include <QVariantMap>

#include "music/LockSessionSource.h"

namespace rv {

// The session as logind and the screen saver report it: the session's LockedHint and Active
// properties (with Remote and User for "on the console") and its Lock and Unlock requests, the
// freedesktop screen saver's ActiveChanged, and the manager's PrepareForSleep around suspend. Everything is read
// asynchronously; session() answers from what was last heard.
class LogindLockSession final : public LockSessionSource
{
    Q_OBJECT
public:
    static constexpr auto service = "org.freedesktop.login1";
    static constexpr auto ownSessionPath = "/org/freedesktop/login1/session/auto";

    // The program's session: logind on the system bus, the screen saver on the session bus.
    explicit LogindLockSession(QObject *parent = nullptr);
    LogindLockSession(QDBusConnection system, QDBusConnection session, QString sessionPath,
                      QObject *parent = nullptr);

    Session session() const override;
    bool displayAsleep() const override { return m_asleep; }

private Q_SLOTS:
    void onSessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                    const QStringList &invalidated);
    void onPrepareForSleep(bool sleeping);
    void onScreenSaverActiveChanged(bool active);

private:
    void readSession();
    void apply(const QVariantMap &properties);
    void setLocked(bool lockedHint, bool screenSaverActive);

    QDBusConnection m_system;
    QString m_sessionPath;
    bool m_known = false;
    bool m_lockedHint = false;
    bool m_screenSaverActive = false;
    bool m_active = false;
    bool m_local = false;
    bool m_ours = false;
    bool m_asleep = false;
};

} // namespace rv
