#pragma once
#include "siblinglink/PeldaJexAnnouncement.h"
#include "platform/PeerCredentials.h"

#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

// The notice socket of the sibling-app link: where it lives, its errors, who may connect, and the
// sending side of the protocol (one connection carries one JSON notice, then the sender shuts
// down its writing side and waits for the listener to close).
namespace rv::peldaJexLink {

struct LinkError
{
    enum class Kind { pathTooLong, socketFailed, bindFailed, listenFailed, sendFailed, payloadTooLarge,
                      alreadyListening, peerUnavailable, folderUnavailable };
    Kind kind;
    // Byte count or errno, for the kinds that carry one.
    qint64 value = 0;

    // The case name, with its payload in parentheses when it has one: "pathTooLong(104)".
    QString text() const;
    bool operator==(const LinkError &) const = default;
};

template<typename T>
struct Result
{
    std::optional<T> value;
    std::optional<LinkError> error;
};

struct PeerRejection
{
    enum class Kind { noCredentials, otherUser, unresolvedProcess, executableMismatch };
    Kind kind;
    uid_t uid = 0;

    // For the log lines only; never shown to the user.
    QString reason() const;
    bool operator==(const PeerRejection &) const = default;
};

// The longest socket path in UTF-8 bytes; kept at the limit the sibling app shares, below what
// Linux would allow.
constexpr qsizetype maxPathBytes = 103;

// $XDG_DATA_HOME/Tesmar/pelda-jex.sock; the folder is created 0700 when missing, and narrowed to
// 0700 when `ownUid` (this process's user) owns it. Fails with folderUnavailable when the folder
// cannot be made, or belongs to another user (told in the trace).
Result<QString> socketPath(uid_t ownUid = ::getuid());
// The socket address for a path, or pathTooLong with the path's byte count.
Result<sockaddr_un> address(const QString &path);

// The executable a peer must run, fixed at build time; empty means the same-user check is the
// whole requirement.
QString requiredExecutable();

// The decision on a peer, from what the kernel said about it. `executableOf` is only asked when
// an executable is required.
std::optional<PeerRejection> authorizePeer(const std::optional<platform::PeerCredentials> &peer, uid_t ownUid,
                                           const QString &required,
                                           const std::function<QString(pid_t)> &executableOf);
// The decision on an accepted connection; reads nothing from it.
std::optional<PeerRejection> authorize(int connectionFd);

// One "[jex-link] " line on standard error while TESMAR_LINK_DEBUG is present (read once).
void trace(const QString &line);

// Sends one notice (cleaned first) to the socket at `path`, or the default one when empty.
std::optional<LinkError> send(const PeldaJexAnnouncement &notice, const QString &path = {});

} // namespace rv::peldaJexLink
