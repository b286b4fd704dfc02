/*
 * Drives PeldaJexHandshake through its states without a bus, a clock or a second process.
 * inState() builds a starting handshake, apply() turns an Event into a call to discover(),
 * receive(), timedOut() or reset(), and table() lists the state, the messages and the recorded
 * peer that must result. A second parameterized test feeds input that must change nothing in any
 * of the seven states. The rest covers a peer lost while a hello is pending and the JSON form of
 * PeldaJexMessage.
 */
#include "siblinglink/PeldaJexHandshake.h"

#include <gtest/gtest.h>

using namespace rv;
using State = PeldaJexConnectionState;
using Kind = PeldaJexMessage::Kind;

namespace {

constexpr qint32 ownPid = 777;
// The instance that inState() records as the peer; otherPid stands for a different instance that
// takes its place, as after a restart.
constexpr qint32 recordedPid = 100;
constexpr qint32 otherPid = 200;

// The inputs a handshake can meet, each with fixed arguments in apply(). The values index
// eventNames, so a new one needs its name at the same position there.
enum class Event {
    notRunningInstalled,
    notRunningNotInstalled,
    sameStillRuns,
    forced,
    newPid,
    helloFromRecorded,
    helloFromOther,
    helloOtherVersion,
    replyPending,
    replyPendingVersion2,
    goodbyeFromRecorded,
    timeOutPending,
    stop,
};

// Indexed by the value of PeldaJexConnectionState, so the order must match that enumeration. The
// entries also go into test names, which rules out spaces and punctuation.
const char *const stateNames[] = {"Stopped", "NotInstalled", "Available", "Connecting", "Connected", "Unavailable",
                                  "Incompatible"};
const char *const eventNames[] = {"NotRunningInstalled", "NotRunningNotInstalled", "SameStillRuns", "Forced", "NewPid",
                                  "HelloFromRecorded", "HelloFromOther", "HelloOtherVersion", "ReplyPending",
                                  "ReplyPendingVersion2", "GoodbyeFromRecorded", "TimeOutPending", "Stop"};

// The handshake as it stands in a state: connecting has a pending hello, and every state past the
// first discovery refers to the recorded peer instance.
PeldaJexHandshake inState(State state)
{
    PeldaJexHandshake handshake;
    handshake.app = PeldaJexApp::pelda;
    handshake.pid = ownPid;
    handshake.state = state;
    if (state == State::connecting || state == State::connected || state == State::unavailable
        || state == State::incompatible)
        handshake.peerPID = recordedPid;
    // A hello is pending in this state alone, and HandshakeTransitions checks the same rule after
    // every event.
    if (state == State::connecting)
        handshake.pending = QUuid::createUuid();
    return handshake;
}

// The default nonce is created anew on each call, so a message made without one matches no pending
// hello.
PeldaJexMessage fromJex(Kind kind, qint32 pid, qint64 version = 1, QUuid nonce = QUuid::createUuid())
{
    return PeldaJexMessage{version, PeldaJexApp::jex, pid, kind, nonce};
}

// What an event produced: the messages the handshake wants sent and, if the event was a message,
// that message, so that the test can compare a reply with what it answers.
struct Outcome
{
    QList<PeldaJexMessage> sent;
    std::optional<PeldaJexMessage> incoming;
};

// Carries out one event on the handshake and changes it in place.
Outcome apply(PeldaJexHandshake &handshake, Event event)
{
    // Copied before the call, because receive() and timedOut() may clear the pending nonce. When
    // nothing is pending, a fresh nonce stands in, which the handshake has not seen.
    const QUuid pending = handshake.pending.value_or(QUuid::createUuid());
    // Passes the pid of the running instance along with the message; the rows using it give the
    // sender's own pid, so the message is not refused for coming from another instance.
    const auto receive = [&handshake](const PeldaJexMessage &message, qint32 running) {
        return Outcome{handshake.receive(message, running), message};
    };
    switch (event) {
    case Event::notRunningInstalled:
        return {handshake.discover(true, std::nullopt, false), std::nullopt};
    case Event::notRunningNotInstalled:
        return {handshake.discover(false, std::nullopt, false), std::nullopt};
    case Event::sameStillRuns:
        return {handshake.discover(true, recordedPid, false), std::nullopt};
    case Event::forced:
        // Differs from sameStillRuns in the last argument alone, which asks for a new hello
        // although the peer is the one already recorded.
        return {handshake.discover(true, recordedPid, true), std::nullopt};
    case Event::newPid:
        return {handshake.discover(true, otherPid, false), std::nullopt};
    case Event::helloFromRecorded:
        return receive(fromJex(Kind::hello, recordedPid), recordedPid);
    case Event::helloFromOther:
        return receive(fromJex(Kind::hello, otherPid), otherPid);
    case Event::helloOtherVersion:
        return receive(fromJex(Kind::hello, otherPid, 2), otherPid);
    case Event::replyPending:
        return receive(fromJex(Kind::reply, recordedPid, 1, pending), recordedPid);
    case Event::replyPendingVersion2:
        return receive(fromJex(Kind::reply, recordedPid, 2, pending), recordedPid);
    case Event::goodbyeFromRecorded:
        return receive(fromJex(Kind::goodbye, recordedPid), recordedPid);
    case Event::timeOutPending:
        // Sends nothing and returns nothing, so a row for a time-out is judged by the state left
        // behind.
        handshake.timedOut(pending);
        return {};
    case Event::stop:
        handshake.reset();
        return {};
    }
    return {};
}

// One row of the table: a starting state, an event, and what must hold afterwards.
struct Transition
{
    State from;
    Event event;
    State to;
    // In the order of sending; the lists are compared in order, so a reply followed by a hello is
    // not the same as a hello followed by a reply.
    QList<Kind> sent;
    qint32 peerAfter; // 0: no peer recorded
};

void PrintTo(const Transition &row, std::ostream *out)
{
    *out << stateNames[int(row.from)] << " + " << eventNames[int(row.event)];
}

class HandshakeTransitions : public ::testing::TestWithParam<Transition>
{
};

// Checks each row against the table and against rules that hold for all rows: the messages carry
// our own identity and version 1, even in answer to a peer with version 2, and a nonce is pending
// exactly in the connecting state.
TEST_P(HandshakeTransitions, FollowTheTable)
{
    const Transition &row = GetParam();
    PeldaJexHandshake handshake = inState(row.from);
    // Kept from before the event, to tell a new nonce from the old one afterwards.
    const std::optional<QUuid> pendingBefore = handshake.pending;

    const Outcome outcome = apply(handshake, row.event);

    EXPECT_EQ(handshake.state, row.to);
    // Turns the table's 0 into an empty optional, so a row without a peer demands that none is
    // recorded, not that the pid is 0.
    EXPECT_EQ(handshake.peerPID, row.peerAfter ? std::optional<qint32>(row.peerAfter) : std::nullopt);
    EXPECT_EQ(handshake.pending.has_value(), row.to == State::connecting) << "pending exactly while connecting";

    QList<Kind> kinds;
    for (const PeldaJexMessage &message : outcome.sent) {
        kinds.append(message.kind);
        EXPECT_EQ(message.sender, PeldaJexApp::pelda);
        EXPECT_EQ(message.pid, ownPid);
        EXPECT_EQ(message.version, 1);
        if (message.kind == Kind::hello) {
            EXPECT_EQ(handshake.pending, message.nonce) << "our hello carries the new pending nonce";
            EXPECT_NE(pendingBefore, message.nonce) << "every new hello has a new nonce";
        } else if (message.kind == Kind::reply) {
            ASSERT_TRUE(outcome.incoming.has_value());
            EXPECT_EQ(message.nonce, outcome.incoming->nonce) << "a reply echoes the hello's nonce";
        }
    }
    EXPECT_EQ(kinds, row.sent);
    // Without this check the nonce could be swapped silently, and the peer's reply to the hello
    // already sent would no longer match.
    if (row.from == State::connecting && row.to == State::connecting && !kinds.contains(Kind::hello)) {
        EXPECT_EQ(handshake.pending, pendingBefore) << "no new hello, no new nonce";
    }
}

const QList<Kind> none;
const QList<Kind> hello{Kind::hello};
const QList<Kind> reply{Kind::reply};
const QList<Kind> replyAndHello{Kind::reply, Kind::hello};

// Each pair of state and event may appear once, because the two names together form the test name.
// Rows true of several states are added in loops, the others one by one.
std::vector<Transition> table()
{
    std::vector<Transition> rows;
    // Every state: no running peer means available or not installed, with nothing recorded.
    for (State s : {State::stopped, State::notInstalled, State::available, State::connecting, State::connected,
                    State::unavailable, State::incompatible}) {
        rows.push_back({s, Event::notRunningInstalled, State::available, none, 0});
        rows.push_back({s, Event::notRunningNotInstalled, State::notInstalled, none, 0});
        // otherPid differs from the recorded pid and from no pid at all, so each state treats it
        // as a new instance: record it and say hello.
        rows.push_back({s, Event::newPid, State::connecting, hello, otherPid});
        rows.push_back({s, Event::stop, State::stopped, none, 0});
    }
    // Stopped: only discovery leaves it; every message is ignored.
    rows.push_back({State::stopped, Event::forced, State::connecting, hello, recordedPid});
    // These include a valid hello from a running peer, which in the other states is answered; here
    // it draws no reply and leaves no peer recorded.
    for (Event e : {Event::helloFromRecorded, Event::helloFromOther, Event::helloOtherVersion, Event::replyPending,
                    Event::goodbyeFromRecorded})
        rows.push_back({State::stopped, e, State::stopped, none, 0});
    // Not installed and available: no peer recorded yet.
    for (State s : {State::notInstalled, State::available}) {
        rows.push_back({s, Event::forced, State::connecting, hello, recordedPid});
        // The reply answers their hello and proves nothing about ours, so the handshake also sends
        // its own and waits in connecting until that one is answered.
        rows.push_back({s, Event::helloFromOther, State::connecting, replyAndHello, otherPid});
        // A peer with version 2 still gets its reply and is recorded, but no hello follows, since
        // there is nothing to connect to.
        rows.push_back({s, Event::helloOtherVersion, State::incompatible, reply, otherPid});
    }
    // Connecting.
    rows.push_back({State::connecting, Event::sameStillRuns, State::connecting, none, recordedPid});
    rows.push_back({State::connecting, Event::forced, State::connecting, hello, recordedPid});
    // The recorded peer gets a reply but no second hello: ours is still on its way, and its nonce
    // must stay valid.
    rows.push_back({State::connecting, Event::helloFromRecorded, State::connecting, reply, recordedPid});
    // A hello from another pid means the pending one went to an instance that has been replaced,
    // so a new hello with a new nonce takes over.
    rows.push_back({State::connecting, Event::helloFromOther, State::connecting, replyAndHello, otherPid});
    rows.push_back({State::connecting, Event::helloOtherVersion, State::incompatible, reply, otherPid});
    rows.push_back({State::connecting, Event::replyPending, State::connected, none, recordedPid});
    // The nonce is right, so the hello counts as answered, but the version keeps the sides from
    // connecting. Nothing is sent, because a reply is not itself answered.
    rows.push_back({State::connecting, Event::replyPendingVersion2, State::incompatible, none, recordedPid});
    // The pid stays recorded after a goodbye or a time-out. That is what lets a later discovery
    // recognise the same instance and leave the state alone.
    rows.push_back({State::connecting, Event::goodbyeFromRecorded, State::unavailable, none, recordedPid});
    rows.push_back({State::connecting, Event::timeOutPending, State::unavailable, none, recordedPid});
    // Connected.
    rows.push_back({State::connected, Event::sameStillRuns, State::connected, none, recordedPid});
    rows.push_back({State::connected, Event::forced, State::connecting, hello, recordedPid});
    // The link stands, so a reply is enough; a hello of our own would drop the state back to
    // connecting for no reason.
    rows.push_back({State::connected, Event::helloFromRecorded, State::connected, reply, recordedPid});
    rows.push_back({State::connected, Event::helloFromOther, State::connecting, replyAndHello, otherPid});
    rows.push_back({State::connected, Event::helloOtherVersion, State::incompatible, reply, otherPid});
    rows.push_back({State::connected, Event::goodbyeFromRecorded, State::unavailable, none, recordedPid});
    // Unavailable and incompatible: a hello from anyone starts over.
    for (State s : {State::unavailable, State::incompatible}) {
        // Finding the same instance still running is no news: a peer that said goodbye, timed out
        // or has another version is not greeted again unless discovery is forced.
        rows.push_back({s, Event::sameStillRuns, s, none, recordedPid});
        rows.push_back({s, Event::forced, State::connecting, hello, recordedPid});
        // In connected, the same hello draws just a reply. Here the recorded peer is speaking up
        // again after a failure, so the handshake also sends its own hello to try anew.
        rows.push_back({s, Event::helloFromRecorded, State::connecting, replyAndHello, recordedPid});
        rows.push_back({s, Event::helloFromOther, State::connecting, replyAndHello, otherPid});
        rows.push_back({s, Event::helloOtherVersion, State::incompatible, reply, otherPid});
        rows.push_back({s, Event::goodbyeFromRecorded, State::unavailable, none, recordedPid});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, HandshakeTransitions, ::testing::ValuesIn(table()),
                         [](const ::testing::TestParamInfo<Transition> &info) {
                             // Joins the names of state and event, as in Connected_Forced.
                             return std::string(stateNames[int(info.param.from)]) + "_"
                                 + eventNames[int(info.param.event)];
                         });

} // namespace

// Found by argument-dependent lookup, so it lives beside the enumeration.
namespace rv {
// Defined after the table tests but before the ones below, which use the state itself as their
// parameter and print it by name.
void PrintTo(PeldaJexConnectionState state, std::ostream *out)
{
    *out << stateNames[int(state)];
}
} // namespace rv

namespace {

class IgnoredMessages : public ::testing::TestWithParam<State>
{
};

// Each case breaks one condition for accepting a message and keeps the others intact, so that the
// condition under test is what stops it.
TEST_P(IgnoredMessages, ChangeNothingInAnyState)
{
    // Compares state, peer and pending nonce, the three fields that events move; app and pid are
    // set once by inState().
    const auto unchanged = [](const PeldaJexHandshake &a, const PeldaJexHandshake &b) {
        return a.state == b.state && a.peerPID == b.peerPID && a.pending == b.pending;
    };
    const PeldaJexHandshake start = inState(GetParam());
    const QUuid pending = start.pending.value_or(QUuid::createUuid());
    const struct
    {
        const char *what;
        PeldaJexMessage message;
        // The pid that discovery would report. For the pids 0 and -5 it equals the sender's, so
        // those messages fail for not being positive and not for naming another instance. The
        // goodbye is sent by the running instance 200 and is ignored because 100, or no peer, is
        // the one recorded.
        std::optional<qint32> running;
    } cases[] = {
        {"pid zero", fromJex(Kind::hello, 0), 0},
        {"negative pid", fromJex(Kind::hello, -5), -5},
        {"sent by this side", PeldaJexMessage{1, PeldaJexApp::pelda, recordedPid, Kind::hello, QUuid::createUuid()},
         recordedPid},
        {"no peer running", fromJex(Kind::hello, recordedPid), std::nullopt},
        {"not the running instance", fromJex(Kind::hello, recordedPid), otherPid},
        {"reply with another nonce", fromJex(Kind::reply, recordedPid), recordedPid},
        {"reply with the nonce from a pid not running", fromJex(Kind::reply, otherPid, 1, pending), recordedPid},
        {"goodbye from an instance other than the recorded one", fromJex(Kind::goodbye, otherPid), otherPid},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, so one that wrongly changed the handshake cannot affect the
        // next.
        PeldaJexHandshake handshake = start;
        EXPECT_TRUE(handshake.receive(c.message, c.running).isEmpty()) << c.what;
        EXPECT_TRUE(unchanged(handshake, start)) << c.what;
    }
    PeldaJexHandshake timed = start;
    timed.timedOut(QUuid::createUuid());
    EXPECT_TRUE(unchanged(timed, start)) << "a time-out of a nonce that is not pending";
}

INSTANTIATE_TEST_SUITE_P(States, IgnoredMessages,
                         ::testing::Values(State::stopped, State::notInstalled, State::available, State::connecting,
                                           State::connected, State::unavailable, State::incompatible),
                         [](const ::testing::TestParamInfo<State> &info) { return std::string(stateNames[int(info.param)]); });

// The nonce is copied first because discover() clears it when no peer runs. A timer for the lost
// hello may still fire with that nonce, and it must not turn available into unavailable.
TEST(PeldaJexHandshake, ALostPeerClearsThePendingHelloSoItsTimerDoesNothing)
{
    PeldaJexHandshake handshake = inState(State::connecting);
    const QUuid pending = *handshake.pending;
    handshake.discover(true, std::nullopt, false);
    handshake.timedOut(pending);
    EXPECT_EQ(handshake.state, State::available);
}

TEST(PeldaJexMessageJson, RoundTripsAndRefusesUnknownKindsAndSenders)
{
    const PeldaJexMessage message{1, PeldaJexApp::pelda, 4242, Kind::goodbye, QUuid::createUuid()};
    const QByteArray json = encodePresence(message);
    // These look for text without spaces around the colon, so they depend on the compact form of
    // the JSON.
    EXPECT_TRUE(json.contains("\"sender\":\"app.tesmar.rodudovirer\""));
    EXPECT_TRUE(json.contains("\"kind\":\"goodbye\""));
    EXPECT_EQ(decodePresence(json), message);

    // Works on a copy, because replace() changes the array in place and json is needed intact for
    // the lines below.
    EXPECT_FALSE(decodePresence(QByteArray(json).replace("goodbye", "bye")).has_value());
    EXPECT_FALSE(decodePresence(QByteArray(json).replace("app.tesmar.rodudovirer", "app.other")).has_value());
    EXPECT_FALSE(decodePresence(QByteArray(json).replace("4242", "\"4242\"")).has_value());
    // 4294967296 is 2 to the power of 32, too large for a qint32. Cut down to 32 bits it would
    // become 0, so the range has to be checked before the conversion.
    EXPECT_FALSE(decodePresence(QByteArray(json).replace("4242", "4294967296")).has_value());
    // Valid JSON, but an array where an object is required.
    EXPECT_FALSE(decodePresence(QByteArrayLiteral("[1]")).has_value());
}

} // namespace
