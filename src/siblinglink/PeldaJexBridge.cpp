/*
 * Connects the handshake's state machine to the bus, the watches and the timer. Each event, once
 * start() has run, goes to m_handshake, which changes its own state and returns the messages to
 * send; synchronize() then brings the published state and the hello timer in line, and post()
 * sends the messages to the peer. While stopped, events are ignored.
 */
#include "siblinglink/PeldaJexBridge.h"

#include "siblinglink/PeldaJexApp.h"
#include "platform/PresenceBus.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"

#include <QGuiApplication>
#include <unistd.h>

namespace rv {

namespace {

PeldaJexBridge::Discovery discoverFrom(const platform::SiblingAppWatch &watch)
{
    return {watch.installed(), watch.runningPid()};
}

platform::SiblingAppWatch &jexWatch()
{
    return platform::SiblingAppWatch::onSessionBus(peldaJexApp::rawValue(PeldaJexApp::jex));
}

} // namespace

// The discovery lambda looks up the watch only when called, and it is called only after start(),
// so constructing the bridge does not touch the session bus.
PeldaJexBridge::PeldaJexBridge(PeldaJexApp app, QObject *parent)
    : PeldaJexBridge(app, nullptr, nullptr, nullptr, [] { return discoverFrom(jexWatch()); }, Scheduler::system(),
                     parent)
{
}

PeldaJexBridge::PeldaJexBridge(PeldaJexApp app, platform::PresenceBus &bus, platform::SiblingAppWatch &peerWatch,
                               platform::SleepWatch &sleep, std::function<Discovery()> discovery,
                               Scheduler &scheduler, QObject *parent)
    : PeldaJexBridge(app, &bus, &peerWatch, &sleep, std::move(discovery), scheduler, parent)
{
}

// The bus, watches and scheduler are held as plain pointers and never deleted here. The scheduler
// must outlive the bridge, as the destructor may still cancel a timer on it.
PeldaJexBridge::PeldaJexBridge(PeldaJexApp app, platform::PresenceBus *bus, platform::SiblingAppWatch *peerWatch,
                               platform::SleepWatch *sleep, std::function<Discovery()> discovery,
                               Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_bus(bus)
    , m_peerWatch(peerWatch)
    , m_sleep(sleep)
    , m_discovery(std::move(discovery))
    , m_scheduler(&scheduler)
{
    m_handshake.app = app;
    // Goes out in every message, so that the receiving side can compare it with the process it
    // sees running.
    m_handshake.pid = qint32(::getpid());
}

// Sends no goodbye; only stop() does.
PeldaJexBridge::~PeldaJexBridge()
{
    for (const auto &connection : std::as_const(m_observations))
        disconnect(connection);
    if (m_timeout)
        m_scheduler->cancel(*m_timeout);
}

void PeldaJexBridge::start()
{
    if (m_started)
        return;
    // Set before discover(), which does nothing while this is false.
    m_started = true;
    // The running program's bus, peer and sleep watches open the session and system bus
    // connections: they are made at the start, after the island's first frame.
    if (!m_bus)
        m_bus = &platform::PresenceBus::session();
    if (!m_peerWatch)
        m_peerWatch = &jexWatch();
    if (!m_sleep)
        m_sleep = &platform::SleepWatch::system();
    m_observations = {
        connect(m_bus, &platform::PresenceBus::received, this, &PeldaJexBridge::receive),
        connect(m_peerWatch, &platform::SiblingAppWatch::launched, this, &PeldaJexBridge::peerChanged),
        connect(m_peerWatch, &platform::SiblingAppWatch::terminated, this, &PeldaJexBridge::peerChanged),
        connect(m_sleep, &platform::SleepWatch::woke, this, &PeldaJexBridge::woke),
    };
    if (qGuiApp) {
        m_observations.append(connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                      [this](Qt::ApplicationState state) {
                                          if (state == Qt::ApplicationActive)
                                              activated();
                                      }));
    }
    // Comes after the connections, so the reply to a first hello finds receive() already
    // listening. The handshake is in its stopped state here, so a running peer gets a hello even
    // without force.
    discover(false);
}

void PeldaJexBridge::stop()
{
    if (!m_started)
        return;
    m_started = false;
    // Resetting keeps the app and pid, which the goodbye still needs. The final synchronize() then
    // finds no pending hello, cancels its timer and announces the stopped state.
    m_handshake.reset();
    post({m_handshake.message(PeldaJexMessage::Kind::goodbye, QUuid::createUuid())});
    for (const auto &connection : std::as_const(m_observations))
        disconnect(connection);
    m_observations.clear();
    synchronize();
}

void PeldaJexBridge::discover(bool force)
{
    if (!m_started)
        return;
    const Discovery found = m_discovery();
    const QList<PeldaJexMessage> messages = m_handshake.discover(found.installed, found.pid, force);
    // State and timer are brought up to date before anything is sent, so an answer is met by a
    // bridge that already knows its pending hello.
    synchronize();
    post(messages);
}

void PeldaJexBridge::receive(const QString &addressee, const QVariant &message)
{
    if (!m_started || addressee != peldaJexApp::rawValue(m_app)
        || message.metaType() != QMetaType::fromType<QString>())
        return;
    const QByteArray bytes = message.toString().toUtf8();
    // The limit counts UTF-8 bytes, not characters: 1024 pass, 1025 are dropped before decoding.
    if (bytes.size() > maxMessageBytes)
        return;
    const auto decoded = decodePresence(bytes);
    if (!decoded)
        return;
    // The pid is looked up anew for each message, so the sender is compared with the instance
    // running now, not the one last recorded.
    const QList<PeldaJexMessage> replies = m_handshake.receive(*decoded, m_discovery().pid);
    synchronize();
    post(replies);
}

void PeldaJexBridge::synchronize()
{
    // m_state is stored before the signal, so a slot that calls state() reads the new value.
    if (m_state != m_handshake.state) {
        m_state = m_handshake.state;
        Q_EMIT stateChanged(m_state);
    }
    // Equal nonces mean the running timer still belongs to the current hello, or that neither
    // exists. Restarting it here would push the deadline back at every unrelated event.
    if (m_timeoutNonce == m_handshake.pending)
        return;
    if (m_timeout)
        m_scheduler->cancel(*m_timeout);
    m_timeout.reset();
    m_timeoutNonce = m_handshake.pending;
    if (!m_timeoutNonce)
        return;
    const QUuid nonce = *m_timeoutNonce;
    m_timeout = m_scheduler->after(helloTimeoutSeconds, this, [this, nonce] {
        // The task has already fired, so its id is forgotten before synchronize() could cancel it.
        // The nonce was captured by value, and timedOut() ignores it if another hello has become
        // pending.
        m_timeout.reset();
        if (!m_started)
            return;
        m_handshake.timedOut(nonce);
        synchronize();
    });
}

void PeldaJexBridge::post(const QList<PeldaJexMessage> &messages)
{
    const QString addressee = peldaJexApp::rawValue(peldaJexApp::peer(m_app));
    // m_bus may be null before start(); the callers reach this line only once the bridge has been
    // started.
    for (const PeldaJexMessage &message : messages)
        m_bus->post(addressee, encodePresence(message));
}

} // namespace rv
