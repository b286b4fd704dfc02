#pragma once
#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;

namespace rv::platform {

// The screen being locked and unlocked, from whichever of these the desktop provides: the screen
// saver's ActiveChanged(bool) on the session bus (org.freedesktop.ScreenSaver, as KDE and others
// offer it, or org.gnome.ScreenSaver), and logind's Lock and Unlock of this login session on the
// system bus. Each notice is passed on as it comes, so one lock may be told twice; listeners
// treat a repeated notice as nothing new. Without a bus or a service nothing is ever emitted.
class ScreenLockWatch : public QObject
{
    Q_OBJECT
public:
    ScreenLockWatch(QDBusConnection sessionBus, QDBusConnection systemBus, QObject *parent = nullptr);
    // Over the process's session and system buses.
    static ScreenLockWatch &system();

Q_SIGNALS:
    void locked();
    void unlocked();

private Q_SLOTS:
    void onScreenSaverActiveChanged(bool active);
    void onSessionLock();
    void onSessionUnlock();

private:
    void followSession(QDBusPendingCallWatcher *lookup);

    QDBusConnection m_systemBus;
};

} // namespace rv::platform
