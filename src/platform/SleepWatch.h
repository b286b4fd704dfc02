#pragma once
#include <QDBusConnection>
#include <QObject>

namespace rv::platform {

// The machine waking from sleep: logind's PrepareForSleep(false) on the system bus.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    explicit SleepWatch(QDBusConnection systemBus, QObject *parent = nullptr);
    static SleepWatch &system();

Q_SIGNALS:
    void woke();

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);
};

} // namespace rv::platform
