#pragma once
#include <QObject>
#include <functional>
#include <thread>

class QSocketNotifier;

namespace rv::platform {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that the program's
// shutdown (and the last pending note edit) runs when the session ends or the user stops it.
// The event loop may be busy for long (a huge file being read or laid out), so the signal is
// answered all the same: when the program is still running `graceSeconds` after it, it ends as
// the signal's default action would. The files it writes are always replaced whole, so ending
// then loses at most the edits of the last moment.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // What ends the program when the orderly quit is overdue; called on a thread of its own with
    // the signal that arrived.
    using End = std::function<void(int signal)>;

    static constexpr double graceSeconds = 1.0;

    explicit QuitSignals(QObject *parent = nullptr);
    // For tests: another wait and another ending.
    QuitSignals(double grace, End end, QObject *parent = nullptr);
    // The quit is over by then: the overdue ending is called off.
    ~QuitSignals() override;

Q_SIGNALS:
    void quitRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
    std::thread m_watch;
};

} // namespace rv::platform
