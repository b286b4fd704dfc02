#pragma once
#include "siblinglink/PeldaJexHandshake.h"
#include "infra/Scheduler.h"

#include <QObject>
#include <QVariant>
#include <functional>

namespace rv {

namespace platform {
class PresenceBus;
class SiblingAppWatch;
class SleepWatch;
} // namespace platform

// Runs the presence handshake against the outside world: presence messages on the session bus,
// the sibling app's launch and exit, waking from sleep and this program's activation feed it;
// each hello gets a 3-second timer. Notices do not depend on it: they travel over the socket.
class PeldaJexBridge : public QObject
{
    Q_OBJECT
public:
    struct Discovery
    {
        bool installed = false;
        std::optional<qint32> pid;
    };

    static constexpr int maxMessageBytes = 1024;
    static constexpr double helloTimeoutSeconds = 3;

    // This program's side (`app` pelda) on the session bus, system bus and system clock.
    explicit PeldaJexBridge(PeldaJexApp app, QObject *parent = nullptr);
    // `discovery` tells whether the peer is installed and which instance runs; `peerWatch` only
    // announces its launches and exits.
    PeldaJexBridge(PeldaJexApp app, platform::PresenceBus &bus, platform::SiblingAppWatch &peerWatch,
                   platform::SleepWatch &sleep, std::function<Discovery()> discovery, Scheduler &scheduler,
                   QObject *parent = nullptr);
    ~PeldaJexBridge() override;

    PeldaJexConnectionState state() const { return m_state; }

    void start();
    // Says goodbye (whatever the state) and stops observing.
    void stop();
    void refresh() { discover(false); }

    // The observed events, also reachable from the bus and watches wired up by start().
    void receive(const QString &addressee, const QVariant &message);
    void peerChanged() { discover(false); }
    void woke() { discover(true); }
    void activated() { discover(false); }

Q_SIGNALS:
    void stateChanged(PeldaJexConnectionState state);

private:
    // Null watches are the running program's, made at the start.
    PeldaJexBridge(PeldaJexApp app, platform::PresenceBus *bus, platform::SiblingAppWatch *peerWatch,
                   platform::SleepWatch *sleep, std::function<Discovery()> discovery, Scheduler &scheduler,
                   QObject *parent);
    void discover(bool force);
    void synchronize();
    void post(const QList<PeldaJexMessage> &messages);

    PeldaJexApp m_app;
    platform::PresenceBus *m_bus;
    platform::SiblingAppWatch *m_peerWatch;
    platform::SleepWatch *m_sleep;
    std::function<Discovery()> m_discovery;
    Scheduler *m_scheduler;
    PeldaJexConnectionState m_state = PeldaJexConnectionState::stopped;
    PeldaJexHandshake m_handshake;
    bool m_started = false;
    std::optional<Scheduler::TaskId> m_timeout;
    std::optional<QUuid> m_timeoutNonce;
    QList<QMetaObject::Connection> m_observations;
};

} // namespace rv
