#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace rv {

// Who a pid belonged to when it was listed: a later signal goes only to that same process,
// never to another that reused the pid.
struct ProcessIdentity
{
    qint64 startTicks = -1;   // field 22 of /proc/PID/stat; -1 when it could not be read
    QByteArray commandLine;   // /proc/PID/cmdline as read; empty when it could not be read
};

namespace ProcessSignals {

// What the system says about a pid now; empty fields where /proc could not be read.
ProcessIdentity identityOf(qint32 pid);

enum class Result { Sent, Gone, NotPermitted, Failed };

// Pins a pid: a pidfd, or -1 with errno set, as pidfd_open answers.
using PidOpener = std::function<int(qint32 pid)>;
int openPidFd(qint32 pid);

// Sends `signal` (0 only probes) to the process `pid`, but only while it is still the process
// described by `expected`: the pid is pinned with a pidfd, its start time and command line are
// compared, and the signal goes through the pidfd, so a reused pid is reported gone and never
// signalled. Pids of 0 or below and this program's own pid are refused before anything is
// pinned. Tests pass their own opener to see which pids would be pinned.
Result send(qint32 pid, const ProcessIdentity &expected, int signal, const PidOpener &openPid = openPidFd);

} // namespace ProcessSignals
} // namespace rv
