#include "infra/StoreWrites.h"

#include "infra/UserDefaults.h"
#include "support/HoldPoint.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// A store's write on a worker thread of its own, held once its bytes are ready and before it
// replaces its file, until released.
class HeldWrite
{
public:
    HeldWrite(const QString &path, const QByteArray &bytes)
    {
        rv::StoreWrites::setBeforeReplace([this] { m_point.hold(); });
        m_writer = std::thread([this, path, bytes] { rv::StoreWrites::writeAtomically(path, bytes); });
    }

    ~HeldWrite()
    {
        finish();
        rv::StoreWrites::setBeforeReplace({});
    }

    void waitUntilHeld() { m_point.waitUntilHeld(); }
    void release() { m_point.release(); }

    // Released, and back from its write.
    void finish()
    {
        release();
        if (m_writer.joinable())
            m_writer.join();
    }

private:
    rv::test::HoldPoint m_point;
    std::thread m_writer;
};

// Whether the thread `id` of this process sleeps in the kernel, waiting on a lock for instance,
// rather than running or ready to run.
bool asleep(pid_t id)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "id (name) state ...": the name may hold parentheses, the state follows the last one.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd >= 0 && line.size() > nameEnd + 2 && line.at(nameEnd + 2) == 'S';
}

TEST(StoreWrites, NothingIsWrittenOnceWritesAreSuspended)
{
    rv::test::TempFolder folder;
    int told = 0;
    rv::StoreWrites::setOnSuspend([&] { ++told; });
    EXPECT_TRUE(rv::StoreWrites::writeAtomically(folder.file(QStringLiteral("a.json")), "1"));
    rv::StoreWrites::suspend();
    rv::StoreWrites::suspend();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(rv::StoreWrites::writeAtomically(folder.file(QStringLiteral("a.json")), "2"));
    rv::UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    defaults.setValue(QStringLiteral("k"), 1);
    EXPECT_EQ(folder.read(QStringLiteral("a.json")), "1");
    EXPECT_FALSE(folder.exists(QStringLiteral("prefs.json")));
    rv::StoreWrites::setOnSuspend({});
}

// A restore suspends the writes, then moves its files in. A write that was past its check when
// the restore began must have landed before the suspension is over, or it would land on the
// restored file afterwards.
TEST(StoreWrites, ASuspensionWaitsForTheWriteUnderWayAndNothingLandsOnTheRestoredFile)
{
    rv::test::TempFolder folder;
    const QString notes = QStringLiteral("notes.json");
    folder.write(notes, "before");
    HeldWrite stale(folder.file(notes), "stale");
    stale.waitUntilHeld();

    // The write goes on only while this thread sleeps in suspend() waiting for it, or once
    // suspend() is back: a suspension that does not wait returns with the write still held.
    const pid_t suspending = gettid();
    std::atomic<bool> suspendReturned{false};
    std::thread releaser([&] {
        while (!suspendReturned.load() && !asleep(suspending))
            std::this_thread::yield();
        stale.release();
    });
    rv::StoreWrites::suspend();
    const QByteArray whenSuspended = folder.read(notes);
    suspendReturned.store(true);
    releaser.join();
    EXPECT_EQ(whenSuspended.toStdString(), "stale");

    folder.write(notes, "restored");
    EXPECT_FALSE(rv::StoreWrites::writeAtomically(folder.file(notes), "later"));
    stale.finish();
    EXPECT_EQ(folder.read(notes).toStdString(), "restored");
}

// Where a write made needless by a newer one gives up: while its bytes are made, or when asked
// last, with the replacing lock held.
enum class GivenUp { WhileFilling, WhenAskedLast };

class NeedlessWrite : public testing::TestWithParam<GivenUp>
{
};

TEST_P(NeedlessWrite, LeavesTheFileAsItWasAndNoTemporaryFile)
{
    rv::test::TempFolder folder;
    folder.write(QStringLiteral("notes.json"), "newer");
    QMutex placing;
    bool filled = false;
    bool asked = false;
    const bool written = rv::StoreWrites::writeAtomically(
        folder.file(QStringLiteral("notes.json")),
        [&](QIODevice &file) {
            filled = file.write("older") == 5;
            return GetParam() != GivenUp::WhileFilling;
        },
        placing, [&] {
            asked = true;
            EXPECT_TRUE(filled);
            EXPECT_FALSE(placing.tryLock()) << "asked without the replacing lock";
            return false;
        });
    EXPECT_FALSE(written);
    EXPECT_TRUE(filled);
    EXPECT_EQ(asked, GetParam() == GivenUp::WhenAskedLast);
    EXPECT_EQ(folder.read(QStringLiteral("notes.json")), "newer");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"notes.json"});
    EXPECT_TRUE(placing.tryLock()) << "the replacing lock was kept";
    placing.unlock();
}

INSTANTIATE_TEST_SUITE_P(StoreWrites, NeedlessWrite, testing::Values(GivenUp::WhileFilling, GivenUp::WhenAskedLast),
                         [](const testing::TestParamInfo<GivenUp> &info) {
                             return info.param == GivenUp::WhileFilling ? "WhileFilling" : "WhenAskedLast";
                         });

} // namespace
