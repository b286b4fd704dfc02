/*
 * Drives the search tab's model through its calls and checks what reaches the clipboard, the file
 * manager, the stores and the island. A test typically fills a store, calls showWith() to show the
 * tab and set a query, then acts on a hit through handleKey(), jump() or runAction(). The helpers
 * share rows, a copy of the result list that does not follow later changes, so a test reads
 * search.rows() again where the live list matters. Parameterized suites cover the key table, the
 * empty states and the deletes, and the tests at the end check icons, badges and title markup
 * without an island.
 */
#include "search/UniversalSearchModel.h"

#include "clipboard/ClipboardWatcher.h"
#include "infra/UserDefaults.h"
#include "infra/WireValues.h"
#include "notch/IslandRig.h"
#include "platform/ScreenLockWatch.h"
#include "search/SearchEngine.h"
#include "search/SearchHitLook.h"
#include "support/FakeWorkspace.h"
#include "ui/Theme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

constexpr int noModifier = 0;
// An int like noModifier, so it can be combined with other Qt modifier flags and passed straight
// to handleKey().
constexpr int ctrl = Qt::ControlModifier;

// The search tab over the island's real stores, with a fake clipboard, file manager and clock, on
// an island expanded on search.
class UniversalSearchModelTest : public ::testing::Test, protected test::IslandRig
{
protected:
    UniversalSearchModelTest()
    {
        // The tests compare labels such as "Apagar" and "RECENTES" word for word, so the language
        // has to be fixed before any of them is read.
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
        search.setHost(model.searchHost());
        model.setSection(IslandSection::Search);
        model.setExpanded(true);
    }

    // Newest first, as the history lists them.
    QString clip(const QString &text)
    {
        // The id is read back from the front of the history right after recording. It has the form
        // of SearchDoc::id, so it can be compared with a row's id or given to uses().
        clipboard.record(text);
        return docId(QStringLiteral("clip-"), clipboard.items().constFirst().id);
    }

    // Creates an empty note first and then gives it its text. The result is the note's bare id; a
    // test that needs the id of its search document passes it through docId() with "note-".
    QUuid note(const QString &text)
    {
        const QUuid id = notes.create(QStringLiteral("Geral")).id;
        notes.update(id, text);
        return id;
    }

    // Writes a tiny file into the test folder and adds it to the store. The result of add() is
    // dereferenced unchecked, so the name must be one the store accepts.
    PeldaItem peldaFile(const QString &name)
    {
        folder.write(name, "%PDF");
        return *pelda.add(folder.file(name));
    }

    // Builds a search document's id: a prefix for its store, then the item's uuid as text.
    // Screenshots have no uuid and use "shot-" followed by the path instead.
    static QString docId(const QString &prefix, const QUuid &id) { return prefix + wire::uuidText(id); }

    // Reads the copy in rows, so it still gives a hit after its item has left the store. The index
    // must be within that copy.
    const SearchDoc &row(int index) const { return rows.at(index).doc; }

    // Shows the tab and searches for `query`.
    void showWith(const QString &query)
    {
        // The tab appears before the query is set: appear() runs a waiting seed, which would
        // otherwise replace the query asked for here.
        search.appear();
        search.setQuery(query);
        rows = search.rows();
    }

    // The score is taken at the fake clock's present moment. While a test leaves the clock alone,
    // each use adds exactly one, so three activations read as 3.0.
    double uses(const QString &id) { return model.search().frecency().score(id, nowSeconds()); }
    // The score takes seconds, while the clock gives milliseconds; dividing by a double keeps the
    // fraction.
    double nowSeconds() const { return double(scheduler.wallNow().toMSecsSinceEpoch()) / 1000.0; }

    // The action labels in the order of the pills, computed from the item as it is now.
    QList<QString> labels(const SearchDoc &doc) const
    {
        QList<QString> out;
        for (const SearchHitAction &action : search.actions(doc))
            out.append(action.label);
        return out;
    }

    // Runs an action directly, past the selection and the keys. The actions are built anew on each
    // call, so the index must exist for the item's present state: 0 is the primary action, and for
    // clips, notes and Pelda files 2 deletes.
    void runAction(const SearchDoc &doc, int index) { search.actions(doc).at(index).run(); }

    // Declared before search, which is constructed with it, so it is built first and destroyed
    // last.
    test::FakeWorkspace workspace;
    UniversalSearchModel search{scheduler, pasteboard, workspace};
    QList<UniversalSearchModel::Row> rows;
};

// The tab opened before the notes arrived from their first load: a search finds them once they have,
// and opening a hit opens its note.
TEST_F(UniversalSearchModelTest, NotesArrivingWhileTheTabShowsAreFoundAndOpen)
{
    // Keeps the first load of the notes from completing until arrive() is called, so the search
    // below runs while there are none.
    notesLoad.holding = true;
    ASSERT_FALSE(notes.isLoaded());
    NoteItem kept;
    kept.id = QUuid::createUuid();
    kept.text = QStringLiteral("orçamento da viagem");
    kept.createdAt = kept.updatedAt = scheduler.wallNow();
    // Writes the note where the store reads its list, as a JSON array with one entry.
    folder.write(QStringLiteral("Notes/notes.json"), QJsonDocument(QJsonArray{toJson(kept)}).toJson(QJsonDocument::Compact));
    std::optional<QUuid> opened;
    model.onOpenNotes = [&](std::optional<QUuid> note) { opened = note; };

    showWith(QStringLiteral("viagem"));
    EXPECT_TRUE(rows.isEmpty());
    notesLoad.arrive();
    // Only the copy is taken again, no query is set: the model itself has to repeat the search for
    // "viagem" when the notes arrive.
    rows = search.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(row(0).ref.id, kept.id);
    runAction(row(0), 0);
    EXPECT_EQ(opened, std::optional<QUuid>(kept.id));
}

// Keys, over list mode and action mode. Before the key: `rowCount` clips found by "nota", `startRow`
// Downs, then in action mode a Tab and `rightsBefore` Rights.
struct KeyCase
{
    // Becomes part of the test's name in GoogleTest, so it must be unique in the table and hold
    // just letters, digits and underscores.
    const char *name;
    int rowCount;
    int startRow;
    bool actionMode;
    int rightsBefore;
    int key;
    int modifiers;
    // What handleKey() returns: true when the tab has used the key up, false when it passes it on,
    // for example to the text field.
    bool consumed;
    int selected;
    // The fields from here on, like selected above, give the state after the key.
    bool actionModeAfter;
    // Checked in list mode as well, because the index can outlive action mode: Escape from pill 1
    // leaves it at 1, while leaving with Tab puts it back to 0.
    int actionIndex;
    bool expanded;
};

// Adds the parameter through WithParamInterface, since the fixture already derives from
// ::testing::Test and TestWithParam would bring in a second one.
class UniversalSearchKeys : public UniversalSearchModelTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(UniversalSearchKeys, ActAsTheKeyTableSays)
{
    const KeyCase &c = GetParam();
    for (int i = 0; i < c.rowCount; ++i)
        clip(QStringLiteral("nota %1").arg(i));
    // Without clips the query is "zzz" rather than an empty one, so the case is a search without
    // results and not the list of recents.
    showWith(c.rowCount == 0 ? QStringLiteral("zzz") : QStringLiteral("nota"));
    ASSERT_EQ(search.rows().size(), c.rowCount);
    // The starting state is reached with the same keys a user would press, so these cases also
    // depend on Down, Tab and Right working.
    for (int i = 0; i < c.startRow; ++i)
        search.handleKey(Qt::Key_Down, noModifier);
    if (c.actionMode) {
        search.handleKey(Qt::Key_Tab, noModifier);
        // Stops here if Tab did not enter action mode, since the Rights below would then be passed
        // on and the case would test list mode instead.
        ASSERT_TRUE(search.inActionMode());
        for (int i = 0; i < c.rightsBefore; ++i)
            search.handleKey(Qt::Key_Right, noModifier);
    }
    // Taken after the setup and just before the key, so that a copy set off by the key alone would
    // show as a difference.
    const int writes = pasteboard.changeCount();

    EXPECT_EQ(search.handleKey(c.key, c.modifiers), c.consumed);
    EXPECT_EQ(search.current(), c.selected);
    EXPECT_EQ(search.actionMode(), c.actionModeAfter);
    EXPECT_EQ(search.actionIndex(), c.actionIndex);
    EXPECT_EQ(model.expanded(), c.expanded);
    // No key of the table runs an action here, and none clears the query.
    EXPECT_EQ(pasteboard.changeCount(), writes);
    EXPECT_EQ(search.query(), c.rowCount == 0 ? QStringLiteral("zzz") : QStringLiteral("nota"));
}

// Both directions wrap. With 3 rows, two Downs reach row 2 and the next one gives 0; on a clip's
// three pills, two Rights reach pill 2 and the next one gives 0, while Left from pill 0 gives 2.
// Ctrl+5 asks for row index 4, which 3 rows do not have: it is still consumed, but the selection
// stays at 1.
INSTANTIATE_TEST_SUITE_P(
    ListAndActionMode, UniversalSearchKeys,
    ::testing::Values(
        KeyCase{"DownOnTheLastRowSelectsTheFirst", 3, 2, false, 0, Qt::Key_Down, noModifier, true, 0, false, 0, true},
        KeyCase{"UpOnTheFirstRowSelectsTheLast", 3, 0, false, 0, Qt::Key_Up, noModifier, true, 2, false, 0, true},
        KeyCase{"DownOnASingleRowStays", 1, 0, false, 0, Qt::Key_Down, noModifier, true, 0, false, 0, true},
        KeyCase{"UpOnASingleRowStays", 1, 0, false, 0, Qt::Key_Up, noModifier, true, 0, false, 0, true},
        KeyCase{"LeftIsPassedOnInListMode", 3, 1, false, 0, Qt::Key_Left, noModifier, false, 1, false, 0, true},
        KeyCase{"RightIsPassedOnInListMode", 3, 1, false, 0, Qt::Key_Right, noModifier, false, 1, false, 0, true},
        KeyCase{"TabWithoutRowsIsConsumedAndChangesNothing", 0, 0, false, 0, Qt::Key_Tab, noModifier, true, 0, false, 0,
                true},
        KeyCase{"TabOnARowWithActionsEntersOnTheFirstPill", 3, 1, false, 0, Qt::Key_Tab, noModifier, true, 1, true, 0,
                true},
        KeyCase{"TabAgainLeavesActionMode", 3, 1, true, 1, Qt::Key_Tab, noModifier, true, 1, false, 0, true},
        KeyCase{"RightOnTheLastPillFocusesTheFirst", 3, 0, true, 2, Qt::Key_Right, noModifier, true, 0, true, 0, true},
        KeyCase{"LeftOnTheFirstPillFocusesTheLast", 3, 0, true, 0, Qt::Key_Left, noModifier, true, 0, true, 2, true},
        KeyCase{"UpIsPassedOnInActionMode", 3, 1, true, 0, Qt::Key_Up, noModifier, false, 1, true, 0, true},
        KeyCase{"DownIsPassedOnInActionMode", 3, 1, true, 0, Qt::Key_Down, noModifier, false, 1, true, 0, true},
        KeyCase{"EscapeInActionModeLeavesItWithTheIslandOpen", 3, 1, true, 1, Qt::Key_Escape, noModifier, true, 1, false,
                1, true},
        KeyCase{"EscapeInListModeCollapses", 3, 1, false, 0, Qt::Key_Escape, noModifier, true, 1, false, 0, false},
        KeyCase{"CtrlFiveWithThreeRowsIsConsumedAndDoesNothing", 3, 1, false, 0, Qt::Key_5, ctrl, true, 1, false, 0,
                true},
        KeyCase{"CtrlZeroIsPassedOn", 3, 1, false, 0, Qt::Key_0, ctrl, false, 1, false, 0, true},
        KeyCase{"CtrlAIsPassedOn", 3, 1, false, 0, Qt::Key_A, ctrl, false, 1, false, 0, true},
        KeyCase{"ADigitWithoutCtrlIsPassedOn", 3, 1, false, 0, Qt::Key_1, noModifier, false, 1, false, 0, true}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// Escape undoes one level at a time: the first leaves action mode, the second collapses the
// island. The text typed survives both.
TEST_F(UniversalSearchModelTest, ASecondEscapeCollapsesAndNeitherClearsTheQuery)
{
    clip(QStringLiteral("nota um"));
    showWith(QStringLiteral("nota"));
    search.handleKey(Qt::Key_Tab, noModifier);
    search.handleKey(Qt::Key_Escape, noModifier);
    EXPECT_TRUE(model.expanded());
    search.handleKey(Qt::Key_Escape, noModifier);
    EXPECT_FALSE(model.expanded());
    EXPECT_EQ(search.query(), QStringLiteral("nota"));
}

// actionMode() is the flag that Tab sets, while inActionMode() also needs the selected row to have
// actions. Removing the clip empties those actions but leaves the row and the flag, so the two
// differ.
TEST_F(UniversalSearchModelTest, ARowWhoseClipLeftItsStoreFallsBackToListModeAndEscapeOnlyClearsTheFlag)
{
    clip(QStringLiteral("nota um"));
    showWith(QStringLiteral("nota"));
    search.handleKey(Qt::Key_Tab, noModifier);
    clipboard.remove(clipboard.items().constFirst());
    ASSERT_TRUE(search.actionMode());
    EXPECT_FALSE(search.inActionMode());
    // Left is passed on as in list mode, although the flag is still set.
    EXPECT_FALSE(search.handleKey(Qt::Key_Left, noModifier));

    // Escape looks at the flag and not at inActionMode(), so it is spent on clearing it and the
    // island stays open.
    EXPECT_TRUE(search.handleKey(Qt::Key_Escape, noModifier));
    EXPECT_FALSE(search.actionMode());
    EXPECT_TRUE(model.expanded());
}

// The row outlives its clip and has no actions left. Tab is consumed all the same, so it does not
// move the focus out of the field.
TEST_F(UniversalSearchModelTest, TabOnARowWithoutActionsIsConsumedAndChangesNothing)
{
    clip(QStringLiteral("nota um"));
    showWith(QStringLiteral("nota"));
    clipboard.remove(clipboard.items().constFirst());
    EXPECT_TRUE(search.handleKey(Qt::Key_Tab, noModifier));
    EXPECT_FALSE(search.actionMode());
    EXPECT_EQ(search.actionIndex(), 0);
}

TEST_F(UniversalSearchModelTest, CtrlOneWhileAnotherRowIsInActionModeRunsTheFirstRowsPrimaryAction)
{
    clip(QStringLiteral("nota antiga"));
    clip(QStringLiteral("nota nova"));
    showWith(QStringLiteral("nota"));
    // Puts action mode on row 1 with pill 1 focused, so that neither the selection nor the pill
    // matches what Ctrl+1 is to run.
    search.handleKey(Qt::Key_Down, noModifier);
    search.handleKey(Qt::Key_Tab, noModifier);
    search.handleKey(Qt::Key_Right, noModifier);

    EXPECT_TRUE(search.handleKey(Qt::Key_1, ctrl));
    EXPECT_EQ(search.current(), 0);
    // The clip is a single line, so its title equals the text that is copied.
    EXPECT_EQ(pasteboard.text(), row(0).title);
    EXPECT_FALSE(model.expanded());
    // The jump moves the selection from 1 to 0 but leaves the flag and the pill index as they
    // were.
    EXPECT_TRUE(search.actionMode());
    EXPECT_EQ(search.actionIndex(), 1);
}

TEST_F(UniversalSearchModelTest, AHeldCtrlTwoJumpsOnEveryRepeat)
{
    clip(QStringLiteral("nota antiga"));
    // The second clip to be recorded, not the second row: it is row 0, and its score must stay at
    // zero.
    const QString second = clip(QStringLiteral("nota nova"));
    showWith(QStringLiteral("nota"));
    // The second row is the older clip: the newer one ranks first.
    const QString id = row(1).id;
    // The keypad flag comes along with Ctrl, so digits on the keypad have to work too. The first
    // press already collapses the island, yet the two that follow still count, which gives a score
    // of 3.
    for (int press = 0; press < 3; ++press)
        EXPECT_TRUE(search.handleKey(Qt::Key_2, ctrl | Qt::KeypadModifier));
    EXPECT_EQ(search.current(), 1);
    EXPECT_DOUBLE_EQ(uses(id), 3.0);
    EXPECT_DOUBLE_EQ(uses(second), 0.0);
}

TEST_F(UniversalSearchModelTest, ReturnRunsTheFocusedPillInActionModeAndThePrimaryActionOtherwise)
{
    clip(QStringLiteral("nota um"));
    showWith(QStringLiteral("nota"));
    search.handleKey(Qt::Key_Tab, noModifier);
    search.handleKey(Qt::Key_Right, noModifier);
    EXPECT_TRUE(search.handleKey(Qt::Key_Return, noModifier));
    // One Right from pill 0 gives pill 1, which pins. Pinning neither copies nor collapses, so the
    // island is still open for the second half.
    EXPECT_TRUE(clipboard.items().constFirst().isPinned());
    EXPECT_TRUE(model.expanded());

    // Whether this Tab enters or leaves action mode, Enter then copies: entering focuses pill 0,
    // which is the copy action, and in list mode Enter runs the primary action, which is the same
    // one.
    search.handleKey(Qt::Key_Tab, noModifier);
    EXPECT_TRUE(search.handleKey(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("nota um"));
    EXPECT_FALSE(model.expanded());
}

TEST_F(UniversalSearchModelTest, EachKeystrokeSelectsTheFirstRowAndLeavesActionMode)
{
    clip(QStringLiteral("nota um"));
    clip(QStringLiteral("nota dois"));
    showWith(QStringLiteral("nota"));
    search.handleKey(Qt::Key_Down, noModifier);
    search.handleKey(Qt::Key_Tab, noModifier);
    search.handleKey(Qt::Key_Right, noModifier);

    // A trailing blank is enough to make the query differ. The selection goes from 1 to 0 and the
    // pill index from 1 to 0.
    search.setQuery(QStringLiteral("nota "));
    EXPECT_EQ(search.current(), 0);
    EXPECT_FALSE(search.actionMode());
    EXPECT_EQ(search.actionIndex(), 0);
}

TEST_F(UniversalSearchModelTest, AQueryOfBlanksListsTheRecents)
{
    clip(QStringLiteral("   antes"));
    clip(QStringLiteral("depois"));
    // Spaces and a tab count as no query, so both clips are listed with the newest first.
    showWith(QStringLiteral(" \t "));
    ASSERT_EQ(search.rows().size(), 2);
    EXPECT_EQ(row(0).title, QStringLiteral("depois"));
    // The range marks the part of the title that matched; a recent item was not matched against
    // anything, so it has none.
    EXPECT_FALSE(rows.at(0).range);
    EXPECT_EQ(search.sectionLabel(), QStringLiteral("RECENTES"));

    // With letters after the blank it is a search again: one of the two clips matches and the
    // section label disappears.
    search.setQuery(QStringLiteral(" antes"));
    EXPECT_EQ(search.rows().size(), 1);
    EXPECT_TRUE(search.sectionLabel().isEmpty());
}

TEST_F(UniversalSearchModelTest, TheSeedIsRunOnceWhenTheTabAppears)
{
    clip(QStringLiteral("invoice 42"));
    clip(QStringLiteral("outra coisa"));
    model.searchSeed = QStringLiteral("invoice");
    // The spy is created before appear(), since the focus request is sent during that call.
    QSignalSpy focus(&search, &UniversalSearchModel::focusRequested);
    search.appear();
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(search.query(), QStringLiteral("invoice"));
    ASSERT_EQ(search.rows().size(), 1);
    EXPECT_EQ(search.rows().constFirst().doc.title, QStringLiteral("invoice 42"));
    // Taking the seed clears it on the model, so that it cannot replace what is typed later.
    EXPECT_TRUE(model.searchSeed.isEmpty());

    search.setQuery(QStringLiteral("outra"));
    // With the seed used up, raising the token asks for the focus again and leaves "outra" in the
    // field.
    model.raiseSearchFocusToken();
    EXPECT_EQ(focus.count(), 2);
    EXPECT_EQ(search.query(), QStringLiteral("outra"));
}

// The seed is put in the field as it is, blanks included, and is cleared like any other; it is
// just the search that treats it as empty.
TEST_F(UniversalSearchModelTest, ASeedOfBlanksFillsTheFieldAndListsTheRecents)
{
    clip(QStringLiteral("algo"));
    model.searchSeed = QStringLiteral("  ");
    search.appear();
    EXPECT_EQ(search.query(), QStringLiteral("  "));
    EXPECT_EQ(search.rows().size(), 1);
    EXPECT_FALSE(search.rows().constFirst().range);
    EXPECT_TRUE(model.searchSeed.isEmpty());
}

TEST_F(UniversalSearchModelTest, ATokenChangeWithoutASeedKeepsTheListAndGoesBackToTheFirstRow)
{
    clip(QStringLiteral("nota um"));
    clip(QStringLiteral("nota dois"));
    // Raised before the tab is shown: not a change for the tab.
    model.raiseSearchFocusToken();
    QSignalSpy focus(&search, &UniversalSearchModel::focusRequested);
    showWith(QStringLiteral("nota"));
    search.handleKey(Qt::Key_Down, noModifier);
    search.handleKey(Qt::Key_Tab, noModifier);
    // The single request comes from appear() itself; the token raised earlier adds no second one.
    EXPECT_EQ(focus.count(), 1);

    model.raiseSearchFocusToken();
    EXPECT_EQ(focus.count(), 2);
    EXPECT_EQ(search.query(), QStringLiteral("nota"));
    EXPECT_EQ(search.rows().size(), 2);
    // The selection was on row 1 and in action mode before the token changed. Both are reset,
    // although the query and its rows stay.
    EXPECT_EQ(search.current(), 0);
    EXPECT_FALSE(search.actionMode());
}

TEST_F(UniversalSearchModelTest, ATokenChangeWithASeedWhileShownRunsTheSeed)
{
    clip(QStringLiteral("fatura"));
    showWith(QStringLiteral("nada"));
    // The seed has to be in place before the token is raised, because the raise is what makes a
    // shown tab read it.
    model.searchSeed = QStringLiteral("fatura");
    model.raiseSearchFocusToken();
    EXPECT_EQ(search.query(), QStringLiteral("fatura"));
    EXPECT_EQ(search.rows().size(), 1);
    EXPECT_TRUE(model.searchSeed.isEmpty());
}

// A query that lists nothing and what the tab then shows. The texts are kept as UTF-8 and decoded
// in the test, as they hold accented letters.
struct EmptyCase
{
    const char *name;
    const char *query;
    const char *title;
    const char *line;
    const char *symbol;
    // The tint expected for the field's symbol: cyan when true, magenta when false.
    bool cyan;
};

class UniversalSearchEmptyState : public UniversalSearchModelTest, public ::testing::WithParamInterface<EmptyCase>
{
};

TEST_P(UniversalSearchEmptyState, SaysWhyTheListIsEmpty)
{
    const EmptyCase &c = GetParam();
    clip(QStringLiteral("algo"));
    // Removes the clip again, so that even the empty query has no recent item to list.
    clipboard.remove(clipboard.items().constFirst());
    showWith(QString::fromUtf8(c.query));
    EXPECT_TRUE(search.rows().isEmpty());
    EXPECT_EQ(search.emptyTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(search.emptyLine(), QString::fromUtf8(c.line));
    EXPECT_EQ(search.fieldSymbol(), QString::fromUtf8(c.symbol));
    EXPECT_EQ(search.fieldTint(), c.cyan ? Theme::cyan() : Theme::magenta());
}

// The empty query gets the invitation with the cyan sparkle symbol, and "zzz" gets the message
// about finding nothing with the plain magenta one.
INSTANTIATE_TEST_SUITE_P(
    BlankAndFruitless, UniversalSearchEmptyState,
    ::testing::Values(EmptyCase{"NothingYet", "", "Sua memória tem Ctrl+F agora.",
                                "Busque no Clipboard, Notas, Pelda e Capturas.", "sparkle.magnifyingglass", true},
                      EmptyCase{"NothingFound", "zzz", "Nenhum resultado por aqui.",
                                "Tente outro termo. A busca fica no seu computador.", "magnifyingglass", false}),
    [](const ::testing::TestParamInfo<EmptyCase> &info) { return std::string(info.param.name); });

// Five clips found by "nota"; deleting the row at `deleted` from its pills.
struct DeleteCase
{
    const char *name;
    int deleted;
    // The index stays the same while a row follows it and otherwise moves up by one: deleting row
    // 1 of five selects the new row 1, deleting row 4 selects row 3.
    int selectedAfter;
};

class UniversalSearchDeletes : public UniversalSearchModelTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(UniversalSearchDeletes, KeepThePlaceAndTheIslandOpen)
{
    const DeleteCase &c = GetParam();
    for (int i = 0; i < 5; ++i)
        clip(QStringLiteral("nota %1").arg(i));
    showWith(QStringLiteral("nota"));
    const QString gone = row(c.deleted).id;
    // The row that should be selected afterwards: the one below the deleted row, or the one above
    // when there is none below. For 1 that is row 2, which moves up to index 1; for 4 it is row 3.
    const QString follower = c.deleted + 1 < 5 ? row(c.deleted + 1).id : row(c.deleted - 1).id;
    for (int i = 0; i < c.deleted; ++i)
        search.handleKey(Qt::Key_Down, noModifier);
    search.handleKey(Qt::Key_Tab, noModifier);
    // Left from pill 0 wraps to pill 2, the delete action; the label is checked before Return is
    // pressed.
    search.handleKey(Qt::Key_Left, noModifier);
    ASSERT_EQ(search.activePills().at(2).toMap().value(QStringLiteral("label")), QStringLiteral("Apagar"));

    search.handleKey(Qt::Key_Return, noModifier);
    ASSERT_EQ(search.rows().size(), 4);
    EXPECT_EQ(search.current(), c.selectedAfter);
    EXPECT_EQ(search.rows().at(c.selectedAfter).doc.id, follower);
    EXPECT_FALSE(search.actionMode());
    // Deleting leaves action mode but keeps the pill index, so it is still 2.
    EXPECT_EQ(search.actionIndex(), 2);
    EXPECT_TRUE(model.expanded());
    // Unlike copying or opening, deleting does not count as a use.
    EXPECT_DOUBLE_EQ(uses(gone), 0.0);
    EXPECT_EQ(clipboard.items().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(LastAndSecond, UniversalSearchDeletes,
                         ::testing::Values(DeleteCase{"TheLastOfFive", 4, 3}, DeleteCase{"TheSecondOfFive", 1, 1}),
                         [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

TEST_F(UniversalSearchModelTest, ADeleteUnderTheRecentsAsksForThemAgain)
{
    const QString older = clip(QStringLiteral("mais velho"));
    const QUuid noteId = note(QStringLiteral("uma nota"));
    showWith(QString());
    ASSERT_EQ(search.rows().size(), 2);
    // The test leaves open which of the two recents comes first and finds the note by its id.
    const int noteRow = row(0).id == docId(QStringLiteral("note-"), noteId) ? 0 : 1;

    // Action 2 deletes the note. The query is empty, so the list has to be filled from the recents
    // again, which leaves the clip.
    runAction(row(noteRow), 2);
    EXPECT_TRUE(notes.notes().isEmpty());
    ASSERT_EQ(search.rows().size(), 1);
    EXPECT_EQ(search.rows().constFirst().doc.id, older);
    EXPECT_TRUE(model.expanded());
}

TEST_F(UniversalSearchModelTest, AClipOffersCopyPinAndDelete)
{
    clip(QStringLiteral("nota"));
    showWith(QStringLiteral("nota"));
    QList<SearchHitAction> actions = search.actions(row(0));
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(0).label, QStringLiteral("Copiar"));
    EXPECT_EQ(actions.at(0).icon, QStringLiteral("doc.on.doc"));
    EXPECT_FALSE(actions.at(0).destructive);
    EXPECT_EQ(actions.at(1).label, QStringLiteral("Fixar"));
    EXPECT_EQ(actions.at(1).icon, QStringLiteral("pin"));
    EXPECT_EQ(actions.at(2).label, QStringLiteral("Apagar"));
    EXPECT_EQ(actions.at(2).icon, QStringLiteral("trash"));
    EXPECT_TRUE(actions.at(2).destructive);

    // The pin toggles and does nothing else.
    const int changes = pasteboard.changeCount();
    actions.at(1).run();
    EXPECT_TRUE(clipboard.items().constFirst().isPinned());
    EXPECT_TRUE(model.expanded());
    EXPECT_DOUBLE_EQ(uses(row(0).id), 0.0);
    EXPECT_EQ(pasteboard.changeCount(), changes);

    // The actions are fetched again because the list held above describes the clip before it was
    // pinned. row(0) is still the old copy, so the new label comes from the clip in its store.
    actions = search.actions(row(0));
    EXPECT_EQ(actions.at(1).label, QStringLiteral("Desafixar"));
    EXPECT_EQ(actions.at(1).icon, QStringLiteral("pin.slash"));
}

TEST_F(UniversalSearchModelTest, CopyingAClipCountsAUseCollapsesAndAddsNoClip)
{
    // No D-Bus connection named "none" has been opened, so both are disconnected and the lock
    // watch hears nothing from the real session.
    platform::ScreenLockWatch screenLock{QDBusConnection(QStringLiteral("none")), QDBusConnection(QStringLiteral("none"))};
    ClipboardWatcher watcher(clipboard, automation, pasteboard, scheduler, screenLock);
    // The watcher runs before the copy, as it would in the application, so it gets the chance to
    // record what the tab writes.
    watcher.start();
    clip(QStringLiteral("primeiro"));
    const QString id = clip(QStringLiteral("segundo"));
    showWith(QStringLiteral("segundo"));

    runAction(row(0), 0);
    EXPECT_DOUBLE_EQ(uses(id), 1.0);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("segundo"));
    EXPECT_FALSE(model.expanded());
    // Lets the watcher poll once after the copy. The history still holds the two clips recorded
    // above, so the copied one is not added again.
    scheduler.advance(ClipboardWatcher::pollInterval);
    EXPECT_EQ(clipboard.items().size(), 2);
}

// The fixture leaves onOpenNotes unset. Opening has to cope with that: the use is counted and the
// island collapses, with nothing written to the clipboard.
TEST_F(UniversalSearchModelTest, OpeningANoteWithoutTheNotesWindowCountsAUseAndCollapses)
{
    const QUuid id = note(QStringLiteral("lista de compras"));
    showWith(QStringLiteral("lista"));
    ASSERT_EQ(labels(row(0)), (QList<QString>{QStringLiteral("Abrir"), QStringLiteral("Copiar"), QStringLiteral("Apagar")}));
    const int changes = pasteboard.changeCount();

    runAction(row(0), 0);
    EXPECT_DOUBLE_EQ(uses(docId(QStringLiteral("note-"), id)), 1.0);
    EXPECT_FALSE(model.expanded());
    EXPECT_EQ(pasteboard.changeCount(), changes);
}

TEST_F(UniversalSearchModelTest, OpeningANoteAsksTheNotesWindowForIt)
{
    const QUuid id = note(QStringLiteral("lista de compras"));
    std::optional<QUuid> opened;
    // Stands for the notes window and keeps the id it is asked to open.
    model.onOpenNotes = [&](std::optional<QUuid> noteId) { opened = noteId; };
    showWith(QStringLiteral("lista"));
    runAction(row(0), 0);
    EXPECT_EQ(opened, id);
    EXPECT_FALSE(model.expanded());
}

TEST_F(UniversalSearchModelTest, CopyingANoteWritesItsWholeTextWhichTheWatcherRecords)
{
    platform::ScreenLockWatch screenLock{QDBusConnection(QStringLiteral("none")), QDBusConnection(QStringLiteral("none"))};
    ClipboardWatcher watcher(clipboard, automation, pasteboard, scheduler, screenLock);
    watcher.start();
    const QString text = QStringLiteral("# Plano\n\n- **falar** com [Ana](https://exemplo.pt)");
    const QUuid id = note(text);
    // The lower-case query finds "Plano", as the search ignores case.
    showWith(QStringLiteral("plano"));

    runAction(row(0), 1);
    // The copy is the note's source with its Markdown marks, not the title the row shows.
    EXPECT_EQ(pasteboard.text(), text);
    EXPECT_DOUBLE_EQ(uses(docId(QStringLiteral("note-"), id)), 1.0);
    EXPECT_FALSE(model.expanded());
    scheduler.advance(ClipboardWatcher::pollInterval);
    // A copied note does enter the history, in contrast to a copied clip: the watcher sees a text
    // that was not there and records it.
    ASSERT_EQ(clipboard.items().size(), 1);
    EXPECT_EQ(clipboard.items().constFirst().text, text);
}

TEST_F(UniversalSearchModelTest, CopyingANoteLockedSinceTheIndexWasBuiltLeavesTheClipboardAlone)
{
    // Text that another program copied, so that any write by the tab would be noticed.
    pasteboard.copyTextFromOutside(QStringLiteral("o que já estava lá"));
    const QUuid id = note(QStringLiteral("segredo"));
    showWith(QStringLiteral("segredo"));
    // Locks the note after the search, so the row still comes from the time when it could be read
    // and still offers its copy action.
    notes.lock(id);
    ASSERT_TRUE(notes.notes().constFirst().isLocked());
    const int changes = pasteboard.changeCount();

    runAction(row(0), 1);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("o que já estava lá"));
    EXPECT_EQ(pasteboard.changeCount(), changes);
    // The refused copy ends like a successful one: it counts a use and collapses the island.
    EXPECT_DOUBLE_EQ(uses(docId(QStringLiteral("note-"), id)), 1.0);
    EXPECT_FALSE(model.expanded());
}

TEST_F(UniversalSearchModelTest, APeldaFileOpensAndRevealsItsKeptCopy)
{
    const PeldaItem item = peldaFile(QStringLiteral("orcamento.pdf"));
    showWith(QStringLiteral("orcamento"));
    ASSERT_EQ(labels(row(0)), (QList<QString>{QStringLiteral("Abrir"), QStringLiteral("Mostrar na pasta"), QStringLiteral("Apagar")}));

    runAction(row(0), 0);
    // The path is the one the store gives for the item, not that of the file the test wrote.
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(pelda.filePath(item))});
    EXPECT_FALSE(model.expanded());
    // Opening has collapsed the island; it is expanded again so that the collapse after revealing
    // can be seen.
    model.setExpanded(true);
    runAction(row(0), 1);
    EXPECT_EQ(workspace.revealed, QStringList{pelda.filePath(item)});
    EXPECT_FALSE(model.expanded());
    EXPECT_DOUBLE_EQ(uses(row(0).id), 2.0);

    // Deleting repeats the search, so the row goes away along with the item.
    runAction(row(0), 2);
    EXPECT_TRUE(pelda.items().isEmpty());
    EXPECT_TRUE(search.rows().isEmpty());
}

TEST_F(UniversalSearchModelTest, AScreenshotOpensAndRevealsItsFileAndBothCountAUse)
{
    const QString path = folder.file(QStringLiteral("Captura de tela.png"));
    // The document is made by hand instead of being found by a search, since the actions need just
    // the document. A screenshot has no delete action, so it offers two.
    const SearchDoc shot{QStringLiteral("shot-") + path, SearchKind::Screenshots, QStringLiteral("Captura de tela.png"),
                         QStringLiteral("captura"), QDateTime(), SearchRef::shot(path)};
    ASSERT_EQ(labels(shot), (QList<QString>{QStringLiteral("Abrir"), QStringLiteral("Mostrar na pasta")}));

    runAction(shot, 0);
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_FALSE(model.expanded());
    model.setExpanded(true);
    runAction(shot, 1);
    EXPECT_EQ(workspace.revealed, QStringList{path});
    EXPECT_FALSE(model.expanded());
    EXPECT_DOUBLE_EQ(uses(shot.id), 2.0);
}

TEST_F(UniversalSearchModelTest, AHitWhoseItemIsGoneHasNoActionsNoHintNoPillsAndATapOnlySelects)
{
    clip(QStringLiteral("nota fica"));
    peldaFile(QStringLiteral("nota.pdf"));
    showWith(QStringLiteral("nota"));
    ASSERT_EQ(search.rows().size(), 2);
    // Both items leave their stores while the tab keeps its two rows, which now point at nothing.
    pelda.remove(pelda.items().constFirst());
    clipboard.remove(clipboard.items().constFirst());
    for (int index = 0; index < 2; ++index)
        EXPECT_TRUE(search.actions(row(index)).isEmpty());

    // A tap goes through jump(), which selects the row and then runs its primary action. There is
    // none here, so the island stays open.
    search.jump(1);
    EXPECT_EQ(search.current(), 1);
    EXPECT_TRUE(model.expanded());
    EXPECT_TRUE(search.activeHint().isEmpty());
    search.handleKey(Qt::Key_Tab, noModifier);
    EXPECT_TRUE(search.activePills().isEmpty());
}

// A tab handed another island's host leaves the first island alone: neither its stores' changes
// nor its focus requests reach the tab any more, while the new island's do.
TEST_F(UniversalSearchModelTest, ATabHandedAnotherHostFollowsOnlyThatOne)
{
    showWith(QStringLiteral("nota"));
    // Local to the test, so it is destroyed before the fixture's search: the model has to outlast
    // the host it was given.
    test::IslandRig other;
    search.setHost(other.model.searchHost());
    QSignalSpy selection(&search, &UniversalSearchModel::selectionChanged);
    QSignalSpy focus(&search, &UniversalSearchModel::focusRequested);
    // These three changes happen in the first island, whose host the tab has been taken off.
    clip(QStringLiteral("nota"));
    peldaFile(QStringLiteral("nota.pdf"));
    model.raiseSearchFocusToken();
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(focus.count(), 0);

    other.clipboard.record(QStringLiteral("nota"));
    other.model.raiseSearchFocusToken();
    EXPECT_EQ(focus.count(), 1);
    // A lower bound, because the exact number of signals for one change is not part of what is
    // checked.
    EXPECT_GE(selection.count(), 2);
}

TEST_F(UniversalSearchModelTest, TheSelectedRowHintsAtItsActionsUntilActionModeShowsThePills)
{
    clip(QStringLiteral("nota"));
    showWith(QStringLiteral("nota"));
    // The hint and the pills exclude each other: the hint shows in list mode while the row has
    // actions, the pills in action mode.
    EXPECT_EQ(search.activeHint(), QStringLiteral("⇥ ações"));
    EXPECT_TRUE(search.activePills().isEmpty());

    search.handleKey(Qt::Key_Tab, noModifier);
    // Wraps from pill 0 to pill 2, so the focused pill is also the destructive one.
    search.handleKey(Qt::Key_Left, noModifier);
    EXPECT_TRUE(search.activeHint().isEmpty());
    const QVariantList pills = search.activePills();
    ASSERT_EQ(pills.size(), 3);
    const QVariantMap remove = pills.at(2).toMap();
    EXPECT_TRUE(remove.value(QStringLiteral("focused")).toBool());
    EXPECT_TRUE(remove.value(QStringLiteral("destructive")).toBool());
    EXPECT_FALSE(pills.at(0).toMap().value(QStringLiteral("focused")).toBool());
}

TEST_F(UniversalSearchModelTest, ATitleShowsTheQueryInBoldCyanAndABodyMatchPlain)
{
    note(QStringLiteral("Compras\nleite e pão"));
    clip(QStringLiteral("Leite condensado"));
    showWith(QStringLiteral("leite"));
    // The rows in the form handed to QML, where the title is already marked up. The clip comes
    // first because its title matches, while the note matches in its body.
    const QVariantList shown = search.rowsValue();
    ASSERT_EQ(shown.size(), 2);
    const QString cyan = Theme::cyan().name();
    // The marked part keeps the title's own capital although the query is in lower case.
    EXPECT_EQ(shown.at(0).toMap().value(QStringLiteral("title")),
              QStringLiteral("<b><font color=\"%1\">Leite</font></b> condensado").arg(cyan));
    EXPECT_EQ(shown.at(1).toMap().value(QStringLiteral("title")), QStringLiteral("Compras"));
}

TEST_F(UniversalSearchModelTest, MarkupInAClipIsShownLiterally)
{
    clip(QStringLiteral("<b>x</b><img src=\"a.png\">"));
    // The match lies inside the img tag, so the title is cut into pieces around it. Each piece has
    // to be escaped by itself, and the highlight's own tags have to stay real markup.
    showWith(QStringLiteral("src"));
    ASSERT_EQ(search.rows().size(), 1);
    const QString title = search.rowsValue().constFirst().toMap().value(QStringLiteral("title")).toString();
    EXPECT_FALSE(title.contains(QLatin1String("<img")));
    EXPECT_TRUE(title.startsWith(QLatin1String("&lt;b&gt;x&lt;/b&gt;&lt;")));
}

// The symbol and the badge expected for one kind of hit. A kind added to SearchKind needs its own
// entry in the table below.
struct KindCase
{
    SearchKind kind;
    const char *icon;
    const char *badge;
};

class SearchHitKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(SearchHitKinds, HaveTheirSymbolAndBadge)
{
    EXPECT_EQ(searchHitLook::icon(GetParam().kind), QString::fromUtf8(GetParam().icon));
    EXPECT_EQ(searchHitLook::badge(GetParam().kind), QString::fromUtf8(GetParam().badge));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SearchHitKinds,
                         ::testing::Values(KindCase{SearchKind::Clipboard, "doc.on.clipboard", "Clipboard"},
                                           KindCase{SearchKind::Notes, "note.text", "Notas"},
                                           KindCase{SearchKind::Pelda, "tray.full", "Pelda"},
                                           KindCase{SearchKind::Screenshots, "photo.on.rectangle", "Capturas"}));

TEST(SearchHitTitle, ARangeOffTheTitleLeavesItPlain)
{
    // The range reaches past the five letters of "curto", so no highlight is made and the title
    // comes back whole.
    EXPECT_EQ(searchHitLook::highlightedTitle(QStringLiteral("curto"), TitleRange{3, 9}), QStringLiteral("curto"));
    // Without a range the title is still made to fit one line: the line break becomes a space.
    EXPECT_EQ(searchHitLook::highlightedTitle(QStringLiteral("a\nb"), std::nullopt), QStringLiteral("a b"));
}

} // namespace
