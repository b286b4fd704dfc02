/*
 * Exercises the clipboard tab's model without a view: clips go into a real history store, the test
 * acts on the section, and then reads back its rows, badges, hints and whatever text is left on
 * the fake pasteboard. Time stands still until a test advances the manual scheduler, so timers can
 * be checked to within hundredths of a second. Menu actions take two calls in order: menu() with a
 * clip's id, then choose() with an action name, which carries no id and so works on the clip whose
 * menu was asked for before. The parameterised suites cover the age labels and the starting mode
 * read from the environment.
 */
#include "clipboard/ClipThumbnail.h"
#include "clipboard/ClipboardSectionModel.h"
#include "infra/ShownText.h"

#include "ClipboardRig.h"
#include "support/FakeWorkspace.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The rig is a base class, so its stores, clock and pasteboard exist before the members below and
// outlive them. Tests reach them unqualified, as `store` or `scheduler`.
class ClipboardSection : public ::testing::Test, protected test::ClipboardRig
{
protected:
    ClipboardSection()
    {
        // The section gets addresses, not copies: a clip the test later records in the store, or a
        // text it pushes on the stack, shows in the section without another call.
        section.setStore(&store);
        section.setSnippets(&snippets);
        section.setPasteStack(&stack);
    }

    // Titles in list order, after the filter and the query have been applied, so comparing them
    // checks the sorting as well as the selection.
    QStringList listedTitles() const
    {
        QStringList titles;
        for (const QVariant &row : section.list()->rows())
            titles << row.toMap().value(QStringLiteral("title")).toString();
        return titles;
    }

    int chipCount(const QString &raw) const
    {
        for (const QVariant &chip : section.chips()) {
            if (chip.toMap().value(QStringLiteral("raw")) == raw)
                return chip.toMap().value(QStringLiteral("count")).toInt();
        }
        // Minus one means that there is no such chip, which keeps it apart from a chip that counts
        // zero clips. An expected 0 therefore also proves that the chip is still offered.
        return -1;
    }

    QStringList queueBadges() const
    {
        QStringList badges;
        for (const QVariant &row : section.queueRows())
            badges << row.toMap().value(QStringLiteral("badge")).toString();
        return badges;
    }

    // Flattens the top level of a menu to its labels, with a dash for a separator, so that one
    // comparison covers wording, order and grouping. A submenu counts as its own label and is not
    // opened.
    static QStringList labels(const QVariantList &menu)
    {
        QStringList labels;
        for (const QVariant &entry : menu) {
            const QVariantMap map = entry.toMap();
            labels << (map.value(QStringLiteral("action")) == QLatin1String("separator")
                           ? QStringLiteral("—")
                           : map.value(QStringLiteral("label")).toString());
        }
        return labels;
    }

    // Looks one level down, in the "items" of each top-level entry, because the transforms sit in
    // a submenu. An action that is not found gives an empty map, whose "enabled" reads as false.
    static QVariantMap transformEntry(const QVariantList &menu, const QString &action)
    {
        for (const QVariant &entry : menu) {
            for (const QVariant &item : entry.toMap().value(QStringLiteral("items")).toList()) {
                if (item.toMap().value(QStringLiteral("action")) == action)
                    return item.toMap();
            }
        }
        return {};
    }

    // The age the tab's list gives the clip's card.
    QString ageOf(const ClipItem &clip) const
    {
        // The id comes from the row's map but the age from a role of its own, which lets the model
        // announce a new age without touching the rest of the card. A clip the filter leaves out
        // gives an empty string.
        const ClipTabList &list = *section.list();
        for (int row = 0; row < list.rowCount(); ++row) {
            const QModelIndex index = list.index(row);
            if (list.data(index, ClipTabList::RowRole).toMap().value(QStringLiteral("id")) == uuidText(clip.id))
                return list.data(index, ClipTabList::AgeRole).toString();
        }
        return {};
    }

    // Each change of the list's rows a spy saw, as "first-last"; a change of anything but the age
    // shows as "first-last cards".
    static QStringList changedRows(const QSignalSpy &spy)
    {
        QStringList rows;
        for (const QList<QVariant> &change : spy) {
            rows << QStringLiteral("%1-%2").arg(change.at(0).toModelIndex().row()).arg(change.at(1).toModelIndex().row());
            // The third argument of dataChanged holds the changed roles. A list of just AgeRole
            // gives "0-0" for the first row; anything else, including Qt's empty list for
            // "everything may have changed", gives "0-0 cards".
            if (change.at(2).value<QList<int>>() != QList<int>({ClipTabList::AgeRole}))
                rows.last() += QStringLiteral(" cards");
        }
        return rows;
    }

    // True while the change count the store noted as its own write is still the pasteboard's
    // current one. A write that the store was not told about would leave the two apart.
    bool ownWriteRecorded() const { return store.lastSelfWriteChangeCount() == pasteboard.changeCount(); }

    SnippetStore snippets{folder(), keyStore, scheduler, SnippetStore::Options{true, false}};
    PasteStack stack;
    test::FakeWorkspace workspace;
    // Declared last, so it is built after the things it refers to and destroyed before the stack,
    // the snippets and the workspace.
    ClipboardSectionModel section{scheduler, pasteboard, workspace};
};

// Listing

TEST_F(ClipboardSection, PinnedClipsComeFirstNewestFirstWhateverTheirAge)
{
    // The clips are a second apart and get pinned in the order oldest, older. The list still puts
    // "older" ahead, so pinned clips are sorted by their own age and not by the order of pinning.
    const ClipItem oldest = recordText(QStringLiteral("oldest"));
    const ClipItem older = recordText(QStringLiteral("older"));
    recordText(QStringLiteral("newer"));
    recordText(QStringLiteral("newest"));
    store.togglePin(oldest);
    store.togglePin(older);

    EXPECT_EQ(listedTitles(), QStringList({"older", "oldest", "newest", "newer"}));
}

TEST_F(ClipboardSection, AColourCodeIsListedUnderAllButNotUnderText)
{
    // Six hex digits make a colour, whose title is shown in capitals; five do not, so the second
    // clip stays plain text with its letters as typed. Choosing the text filter leaves the "all"
    // count at 2: chips count what they would list, whichever one is chosen.
    recordText(QStringLiteral("#a1b2c3"));
    recordText(QStringLiteral("#a1b2c"));

    EXPECT_EQ(listedTitles(), QStringList({"#a1b2c", "#A1B2C3"}));
    section.setFilterName(QStringLiteral("text"));
    EXPECT_EQ(listedTitles(), QStringList({"#a1b2c"}));
    EXPECT_EQ(chipCount(QStringLiteral("all")), 2);
    EXPECT_EQ(chipCount(QStringLiteral("text")), 1);
}

TEST_F(ClipboardSection, ASingleBlankIsARealQueryAndNoImageMatchesAQuery)
{
    recordText(QStringLiteral("two words"));
    recordText(QStringLiteral("oneword"));
    recordImage();
    EXPECT_EQ(chipCount(QStringLiteral("image")), 1);

    // Trimming the query would leave it empty and list three clips. Taken as it is, the blank
    // matches just the text that contains one, and the chip counts follow the query: "all" drops
    // to 1 and "image" from 1 to 0.
    section.setQuery(QStringLiteral(" "));
    EXPECT_EQ(listedTitles(), QStringList({"two words"}));
    EXPECT_EQ(chipCount(QStringLiteral("all")), 1);
    EXPECT_EQ(chipCount(QStringLiteral("image")), 0);
    EXPECT_EQ(section.emptyTitle(), QStringLiteral("Esse recorte escapou."));
}

// Feedback timers

TEST_F(ClipboardSection, ASecondCopyTakesTheMarkAndKeepsItItsFullTime)
{
    const ClipItem a = recordText(QStringLiteral("A"));
    const ClipItem b = recordText(QStringLiteral("B"));

    // In seconds from the first copy: A is copied at 0 and B at 0.5, and a mark lasts 1.1. The
    // checks fall at 1.15, 1.55 and 1.6. A's reset, due at 1.1, must find that the mark now
    // belongs to another clip and leave it, so B keeps it until 1.6.
    section.copy(uuidText(a.id));
    scheduler.advance(0.5);
    section.copy(uuidText(b.id));
    EXPECT_EQ(section.copiedId(), uuidText(b.id));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("B"));
    EXPECT_TRUE(ownWriteRecorded());

    scheduler.advance(0.65);   // A's reset, 1.1 s after A
    EXPECT_EQ(section.copiedId(), uuidText(b.id));
    scheduler.advance(0.4);    // 1.05 s after B
    EXPECT_EQ(section.copiedId(), uuidText(b.id));
    scheduler.advance(0.05);
    EXPECT_TRUE(section.copiedId().isEmpty());
}

TEST_F(ClipboardSection, TheSameSnippetClickedTwiceClearsAfterTheFirstClick)
{
    const Snippet snippet = *snippets.add(QStringLiteral("sig"), QStringLiteral("Ana\nTesmar"));
    section.copySnippet(uuidText(snippet.id));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("Ana\nTesmar"));
    EXPECT_TRUE(ownWriteRecorded());
    EXPECT_FALSE(section.buddyDelighted());

    // The reset goes by id and not by click. The first click's reset at 1.1 finds the same snippet
    // marked and clears it, although the second click came at 1.0: still marked at 1.09, gone at
    // 1.11.
    scheduler.advance(1);
    section.copySnippet(uuidText(snippet.id));
    scheduler.advance(0.09);
    EXPECT_EQ(section.copiedId(), uuidText(snippet.id));
    scheduler.advance(0.02);
    EXPECT_TRUE(section.copiedId().isEmpty());
}

TEST_F(ClipboardSection, ALaterHintLivesItsOwnFullTime)
{
    // Hint B starts at 1.0 and ends at 3.2. The check at 3.1 comes after A's end and still finds
    // B; the one at 3.25 finds the hint gone. While a hint is up it takes the place of the heading
    // in snippetsTitle(), which then goes back to its usual text.
    section.flashHint(QStringLiteral("A"));
    scheduler.advance(1);
    section.flashHint(QStringLiteral("B"));
    EXPECT_EQ(section.snippetsTitle(), QStringLiteral("B"));

    scheduler.advance(2.1);   // A's check at 2.2 leaves B
    EXPECT_EQ(section.snippetHint(), QStringLiteral("B"));
    scheduler.advance(0.15);
    EXPECT_TRUE(section.snippetHint().isEmpty());
    EXPECT_EQ(section.snippetsTitle(), QStringLiteral("TRECHOS SALVOS"));
}

TEST_F(ClipboardSection, TheFirstEndOfOverlappingDelightsEndsIt)
{
    // Unlike the copy mark and the hint, a delight does not check whether a newer one has started.
    // The first ends at 0.9 and takes the second, begun at 0.5, with it: the checks fall at 0.89
    // and 0.91.
    section.celebrateBuddy();
    scheduler.advance(0.5);
    section.celebrateBuddy();
    scheduler.advance(0.39);
    EXPECT_TRUE(section.buddyDelighted());
    scheduler.advance(0.02);
    EXPECT_FALSE(section.buddyDelighted());
}

// Snippets

TEST_F(ClipboardSection, SeedingSkipsANewerImageForTheNewestText)
{
    // Three sources compete here: the newest clip is an image and has no text, the one before it
    // is text, and the pasteboard holds something else. The history's text wins over the
    // pasteboard, and its outer blanks and line break are trimmed.
    pasteboard.copyTextFromOutside(QStringLiteral("from the clipboard"));
    recordText(QStringLiteral("  abc\n"));
    recordImage();

    section.seedSnippetFromClipboard();
    EXPECT_TRUE(section.savingSnippet());
    EXPECT_EQ(section.pendingSnippetContent(), QStringLiteral("abc"));
    EXPECT_TRUE(section.newSnippetName().isEmpty());
}

TEST_F(ClipboardSection, SeedingFromAnEmptyHistoryTakesTheClipboardText)
{
    // With no clip in the history to take text from, the pasteboard's text is the fallback.
    pasteboard.copyTextFromOutside(QStringLiteral("xyz"));
    section.seedSnippetFromClipboard();
    EXPECT_EQ(section.pendingSnippetContent(), QStringLiteral("xyz"));
}

TEST_F(ClipboardSection, SeedingOnlyBlanksShowsAHintAndNoPrompt)
{
    // Blanks, tabs and line breaks trim down to nothing, which counts as having no text, so the
    // name prompt does not open.
    pasteboard.copyTextFromOutside(QStringLiteral(" \n\t "));
    section.seedSnippetFromClipboard();
    EXPECT_FALSE(section.savingSnippet());
    EXPECT_EQ(section.snippetHint(), QStringLiteral("Copie um texto antes de salvar"));
}

TEST_F(ClipboardSection, ABlankNameSavesNothingAndAsksForAName)
{
    pasteboard.copyTextFromOutside(QStringLiteral("xyz"));
    section.seedSnippetFromClipboard();
    // A name of blanks counts as no name. Saving closes the prompt all the same and leaves the
    // hint as the only sign that nothing was stored.
    section.setNewSnippetName(QStringLiteral("  "));
    section.saveSnippet();

    EXPECT_TRUE(snippets.snippets().isEmpty());
    EXPECT_FALSE(section.savingSnippet());
    EXPECT_EQ(section.snippetHint(), QStringLiteral("Dê um nome ao snippet"));
}

TEST_F(ClipboardSection, SavingANamedSnippetStoresTheWaitingText)
{
    const ClipItem clip = recordText(QStringLiteral("git status"));
    section.menu(uuidText(clip.id));
    // This choice puts the clip's text in waiting and opens the prompt; saveSnippet() then joins
    // it to the name typed in between. The name is trimmed, " st " becoming "st".
    section.choose(QStringLiteral("snippet"));
    section.setNewSnippetName(QStringLiteral(" st "));
    section.saveSnippet();

    ASSERT_EQ(snippets.snippets().size(), 1);
    EXPECT_EQ(snippets.snippets().constFirst().name, QStringLiteral("st"));
    EXPECT_EQ(snippets.snippets().constFirst().content, QStringLiteral("git status"));
    EXPECT_FALSE(section.savingSnippet());
    EXPECT_TRUE(section.snippetHint().isEmpty());
}

TEST_F(ClipboardSection, RenamingStartsFromTheCurrentNameAndClosesEvenWhenRefused)
{
    const Snippet first = *snippets.add(QStringLiteral("um"), QStringLiteral("1"));
    snippets.add(QStringLiteral("dois"), QStringLiteral("2"));
    section.startRename(uuidText(first.id));
    EXPECT_EQ(section.renameText(), QStringLiteral("um"));

    // The names differ only in case, which is enough for the store to refuse the new one. The
    // rename still ends, and the snippet keeps "um".
    section.setRenameText(QStringLiteral("DOIS"));
    section.commitRename();
    EXPECT_FALSE(section.renamingSnippet());
    EXPECT_EQ(snippets.snippets().at(1).name, QStringLiteral("um"));
}

// Paste queue

TEST_F(ClipboardSection, QueueBadgesNameTheNextAndNumberTheRestFromTwo)
{
    for (const char *text : {"one", "two", "three"})
        stack.push(QString::fromUtf8(text));
    // The badges come from the position in the queue, not from the entry: once "one" is removed,
    // "two" moves up to "próx" and "three" goes from "3" to "2". Entry 2 of modes() is the queue's
    // pill, whose badge is the number of waiting entries.
    EXPECT_EQ(queueBadges(), QStringList({"próx", "2", "3"}));
    EXPECT_EQ(section.modes().at(2).toMap().value(QStringLiteral("badge")), QStringLiteral("3"));

    section.removeQueueEntry(0);
    EXPECT_EQ(queueBadges(), QStringList({"próx", "2"}));
}

TEST_F(ClipboardSection, PastingTheLastEntryEmptiesTheQueueAndLeavesItOnTheClipboard)
{
    stack.push(QStringLiteral("last"));
    // Pasting takes the entry off the queue and writes it to the pasteboard, where it stays. The
    // pill of an empty queue has an empty badge, not "0".
    section.pasteNext();

    EXPECT_TRUE(section.queueRows().isEmpty());
    EXPECT_TRUE(section.modes().at(2).toMap().value(QStringLiteral("badge")).toString().isEmpty());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("last"));
    EXPECT_TRUE(ownWriteRecorded());
    EXPECT_TRUE(section.buddyDelighted());
}

TEST_F(ClipboardSection, QueueingFromTheMenuAppendsTheClipText)
{
    stack.push(QStringLiteral("first"));
    const ClipItem clip = recordText(QStringLiteral("second"));
    section.menu(uuidText(clip.id));
    section.choose(QStringLiteral("queue"));
    // The clip goes behind what is already waiting, so "first" is still the next to be pasted.
    EXPECT_EQ(stack.entries(), QStringList({"first", "second"}));
    EXPECT_TRUE(section.buddyDelighted());
}

// Card and menu

struct AgeCase
{
    // Becomes the end of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    double ageSeconds;
    const char *label;
};

// Adds the parameter to the fixture through WithParamInterface. TestWithParam would bring in
// ::testing::Test a second time, which the fixture already derives from.
class ClipCardAge : public ClipboardSection, public ::testing::WithParamInterface<AgeCase>
{
};

TEST_P(ClipCardAge, FollowsTheSectionClock)
{
    // Recorded directly, because recordText() moves the clock on by a second and would shift each
    // age past the border it is meant to test.
    store.record(QStringLiteral("x"));
    scheduler.advance(GetParam().ageSeconds);
    EXPECT_EQ(ageOf(store.items().constFirst()), QString::fromUtf8(GetParam().label));
}

// The values sit on both sides of the label borders: 4 s is still "agora" and 5 s is the first
// counted second. Minutes are rounded down, so 3599 s, just short of 60 minutes, reads "59min".
INSTANTIATE_TEST_SUITE_P(Ages, ClipCardAge,
                         ::testing::Values(AgeCase{"Four", 4, "agora"}, AgeCase{"Five", 5, "5s"},
                                           AgeCase{"Minute", 60, "1min"}, AgeCase{"AlmostHour", 3599, "59min"},
                                           AgeCase{"Hour", 3600, "1h"}, AgeCase{"Day", 86400, "1d"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClipboardSection, AFutureClipIsNow)
{
    // With T as the starting time, the clip is recorded at T+10 and read at T-10, so its age is
    // minus 20 seconds. A negative age has to read as "agora", not as a negative count.
    scheduler.setWallStart(scheduler.wallNow().addSecs(10));
    store.record(QStringLiteral("from the future"));
    scheduler.setWallStart(scheduler.wallNow().addSecs(-20));
    EXPECT_EQ(ageOf(store.items().constFirst()), QStringLiteral("agora"));
}

TEST_F(ClipboardSection, AgesMoveOnOnceAtEachNewLabelWithoutRebuildingTheCards)
{
    store.record(QStringLiteral("x"));
    const ClipItem clip = store.items().constFirst();
    QSignalSpy agesChanged(section.list(), &QAbstractItemModel::dataChanged);
    QSignalSpy historyChanged(&section, &ClipboardSectionModel::historyChanged);
    QSignalSpy reset(section.list(), &QAbstractItemModel::modelReset);
    EXPECT_EQ(ageOf(clip), QStringLiteral("agora"));
    // One job is waiting: the timer for the next label change. It is set again after each change,
    // and the same count at the end of the test shows that no jobs pile up.
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    scheduler.advance(4.9);
    EXPECT_EQ(agesChanged.count(), 0);
    scheduler.advance(0.1);
    EXPECT_EQ(ageOf(clip), QStringLiteral("5s"));
    scheduler.advance(55);
    EXPECT_EQ(ageOf(clip), QStringLiteral("1min"));
    // One refresh for each second from 5 s to 59 s, and one for the first minute.
    EXPECT_EQ(agesChanged.count(), 56);
    // From one minute on the label changes once a minute, so these 60 seconds add a single
    // refresh, 56 becoming 57.
    scheduler.advance(60);
    EXPECT_EQ(ageOf(clip), QStringLiteral("2min"));
    EXPECT_EQ(agesChanged.count(), 57);
    // Every one of the 57 signals names row 0 and the age role alone. With no historyChanged and
    // no reset either, the card itself is left as it was.
    EXPECT_EQ(changedRows(agesChanged), QStringList(57, QStringLiteral("0-0")));
    EXPECT_EQ(historyChanged.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(ClipboardSection, TheSoonestChangeOfAnyListedCardComesFirst)
{
    store.record(QStringLiteral("older"));
    scheduler.advance(90);
    store.record(QStringLiteral("newer"));
    QSignalSpy agesChanged(section.list(), &QAbstractItemModel::dataChanged);
    // The older card turns "2min" at 120 s, but the newer one turns "5s" first, alone.
    scheduler.advance(5);
    // The list runs newest first, so row 0 is the newer clip, 5 s old. The older one is 95 s old
    // by now and its label stays.
    EXPECT_EQ(changedRows(agesChanged), QStringList({"0-0"}));
    EXPECT_EQ(ageOf(store.items().at(0)), QStringLiteral("5s"));
    EXPECT_EQ(ageOf(store.items().at(1)), QStringLiteral("1min"));
    // A filter that lists only the older card waits for its next minute.
    section.setQuery(QStringLiteral("older"));
    // Drops whatever the query change itself signalled. The older clip is 95 s old and now alone
    // in row 0; its next label is due 25 s later, at 120 s. The hidden newer clip, whose label
    // would change each second, must not wake the timer.
    agesChanged.clear();
    scheduler.advance(24.9);
    EXPECT_EQ(agesChanged.count(), 0);
    scheduler.advance(0.1);
    EXPECT_EQ(changedRows(agesChanged), QStringList({"0-0"}));
    EXPECT_EQ(ageOf(store.items().at(1)), QStringLiteral("2min"));
}

// A history change that lists the same cards keeps them, and with them the list's scroll place;
// a different list makes them afresh.
TEST_F(ClipboardSection, TheSameListAgainKeepsItsCardsAndADifferentOneReplacesThem)
{
    recordText(QStringLiteral("alpha"));
    recordText(QStringLiteral("beta"));
    // The spies start after the clips are recorded, so they see just what the queries cause. Both
    // titles contain "a", so the first query gives the same list and no signal; "alp" leaves one
    // clip and causes one reset.
    QSignalSpy reset(section.list(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(section.list(), &QAbstractItemModel::dataChanged);
    section.setQuery(QStringLiteral("a"));
    EXPECT_EQ(listedTitles(), QStringList({"beta", "alpha"}));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    section.setQuery(QStringLiteral("alp"));
    EXPECT_EQ(listedTitles(), QStringList({"alpha"}));
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(ClipboardSection, NoAgeTimerWhileTheHistoryIsNotShown)
{
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    store.record(QStringLiteral("x"));
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    QSignalSpy agesChanged(section.list(), &QAbstractItemModel::dataChanged);

    // Leaving the history cancels the timer, so two minutes pass without a signal. On the way back
    // the age is worked out from the clock, not counted on from the last label, and reads "2min"
    // at once.
    section.setMode(ClipMode::Snippets);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    scheduler.advance(120);
    EXPECT_EQ(agesChanged.count(), 0);

    section.setMode(ClipMode::History);
    EXPECT_EQ(ageOf(store.items().constFirst()), QStringLiteral("2min"));
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(ClipboardSection, AnImageMenuOffersOnlyPinCopyOpenAndRemove)
{
    const ClipItem image = recordImage();
    EXPECT_EQ(labels(section.menu(uuidText(image.id))), QStringList({"Fixar", "Copiar", "Abrir", "—", "Remover"}));

    store.togglePin(image);
    // `imageFile` holds a name inside imagesDir(). Without the file, "Abrir" goes from the menu,
    // while "Copiar" stays.
    QFile::remove(store.imagesDir() + u'/' + *image.imageFile);
    EXPECT_EQ(labels(section.menu(uuidText(image.id))), QStringList({"Desafixar", "Copiar", "—", "Remover"}));
}

TEST_F(ClipboardSection, TheImageMenuWritesItsViewableCopyOnlyWhenOpenIsChosen)
{
    const ClipItem image = recordImage();
    const QDir runtime(root.file(QStringLiteral("runtime")));
    section.menu(uuidText(image.id));
    // Asking for the menu must leave the runtime folder empty. The picture's viewable copy appears
    // there when "open" is chosen, and that very file is what the workspace is told to open.
    EXPECT_TRUE(runtime.entryList(QDir::Files).isEmpty());

    section.choose(QStringLiteral("open"));
    ASSERT_EQ(runtime.entryList(QDir::Files).size(), 1);
    ASSERT_EQ(workspace.opened.size(), 1);
    EXPECT_EQ(workspace.opened.constFirst(), QUrl::fromLocalFile(runtime.filePath(runtime.entryList(QDir::Files).constFirst())));
}

TEST_F(ClipboardSection, CopyingAnImageWhoseFileIsGoneShowsNoFeedback)
{
    const ClipItem image = recordImage();
    QFile::remove(store.imagesDir() + u'/' + *image.imageFile);
    // Noted beforehand and compared afterwards, so the check holds whatever number of writes came
    // before.
    const int writes = pasteboard.ownWrites;

    section.copy(uuidText(image.id));
    EXPECT_TRUE(section.copiedId().isEmpty());
    EXPECT_FALSE(section.buddyDelighted());
    EXPECT_EQ(pasteboard.ownWrites, writes);
}

TEST_F(ClipboardSection, ACardPictureIsReadFromTheHistoryOrLeftOut)
{
    const ClipItem image = recordImage();
    {
        // The block ends the first thumbnail's life before the file is deleted. If it were still
        // alive, the second one could get the picture from it and would not have to read the file.
        ClipThumbnail thumbnail;
        thumbnail.setStore(&store);
        thumbnail.setClipId(uuidText(image.id));
        // Loading does not finish inside setClipId(), so the test waits with the event loop
        // running until the picture or the failure arrives.
        EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail.hasImage(); }));
    }

    // No card shows the picture any more, so nothing of it is kept in memory either.
    QFile::remove(store.imagesDir() + u'/' + *image.imageFile);
    ClipThumbnail rebuilt;
    rebuilt.setStore(&store);
    rebuilt.setClipId(uuidText(image.id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rebuilt.failed(); }));
    EXPECT_FALSE(rebuilt.hasImage());
}

TEST_F(ClipboardSection, ATextMenuTransformsOntoTheClipboardOnly)
{
    const ClipItem clip = recordText(QStringLiteral("Olá Mundo"));
    const QVariantList menu = section.menu(uuidText(clip.id));
    EXPECT_EQ(labels(menu), QStringList({"Fixar", "Copiar", "—", "Transformar", "Salvar como snippet",
                                         "Adicionar à fila", "—", "Remover"}));
    EXPECT_FALSE(transformEntry(menu, QStringLiteral("transform.jsonPretty")).value(QStringLiteral("enabled")).toBool());
    EXPECT_TRUE(transformEntry(menu, QStringLiteral("transform.slugify")).value(QStringLiteral("enabled")).toBool());

    // The slug drops the accent, uses small letters and turns the blank into a hyphen. The result
    // goes to the pasteboard alone: the history keeps one clip with its old text, and no card is
    // marked as copied.
    section.choose(QStringLiteral("transform.slugify"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("ola-mundo"));
    EXPECT_TRUE(ownWriteRecorded());
    EXPECT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.items().constFirst().text, QStringLiteral("Olá Mundo"));
    EXPECT_TRUE(section.copiedId().isEmpty());

    // The text is not JSON, so this entry was disabled in the menu. Choosing it anyway must leave
    // the pasteboard as the slug left it.
    section.choose(QStringLiteral("transform.jsonPretty"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("ola-mundo"));
}

TEST_F(ClipboardSection, ColourCodeCardsTakeTheirColour)
{
    recordText(QStringLiteral("#6b4ff2"));
    const QVariantMap row = section.list()->rows().constFirst().toMap();
    EXPECT_EQ(row.value(QStringLiteral("title")), QStringLiteral("#6B4FF2"));
    EXPECT_EQ(row.value(QStringLiteral("detail")), QStringLiteral("Cor"));
    // The tint is read from the code's three pairs of digits: 6b, 4f and f2 give 107, 79 and 242.
    EXPECT_EQ(row.value(QStringLiteral("tint")).value<QColor>(), QColor(0x6B, 0x4F, 0xF2));
    EXPECT_TRUE(row.value(QStringLiteral("titleMonospaced")).toBool());
}

TEST_F(ClipboardSection, TheOpenButtonNeedsAWayToOpenTheWindow)
{
    EXPECT_FALSE(section.showsOpenButton());
    // With no function set, the call has to return without doing anything. The counter starts at 0
    // and ends at 1, from the later call alone.
    section.openFullHistory();

    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("opened"), 0);
    section.setOpenWindow(engine.evaluate(QStringLiteral("(function () { opened += 1 })")));
    EXPECT_TRUE(section.showsOpenButton());
    section.openFullHistory();
    EXPECT_EQ(engine.globalObject().property(QStringLiteral("opened")).toInt(), 1);
}

// Starting mode

struct ModeCase
{
    const char *name;
    const char *variable;   // null: not set
    ClipMode mode;
};

class ClipboardStartingMode : public ::testing::TestWithParam<ModeCase>
{
protected:
    // The environment belongs to the whole process, so a value left behind would change the
    // starting mode for later tests.
    ~ClipboardStartingMode() override { qunsetenv("SNAP_CLIP"); }
};

TEST_P(ClipboardStartingMode, OnlyAnExactModeNameIsTaken)
{
    // The unset case clears the variable instead of just leaving it, since the shell that started
    // the tests may have set it.
    if (GetParam().variable)
        qputenv("SNAP_CLIP", GetParam().variable);
    else
        qunsetenv("SNAP_CLIP");
    EXPECT_EQ(ClipboardSectionModel::initialMode(), GetParam().mode);
}

// "Stack" with a capital and the unknown "queue" both end in History, as an unset variable does:
// the match is exact and the fallback is silent.
INSTANTIATE_TEST_SUITE_P(Values, ClipboardStartingMode,
                         ::testing::Values(ModeCase{"Unset", nullptr, ClipMode::History},
                                           ModeCase{"Snippets", "snippets", ClipMode::Snippets},
                                           ModeCase{"Stack", "stack", ClipMode::Stack},
                                           ModeCase{"CapitalLetter", "Stack", ClipMode::History},
                                           ModeCase{"Other", "queue", ClipMode::History}),
                         [](const auto &info) { return std::string(info.param.name); });

// A clip far longer than any card draws (one read from an older file) reaches its card and the
// paste queue's row only as far as they can show it.
TEST_F(ClipboardSection, ALongClipsCardAndQueueRowHoldOnlyTheStartTheyShow)
{
    // 8,196 characters in all: one line of 8,192 and then "fim". The card's title stops at 3,072
    // characters and the link's detail at 2,048, so neither reaches the second line.
    const QString text = QString(8 * 1024, u't') + QStringLiteral("\nfim");
    recordText(QStringLiteral("https://example.org/") + QString(8 * 1024, u'l'));
    recordText(text);
    const QVariantList rows = section.list()->rows();
    ASSERT_EQ(rows.size(), 2);
    // Three lines of 1,024 characters for a card of two lines; two for a link's detail.
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("title")).toString(), text.left(3 * 1024));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("detail")).toString(),
              store.items().at(1).text->left(2 * 1024));

    stack.push(text);
    const QVariantList queue = section.queueRows();
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.constFirst().toMap().value(QStringLiteral("text")).toString(), text.left(shownText::longestTitle));
    // The cut is for display only. The queue keeps the full text, which is what a paste needs.
    EXPECT_EQ(stack.entries().constFirst(), text);
}

} // namespace
