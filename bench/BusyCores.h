#pragma once
#include <QThread>
#include <QList>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rv::bench {

// One process spinning on each core while it lives: the machine of a user who runs a build or a
// video call beside the program. Processes rather than threads, so the measured program shares the
// processors the way it would with other programs, not with its own threads.
class BusyCores
{
public:
    explicit BusyCores(int count = QThread::idealThreadCount())
    {
        for (int started = 0; started < count; ++started) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                // A bench that ends abruptly (a failed figure) leaves no spinner behind.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_spinners.append(pid);
        }
    }
    ~BusyCores()
    {
        for (const pid_t pid : std::as_const(m_spinners))
            ::kill(pid, SIGKILL);
        for (const pid_t pid : std::as_const(m_spinners))
            ::waitpid(pid, nullptr, 0);
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

    int count() const { return int(m_spinners.size()); }

private:
    QList<pid_t> m_spinners;
};

} // namespace rv::bench
