// Runs on a private session bus of its own, one per test, so that real D-Bus signals and name
// changes reach the presence bus, the sibling watch and the bridge.
#include "siblinglink/PeldaJexBridge.h"
#include "support/PrivateSessionBus.h"
#include "platform/PresenceBus.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rv;

namespace {

const QString ownId = QStringLiteral("app.tesmar.rodudovirer");
// Serves both as the bus name the sibling owns while it runs and as the addressee of messages
// meant for it.
const QString jexId = QStringLiteral("app.tesmar.jex");

// Qt keeps connections in a process-wide table by name, and connectToBus returns an existing entry
// of that name. TearDown has to drop both, or the next test would be handed connections to the
// previous test's bus.
class PrivateBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address.isEmpty()) << "needs dbus-run-session";
        ours = QDBusConnection::connectToBus(bus.address, QStringLiteral("rv-ours"));
        theirs = QDBusConnection::connectToBus(bus.address, QStringLiteral("rv-theirs"));
        ASSERT_TRUE(ours.isConnected());
        ASSERT_TRUE(theirs.isConnected());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(ours.name());
        QDBusConnection::disconnectFromBus(theirs.name());
    }

    // Declared before the connections, so it is destroyed after them.
    test::PrivateSessionBus bus;
    // Two connections of this process: one for this program, one playing the sibling app.
    QDBusConnection ours{QString()};
    QDBusConnection theirs{QString()};
};

// A bus starts hearing the other's signals only once the bus daemon has taken its match rule,
// which happens after the subscription returns: probe until a message has come through.
void waitUntilHeard(platform::PresenceBus &from, platform::PresenceBus &to, const QString &probe)
{
    QSignalSpy heard(&to, &platform::PresenceBus::received);
    const auto arrived = [&] {
        // Matches on the addressee, so other messages on the bus do not count as the probe.
        return std::any_of(heard.cbegin(), heard.cend(), [&](const QList<QVariant> &args) { return args.at(0).toString() == probe; });
    };
    // At most 50 rounds of 100 ms, about five seconds; wait returns early once a message arrives.
    for (int attempt = 0; attempt < 50 && !arrived(); ++attempt) {
        from.post(probe, QByteArrayLiteral("{}"));
        heard.wait(100);
    }
    ASSERT_TRUE(arrived());
}

TEST_F(PrivateBus, PresenceSignalsCarryAddresseeAndMessage)
{
    platform::PresenceBus sender(ours);
    platform::PresenceBus receiver(theirs);
    waitUntilHeard(sender, receiver, QStringLiteral("probe"));
    // Created after the probing, so probes already received are not in its record.
    QSignalSpy received(&receiver, &platform::PresenceBus::received);
    sender.post(jexId, QByteArrayLiteral("{\"kind\":\"hello\"}"));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.first().at(0).toString(), jexId);
    // The message is posted as bytes but arrives as a string.
    EXPECT_EQ(received.first().at(1).value<QVariant>(), QVariant(QStringLiteral("{\"kind\":\"hello\"}")));
}

TEST_F(PrivateBus, TheSiblingWatchFollowsItsBusName)
{
    platform::SiblingAppWatch watch(jexId, ours);
    EXPECT_FALSE(watch.runningPid().has_value());
    QSignalSpy launched(&watch, &platform::SiblingAppWatch::launched);
    QSignalSpy terminated(&watch, &platform::SiblingAppWatch::terminated);

    // Taking the bus name is all it needs to look launched to the watch; giving it up below counts
    // as termination.
    ASSERT_TRUE(theirs.registerService(jexId));
    ASSERT_TRUE(launched.wait(5000));
    // Both connections belong to this process, so the name's owner has the test's own pid.
    EXPECT_EQ(watch.runningPid(), qint32(::getpid()));
    EXPECT_TRUE(watch.installed());

    ASSERT_TRUE(theirs.unregisterService(jexId));
    ASSERT_TRUE(terminated.wait(5000));
    EXPECT_FALSE(watch.runningPid().has_value());
}

TEST_F(PrivateBus, TheBridgeConnectsWhenTheSiblingAnswersItsHello)
{
    ASSERT_TRUE(theirs.registerService(jexId));
    platform::SiblingAppWatch watch(jexId, ours);
    QSignalSpy launched(&watch, &platform::SiblingAppWatch::launched);
    // The name was taken before the watch existed, yet the watch reports it only once events run.
    // Waiting here makes sure that the bridge's discovery callback finds a running pid.
    ASSERT_TRUE(launched.wait(5000));

    platform::PresenceBus ourBus(ours);
    platform::PresenceBus jexBus(theirs);
    waitUntilHeard(ourBus, jexBus, QStringLiteral("probe.jex"));
    waitUntilHeard(jexBus, ourBus, QStringLiteral("probe.ours"));
    // The sibling app answers every hello addressed to it.
    QObject::connect(&jexBus, &platform::PresenceBus::received, &jexBus,
                     [&jexBus](const QString &addressee, const QVariant &message) {
                         const auto hello = decodePresence(message.toString().toUtf8());
                         // Skips probes and anything not addressed to the sibling. The reply below
                         // goes to ownId, so it cannot set off another reply when this bus hears
                         // it.
                         if (addressee != jexId || !hello || hello->kind != PeldaJexMessage::Kind::hello)
                             return;
                         // Repeats the hello's nonce, which ties the reply to that hello.
                         jexBus.post(ownId, encodePresence(PeldaJexMessage{1, PeldaJexApp::jex, qint32(::getpid()),
                                                                           PeldaJexMessage::Kind::reply, hello->nonce}));
                     });
    // No connection was opened under this name, so this one is not connected and no sleep signals
    // can disturb the test.
    platform::SleepWatch sleep(QDBusConnection(QStringLiteral("rv-offline")));
    // The test never drives this scheduler, so the connection has to come from the reply.
    test::ManualScheduler scheduler;
    PeldaJexBridge bridge(PeldaJexApp::pelda, ourBus, watch, sleep,
                          [&watch] { return PeldaJexBridge::Discovery{watch.installed(), watch.runningPid()}; },
                          scheduler);
    QSignalSpy states(&bridge, &PeldaJexBridge::stateChanged);
    bridge.start();
    EXPECT_EQ(bridge.state(), PeldaJexConnectionState::connecting);
    // wait needs a change that happens after it is called, so the move to connecting made inside
    // start() does not satisfy it. The reply is handled while wait runs the event loop.
    ASSERT_TRUE(states.wait(5000));
    EXPECT_EQ(bridge.state(), PeldaJexConnectionState::connected);
    bridge.stop();
}

} // namespace
