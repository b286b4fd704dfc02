#include "clipboard/ClipboardWatcher.h"

#include "ClipboardRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class ClipboardWatcherTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    QStringList clipTexts() const
    {
        QStringList texts;
        for (const ClipItem &clip : store.items())
            texts << clip.text.value_or(QStringLiteral("<image>"));
        return texts;
    }

    void copy(QMimeData *data) { pasteboard.copyFromOutside(data); }
    void copyText(const QString &text) { pasteboard.copyTextFromOutside(text); }
    void tick() { scheduler.advance(ClipboardWatcher::pollInterval); }

    // A watcher made after whatever the test put on the clipboard first, already polling.
    ClipboardWatcher &startedWatcher()
    {
        watcher = std::make_unique<ClipboardWatcher>(store, automation, pasteboard, scheduler, screenLock);
        watcher->start();
        return *watcher;
    }

    std::unique_ptr<ClipboardWatcher> watcher;
};

TEST_F(ClipboardWatcherTest, WhatIsOnTheClipboardAtConstructionIsNeverRecorded)
{
    copyText(QStringLiteral("antes de abrir"));
    startedWatcher();
    scheduler.advance(5);
    EXPECT_TRUE(store.items().isEmpty());

    copyText(QStringLiteral("depois"));
    tick();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("depois")});
}

TEST_F(ClipboardWatcherTest, OwnWriteIsSkippedButAForeignWriteBeforeTheNextPollIsRecorded)
{
    startedWatcher();
    pasteboard.writeText(QStringLiteral("nosso"));
    store.setLastSelfWriteChangeCount(pasteboard.changeCount());
    tick();
    EXPECT_TRUE(store.items().isEmpty());

    pasteboard.writeText(QStringLiteral("nosso de novo"));
    store.setLastSelfWriteChangeCount(pasteboard.changeCount());
    copyText(QStringLiteral("de outro programa"));
    tick();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("de outro programa")});
}

TEST_F(ClipboardWatcherTest, TwoChangesInOneIntervalRecordTheLatestOnce)
{
    startedWatcher();
    copyText(QStringLiteral("primeiro"));
    copyText(QStringLiteral("segundo"));
    scheduler.advance(3);
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("segundo")});
}

struct Marker
{
    const char *name;
    const char *format;
    QByteArray value;
};

// Each marker keeps the copy out, and its change is consumed: later polls do not look again.
class MarkedCopyTest : public ClipboardWatcherTest, public ::testing::WithParamInterface<Marker>
{
};

TEST_P(MarkedCopyTest, IsNotRecordedNorReconsidered)
{
    const QString format = QLatin1String(GetParam().format);
    startedWatcher();
    auto *data = new QMimeData;
    data->setText(QStringLiteral("hunter2"));
    data->setData(format, GetParam().value);
    copy(data);
    tick();
    EXPECT_TRUE(store.items().isEmpty());

    // The marker goes without a new change: a poll that looked at the same change again would now
    // record the text.
    data->removeFormat(format);
    scheduler.advance(2);
    EXPECT_TRUE(store.items().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkedCopyTest,
                         ::testing::Values(Marker{"Concealed", Pasteboard::concealedType, QByteArray()},
                                           Marker{"Transient", Pasteboard::transientType, QByteArray()},
                                           Marker{"PasswordManagerHint", Pasteboard::passwordManagerHintType,
                                                  QByteArray("secret")}),
                         [](const ::testing::TestParamInfo<Marker> &info) { return std::string(info.param.name); });

TEST_F(ClipboardWatcherTest, SensitiveTextIsDroppedWholeOnlyWithTheSwitchOn)
{
    const QString text = QStringLiteral("escreva para ana@example.com hoje");
    startedWatcher();
    automation.setHideSensitiveClips(true);
    copyText(text);
    tick();
    EXPECT_TRUE(store.items().isEmpty());

    automation.setHideSensitiveClips(false);
    copyText(text);
    tick();
    EXPECT_EQ(clipTexts(), QStringList{text});
}

TEST_F(ClipboardWatcherTest, AnEmptyTextLetsTheImageThroughButBlanksDoNot)
{
    startedWatcher();
    copy(textAndImage(QString()));
    tick();
    ASSERT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.items().first().kind, ClipKind::Image);

    copy(textAndImage(QStringLiteral("   ")));
    tick();
    EXPECT_EQ(store.items().size(), 1);
}

TEST_F(ClipboardWatcherTest, ACopySeenBeforeTheHistoryLoadedIsRecordedAfterTheLoad)
{
    // A locked keyring keeps an existing history from loading until the store asks again.
    const QString laterFolder = root.file(QStringLiteral("later"));
    root.write(QStringLiteral("later/items.json"), QByteArray("sealed bytes"));
    keyring.refusing = true;
    ClipboardStore later(laterFolder, root.file(QStringLiteral("runtime")), pasteboard, keyStore, scheduler,
                         ClipboardStore::Options{true, false});
    ASSERT_FALSE(later.loaded());
    ClipboardWatcher watcher(later, automation, pasteboard, scheduler, screenLock);
    watcher.start();

    copyText(QStringLiteral("copiado cedo"));
    scheduler.advance(2);
    ASSERT_FALSE(later.loaded());

    keyring.refusing = false;
    QSignalSpy loaded(&later, &ClipboardStore::loadedChanged);
    scheduler.advance(10);
    ASSERT_TRUE(loaded.wait(5000));
    tick();
    ASSERT_EQ(later.items().size(), 1);
    EXPECT_EQ(later.items().first().text, QStringLiteral("copiado cedo"));
}

TEST_F(ClipboardWatcherTest, StartingTwiceMakesOneTimer)
{
    ClipboardWatcher &watcher = startedWatcher();
    watcher.start();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    copyText(QStringLiteral("uma vez"));
    tick();
    EXPECT_EQ(store.items().size(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(ClipboardWatcherTest, LockThenUnlockResumesAndRecordsACopyMadeDuringTheLockOnce)
{
    startedWatcher();
    Q_EMIT screenLock.locked();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    copyText(QStringLiteral("durante o bloqueio"));
    scheduler.advance(10);
    EXPECT_TRUE(store.items().isEmpty());

    Q_EMIT screenLock.unlocked();
    Q_EMIT screenLock.unlocked();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(ClipboardWatcher::pollInterval - 0.01);
    EXPECT_TRUE(store.items().isEmpty());
    scheduler.advance(0.01);
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("durante o bloqueio")});
    scheduler.advance(5);
    EXPECT_EQ(store.items().size(), 1);
}

TEST_F(ClipboardWatcherTest, StopThenUnlockDoesNotPoll)
{
    ClipboardWatcher &watcher = startedWatcher();
    Q_EMIT screenLock.locked();
    watcher.stop();
    Q_EMIT screenLock.unlocked();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    copyText(QStringLiteral("parado"));
    scheduler.advance(5);
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(ClipboardWatcherTest, NothingIsLookedAtWhileTheClipboardIsBorrowed)
{
    startedWatcher();
    ASSERT_TRUE(pasteboard.tryBorrow());
    copyText(QStringLiteral("emprestado"));
    scheduler.advance(2);
    EXPECT_TRUE(store.items().isEmpty());
    pasteboard.giveBack();
    tick();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("emprestado")});
}

// A copied text of some length around the longest the history takes, and whether it is recorded.
struct CopyLength
{
    const char *name;
    qsizetype length;
    bool recorded;
};

class CopyLengthTest : public ClipboardWatcherTest, public ::testing::WithParamInterface<CopyLength>
{
};

TEST_P(CopyLengthTest, ATextOverTheLongestIsNotRecordedAtAllAndItsChangeIsConsumed)
{
    const QString text(GetParam().length, u'x');
    startedWatcher();
    copyText(text);
    tick();
    EXPECT_EQ(clipTexts(), GetParam().recorded ? QStringList{text} : QStringList{});

    // The next copy is recorded as usual, and the long one is not looked at again.
    copyText(QStringLiteral("depois"));
    tick();
    tick();
    EXPECT_EQ(clipTexts().constFirst(), QStringLiteral("depois"));
    EXPECT_EQ(clipTexts().size(), GetParam().recorded ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CopyLengthTest,
    ::testing::Values(CopyLength{"OneCharacter", 1, true}, CopyLength{"TheLongest", ClipItem::longestText, true},
                      CopyLength{"OneOverTheLongest", ClipItem::longestText + 1, false},
                      CopyLength{"FarOverTheLongest", 3 * ClipItem::longestText, false}),
    [](const ::testing::TestParamInfo<CopyLength> &info) { return std::string(info.param.name); });

// Where the desktop announces another program's copy, it is recorded at once, and the next poll
// finds nothing new; the poll still finds a copy that nobody announced.
TEST_F(ClipboardWatcherTest, AnAnnouncedCopyIsRecordedAtOnceAndOnlyOnce)
{
    startedWatcher();
    copyText(QStringLiteral("anunciado"));
    pasteboard.announceOutsideChange();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("anunciado")});
    scheduler.advance(3);
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("anunciado")});

    copyText(QStringLiteral("calado"));
    tick();
    EXPECT_EQ(clipTexts(), QStringList({QStringLiteral("calado"), QStringLiteral("anunciado")}));
}

TEST_F(ClipboardWatcherTest, AnAnnouncementWhileStoppedLockedOrBorrowedLooksAtNothing)
{
    ClipboardWatcher &watcher = startedWatcher();
    Q_EMIT screenLock.locked();
    copyText(QStringLiteral("bloqueado"));
    pasteboard.announceOutsideChange();
    EXPECT_TRUE(store.items().isEmpty());

    Q_EMIT screenLock.unlocked();
    ASSERT_TRUE(pasteboard.tryBorrow());
    copyText(QStringLiteral("emprestado"));
    pasteboard.announceOutsideChange();
    EXPECT_TRUE(store.items().isEmpty());
    pasteboard.giveBack();

    watcher.stop();
    copyText(QStringLiteral("parado"));
    pasteboard.announceOutsideChange();
    EXPECT_TRUE(store.items().isEmpty());
}

} // namespace
