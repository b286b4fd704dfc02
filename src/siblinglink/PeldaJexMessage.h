#pragma once
#include "siblinglink/PeldaJexApp.h"

#include <QByteArray>
#include <QUuid>
#include <optional>

namespace rv {

// One presence message of the handshake between this program and the sibling app.
struct PeldaJexMessage
{
    enum class Kind { hello, reply, goodbye };

    static constexpr qint64 protocolVersion = 1;

    qint64 version = protocolVersion;
    PeldaJexApp sender = PeldaJexApp::pelda;
    qint32 pid = 0;
    Kind kind = Kind::hello;
    QUuid nonce;

    bool operator==(const PeldaJexMessage &) const = default;
};

// Compact JSON text.
QByteArray encodePresence(const PeldaJexMessage &message);
// Nothing for a missing key, a wrong type, or a kind or sender outside the listed values.
std::optional<PeldaJexMessage> decodePresence(const QByteArray &json);

} // namespace rv
