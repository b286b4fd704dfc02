#include "platform/QuitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rv::platform {

namespace {

constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Written to the watch pipe instead of a signal number: the quit is over, or the event loop
// took the signal and the quit is under way.
constexpr unsigned char quitOver = 0;
constexpr unsigned char quitUnderWay = 0xff;

// The handler wakes the event loop through the first pair and the overdue watch through the
// second (a byte holding the signal's number).
int wakeFds[2] = {-1, -1};
int watchFds[2] = {-1, -1};

void onSignal(int signal)
{
    // Only async-signal-safe work here: one byte to each waiting side, the watch first, so that
    // the signal's number comes before the event loop's word that the quit is under way.
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t watched = ::write(watchFds[1], &number, 1);
    const char byte = 1;
    [[maybe_unused]] const ssize_t woken = ::write(wakeFds[0], &byte, 1);
}

// As if the program had no handler for `signal`.
void endAsSignalled(int signal)
{
    std::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);
}

std::optional<unsigned char> nextWatchByte()
{
    unsigned char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(watchFds[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? std::optional(byte) : std::nullopt;
}

void closeAll(int (&fds)[2])
{
    for (int &fd : fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

using Clock = std::chrono::steady_clock;

Clock::time_point secondsFromNow(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Runs on its own thread from construction: after the first signal, the program has `grace`
// seconds for the event loop to take it, then `shutdown` seconds from that moment to end its
// quit (this object's destruction), before `end` is called. Later signals do not move the end.
void watchForOverdueQuit(double grace, double shutdown, const QuitSignals::End &end)
{
    const std::optional<unsigned char> first = nextWatchByte();
    if (!first || *first == quitOver)
        return;
    Clock::time_point deadline = secondsFromNow(grace);
    bool underWay = false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd watched{watchFds[0], POLLIN, 0};
        const int ready = left > 0 ? ::poll(&watched, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return end(*first);
        const std::optional<unsigned char> next = nextWatchByte();
        if (!next || *next == quitOver)
            return;
        if (*next == quitUnderWay && !underWay) {
            underWay = true;
            deadline = secondsFromNow(shutdown);
        }
    }
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QuitSignals(graceSeconds, shutdownSeconds, endAsSignalled, parent)
{
}

QuitSignals::QuitSignals(double grace, double shutdown, End end, QObject *parent)
    : QObject(parent)
    , m_grace(grace)
    , m_shutdown(shutdown)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    if (::pipe2(watchFds, O_CLOEXEC) != 0) {
        closeAll(wakeFds);
        return;
    }
    m_notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeFds[1], &byte, 1);
        [[maybe_unused]] const ssize_t told = ::write(watchFds[1], &quitUnderWay, 1);
        Q_EMIT quitRequested();
    });
    m_watch = std::thread([grace = m_grace, shutdown = m_shutdown, end = std::move(end)] {
        watchForOverdueQuit(grace, shutdown, end);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : quitSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    for (int signal : quitSignals)
        std::signal(signal, SIG_DFL);
    if (m_watch.joinable()) {
        [[maybe_unused]] const ssize_t written = ::write(watchFds[1], &quitOver, 1);
        m_watch.join();
    }
    delete m_notifier;
    closeAll(wakeFds);
    closeAll(watchFds);
}

} // namespace rv::platform
