/*
 * Decides the presence state without doing any input or output: each call updates state, peerPID
 * and pending, and returns the messages the caller must send. At most one hello is pending,
 * identified by its nonce.
 */
#include "siblinglink/PeldaJexHandshake.h"

namespace rv {

using State = PeldaJexConnectionState;
using Kind = PeldaJexMessage::Kind;

PeldaJexMessage PeldaJexHandshake::message(Kind kind, const QUuid &nonce) const
{
    return PeldaJexMessage{PeldaJexMessage::protocolVersion, app, pid, kind, nonce};
}

PeldaJexMessage PeldaJexHandshake::startConnecting(qint32 runningPID)
{
    peerPID = runningPID;
    state = State::connecting;
    // A fresh nonce replaces the earlier one, so a late reply to an older hello no longer matches.
    pending = QUuid::createUuid();
    return message(Kind::hello, *pending);
}

QList<PeldaJexMessage> PeldaJexHandshake::discover(bool installed, std::optional<qint32> runningPID, bool force)
{
    if (!runningPID) {
        state = installed ? State::available : State::notInstalled;
        peerPID.reset();
        pending.reset();
        return {};
    }
    // With pid 41 recorded and 57 running, the peer has restarted and gets a new hello. The same
    // pid gets none unless forced, even after a timeout.
    if (force || !peerPID || *peerPID != *runningPID || state == State::stopped)
        return {startConnecting(*runningPID)};
    return {};
}

QList<PeldaJexMessage> PeldaJexHandshake::receive(const PeldaJexMessage &incoming, std::optional<qint32> runningPID)
{
    if (state == State::stopped || incoming.sender != peldaJexApp::peer(app) || incoming.pid <= 0 || !runningPID
        || incoming.pid != *runningPID)
        return {};
    // runningPID has a value here, so an unset peerPID compares as false.
    const bool fromRecorded = peerPID == runningPID;
    switch (incoming.kind) {
    case Kind::goodbye:
        if (fromRecorded) {
            pending.reset();
            state = State::unavailable;
        }
        return {};
    case Kind::reply:
        if (fromRecorded && pending == incoming.nonce) {
            pending.reset();
            state = incoming.version == PeldaJexMessage::protocolVersion ? State::connected : State::incompatible;
        }
        return {};
    case Kind::hello:
        break;
    }
    const PeldaJexMessage reply = message(Kind::reply, incoming.nonce);
    if (incoming.version != PeldaJexMessage::protocolVersion) {
        peerPID = runningPID;
        pending.reset();
        state = State::incompatible;
        return {reply};
    }
    // Answering without a hello of our own ends the exchange; otherwise two peers would greet each
    // other endlessly.
    if (fromRecorded && (pending || state == State::connected))
        return {reply};
    return {reply, startConnecting(*runningPID)};
}

void PeldaJexHandshake::timedOut(const QUuid &nonce)
{
    if (pending == nonce) {
        pending.reset();
        state = State::unavailable;
    }
}

void PeldaJexHandshake::reset()
{
    state = State::stopped;
    peerPID.reset();
    pending.reset();
}

} // namespace rv
