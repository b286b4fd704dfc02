/*
 * Checks how the text selected in another program is fetched by way of the clipboard. A capture
 * keeps the present contents, posts the copy chord, polls the pasteboard for a change, puts the
 * old contents back and answers through a callback. The fixture fills the pasteboard first and
 * runs a ClipboardWatcher beside the capture, so the tests also show that this borrowed use of the
 * clipboard leaves no entry in the history.
 */
#include "clipboard/ClipboardWatcher.h"
#include "clipboard/SelectionCapture.h"

#include "ClipboardRig.h"
#include "FakeKeys.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

class SelectionCaptureTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    SelectionCaptureTest()
    {
        auto *previous = new QMimeData;
        previous->setText(QStringLiteral("anterior"));
        previous->setHtml(QStringLiteral("<b>anterior</b>"));
        // A format of the test's own with bytes that are not text, so a restore that handled only
        // text and HTML would be noticed.
        previous->setData(QStringLiteral("application/x-rodudovirer-test"), QByteArray("\x01\x02", 2));
        pasteboard.copyFromOutside(previous);
        watcher.start();
    }

    void capture()
    {
        selection.capture([this](std::optional<QString> text) {
            ++completions;
            captured = std::move(text);
        });
    }

    // Every format with its bytes.
    QMap<QString, QByteArray> clipboardFormats() const
    {
        QMap<QString, QByteArray> formats;
        for (const QString &format : pasteboard.types())
            formats.insert(format, pasteboard.contents()->data(format));
        return formats;
    }

    ClipboardWatcher watcher{store, automation, pasteboard, scheduler, screenLock};
    test::FakeKeys keys;
    SelectionCapture selection{store, pasteboard, keys, scheduler};
    // An empty captured value can mean "no answer yet" or "answered with nothing"; the count tells
    // the two apart and would expose a second answer.
    int completions = 0;
    std::optional<QString> captured;
};

TEST_F(SelectionCaptureTest, WithNothingSelectedItGivesUpAfterTheLastPollAndRestoresEveryFormat)
{
    const QMap<QString, QByteArray> before = clipboardFormats();
    ASSERT_EQ(before.size(), 3);
    capture();
    // This stops a millisecond after the last poll but one, so there is no answer yet; one more
    // interval takes in the last poll.
    scheduler.advance(SelectionCapture::pollInterval * (SelectionCapture::lastPoll - 1) + 0.001);
    EXPECT_EQ(completions, 0);
    scheduler.advance(SelectionCapture::pollInterval);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(captured);
    EXPECT_EQ(clipboardFormats(), before);
    EXPECT_EQ(keys.posted, QList{SyntheticKeys::Chord::Copy});
}

TEST_F(SelectionCaptureTest, AnswersTheTrimmedSelectionAndLeavesNoClipBehind)
{
    // The copy lands just before a watcher poll (0.5 s) that falls between two capture polls.
    scheduler.advance(0.4);
    keys.onCopy = [this] {
        scheduler.after(0.09, nullptr, [this] { pasteboard.copyTextFromOutside(QStringLiteral("  trecho marcado \n")); });
    };
    capture();
    // The clock stands at 0.51 s: the copy landed at 0.49 and the watcher polled at 0.5, before
    // the capture had answered. The watcher has to pass over a copy that the capture is still
    // waiting for.
    scheduler.advance(0.11);
    EXPECT_EQ(completions, 0);
    scheduler.advance(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(captured, QStringLiteral("trecho marcado"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("anterior"));
    EXPECT_EQ(store.lastSelfWriteChangeCount(), pasteboard.changeCount());
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(SelectionCaptureTest, AnImageSelectionGivesNoText)
{
    keys.onCopy = [this] { pasteboard.copyFromOutside(textAndImage(QString())); };
    capture();
    // The fake copies inside post(), and the answer is there without the clock moving, so the
    // first look at the pasteboard comes within capture() itself.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(captured);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("anterior"));
}

TEST_F(SelectionCaptureTest, APictureOnTheClipboardIsPutBackAsAPicture)
{
    pasteboard.copyFromOutside(textAndImage(QStringLiteral("legenda")));
    const QImage before = pasteboard.image();
    ASSERT_FALSE(before.isNull());
    capture();
    scheduler.advance(1);
    EXPECT_EQ(pasteboard.image(), before);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("legenda"));
}

TEST_F(SelectionCaptureTest, AnEmptyClipboardIsEmptyAgainAfterwards)
{
    pasteboard.clear();
    keys.onCopy = [this] { pasteboard.copyTextFromOutside(QStringLiteral("trecho")); };
    capture();
    EXPECT_EQ(captured, QStringLiteral("trecho"));
    EXPECT_EQ(pasteboard.contents(), nullptr);
}

TEST_F(SelectionCaptureTest, WithoutXTestItAnswersAtOnceAndTouchesNothing)
{
    keys.hasXTest = false;
    const int count = pasteboard.changeCount();
    capture();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(captured);
    EXPECT_EQ(pasteboard.changeCount(), count);
}

TEST_F(SelectionCaptureTest, ASecondCaptureWhileOneRunsGetsNothingAndLeavesTheFirstAlone)
{
    capture();
    // The outer optional says whether the callback ran, the inner one what it was given; a refused
    // capture must still answer, with nothing.
    std::optional<std::optional<QString>> second;
    selection.capture([&](std::optional<QString> text) { second = std::move(text); });
    ASSERT_TRUE(second);
    EXPECT_FALSE(*second);
    EXPECT_EQ(keys.posted.size(), 1);

    pasteboard.copyTextFromOutside(QStringLiteral("trecho"));
    scheduler.advance(SelectionCapture::pollInterval);
    EXPECT_EQ(captured, QStringLiteral("trecho"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("anterior"));
}

TEST_F(SelectionCaptureTest, ACopyMadeAfterTheCaptureIsRecordedAgain)
{
    keys.onCopy = [this] { pasteboard.copyTextFromOutside(QStringLiteral("trecho")); };
    capture();
    scheduler.advance(2);
    pasteboard.copyTextFromOutside(QStringLiteral("depois"));
    scheduler.advance(ClipboardWatcher::pollInterval);
    // One item shows both halves: "trecho" from the capture was not recorded, and recording works
    // again once the capture is over.
    ASSERT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.items().first().text, QStringLiteral("depois"));
}

} // namespace
