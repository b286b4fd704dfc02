/*
 * Locates the per-user notice socket, judges who is at the other end of a connection, and sends
 * one notice over a fresh connection. send cleans and serialises the notice, asks socketPath for a
 * location only when given none, and builds the socket address with address, which the listener
 * also binds with. authorize collects what the kernel and process table know about a descriptor
 * and leaves the verdict to authorizePeer, which works on plain values. Failures come back as
 * LinkError or PeerRejection values.
 */
#include "siblinglink/PeldaJexLink.h"

#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace rv::peldaJexLink {

namespace {

void setTimeout(int fd, int option, int seconds)
{
    const timeval timeout{seconds, 0};
    setsockopt(fd, SOL_SOCKET, option, &timeout, sizeof timeout);
}

// Seconds allowed for each blocking call, not for the whole exchange: a transfer that keeps making
// progress may take longer in total.
constexpr int ioTimeoutSeconds = 2;

} // namespace

QString LinkError::text() const
{
    // Indexed by the numeric value of Kind, so the order must follow the enum's declaration; a new
    // kind needs its name at the same position.
    static const char *const names[] = {"pathTooLong", "socketFailed", "bindFailed", "listenFailed",
                                        "sendFailed", "payloadTooLarge", "alreadyListening",
                                        "peerUnavailable", "folderUnavailable"};
    const QString name = QLatin1String(names[int(kind)]);
    switch (kind) {
    case Kind::alreadyListening:
    case Kind::peerUnavailable:
    case Kind::folderUnavailable:
        return name;
    default:
        return name + QLatin1Char('(') + QString::number(value) + QLatin1Char(')');
    }
}

QString PeerRejection::reason() const
{
    switch (kind) {
    case Kind::noCredentials:
        return QStringLiteral("sem credenciais do par");
    case Kind::otherUser:
        return QStringLiteral("outro usuário (uid %1)").arg(uid);
    case Kind::unresolvedProcess:
        return QStringLiteral("processo não resolvido para um executável");
    case Kind::executableMismatch:
        return QStringLiteral("executável não satisfaz o requisito");
    }
    return {};
}

Result<QString> socketPath(uid_t ownUid)
{
    const QString folder = paths::makerFolder();
    switch (PrivateFiles::claimFolder(folder, ownUid)) {
    case PrivateFiles::Claim::ownerOnly:
        return {folder + QStringLiteral("/pelda-jex.sock"), std::nullopt};
    case PrivateFiles::Claim::otherOwner:
        // Whoever owns it could read the notices sent there, or listen in the program's place.
        trace(QStringLiteral("RECUSADO: a pasta %1 é de outro usuário (uid %2); sem socket")
                  .arg(folder)
                  .arg(QFileInfo(folder).ownerId()));
        break;
    case PrivateFiles::Claim::unavailable:
        break;
    }
    return {std::nullopt, LinkError{LinkError::Kind::folderUnavailable}};
}

Result<sockaddr_un> address(const QString &path)
{
    const QByteArray bytes = path.toUtf8();
    // The limit counts UTF-8 bytes, not characters, so an accented letter uses up two of the 103.
    if (bytes.size() > maxPathBytes)
        return {std::nullopt, LinkError{LinkError::Kind::pathTooLong, bytes.size()}};
    // Zeroing the whole structure supplies the terminating NUL, since memcpy copies the path's own
    // bytes and nothing after them.
    sockaddr_un result = {};
    result.sun_family = AF_UNIX;
    std::memcpy(result.sun_path, bytes.constData(), size_t(bytes.size()));
    return {result, std::nullopt};
}

QString requiredExecutable()
{
    return QStringLiteral(RV_SIBLING_EXECUTABLE);
}

std::optional<PeerRejection> authorizePeer(const std::optional<platform::PeerCredentials> &peer, uid_t ownUid,
                                           const QString &required,
                                           const std::function<QString(pid_t)> &executableOf)
{
    if (!peer)
        return PeerRejection{PeerRejection::Kind::noCredentials};
    // Comes before the exit for an empty requirement, so a peer of another user is refused even
    // when no executable is named.
    if (peer->uid != ownUid)
        return PeerRejection{PeerRejection::Kind::otherUser, peer->uid};
    if (required.isEmpty())
        return std::nullopt;
    const QString executable = executableOf(peer->pid);
    if (executable.isEmpty())
        return PeerRejection{PeerRejection::Kind::unresolvedProcess};
    // The comparison is on the exact text, so two spellings of one path do not match.
    if (executable != required)
        return PeerRejection{PeerRejection::Kind::executableMismatch};
    return std::nullopt;
}

std::optional<PeerRejection> authorize(int connectionFd)
{
    return authorizePeer(platform::peerCredentials(connectionFd), getuid(), requiredExecutable(),
                         platform::processExecutable);
}

void trace(const QString &line)
{
    static const bool enabled = qEnvironmentVariableIsSet("TESMAR_LINK_DEBUG");
    if (!enabled)
        return;
    // Prefix, text and newline go out in a single write, because the listener's thread traces as
    // well as the callers of send.
    const QByteArray bytes = QByteArrayLiteral("[jex-link] ") + line.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
}

std::optional<LinkError> send(const PeldaJexAnnouncement &notice, const QString &path)
{
    const auto cleaned = notice.sanitized();
    // The value 0 marks a notice that cleaning left with nothing to send; the size check below
    // reports the real byte count.
    if (!cleaned)
        return LinkError{LinkError::Kind::payloadTooLarge, 0};
    const QByteArray payload = QJsonDocument(toJson(*cleaned)).toJson(QJsonDocument::Compact);
    if (payload.size() > PeldaJexAnnouncement::maxBytes)
        return LinkError{LinkError::Kind::payloadTooLarge, payload.size()};

    QString target = path;
    if (target.isEmpty()) {
        const auto located = socketPath();
        if (located.error)
            return located.error;
        target = *located.value;
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return LinkError{LinkError::Kind::socketFailed, errno};
    // Set before connect, because on Linux the send timeout also limits how long connect waits for
    // a listener whose queue is full.
    setTimeout(fd, SO_SNDTIMEO, ioTimeoutSeconds);
    const auto addressed = address(target);
    if (addressed.error) {
        ::close(fd);
        return addressed.error;
    }
    // A missing file, a dead socket and a timeout all become peerUnavailable, without the errno.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&*addressed.value), sizeof(sockaddr_un)) != 0) {
        ::close(fd);
        return LinkError{LinkError::Kind::peerUnavailable};
    }
    for (qsizetype sent = 0; sent < payload.size();) {
        // The kernel may take only part of the buffer, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an EPIPE result instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd, payload.constData() + sent, size_t(payload.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            // Copied before close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            return LinkError{LinkError::Kind::sendFailed, error};
        }
        sent += n;
    }
    ::shutdown(fd, SHUT_WR);
    // The shutdown above is what tells the listener that the notice is complete. Waiting for it to
    // close keeps this process alive while the listener resolves its pid to an executable. The
    // result is ignored: success means the bytes were handed over, not that the notice was
    // accepted.
    setTimeout(fd, SO_RCVTIMEO, ioTimeoutSeconds);
    char ignored;
    [[maybe_unused]] const ssize_t closed = ::recv(fd, &ignored, 1, 0);
    ::close(fd);
    return std::nullopt;
}

} // namespace rv::peldaJexLink
