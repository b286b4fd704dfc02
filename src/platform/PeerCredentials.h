#pragma once
#include <QString>
#include <optional>
#include <sys/types.h>

// Who is on the other end of a Unix-domain connection, as the kernel saw it at connect time.
namespace rv::platform {

struct PeerCredentials
{
    uid_t uid = 0;
    pid_t pid = 0;
};

// SO_PEERCRED of a connected socket; nothing when the kernel gives no credentials.
std::optional<PeerCredentials> peerCredentials(int socketFd);
// The executable a process runs (/proc/PID/exe); empty when it cannot be read.
QString processExecutable(pid_t pid);

} // namespace rv::platform
