/*
 * Tests PeldaJexBridge against a bus that records, signals that the tests emit themselves and a
 * clock moved by hand, so no D-Bus service or waiting is needed. The fixture plays the
 * surroundings of the bridge: it changes installed and running, which the bridge reads through its
 * discovery callback, then emits a signal or calls receive(). What the bridge answers shows up in
 * bus.posted and in state(). Every test calls start() first, since observing and the first hello
 * begin there.
 */
#include "siblinglink/PeldaJexBridge.h"
#include "platform/PresenceBus.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;
using State = PeldaJexConnectionState;
using Kind = PeldaJexMessage::Kind;

namespace {

// Names a connection that is not opened here, so the objects built on it have no bus behind them
// and act just on what the tests do to them.
const QDBusConnection offline(QStringLiteral("rv-offline"));
const QString ownId = QStringLiteral("app.tesmar.rodudovirer");
const QString jexId = QStringLiteral("app.tesmar.jex");
constexpr qint32 jexPid = 4242;

// Keeps what the bridge posts instead of putting it on a bus.
class RecordingBus : public platform::PresenceBus
{
public:
    RecordingBus() : PresenceBus(offline) {}
    void post(const QString &addressee, const QByteArray &message) override
    {
        // The two lists grow together, so the same index in both gives a message and where it was
        // sent.
        addressees.append(addressee);
        // Kept decoded, so that tests can compare kinds and nonces instead of JSON text.
        posted.append(*decodePresence(message));
    }
    QStringList addressees;
    QList<PeldaJexMessage> posted;
};

class PresenceBridge : public ::testing::Test
{
protected:
    // The callback captures this and reads installed and running each time it is called, so a test
    // can change them after construction and the bridge sees the new values at its next discovery.
    PresenceBridge()
        : bridge(PeldaJexApp::pelda, bus, peerWatch, sleep, [this] { return PeldaJexBridge::Discovery{installed, running}; },
                 scheduler)
    {
    }

    // What Jex would send, as the text the bus carries.
    static QVariant fromJex(Kind kind, const QUuid &nonce, qint64 version = 1)
    {
        return QString::fromUtf8(encodePresence(PeldaJexMessage{version, PeldaJexApp::jex, jexPid, kind, nonce}));
    }
    // Adds spaces behind the JSON, which a parser skips, so the message changes in size but not in
    // meaning. The size is measured in UTF-8 bytes, and the message must be shorter than the one
    // asked for.
    static QVariant paddedTo(const QVariant &message, int bytes)
    {
        const QString text = message.toString();
        return text + QString(bytes - text.toUtf8().size(), QLatin1Char(' '));
    }
    // The nonce a reply must carry to count. It expects the last message posted to be a hello, so
    // call it before the bridge posts something else.
    QUuid lastHelloNonce() const
    {
        EXPECT_FALSE(bus.posted.isEmpty());
        EXPECT_EQ(bus.posted.last().kind, Kind::hello);
        return bus.posted.isEmpty() ? QUuid() : bus.posted.last().nonce;
    }

    bool installed = true;
    std::optional<qint32> running = jexPid;
    RecordingBus bus;
    platform::SiblingAppWatch peerWatch{jexId, offline};
    platform::SleepWatch sleep{offline};
    test::ManualScheduler scheduler;
    // Declared last because it is built with references to the members above: they exist before it
    // and are destroyed after it.
    PeldaJexBridge bridge;
};

TEST_F(PresenceBridge, StartSaysHelloToJexAndAnUnansweredHelloTimesOutAfterThreeSeconds)
{
    // Created before start() so that it catches the change to connecting as well; with unavailable
    // that makes the two signals counted at the end.
    QSignalSpy published(&bridge, &PeldaJexBridge::stateChanged);
    bridge.start();
    ASSERT_EQ(bus.posted.size(), 1);
    EXPECT_EQ(bus.addressees, QStringList{jexId});
    EXPECT_EQ(bus.posted.first().kind, Kind::hello);
    EXPECT_EQ(bus.posted.first().sender, PeldaJexApp::pelda);
    EXPECT_EQ(bridge.state(), State::connecting);

    // 2.9 seconds fall just short of the limit and the further 0.1 reach it, which fixes the
    // time-out at three seconds from the hello.
    scheduler.advance(2.9);
    EXPECT_EQ(bridge.state(), State::connecting);
    scheduler.advance(0.1);
    EXPECT_EQ(bridge.state(), State::unavailable);
    EXPECT_EQ(published.count(), 2);
}

// Advancing ten seconds afterwards goes well past the old deadline, so a timer left behind would
// show up as a change to unavailable.
TEST_F(PresenceBridge, AReplyWithinTheTimeConnectsAndCancelsTheTimer)
{
    bridge.start();
    bridge.receive(ownId, fromJex(Kind::reply, lastHelloNonce()));
    EXPECT_EQ(bridge.state(), State::connected);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    scheduler.advance(10);
    EXPECT_EQ(bridge.state(), State::connected);
}

TEST_F(PresenceBridge, MessagesUpTo1024BytesAreReadAndLongerOnesIgnored)
{
    bridge.start();
    const QVariant reply = fromJex(Kind::reply, lastHelloNonce());
    // The oversized copy goes first: it must not use up the pending hello, since the same reply
    // with the same nonce has to connect one byte smaller.
    bridge.receive(ownId, paddedTo(reply, 1025));
    EXPECT_EQ(bridge.state(), State::connecting);
    bridge.receive(ownId, paddedTo(reply, 1024));
    EXPECT_EQ(bridge.state(), State::connected);
}

TEST_F(PresenceBridge, MessagesThatAreNotTextOrNotForUsAreIgnored)
{
    bridge.start();
    const QUuid nonce = lastHelloNonce();
    bridge.receive(ownId, QVariant(42));
    bridge.receive(ownId, QVariant());
    bridge.receive(ownId, QStringLiteral("{not json"));
    // This reply is valid and has the right nonce, so the addressee is the sole reason to ignore
    // it.
    bridge.receive(jexId, fromJex(Kind::reply, nonce));
    EXPECT_EQ(bridge.state(), State::connecting);
    EXPECT_EQ(bus.posted.size(), 1);
}

// With no peer running, start() sends nothing. The hello then arrives without a launch signal, so
// the bridge must ask the discovery callback again to find the sender running. The reply echoes
// their nonce and goes out before our own hello, which is still waiting for an answer, hence
// connecting and not connected.
TEST_F(PresenceBridge, AHelloFromJexIsAnsweredAndFollowedByOurOwn)
{
    running.reset();
    bridge.start();
    EXPECT_EQ(bridge.state(), State::available);
    running = jexPid;
    const QUuid theirs = QUuid::createUuid();
    bridge.receive(ownId, fromJex(Kind::hello, theirs));
    ASSERT_EQ(bus.posted.size(), 2);
    EXPECT_EQ(bus.posted.at(0).kind, Kind::reply);
    EXPECT_EQ(bus.posted.at(0).nonce, theirs);
    EXPECT_EQ(bus.posted.at(1).kind, Kind::hello);
    EXPECT_EQ(bridge.state(), State::connecting);
}

TEST_F(PresenceBridge, FollowsJexLaunchingAndQuitting)
{
    running.reset();
    installed = false;
    bridge.start();
    EXPECT_EQ(bridge.state(), State::notInstalled);
    EXPECT_TRUE(bus.posted.isEmpty());

    // A running peer outweighs installed being false, so the bridge says hello without asking
    // where the application came from.
    running = jexPid;
    Q_EMIT peerWatch.launched();
    EXPECT_EQ(bridge.state(), State::connecting);
    EXPECT_EQ(bus.posted.size(), 1);

    running.reset();
    installed = true;
    Q_EMIT peerWatch.terminated();
    EXPECT_EQ(bridge.state(), State::available);
    scheduler.advance(5);
    EXPECT_EQ(bridge.state(), State::available) << "the lost hello's timer does nothing";
}

TEST_F(PresenceBridge, WakingSendsANewHelloEvenWhenConnected)
{
    bridge.start();
    const QUuid first = lastHelloNonce();
    bridge.receive(ownId, fromJex(Kind::reply, first));
    ASSERT_EQ(bridge.state(), State::connected);
    Q_EMIT sleep.woke();
    EXPECT_EQ(bus.posted.size(), 2);
    EXPECT_NE(lastHelloNonce(), first);
    EXPECT_EQ(bridge.state(), State::connecting);
}

// The first hello is due at 3 seconds. Waking at 2 sends a second one, due at 5, so at 3.5 the
// bridge is still connecting and at 5 it gives up.
TEST_F(PresenceBridge, ANewerHelloReplacesTheTimerAndTheOlderNonce)
{
    bridge.start();
    const QUuid first = lastHelloNonce();
    scheduler.advance(2);
    Q_EMIT sleep.woke();
    const QUuid second = lastHelloNonce();

    scheduler.advance(1.5); // the first hello's three seconds have passed
    EXPECT_EQ(bridge.state(), State::connecting);
    bridge.receive(ownId, fromJex(Kind::reply, first));
    EXPECT_EQ(bridge.state(), State::connecting) << "a reply to the replaced hello counts for nothing";
    scheduler.advance(1.5);
    EXPECT_EQ(bridge.state(), State::unavailable);
    EXPECT_NE(first, second);
}

// The goodbye does not depend on a known peer. Afterwards neither a hello from a running Jex nor
// waking may bring the bridge back.
TEST_F(PresenceBridge, StopSaysGoodbyeEvenWhenJexWasNeverFoundAndThenIgnoresMessages)
{
    running.reset();
    bridge.start();
    bridge.stop();
    ASSERT_EQ(bus.posted.size(), 1);
    EXPECT_EQ(bus.posted.first().kind, Kind::goodbye);
    EXPECT_EQ(bus.addressees.first(), jexId);
    EXPECT_EQ(bridge.state(), State::stopped);

    running = jexPid;
    bridge.receive(ownId, fromJex(Kind::hello, QUuid::createUuid()));
    Q_EMIT sleep.woke();
    EXPECT_EQ(bus.posted.size(), 1);
    EXPECT_EQ(bridge.state(), State::stopped);
    bridge.stop();
    EXPECT_EQ(bus.posted.size(), 1) << "a second stop says nothing";
}

TEST_F(PresenceBridge, StopWhileConnectingDropsTheTimer)
{
    bridge.start();
    bridge.stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(bridge.state(), State::stopped);
}

// Waking shows whether signals were connected twice: one connection makes two hellos in total, a
// second connection would make three.
TEST_F(PresenceBridge, StartingTwiceObservesOnce)
{
    bridge.start();
    bridge.start();
    ASSERT_EQ(bus.posted.size(), 1);
    Q_EMIT sleep.woke();
    EXPECT_EQ(bus.posted.size(), 2);
}

} // namespace
