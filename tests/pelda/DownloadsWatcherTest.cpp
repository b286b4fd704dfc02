/*
 * Runs a DownloadsWatcher on a real directory inside a temporary folder and checks which files end
 * up in the PeldaStore it feeds. A typical test switches the automation setting on, starts the
 * watcher, creates or renames files, turns the event loop so the folder events arrive, and then
 * reads the store. The setting and the store share one UserDefaults, and the store and the watcher
 * share one ManualScheduler, so a delayed step runs only when a test advances the time.
 */
#include "automation/AutomationStore.h"
#include "infra/UserDefaults.h"
#include "pelda/DownloadsWatcher.h"
#include "pelda/PeldaStore.h"
#include "support/BlockedPipeWatch.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace rv;

namespace {

// The real folder watch on a temporary Downloads folder; only the settle delay runs on fake time.
class DownloadsWatcherTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so the folder appears after the watcher is
    // constructed but before a test can call start().
    DownloadsWatcherTest() { QDir().mkpath(downloads()); }

    QString downloads() const { return folder.file(QStringLiteral("Downloads")); }

    // The file is closed when it goes out of scope, so on return it is complete. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void save(const QString &name, const QByteArray &bytes = "%PDF-1.7")
    {
        QFile file(downloads() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList keptNames() const
    {
        QStringList names;
        for (const PeldaItem &item : pelda.items())
            names << item.fileName;
        // Sorting makes the comparisons independent of the store's order. Capitals sort before
        // small letters, so Report.PDF comes before after.pdf.
        names.sort();
        return names;
    }

    // inotify queues an event as the file operation happens, so the events of everything done so
    // far are ready to read: a few turns of the event loop deliver them, no waiting needed.
    void deliverEvents()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }

    // Members are built in this order and destroyed in reverse: the watcher holds on to the ones
    // above it, so it has to stay last.
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    AutomationStore automation{defaults};
    PeldaStore pelda{defaults, scheduler, {folder.file(QStringLiteral("Pelda")), std::nullopt}};
    DownloadsWatcher watcher{pelda, automation, scheduler, downloads()};
};

TEST_F(DownloadsWatcherTest, TakesOnlyNewCompletePdfs)
{
    // Already in the folder when the watch starts, so it must not be taken.
    save(QStringLiteral("before.pdf"));
    automation.setPdfDownloadsToPelda(true);
    watcher.start();
    ASSERT_TRUE(watcher.isWatching());

    save(QStringLiteral("after.pdf"));
    save(QStringLiteral("Report.PDF"));
    save(QStringLiteral("notes.pdf.download"));
    save(QStringLiteral("image.png"));
    deliverEvents();
    EXPECT_EQ(keptNames(), (QStringList{QStringLiteral("Report.PDF"), QStringLiteral("after.pdf")}));

    // The name ends in .pdf only after the rename, so the rename alone has to be enough for the
    // file to be taken. It is the third item, after Report.PDF and after.pdf.
    save(QStringLiteral("x.crdownload"));
    QFile::rename(downloads() + QStringLiteral("/x.crdownload"), downloads() + QStringLiteral("/x.pdf"));
    deliverEvents();
    EXPECT_TRUE(keptNames().contains(QStringLiteral("x.pdf")));
    EXPECT_EQ(pelda.items().size(), 3);
}

TEST_F(DownloadsWatcherTest, ALinkIsNeverFollowed)
{
    automation.setPdfDownloadsToPelda(true);
    watcher.start();
    folder.write(QStringLiteral("elsewhere.pdf"), "secret");
    QFile::link(folder.file(QStringLiteral("elsewhere.pdf")), downloads() + QStringLiteral("/link.pdf"));
    save(QStringLiteral("real.pdf"));
    deliverEvents();
    // Moves the time on as well, so that a link taken late would show up too.
    scheduler.advance(5);
    EXPECT_EQ(keptNames(), QStringList{QStringLiteral("real.pdf")});
}

TEST_F(DownloadsWatcherTest, AFileStillOpenIsTakenOnceItsSizeSettles)
{
    automation.setPdfDownloadsToPelda(true);
    watcher.start();
    QFile file(downloads() + QStringLiteral("/slow.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    // Pushes the bytes to disk without closing the file, so the watcher meets a PDF that has a
    // size but is still being written.
    file.flush();
    deliverEvents();
    EXPECT_TRUE(pelda.items().isEmpty());
    scheduler.advance(DownloadsWatcher::settleSeconds);
    EXPECT_EQ(keptNames(), QStringList{QStringLiteral("slow.pdf")});
    // Closing raises another event for a file that is already kept; the count of 1 shows it is not
    // taken twice.
    file.close();
    deliverEvents();
    EXPECT_EQ(pelda.items().size(), 1);
}

TEST_F(DownloadsWatcherTest, APdfPeldaCouldNotTakeIsTakenAtTheNextScan)
{
    // A plain file where Pelda keeps its folders: every copy into Pelda fails until it goes.
    ASSERT_TRUE(QDir().rmdir(folder.file(QStringLiteral("Pelda"))));
    folder.write(QStringLiteral("Pelda"), "in the way");
    automation.setPdfDownloadsToPelda(true);
    watcher.start();
    save(QStringLiteral("invoice.pdf"));
    deliverEvents();
    ASSERT_TRUE(pelda.items().isEmpty());

    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Pelda"))));
    // This file is not a PDF. Its event only sets off the scan that finds invoice.pdf, which has
    // not changed since the failed copy.
    save(QStringLiteral("unrelated.txt"));
    deliverEvents();
    EXPECT_EQ(keptNames(), QStringList{QStringLiteral("invoice.pdf")});

    // One more scan, to show that invoice.pdf is not kept a second time once it has been taken.
    save(QStringLiteral("another.txt"));
    deliverEvents();
    EXPECT_EQ(pelda.items().size(), 1);
}

TEST_F(DownloadsWatcherTest, TakesNothingWhileSwitchedOff)
{
    watcher.start();
    EXPECT_FALSE(watcher.isWatching());
    save(QStringLiteral("off.pdf"));
    deliverEvents();
    // Changing the setting is enough to begin watching, with no second start(). By then off.pdf is
    // already there, so it counts as old, and later.pdf does too when the setting comes back on
    // below.
    automation.setPdfDownloadsToPelda(true);
    EXPECT_TRUE(watcher.isWatching());
    deliverEvents();
    automation.setPdfDownloadsToPelda(false);
    save(QStringLiteral("later.pdf"));
    deliverEvents();
    EXPECT_TRUE(pelda.items().isEmpty());

    automation.setPdfDownloadsToPelda(true);
    save(QStringLiteral("on.pdf"));
    deliverEvents();
    EXPECT_EQ(keptNames(), QStringList{QStringLiteral("on.pdf")});
}

// A pipe named like a PDF is never opened, at its first scan or any later one: nothing waits for
// a writer, and the PDFs beside it are kept as usual.
TEST_F(DownloadsWatcherTest, APipeNamedLikeAPdfIsNeverOpened)
{
    automation.setPdfDownloadsToPelda(true);
    watcher.start();
    const QString pipe = downloads() + QStringLiteral("/fila.pdf");
    test::BlockedPipeWatch watch({pipe});
    // The C call needs the path in the file system's encoding, which encodeName gives.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    save(QStringLiteral("real.pdf"));
    deliverEvents();
    scheduler.advance(DownloadsWatcher::settleSeconds);
    // A new file brings a second scan with the pipe still in place, and the second advance covers
    // a settle delay begun by that scan.
    save(QStringLiteral("later.pdf"));
    deliverEvents();
    scheduler.advance(DownloadsWatcher::settleSeconds);
    watch.finish();
    EXPECT_FALSE(watch.hung());
    EXPECT_EQ(keptNames(), (QStringList{QStringLiteral("later.pdf"), QStringLiteral("real.pdf")}));
}

} // namespace
