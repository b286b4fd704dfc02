#pragma once
#include <QObject>

namespace rv {

// The user session as the lock-screen card sees it: whether the screen is locked, whether this
// session is the active local one, whether the machine sleeps, and the moments these change.
class LockSessionSource : public QObject
{
    Q_OBJECT
public:
    struct Session
    {
        bool known = false; // false: no session information, which counts as unlocked
        bool locked = false;
        bool onConsole = false; // this user's session, on a local seat, and the active one
    };

    using QObject::QObject;

    virtual Session session() const = 0;
    virtual bool displayAsleep() const = 0;

Q_SIGNALS:
    void screenLocked();
    void screenUnlocked();
    void screensSlept();
    void screensWoke();
    void sessionResigned();
    void sessionActivated();
};

} // namespace rv
