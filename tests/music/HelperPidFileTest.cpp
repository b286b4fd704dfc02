/*
 * Tests that a helper left running is recognised by its process id, program and arguments, and
 * that reaping ends that process and no other. Real shells serve as helpers, because the checks
 * need live processes.
 */
#include "music/HelperPidFile.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace rv;

namespace {

const QString shell = QStringLiteral("/bin/sh");
const QStringList waitingArguments = {QStringLiteral("-c"), QStringLiteral("echo ready; read line")};

// A real process that waits on its open standard input until the test closes it. Its first line
// shows that it runs the shell, not the forked test any more.
class WaitingProcess
{
public:
    WaitingProcess()
    {
        process.start(shell, waitingArguments);
        EXPECT_TRUE(process.waitForReadyRead());
    }
    // Closing standard input ends the shell's `read`, so the shell exits by itself and is waited
    // for before the QProcess goes away.
    ~WaitingProcess()
    {
        process.closeWriteChannel();
        process.waitForFinished();
    }
    QProcess process;
};

TEST(HelperPidFile, RecognisesOnlyTheExactExecutableAndCommandLine)
{
    WaitingProcess cat;
    const qint64 pid = cat.process.processId();
    EXPECT_TRUE(HelperPidFile::isOurHelper(pid, shell, waitingArguments));
    // Leading arguments alone are not enough; the whole list must match.
    EXPECT_FALSE(HelperPidFile::isOurHelper(pid, shell, {QStringLiteral("-c")}));
    EXPECT_FALSE(HelperPidFile::isOurHelper(pid, QStringLiteral("/bin/cat"), waitingArguments));
    EXPECT_FALSE(HelperPidFile::isOurHelper(1, shell, waitingArguments));
    EXPECT_FALSE(HelperPidFile::isOurHelper(0, shell, waitingArguments));
}

TEST(HelperPidFile, ReapEndsTheRecordedHelperOnlyAndForgetsTheFile)
{
    test::TempFolder folder;
    const QString pidFile = folder.file(QStringLiteral("nowplaying.pid"));

    WaitingProcess other;
    HelperPidFile::remember(pidFile, other.process.processId());
    EXPECT_TRUE(QFile::permissions(pidFile).testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(QFile::permissions(pidFile).testFlag(QFileDevice::ReadOther));
    // Same program and process id but other arguments: the process is left running, yet the file
    // is removed.
    HelperPidFile::reap(pidFile, shell, {QStringLiteral("-c"), QStringLiteral("echo other")});
    EXPECT_FALSE(folder.exists(QStringLiteral("nowplaying.pid")));
    EXPECT_EQ(other.process.state(), QProcess::Running);

    // This process itself is never signalled, even when it matches.
    QFile self(QStringLiteral("/proc/self/cmdline"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    // The kernel ends each argument with a null character, so splitting leaves an empty last part,
    // which SkipEmptyParts drops.
    QStringList ownArguments = QString::fromLocal8Bit(self.readAll()).split(QChar(0), Qt::SkipEmptyParts);
    const QString ownProgram = ownArguments.takeFirst();
    // Without a real match here, surviving the reap below would prove nothing.
    ASSERT_TRUE(HelperPidFile::isOurHelper(::getpid(), ownProgram, ownArguments));
    HelperPidFile::remember(pidFile, ::getpid());
    HelperPidFile::reap(pidFile, ownProgram, ownArguments);

    WaitingProcess helper;
    HelperPidFile::remember(pidFile, helper.process.processId());
    HelperPidFile::reap(pidFile, shell, waitingArguments);
    ASSERT_TRUE(helper.process.waitForFinished());
    // CrashExit means that a signal ended the shell; reaching the end of its input would have
    // counted as a normal exit.
    EXPECT_EQ(helper.process.exitStatus(), QProcess::CrashExit);
}

} // namespace
