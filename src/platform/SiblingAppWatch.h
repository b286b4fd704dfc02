#pragma once
#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace rv::platform {

// Whether an application of the maker is installed and running: it runs while it owns its
// application identifier as a name on the session bus (NameOwnerChanged), and counts as
// installed when its desktop entry "<identifier>.desktop" is found or it runs. The running
// instance's process id is fetched without blocking; launched() follows once it is known.
class SiblingAppWatch : public QObject
{
    Q_OBJECT
public:
    SiblingAppWatch(QString applicationId, QDBusConnection sessionBus, QObject *parent = nullptr);
    // One watch per identifier on the session bus, shared by every caller and alive until the
    // program exits.
    static SiblingAppWatch &onSessionBus(const QString &applicationId);

    virtual bool installed() const;
    virtual std::optional<qint32> runningPid() const { return m_pid; }

Q_SIGNALS:
    void launched();
    void terminated();

private:
    void fetchPid();
    void ownerChanged(const QString &newOwner);

    QString m_applicationId;
    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    std::optional<qint32> m_pid;
    quint64 m_generation = 0;
};

} // namespace rv::platform
