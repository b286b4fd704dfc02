#pragma once
#include "siblinglink/PeldaJexMessage.h"

#include <QList>
#include <QUuid>
#include <optional>

namespace rv {

enum class PeldaJexConnectionState { stopped, notInstalled, available, connecting, connected, unavailable, incompatible };

// The presence handshake as a pure state machine, for either side of the link. It is fed what
// the bridge observed and returns the messages to post; it touches no bus, timer or process
// table. `pending` is present exactly while `state` is connecting.
struct PeldaJexHandshake
{
    PeldaJexApp app = PeldaJexApp::pelda;
    qint32 pid = 0;
    PeldaJexConnectionState state = PeldaJexConnectionState::stopped;
    std::optional<qint32> peerPID;
    std::optional<QUuid> pending;

    QList<PeldaJexMessage> discover(bool installed, std::optional<qint32> runningPID, bool force);
    QList<PeldaJexMessage> receive(const PeldaJexMessage &message, std::optional<qint32> runningPID);
    void timedOut(const QUuid &nonce);
    // The bridge stopped.
    void reset();

    PeldaJexMessage message(PeldaJexMessage::Kind kind, const QUuid &nonce) const;

private:
    PeldaJexMessage startConnecting(qint32 runningPID);
};

} // namespace rv
