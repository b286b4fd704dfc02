/*
 * Asks the kernel who holds the other end of a socket and which executable a pid runs, with
 * failure given as an empty optional or an empty string.
 */
#include "platform/PeerCredentials.h"

#include <QFile>
#include <sys/socket.h>

namespace rv::platform {

std::optional<PeerCredentials> peerCredentials(int socketFd)
{
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    // A short answer or a pid of 0 counts as no credentials.
    if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials || credentials.pid <= 0)
        return std::nullopt;
    return PeerCredentials{credentials.uid, credentials.pid};
}

QString processExecutable(pid_t pid)
{
    if (pid <= 0)
        return {};
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

} // namespace rv::platform
