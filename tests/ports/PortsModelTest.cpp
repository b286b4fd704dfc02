/*
 * Checks the ports model and the signaller beneath it. The model tests run on a fake system: a
 * scan stays open until the test finishes it, signals are answered from a table by pid, and delays
 * pass only when the scheduler is advanced. The signaller tests use a real child process, or a
 * replaced pid opener where a real signal would do harm.
 */
#include "ports/PortsModel.h"
#include "ports/FakePortsSystem.h"
#include "support/ManualScheduler.h"

#include <QPromise>
#include <QProcess>
#include <QSignalSpy>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rv;
using Result = ProcessSignals::Result;

namespace {

const auto entry = test::FakePortsSystem::entry;

// As a base class the fake system is built before the model that calls into it, and destroyed
// after it.
class PortsModelTest : public ::testing::Test, protected test::FakePortsSystem
{
protected:
    test::ManualScheduler scheduler;
    // Must stay below the scheduler, which it takes at construction.
    PortsModel model{scheduler, platform()};
};

TEST_F(PortsModelTest, ARefreshDuringAScanIsDropped)
{
    model.refresh();
    model.refresh();
    EXPECT_EQ(scans, 1);
    EXPECT_TRUE(model.loading());
    finishScan({entry(3000, 10), entry(3001, 10)});
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.count(), 2);
}

TEST_F(PortsModelTest, TerminateMarksEveryRowOfThePidAndReapsAfterOneAndAHalfSeconds)
{
    model.refresh();
    finishScan({entry(3000, 10), entry(3001, 10), entry(5432, 20, "PostgreSQL")});
    // The signal goes to a process, not to a port, so both rows of pid 10 are marked and the row
    // of pid 20 is not.
    model.terminate(model.entries().at(0));
    EXPECT_TRUE(model.entries().at(0).terminating);
    EXPECT_TRUE(model.entries().at(1).terminating);
    EXPECT_FALSE(model.entries().at(2).terminating);
    EXPECT_EQ(sent.last(), qMakePair(qint32(10), int(SIGTERM)));

    // From now on pid 10 answers as gone, but its rows stay until the check falls due at 1.4 + 0.1
    // seconds; then three rows become one.
    answers.insert(10, Result::Gone);
    scheduler.advance(1.4);
    EXPECT_EQ(model.count(), 3);
    scheduler.advance(0.1);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.entries().at(0).pid, 20);
}

TEST_F(PortsModelTest, AMarkSurvivesARescanAndForceKillReapsAfterPointFourSeconds)
{
    model.refresh();
    finishScan({entry(3000, 10)});
    model.terminate(model.entries().at(0));
    // The new scan brings fresh rows. The mark is carried over to pid 10, and pid 30, seen for the
    // first time, has none.
    model.refresh();
    finishScan({entry(3000, 10), entry(4000, 30)});
    EXPECT_TRUE(model.entries().at(0).terminating);
    EXPECT_FALSE(model.entries().at(1).terminating);

    model.forceKill(model.entries().at(0));
    EXPECT_EQ(sent.last(), qMakePair(qint32(10), int(SIGKILL)));
    answers.insert(10, Result::Gone);
    // Only 0.4 seconds have passed in all, so it is the forced kill's check that removes the row
    // and not the one at 1.5 seconds.
    scheduler.advance(0.4);
    EXPECT_EQ(model.count(), 1);
}

TEST_F(PortsModelTest, RefusedSignalsGiveThePermissionTexts)
{
    model.refresh();
    finishScan({entry(3000, 10)});
    answers.insert(10, Result::NotPermitted);
    model.terminate(model.entries().at(0));
    EXPECT_EQ(model.lastError(), QStringLiteral("Next.js roda como outro usuário — sem permissão."));
    EXPECT_FALSE(model.entries().at(0).terminating);
    model.forceKill(model.entries().at(0));
    EXPECT_EQ(model.lastError(), QStringLiteral("Sem permissão pra forçar o encerramento (processo de outro usuário)."));
    model.refresh();
    // No scan has finished yet: starting the refresh is enough to clear the error.
    EXPECT_TRUE(model.lastError().isEmpty());
}

TEST_F(PortsModelTest, AProcessAlreadyGoneLeavesAtOnceWithoutASignal)
{
    model.refresh();
    finishScan({entry(3000, 10), entry(3001, 10)});
    answers.insert(10, Result::Gone);
    model.terminate(model.entries().at(0));
    EXPECT_EQ(model.count(), 0);
    // Signal 0 only asks whether the process is there. Its answer ends the matter, so no SIGTERM
    // follows and both rows go without any delay.
    EXPECT_EQ(sent, (QList<QPair<qint32, int>>{{10, 0}}));
}

TEST_F(PortsModelTest, OpensAndCopiesTheLocalAddress)
{
    // The entry was never listed; the address comes from its port alone.
    model.openInBrowser(entry(5173, 1));
    model.copyURL(entry(5173, 1));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("http://localhost:5173"))});
    EXPECT_EQ(copied, QStringList{QStringLiteral("http://localhost:5173")});
}

TEST_F(PortsModelTest, APreviewStaysWhateverIsPressed)
{
    model.loadPreview();
    ASSERT_EQ(model.count(), 5);
    EXPECT_EQ(model.entries().at(3).command, QStringLiteral("redis-ser"));
    model.refresh();
    EXPECT_EQ(scans, 0);
    EXPECT_EQ(model.count(), 5);
}

TEST(PortsModelHeadless, TheSnapshotVariableStopsScans)
{
    qputenv("TESMAR_PELDA_SNAPSHOT", "");
    int scans = 0;
    test::ManualScheduler scheduler;
    PortsModel::Platform platform = PortsModel::systemPlatform();
    platform.scan = [&] {
        ++scans;
        return QFuture<QList<PortEntry>>();
    };
    PortsModel model(scheduler, platform);
    // Unset before refresh() is called, so the model has to rely on what was read while it was
    // being set up.
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    model.refresh();
    EXPECT_EQ(scans, 0);
    EXPECT_FALSE(model.loading());
}

// The real signaller, on a child process of this test.
class ProcessSignalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(child.waitForStarted());
        pid = qint32(child.processId());
    }
    void TearDown() override
    {
        child.kill();
        child.waitForFinished();
    }
    QProcess child;
    qint32 pid = 0;
};

TEST_F(ProcessSignalsTest, SignalsOnlyTheProcessThatWasListed)
{
    const ProcessIdentity listed = ProcessSignals::identityOf(pid);
    ASSERT_GT(listed.startTicks, 0);

    ProcessIdentity reused = listed;
    // Plays a pid handed to a new process: same number, but a start time one tick later.
    reused.startTicks += 1;
    EXPECT_EQ(ProcessSignals::send(pid, reused, SIGTERM), Result::Gone);
    EXPECT_EQ(child.state(), QProcess::Running);
    // Gives a signal sent by mistake time to end the child.
    EXPECT_FALSE(child.waitForFinished(100));

    EXPECT_EQ(ProcessSignals::send(pid, listed, 0), Result::Sent);
    EXPECT_EQ(ProcessSignals::send(pid, listed, SIGTERM), Result::Sent);
    ASSERT_TRUE(child.waitForFinished(5000));
    // The child has been waited for, so its pid no longer names a process.
    EXPECT_EQ(ProcessSignals::send(pid, listed, 0), Result::Gone);
}

TEST(ProcessSignals, NeverSignalsPidZeroOrBelowOrItself)
{
    QList<qint32> pinned;
    // Notes the pid and fails as the system does for a missing process, so the SIGKILL calls
    // below, one of them for this test's parent, never reach a real process.
    const ProcessSignals::PidOpener openPid = [&pinned](qint32 pid) {
        pinned.append(pid);
        errno = ESRCH;
        return -1;
    };
    // To kill(), 0 means the caller's own process group and -1 every process it may signal. These
    // pids are refused before the opener is asked.
    for (qint32 pid : {0, -1, qint32(::getpid())})
        EXPECT_EQ(ProcessSignals::send(pid, {}, SIGKILL, openPid), Result::Failed) << pid;
    EXPECT_TRUE(pinned.isEmpty());

    // Any other pid is pinned before it is signalled.
    EXPECT_EQ(ProcessSignals::send(qint32(::getppid()), {}, SIGKILL, openPid), Result::Gone);
    EXPECT_EQ(pinned, QList<qint32>{qint32(::getppid())});
}

} // namespace
