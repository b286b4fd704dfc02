#pragma once
#include <QString>
#include <QStringList>

// Leftover stream helpers, from a previous run that did not end them, are found through a pid
// file in the private runtime folder and ended only when the process is unmistakably ours: this
// user's, running our helper executable with exactly our command line. Matching by pattern would
// signal unrelated processes, such as another program's player watcher.
namespace rv::HelperPidFile {

// Whether process `pid` belongs to this user and runs `program` with exactly `arguments`.
bool isOurHelper(qint64 pid, const QString &program, const QStringList &arguments);

// Records the running helper's pid (file mode 0600).
void remember(const QString &pidFile, qint64 pid);
void forget(const QString &pidFile);

// Forgets the pid file and sends the terminate signal to the process it names when that is our
// helper (never this process, never a process that took over the pid). Failures are ignored.
void reap(const QString &pidFile, const QString &program, const QStringList &arguments);

} // namespace rv::HelperPidFile
