/*
 * Drives a clipboard watcher by hand and checks which copies reach the history. A test puts data
 * on the rig's pasteboard, moves the scheduler on by a poll interval or announces the change, then
 * reads the clips back from the store. Text is in the history as soon as the poll returns, while
 * pictures come in later, so those tests also wait on the event loop. The watcher has to be made
 * before the copies a test wants recorded, since what is on the clipboard at its construction is
 * passed over.
 */
#include "clipboard/ClipboardWatcher.h"

#include "ClipboardRig.h"
#include "support/PngSamples.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

using namespace rv;

namespace {

class ClipboardWatcherTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    // Reads the history newest first and puts "<image>" for a clip without text, so one comparison
    // covers both the order and the kind. A text copied after a picture reads "depois", "<image>".
    QStringList clipTexts() const
    {
        QStringList texts;
        for (const ClipItem &clip : store.items())
            texts << clip.text.value_or(QStringLiteral("<image>"));
        return texts;
    }

    // The raw pointer is handed on and not deleted here. MarkedCopyTest still changes the object
    // after this call, so it has to stay alive while it is on the pasteboard.
    void copy(QMimeData *data) { pasteboard.copyFromOutside(data); }

    // Offers the bytes under this one format, with no text beside them, so the watcher has nothing
    // but the encoded data to work from.
    void copyAs(const QString &format, const QByteArray &bytes)
    {
        auto *data = new QMimeData;
        data->setData(format, bytes);
        copy(data);
    }

    // Waits for the history to hold `count` clips.
    bool waitForClips(int count)
    {
        // qWaitFor runs the event loop until the count matches or its default timeout passes, and
        // then returns false. It does not move the test scheduler, so the poll that starts a
        // recording has to be ticked before waiting.
        return QTest::qWaitFor([&] { return store.items().size() == count; });
    }
    void copyText(const QString &text) { pasteboard.copyTextFromOutside(text); }
    void tick() { scheduler.advance(ClipboardWatcher::pollInterval); }

    // A watcher made after whatever the test put on the clipboard first, already polling.
    ClipboardWatcher &startedWatcher()
    {
        watcher = std::make_unique<ClipboardWatcher>(store, automation, pasteboard, scheduler, screenLock);
        watcher->start();
        return *watcher;
    }

    // Null until startedWatcher() runs. As a member of the derived fixture it is destroyed before
    // the rig's store, pasteboard and scheduler, to which it was connected.
    std::unique_ptr<ClipboardWatcher> watcher;
};

TEST_F(ClipboardWatcherTest, WhatIsOnTheClipboardAtConstructionIsNeverRecorded)
{
    copyText(QStringLiteral("antes de abrir"));
    startedWatcher();
    scheduler.advance(5);
    EXPECT_TRUE(store.items().isEmpty());

    // A second copy that does get recorded shows that the watcher was polling, so the empty
    // history above comes from skipping the first text and not from an idle watcher.
    copyText(QStringLiteral("depois"));
    tick();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("depois")});
}

TEST_F(ClipboardWatcherTest, OwnWriteIsSkippedButAForeignWriteBeforeTheNextPollIsRecorded)
{
    startedWatcher();
    pasteboard.writeText(QStringLiteral("nosso"));
    // The store remembers the change count of the program's own write, and a poll that finds this
    // same count records nothing. The count has to be read after the write, because the write is
    // what raises it.
    store.setLastSelfWriteChangeCount(pasteboard.changeCount());
    tick();
    EXPECT_TRUE(store.items().isEmpty());

    pasteboard.writeText(QStringLiteral("nosso de novo"));
    store.setLastSelfWriteChangeCount(pasteboard.changeCount());
    // The foreign copy raises the count past the marked one. If our write was change 7 and this is
    // change 8, the poll compares 8 with 7 and records it. Marking after this line would hide the
    // foreign copy.
    copyText(QStringLiteral("de outro programa"));
    tick();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("de outro programa")});
}

TEST_F(ClipboardWatcherTest, TwoChangesInOneIntervalRecordTheLatestOnce)
{
    startedWatcher();
    // Both copies land before a poll is due. A poll sees just the present contents, so the first
    // text is gone by then, and the later polls within the three seconds must not add the second
    // one again.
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

// The text beside the marker would be recorded without it, so an empty history is the marker's
// doing. The test keeps its pointer to the data to take the marker away later without raising the
// change count.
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

// The name function turns each row's name into the test's suffix, such as
// IsNotRecordedNorReconsidered/Concealed. GoogleTest accepts letters, digits and underscores
// there, so new names need to keep to these.
INSTANTIATE_TEST_SUITE_P(Markers, MarkedCopyTest,
                         ::testing::Values(Marker{"Concealed", Pasteboard::concealedType, QByteArray()},
                                           Marker{"Transient", Pasteboard::transientType, QByteArray()},
                                           Marker{"PasswordManagerHint", Pasteboard::passwordManagerHintType,
                                                  QByteArray("secret")}),
                         [](const ::testing::TestParamInfo<Marker> &info) { return std::string(info.param.name); });

// The text holds an e-mail address among ordinary words. With the switch on the whole clip is left
// out, not stored with the address masked.
TEST_F(ClipboardWatcherTest, SensitiveTextIsDroppedWholeOnlyWithTheSwitchOn)
{
    const QString text = QStringLiteral("escreva para ana@example.com hoje");
    startedWatcher();
    automation.setHideSensitiveClips(true);
    copyText(text);
    tick();
    EXPECT_TRUE(store.items().isEmpty());

    // The running watcher follows the switch without a restart. The text is copied again because
    // turning the switch off is no change of the clipboard and would not bring the earlier copy
    // back.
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
    ASSERT_TRUE(waitForClips(1));
    EXPECT_EQ(store.items().first().kind, ClipKind::Image);

    // Three blanks count as text, so the picture beside them is not used, and the blank text is
    // not recorded either: the history stays at the one clip from before.
    copy(textAndImage(QStringLiteral("   ")));
    tick();
    EXPECT_EQ(store.items().size(), 1);
}

TEST_F(ClipboardWatcherTest, ACopySeenBeforeTheHistoryLoadedIsRecordedAfterTheLoad)
{
    // A locked keyring keeps an existing history from loading until the store asks again.
    const QString laterFolder = root.file(QStringLiteral("later"));
    root.write(QStringLiteral("later/items.json"), QByteArray("sealed bytes"));
    // The refusal has to be in place before the store is made, since the check right after its
    // construction expects the history not to be loaded.
    keyring.refusing = true;
    ClipboardStore later(laterFolder, root.file(QStringLiteral("runtime")), pasteboard, keyStore, scheduler,
                         ClipboardStore::Options{true, false});
    ASSERT_FALSE(later.loaded());
    // This local watcher hides the fixture's member of the same name and feeds the local store. It
    // is declared after the store, so it is destroyed first.
    ClipboardWatcher watcher(later, automation, pasteboard, scheduler, screenLock);
    watcher.start();

    copyText(QStringLiteral("copiado cedo"));
    // Polls run while the store cannot take clips. The watcher must not count the change as seen
    // here, or the text would be lost once the history loads.
    scheduler.advance(2);
    ASSERT_FALSE(later.loaded());

    keyring.refusing = false;
    // wait() answers to signals that come after it is called, so the load has to end through the
    // event loop and not inside advance(). The ten seconds give the store time to ask the keyring
    // again.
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
    // The scheduler is shared with the store, so a count of 1 says both that the second start()
    // added no timer and that nothing else is waiting. A doubled timer would stay doubled after
    // each poll.
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    copyText(QStringLiteral("uma vez"));
    tick();
    EXPECT_EQ(store.items().size(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

// Locking cancels the timer but leaves the last seen change as it was. The copy made meanwhile is
// therefore still new to the first poll after the unlock.
TEST_F(ClipboardWatcherTest, LockThenUnlockResumesAndRecordsACopyMadeDuringTheLockOnce)
{
    startedWatcher();
    Q_EMIT screenLock.locked();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    copyText(QStringLiteral("durante o bloqueio"));
    scheduler.advance(10);
    EXPECT_TRUE(store.items().isEmpty());

    Q_EMIT screenLock.unlocked();
    // The repeated signal must not start a second timer; the count below has to stay at 1.
    Q_EMIT screenLock.unlocked();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    // Unlocking begins a full interval and does not poll at once: nothing is recorded 0.01 s
    // before its end, and the clip appears when that last hundredth has passed.
    scheduler.advance(ClipboardWatcher::pollInterval - 0.01);
    EXPECT_TRUE(store.items().isEmpty());
    scheduler.advance(0.01);
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("durante o bloqueio")});
    scheduler.advance(5);
    EXPECT_EQ(store.items().size(), 1);
}

// An unlock resumes a watcher that is still started. When stop() comes between the lock and the
// unlock, the stop wins and no timer comes back.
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

// Polls during a borrow leave the change unconsumed, so a copy made in that time is recorded by
// the first poll after giveBack().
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

// A text that is too long is dropped whole, not cut down to the limit. Each 'x' is one QChar, so
// the text has exactly the length under test.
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

// The limit itself is still accepted: a text of longestText is recorded and one of longestText + 1
// is not. The history then ends with two clips or with one.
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
    // No tick lies between the announcement and this check, so the clip has to be recorded within
    // the announcing call. The three seconds that follow let the polls meet the same change again.
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("anunciado")});
    scheduler.advance(3);
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("anunciado")});

    copyText(QStringLiteral("calado"));
    tick();
    EXPECT_EQ(clipTexts(), QStringList({QStringLiteral("calado"), QStringLiteral("anunciado")}));
}

// Takes the three states one at a time, so that each alone has to hold the announcement back. The
// scheduler is never advanced, which keeps the polls out of it.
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

    // The borrow has already ended here, so being stopped is the one reason left for ignoring this
    // announcement.
    watcher.stop();
    copyText(QStringLiteral("parado"));
    pasteboard.announceOutsideChange();
    EXPECT_TRUE(store.items().isEmpty());
}

// An image editor's or a browser's copy: the PNG it offers is what the history keeps, byte for byte.
TEST_F(ClipboardWatcherTest, APictureCopiedAsPngIsKeptAsTheBytesOffered)
{
    // A picture that was decoded and encoded again would not keep a private chunk and the same
    // bytes, so equality below shows that the offered data was stored untouched.
    const QByteArray png = test::withPrivateChunk(test::bandedPng(QSize(40, 30)));
    startedWatcher();
    copyAs(QStringLiteral("image/png"), png);
    tick();
    ASSERT_TRUE(waitForClips(1));
    EXPECT_EQ(store.items().first().kind, ClipKind::Image);
    EXPECT_EQ(store.storedPng(store.items().first()), png);
}

struct OtherEncoding
{
    const char *name;
    const char *type;
    const char *format;
};

// GoogleTest finds this by the argument's type and prints the name on a failure. Otherwise it
// would dump the struct's raw bytes, which are pointers here.
void PrintTo(const OtherEncoding &c, std::ostream *out) { *out << c.name; }

class PictureInAnotherEncoding : public ClipboardWatcherTest, public ::testing::WithParamInterface<OtherEncoding>
{
};

TEST_P(PictureInAnotherEncoding, IsKeptAsAPngOfTheSamePicture)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    QByteArray bytes;
    QBuffer target(&bytes);
    target.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&target, GetParam().format).write(picture));
    startedWatcher();
    copyAs(QLatin1String(GetParam().type), bytes);
    tick();
    ASSERT_TRUE(waitForClips(1));
    const std::optional<QByteArray> png = store.storedPng(store.items().first());
    ASSERT_TRUE(png);
    const QImage kept = QImage::fromData(*png, "png");
    EXPECT_EQ(kept.size(), QSize(40, 30));
    // JPEG is lossy, so blue may be up to 8 away from the 200 that was painted. The pixel is the
    // middle one of the 40 by 30 picture.
    EXPECT_NEAR(kept.pixelColor(20, 15).blue(), 200, 8);
}

INSTANTIATE_TEST_SUITE_P(Encodings, PictureInAnotherEncoding,
                         ::testing::Values(OtherEncoding{"Bitmap", "image/bmp", "bmp"},
                                           OtherEncoding{"Jpeg", "image/jpeg", "jpeg"}),
                         [](const ::testing::TestParamInfo<OtherEncoding> &info) { return std::string(info.param.name); });

// The header of a 24-bit bitmap of `size`, without its pixels.
QByteArray bitmapClaiming(const QSize &size)
{
    QByteArray header("BM");
    // Appends the value lowest byte first, as the bitmap format wants it: 12000 is 0x2EE0 and goes
    // out as E0 2E 00 00.
    const auto add = [&header](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header.append(char((value >> (8 * i)) & 0xff));
    };
    // The file header takes 14 bytes with "BM" and the info header 40, which gives the 54 used
    // both as file size and as the offset of the pixels. The six zero fields at the end complete
    // the 40.
    add(54, 4);
    add(0, 4);
    add(54, 4);
    add(40, 4);
    add(quint32(size.width()), 4);
    add(quint32(size.height()), 4);
    add(1, 2);
    add(24, 2);
    for (int i = 0; i < 6; ++i)
        add(0, 4);
    return header;
}

struct RefusedPicture
{
    const char *name;
    const char *type;
    QByteArray bytes;
};

void PrintTo(const RefusedPicture &c, std::ostream *out) { *out << c.name; }

class RefusedPictureTest : public ClipboardWatcherTest, public ::testing::WithParamInterface<RefusedPicture>
{
};

// Nothing of it is kept, and its change is consumed: the next copy is recorded alone.
TEST_P(RefusedPictureTest, IsNotKept)
{
    startedWatcher();
    copyAs(QLatin1String(GetParam().type), GetParam().bytes);
    tick();
    copyText(QStringLiteral("depois"));
    // Each poll leaves the text for the next until the picture is done with.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Ticking inside the condition lets polls and the event loop take turns: the loop finishes
        // the picture's work, and a later tick can then take the text.
        tick();
        return !store.items().isEmpty();
    }));
    tick();
    EXPECT_EQ(clipTexts(), QStringList{QStringLiteral("depois")});
}

// The two large offers claim 12000 by 9000, which is 108,000,000 pixels, in a header alone, so a
// case needs hardly any memory unless the claim is believed.
INSTANTIATE_TEST_SUITE_P(
    Offers, RefusedPictureTest,
    ::testing::Values(RefusedPicture{"TextCalledPng", "image/png", "not a picture at all"},
                      RefusedPicture{"EmptyPng", "image/png", QByteArray()},
                      RefusedPicture{"PngOfAHundredAndEightMegapixels", "image/png", test::pngClaiming(QSize(12000, 9000))},
                      RefusedPicture{"TextCalledBitmap", "image/bmp", "not a picture either"},
                      RefusedPicture{"BitmapOfAHundredAndEightMegapixels", "image/bmp", bitmapClaiming(QSize(12000, 9000))}),
    [](const ::testing::TestParamInfo<RefusedPicture> &info) { return std::string(info.param.name); });

// A copy made while a large picture still arrives is recorded after it, in the order of the copies.
TEST_F(ClipboardWatcherTest, LaterCopiesWaitForAPictureStillArriving)
{
    pasteboard.holdTransfers();
    startedWatcher();
    copyAs(QStringLiteral("image/png"), test::bandedPng(QSize(40, 30)));
    tick();
    // Makes sure that the picture's transfer has begun. Without it the empty history below would
    // say nothing about copies waiting their turn.
    ASSERT_EQ(pasteboard.fetches, 1);
    copyText(QStringLiteral("depois"));
    tick();
    tick();
    EXPECT_TRUE(store.items().isEmpty());

    pasteboard.finishTransfers();
    ASSERT_TRUE(waitForClips(1));
    tick();
    EXPECT_EQ(clipTexts(), (QStringList{QStringLiteral("depois"), QStringLiteral("<image>")}));
}

// The program's quit stops the watcher: a picture still arriving is waited for and kept.
TEST_F(ClipboardWatcherTest, StoppingWaitsForAPictureStillArrivingAndKeepsIt)
{
    const QByteArray png = test::bandedPng(QSize(40, 30));
    pasteboard.holdTransfers();
    startedWatcher();
    copyAs(QStringLiteral("image/png"), png);
    tick();
    ASSERT_EQ(pasteboard.fetches, 1);
    // stop() blocks this thread until the picture has come in, so the transfer has to be finished
    // from another one. The join comes before the assertions because a failing one returns, and
    // destroying a thread not yet joined ends the program.
    std::thread arrival([this] { pasteboard.finishTransfers(); });
    watcher->stop();
    arrival.join();
    ASSERT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.storedPng(store.items().first()), png);
    // Runs whatever the transfer left queued for this thread. The picture was already taken by
    // stop() and must not be recorded a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(store.items().size(), 1);
}

} // namespace

