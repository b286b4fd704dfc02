#include "screenshots/ScreenshotFolderQuery.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The real folder watch on a temporary Pictures folder; only the settle delay runs on fake time.
class ScreenshotFolderQueryTest : public ::testing::Test
{
protected:
    ScreenshotFolderQueryTest() { QDir().mkpath(pictures()); }

    QString pictures() const { return folder.file(QStringLiteral("Pictures")); }

    // inotify queues an event as the file operation happens: a few turns of the event loop
    // deliver everything done so far.
    void deliverEvents()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }

    QStringList sortedResults() const
    {
        QStringList results = query.results();
        results.sort();
        return results;
    }

    test::TempFolder folder;
    test::ManualScheduler scheduler;
    ScreenshotFolderQuery query{pictures(), scheduler};
};

TEST_F(ScreenshotFolderQueryTest, GathersTheScreenshotsOfBothFolders)
{
    folder.write(QStringLiteral("Pictures/Screenshot from 2026-03-01.png"), "png");
    folder.write(QStringLiteral("Pictures/Holiday.png"), "png");
    folder.write(QStringLiteral("Pictures/Screenshots/Screenshot_20260302_101010.png"), "png");
    QSignalSpy gathered(&query, &ScreenshotQuery::gathered);
    ASSERT_TRUE(query.start());
    EXPECT_EQ(gathered.count(), 1);
    EXPECT_EQ(sortedResults(), (QStringList{pictures() + QStringLiteral("/Screenshot from 2026-03-01.png"),
                                            pictures() + QStringLiteral("/Screenshots/Screenshot_20260302_101010.png")}));
}

TEST_F(ScreenshotFolderQueryTest, ANewScreenshotIsListedOnceTheFolderIsQuiet)
{
    ASSERT_TRUE(query.start());
    QSignalSpy updated(&query, &ScreenshotQuery::updated);
    folder.write(QStringLiteral("Pictures/Screenshot from 2026-03-03.png"), "png");
    folder.write(QStringLiteral("Pictures/notes.txt"), "text");
    deliverEvents();
    scheduler.advance(ScreenshotFolderQuery::settleSeconds - 0.1);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_TRUE(query.results().isEmpty());
    scheduler.advance(0.1);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(query.results(), QStringList{pictures() + QStringLiteral("/Screenshot from 2026-03-03.png")});
}

TEST_F(ScreenshotFolderQueryTest, ASubfolderMadeLaterIsFollowed)
{
    ASSERT_TRUE(query.start());
    QDir().mkpath(pictures() + QStringLiteral("/Screenshots"));
    deliverEvents();
    scheduler.advance(ScreenshotFolderQuery::settleSeconds);
    folder.write(QStringLiteral("Pictures/Screenshots/Screenshot_1.png"), "png");
    deliverEvents();
    scheduler.advance(ScreenshotFolderQuery::settleSeconds);
    EXPECT_EQ(query.results(), QStringList{pictures() + QStringLiteral("/Screenshots/Screenshot_1.png")});
}

TEST_F(ScreenshotFolderQueryTest, StoppedItReportsNothing)
{
    ASSERT_TRUE(query.start());
    query.stop();
    QSignalSpy updated(&query, &ScreenshotQuery::updated);
    folder.write(QStringLiteral("Pictures/Screenshot from 2026-03-03.png"), "png");
    deliverEvents();
    scheduler.advance(10);
    EXPECT_EQ(updated.count(), 0);
}

} // namespace
