#pragma once
#include <QObject>
#include <functional>
#include <thread>

class QSocketNotifier;

namespace rv::platform {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that the program's
// shutdown (and the last pending note edit) runs when the session ends or the user stops it.
// The event loop may be busy for long (a huge file being read or laid out), so the signal is
// answered all the same: when the event loop has not taken the signal `graceSeconds` after it,
// the program ends as the signal's default action would. Once it has, the quit is under way and
// gets `shutdownSeconds` from then to end: it finishes writing what the user did, well within a
// second or two even with a note of tens of megabytes on a busy machine, so only a quit that is
// stuck reaches it. The files it writes are always replaced whole, so an ending by force loses
// at most the edits of the last moments.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // What ends the program when the orderly quit is overdue; called on a thread of its own with
    // the signal that arrived.
    using End = std::function<void(int signal)>;

    static constexpr double graceSeconds = 1.0;
    // Well short of the session's own forced end (systemd waits 90 s before SIGKILL).
    static constexpr double shutdownSeconds = 10.0;

    explicit QuitSignals(QObject *parent = nullptr);
    // For tests: other waits and another ending.
    QuitSignals(double grace, double shutdown, End end, QObject *parent = nullptr);
    // The quit is over by then: the overdue ending is called off.
    ~QuitSignals() override;

    // The waits this object keeps to.
    double grace() const { return m_grace; }
    double shutdown() const { return m_shutdown; }

Q_SIGNALS:
    void quitRequested();

private:
    double m_grace;
    double m_shutdown;
    QSocketNotifier *m_notifier = nullptr;
    std::thread m_watch;
};

} // namespace rv::platform
