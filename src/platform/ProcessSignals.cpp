/*
 * Sends a signal to a process only after proving that its pid still means the process seen
 * earlier. send() first pins the pid with a pidfd, then compares a fresh identityOf() with the
 * expected one, and signals through the same pidfd. That order matters: an identity read before
 * pinning could belong to a process that has since given up the pid.
 */
#include "platform/ProcessSignals.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace rv::ProcessSignals {

namespace {

class PidFd
{
public:
    // errno is saved at once, before another call can overwrite it.
    PidFd(qint32 pid, const PidOpener &open) : m_fd(open(pid)) { m_error = m_fd < 0 ? errno : 0; }
    ~PidFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PidFd(const PidFd &) = delete;
    PidFd &operator=(const PidFd &) = delete;

    int fd() const { return m_fd; }
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error;
};

bool stillTheSameProcess(const ProcessIdentity &expected, const ProcessIdentity &now)
{
    // Fields unknown at listing time are not compared. A known one must match, so expected ticks
    // of 500 against an unreadable -1 count as another process.
    if (expected.startTicks >= 0 && now.startTicks != expected.startTicks)
        return false;
    if (!expected.commandLine.isEmpty() && now.commandLine != expected.commandLine)
        return false;
    return true;
}

Result resultOf(int error)
{
    switch (error) {
    case ESRCH:
        return Result::Gone;
    case EPERM:
        return Result::NotPermitted;
    default:
        return Result::Failed;
    }
}

} // namespace

ProcessIdentity identityOf(qint32 pid)
{
    ProcessIdentity identity;
    if (pid <= 0)
        return identity;
    const QString folder = QStringLiteral("/proc/") + QString::number(pid);
    QFile stat(folder + QStringLiteral("/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The command name in parentheses may hold spaces: count fields after its closing one.
        const qsizetype close = text.lastIndexOf(')');
        if (close >= 0) {
            // Skips the parenthesis and the space after it: in "12 (a b) S 1" the parenthesis is
            // at 7, so the text from 9 starts with "S".
            const QList<QByteArray> rest = text.mid(close + 2).split(' ');
            // rest[0] is field 3 (state), so field 22 (start time) is rest[19].
            if (rest.size() > 19) {
                bool ok = false;
                const qint64 ticks = rest.at(19).toLongLong(&ok);
                if (ok)
                    identity.startTicks = ticks;
            }
        }
    }
    QFile cmdline(folder + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly))
        identity.commandLine = cmdline.readAll();
    return identity;
}

int openPidFd(qint32 pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

Result send(qint32 pid, const ProcessIdentity &expected, int signal, const PidOpener &openPid)
{
    if (pid <= 0 || pid == ::getpid())
        return Result::Failed;
    const PidFd handle(pid, openPid);
    if (handle.fd() < 0)
        return resultOf(handle.error());
    // The pidfd now pins this very process; check it is the one that was listed.
    if (!stillTheSameProcess(expected, identityOf(pid)))
        return Result::Gone;
    // If the process exits after the check, this fails with ESRCH and is reported as Gone.
    if (::syscall(SYS_pidfd_send_signal, handle.fd(), signal, nullptr, 0) != 0)
        return resultOf(errno);
    return Result::Sent;
}

} // namespace rv::ProcessSignals
