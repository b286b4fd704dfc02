/*
 * Checks a queue of texts waiting to be pasted and the hot key that sends them out one at a time.
 * The first tests drive PasteStack alone; the fixture then joins it to QueuedPaste while a running
 * ClipboardWatcher polls the same pasteboard. A press takes the oldest entry, writes it to the
 * pasteboard and posts the paste chord after a delay, which the tests step through by advancing
 * the scheduler.
 */
#include "clipboard/ClipboardWatcher.h"
#include "clipboard/PasteStack.h"
#include "clipboard/QueuedPaste.h"

#include "ClipboardRig.h"
#include "FakeKeys.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

TEST(PasteStack, KeepsTheNewestTwentyOldestFirst)
{
    PasteStack stack;
    // Twenty-one pushes go one over the limit, so e1 falls off the front and e2 is the next one
    // out.
    for (int n = 1; n <= 21; ++n)
        stack.push(QStringLiteral("e%1").arg(n));
    QStringList expected;
    for (int n = 2; n <= 21; ++n)
        expected << QStringLiteral("e%1").arg(n);
    EXPECT_EQ(stack.entries(), expected);
    EXPECT_EQ(stack.popNext(), QStringLiteral("e2"));
}

TEST(PasteStack, QueuesTrimmedTextsAndIgnoresBlanks)
{
    PasteStack stack;
    QSignalSpy changed(&stack, &PasteStack::entriesChanged);
    stack.push(QStringLiteral(" \n a \t"));
    stack.push(QStringLiteral(" \n\t "));
    stack.push(QStringLiteral("a"));
    EXPECT_EQ(stack.entries(), (QStringList{QStringLiteral("a"), QStringLiteral("a")}));
    // Three pushes give two signals: the blank text is dropped silently, while the repeated "a" is
    // queued again, not merged.
    EXPECT_EQ(changed.count(), 2);
}

TEST(PasteStack, RemovesOnlyIndicesInsideTheQueue)
{
    PasteStack stack;
    for (const char *text : {"a", "b", "c"})
        stack.push(QLatin1String(text));
    stack.remove(-1);
    stack.remove(3);
    stack.remove(1);
    EXPECT_EQ(stack.entries(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
}

class QueuedPasteTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    QueuedPasteTest()
    {
        watcher.start();
        stack.push(QStringLiteral("e1"));
        stack.push(QStringLiteral("e2"));
    }

    // The hot key, then time for the keystroke and for the watcher's next poll.
    void pressHotKey()
    {
        paste.pasteNext();
        scheduler.advance(1);
    }

    ClipboardWatcher watcher{store, automation, pasteboard, scheduler, screenLock};
    PasteStack stack;
    test::FakeKeys keys;
    bool programActive = false;
    // Built from the members above, so it has to stay after them. The lambda reads programActive
    // when called, so a test can change the flag after construction.
    QueuedPaste paste{stack, store, pasteboard, keys, scheduler, [this] { return programActive; }};
};

TEST_F(QueuedPasteTest, EachPressPastesTheOldestEntryAndNoneBecomesAClip)
{
    pressHotKey();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("e1"));
    EXPECT_EQ(keys.posted.size(), 1);
    pressHotKey();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("e2"));
    EXPECT_EQ(keys.posted, (QList{SyntheticKeys::Chord::Paste, SyntheticKeys::Chord::Paste}));

    // The third press finds the queue empty, so it must leave the pasteboard's change count alone
    // and send no chord.
    const int count = pasteboard.changeCount();
    pressHotKey();
    EXPECT_EQ(pasteboard.changeCount(), count);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("e2"));
    EXPECT_EQ(keys.posted.size(), 2);
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(QueuedPasteTest, TheKeystrokeFollowsThePressAfterThirtyMilliseconds)
{
    paste.pasteNext();
    scheduler.advance(QueuedPaste::keystrokeDelay - 0.001);
    EXPECT_TRUE(keys.posted.isEmpty());
    scheduler.advance(0.001);
    EXPECT_EQ(keys.posted.size(), 1);
}

TEST_F(QueuedPasteTest, WhileTheProgramIsActiveTheEntryOnlyReachesTheClipboard)
{
    programActive = true;
    pressHotKey();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("e1"));
    EXPECT_TRUE(keys.posted.isEmpty());
}

TEST_F(QueuedPasteTest, WithoutXTestTheEntryStillLeavesTheQueueForTheClipboard)
{
    keys.hasXTest = false;
    pressHotKey();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("e1"));
    EXPECT_EQ(stack.entries(), QStringList{QStringLiteral("e2")});
    EXPECT_TRUE(keys.posted.isEmpty());
}

} // namespace
