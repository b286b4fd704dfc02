#pragma once
#include <QObject>

namespace rv {

// Whether the lock-screen card could be presented: true after an attempt failed, false again
// after a successful one. Shared by the card controller and the settings page; never stored.
class LockScreenMusicStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
public:
    static LockScreenMusicStatus &shared();

    bool failed() const { return m_failed; }
    void setFailed(bool failed);

Q_SIGNALS:
    void failedChanged();

private:
    bool m_failed = false;
};

} // namespace rv
