/*
 * Checks the model behind the notes window by changing a NotesStore or calling a window action,
 * then reading back the rows, chips, menus, empty-list texts and selection. A shared fixture
 * supplies the store, a scheduler the tests advance by hand and owner requests they answer
 * themselves. Menus work in two steps: chipMenu() or rowMenu() returns the entries for one chip or
 * note, and choose() then acts on that target by action name. Colours, subtitles and bodies come
 * from static functions, so their tests need no store. Expected texts are Portuguese because the
 * fixture sets the language before it builds the window.
 */
#include "infra/ShownText.h"
#include "infra/WireValues.h"
#include "notch/InLanguage.h"
#include "notes/NoteLinks.h"
#include "notes/NotesWindowModel.h"
#include "ui/Theme.h"

#include "NotesRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Each TEST_F derives from this class, so protected inheritance still lets the test bodies reach
// the rig's store, scheduler and helpers. Bases are built before members, so the store exists by
// the time `window` takes it.
class NotesWindowModelTest : public ::testing::Test, protected test::NotesRig
{
protected:
    // Reads the notes in list order after the folder filter and the search. A locked note that is
    // listed contributes an empty string, so the size still counts it.
    QStringList listedTexts() const
    {
        QStringList texts;
        for (const NoteItem &note : window.filtered())
            texts.append(note.text);
        return texts;
    }

    // Finds a chip by the label it displays, so callers pass the Portuguese text. With no such
    // chip the map is empty: its "count" is an invalid variant and its "selected" reads as false.
    QVariantMap chip(const QString &label) const
    {
        for (const QVariant &chip : window.chips()) {
            if (chip.toMap().value(QStringLiteral("label")) == label)
                return chip.toMap();
        }
        return {};
    }

    QStringList chipLabels() const
    {
        QStringList labels;
        for (const QVariant &chip : window.chips())
            labels.append(chip.toMap().value(QStringLiteral("label")).toString());
        return labels;
    }

    // Looks only at the top level of a menu; the folders under "move" sit in that entry's own
    // "items" list. An empty map means the action is not offered, which is how the unlock test
    // shows that a locked note has no "lock" entry.
    static QVariantMap entry(const QVariantList &menu, const QString &action)
    {
        for (const QVariant &line : menu) {
            if (line.toMap().value(QStringLiteral("action")) == action)
                return line.toMap();
        }
        return {};
    }

    // Declared before `window`, so the language is in force when the model is built and is given
    // back only after the model is gone.
    const test::InLanguage portuguese{"pt"};
    // The tests start without a folder filter: folder() is std::nullopt until chooseFolder() gets
    // a name, and an empty name brings it back to that.
    NotesWindowModel window{store, std::nullopt};
};

// A folder name in UTF-8 and the palette place it must map to.
struct ColorCase
{
    const char *folder;
    int paletteIndex; // -1: the accent
};

class FolderColor : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(FolderColor, IsTheAccentForGeralElseTheCodePointSumModuloFive)
{
    const ColorCase color = GetParam();
    // The test for a negative index comes first, so -1 selects the accent and is not passed to
    // at(), which needs a valid index.
    const QColor expected = color.paletteIndex < 0 ? Theme::accent() : NotesWindowModel::palette().at(color.paletteIndex);
    EXPECT_EQ(NotesWindowModel::color(QString::fromUtf8(color.folder)), expected);
}

// Worked sums: "Casa" is 67 + 97 + 115 + 97 = 376, and 376 mod 5 = 1. "geral" gives 523, so 3,
// which also shows that the accent goes to the exact spelling "Geral". The two spellings of
// "Música" look alike but sum to 743 and 1379, so they land on 3 and 4: names are not normalised
// before they are summed.
INSTANTIATE_TEST_SUITE_P(Folders, FolderColor,
                         ::testing::Values(ColorCase{"Geral", -1}, ColorCase{"geral", 3}, ColorCase{"Casa", 1},
                                           ColorCase{"Pessoal", 2}, ColorCase{"Projetos", 4},
                                           // Precomposed ú, then u with a combining acute accent.
                                           ColorCase{"M\u00fasica", 3}, ColorCase{"Mu\u0301sica", 4}));

TEST(NotesWindowColors, NamesWithTheSameSumShareAColourAndThePaletteKeepsItsOrder)
{
    // Both names sum to 97 + 98 = 195, which is index 0; the order of the letters plays no part.
    EXPECT_EQ(NotesWindowModel::color(QStringLiteral("ab")), NotesWindowModel::color(QStringLiteral("ba")));
    // The colour is found by index, so reordering or resizing the palette would give existing
    // folders other colours without any note having changed.
    EXPECT_EQ(NotesWindowModel::palette(),
              (QList<QColor>{Theme::violet(), Theme::cyan(), Theme::magenta(), QColor::fromRgbF(0.34f, 0.85f, 0.78f),
                             QColor::fromRgbF(0.99f, 0.55f, 0.36f)}));
}

TEST_F(NotesWindowModelTest, SearchIgnoresCaseButNotAccentsAndNeverFindsALockedNote)
{
    note(QStringLiteral("Compras\nleite"));
    note(QStringLiteral("Padaria\npão"));
    // Its text holds the searched word too, so only the lock can keep it out of the results.
    const NoteItem secret = note(QStringLiteral("Segredo\nleite escondido"));
    store.lock(secret.id);

    window.setQuery(QStringLiteral("LEITE"));
    EXPECT_EQ(listedTexts(), QStringList{QStringLiteral("Compras\nleite")});
    // The stored word is "pão": dropping the accent in the query is enough to lose the match.
    window.setQuery(QStringLiteral("pao"));
    EXPECT_TRUE(listedTexts().isEmpty());
    // Three notes come back, the locked one included: a lock hides a note from a search for words,
    // not from the unfiltered list.
    window.setQuery(QStringLiteral("  \t"));
    EXPECT_EQ(listedTexts().size(), 3);
}

TEST_F(NotesWindowModelTest, ChipsCountLockedNotesAndTheHeaderCountsEveryNote)
{
    // Zero takes the plural form, and only exactly one takes the singular.
    EXPECT_EQ(window.headerCount(), QStringLiteral("0 notas guardadas"));
    const NoteItem secret = note(QStringLiteral("segredo"), QStringLiteral("Work"));
    EXPECT_EQ(window.headerCount(), QStringLiteral("1 nota guardada"));
    store.lock(secret.id);
    note(QStringLiteral("aberta"), QStringLiteral("Work"));
    // A note made with an empty folder name is counted under "Geral", as the count of 1 below
    // shows.
    note(QStringLiteral("sem pasta"), QString());
    // Added after notes already carry the name, and "Work" still appears as a single chip, behind
    // the fixed "Todas" and "Geral".
    store.addFolder(QStringLiteral("Work"));

    EXPECT_EQ(chipLabels(), (QStringList{QStringLiteral("Todas"), QStringLiteral("Geral"), QStringLiteral("Work")}));
    EXPECT_EQ(chip(QStringLiteral("Todas")).value(QStringLiteral("count")), 3);
    EXPECT_EQ(chip(QStringLiteral("Work")).value(QStringLiteral("count")), 2);
    EXPECT_EQ(chip(QStringLiteral("Geral")).value(QStringLiteral("count")), 1);
    EXPECT_EQ(chip(QStringLiteral("Todas")).value(QStringLiteral("color")).value<QColor>(), Theme::accent());
    EXPECT_TRUE(chip(QStringLiteral("Todas")).value(QStringLiteral("selected")).toBool());

    window.chooseFolder(QStringLiteral("Work"));
    EXPECT_TRUE(chip(QStringLiteral("Work")).value(QStringLiteral("selected")).toBool());
    EXPECT_FALSE(chip(QStringLiteral("Todas")).value(QStringLiteral("selected")).toBool());
    // The second text is empty because that note is locked: it keeps its place in its folder while
    // its words are withheld.
    EXPECT_EQ(listedTexts(), (QStringList{QStringLiteral("aberta"), QString()}));
    // The folder filter narrows the list to two notes but leaves the header at the total of three.
    EXPECT_EQ(window.headerCount(), QStringLiteral("3 notas guardadas"));
}

// The message follows the query as typed, while the filter follows what is left of it without
// blanks. The offer to write a first note goes away as soon as anything is typed.
TEST_F(NotesWindowModelTest, AnEmptyListSaysWhyDependingOnTheTypedSearch)
{
    EXPECT_EQ(window.emptyMessage(), QStringLiteral("Essa pasta ainda está em branco."));
    EXPECT_EQ(window.emptyHint(), QStringLiteral("Anotar a primeira"));
    EXPECT_TRUE(window.emptyOffersNewNote());
    // A search of blanks filters nothing, yet it was typed.
    window.setQuery(QStringLiteral(" "));
    EXPECT_EQ(window.emptyMessage(), QStringLiteral("Essa ideia não apareceu."));
    EXPECT_EQ(window.emptyHint(), QStringLiteral("Tente outras palavras."));
    EXPECT_FALSE(window.emptyOffersNewNote());
}

// The note's text and folder, and the one line expected under its title.
struct SubtitleCase
{
    const char *text;
    const char *folder;
    const char *subtitle;
};

class RowSubtitle : public ::testing::TestWithParam<SubtitleCase>
{
};

TEST_P(RowSubtitle, ShowsTwoCleanBodyLinesOrTheFolder)
{
    NoteItem note;
    note.text = QString::fromUtf8(GetParam().text);
    note.folder = QString::fromUtf8(GetParam().folder);
    EXPECT_EQ(NotesWindowModel::rowSubtitle(note), QString::fromUtf8(GetParam().subtitle));
}

// In the first case the checkbox, bold and link marks are stripped, the blank line is skipped and
// the two remaining lines are joined by " · ". The fourth has three usable lines and shows the
// first two. When nothing readable follows the title, as with a lone ">", the folder is shown, and
// an empty folder reads as "Geral".
INSTANTIATE_TEST_SUITE_P(Notes, RowSubtitle,
                         ::testing::Values(SubtitleCase{"T\n- [ ] leite\n\n**pão** e [[Padaria]]\n>", "Casa", "leite · pão e Padaria"},
                                           SubtitleCase{"Só o título", "Casa", "Casa"},
                                           SubtitleCase{"Só o título", "", "Geral"},
                                           SubtitleCase{"T\n# um\n_dois_\n`três`", "Casa", "um · dois"},
                                           SubtitleCase{"T\n\n>\n", "Casa", "Casa"}));

// The note still has a readable body line here, so this shows that the flag alone is enough to
// suppress it.
TEST(NotesWindowRows, ALockedNotesSubtitleIsItsFolder)
{
    NoteItem note;
    note.text = QStringLiteral("T\nlinha");
    note.folder = QStringLiteral("Casa");
    note.locked = true;
    EXPECT_EQ(NotesWindowModel::rowSubtitle(note), QStringLiteral("Casa"));
}

// Only the first line feed separates title from body; later ones, blank lines included, stay in
// the body. A title without a line feed and a title that ends in one both give an empty body.
TEST(NotesWindowRows, TheBodyIsEverythingAfterTheFirstLineFeed)
{
    NoteItem note;
    note.text = QStringLiteral("Título");
    EXPECT_EQ(NotesWindowModel::body(note), QString());
    note.text = QStringLiteral("Título\n");
    EXPECT_EQ(NotesWindowModel::body(note), QString());
    note.text = QStringLiteral("Título\num\n\ndois");
    EXPECT_EQ(NotesWindowModel::body(note), QStringLiteral("um\n\ndois"));
}

TEST_F(NotesWindowModelTest, AKeyTypedInOneNoteWorksOutTheRowOfThatNoteAlone)
{
    // A long note of one line after its title: its subtitle is only known once the line ends.
    const NoteItem log = note(QStringLiteral("Registro\n") + QString(200000, u'x') + QStringLiteral("\nfim"));
    const NoteItem list = note(QStringLiteral("Compras\nleite"));
    // Looks the row up by id rather than by position, since an update can move a note within the
    // list. rows() is called afresh each time, so the map reflects the latest change.
    const auto row = [&](const NoteItem &note) {
        for (const QVariant &row : window.rows()) {
            if (row.toMap().value(QStringLiteral("id")) == wire::uuidText(note.id))
                return row.toMap();
        }
        return QVariantMap();
    };

    // lastRead() names the notes whose text the last refresh went through. If the long note
    // appeared here, a key typed in one note would cost a pass over the 200000 characters of
    // another.
    store.update(list.id, QStringLiteral("Compras\nleite e pão"));
    EXPECT_EQ(window.rowTexts().lastRead(), QList<QUuid>{list.id});
    EXPECT_EQ(row(list).value(QStringLiteral("subtitle")), QStringLiteral("leite e pão"));
    // The long line is cut to longestTitle characters yet still counts as one of the two subtitle
    // lines, so "fim" follows it.
    EXPECT_EQ(row(log).value(QStringLiteral("subtitle")),
              QString(shownText::longestTitle, u'x') + QStringLiteral(" · fim"));

    // Renamed, emptied and locked, each row reads its note anew.
    store.update(log.id, QStringLiteral("# Servidor\n\n> erro"));
    EXPECT_EQ(window.rowTexts().lastRead(), QList<QUuid>{log.id});
    EXPECT_EQ(row(log).value(QStringLiteral("title")), QStringLiteral("Servidor"));
    EXPECT_EQ(row(log).value(QStringLiteral("subtitle")), QStringLiteral("erro"));
    // A text of blanks has neither title nor body, so the row falls back to the placeholder title
    // and the folder.
    store.update(list.id, QStringLiteral("  "));
    EXPECT_EQ(row(list).value(QStringLiteral("title")), QStringLiteral("Nova nota"));
    EXPECT_EQ(row(list).value(QStringLiteral("subtitle")), QStringLiteral("Geral"));
    store.lock(log.id);
    EXPECT_EQ(row(log).value(QStringLiteral("title")), QStringLiteral("Nota bloqueada"));
    EXPECT_EQ(row(log).value(QStringLiteral("subtitle")), QStringLiteral("Geral"));
}

// A new note is selected, opens for editing rather than in preview, and has the title focused. Its
// folder is the filter's, or "Geral" when there is no filter.
TEST_F(NotesWindowModelTest, ANewNoteGoesIntoTheChosenFolderOrGeralAndOpensInTheEditor)
{
    store.addFolder(QStringLiteral("Work"));
    window.chooseFolder(QStringLiteral("Work"));
    window.newNote();
    ASSERT_TRUE(window.selectedNote());
    EXPECT_EQ(window.selectedNote()->folder, QStringLiteral("Work"));
    EXPECT_FALSE(window.previewMode());
    EXPECT_TRUE(window.titleFocused());

    window.chooseFolder(QString());
    window.newNote();
    EXPECT_EQ(window.selectedNote()->folder, QStringLiteral("Geral"));
}

TEST_F(NotesWindowModelTest, DeletingTheSelectedNoteSelectsTheFirstListedOneOrNothing)
{
    const NoteItem older = note(QStringLiteral("antiga"));
    // Without a step of the clock the notes could share a time, and the "first listed" note, which
    // the deletions below depend on, would not be settled by age.
    scheduler.advance(1);
    const NoteItem newer = note(QStringLiteral("nova"));
    scheduler.advance(1);
    const NoteItem newest = note(QStringLiteral("mais nova"));

    window.openNote(older.id);
    window.deleteNote(wire::uuidText(newest.id));
    EXPECT_EQ(window.selected(), older.id) << "deleting another note keeps the selection";

    // "mais nova" is already gone, so "nova" is the first note listed and takes the selection.
    // Deleting that one as well leaves nothing to select.
    window.deleteNote(wire::uuidText(older.id));
    EXPECT_EQ(window.selected(), newer.id);
    window.deleteNote(wire::uuidText(newer.id));
    EXPECT_FALSE(window.selected());
}

TEST_F(NotesWindowModelTest, CommittingAFolderTrimsItAndABlankOrDuplicateOnlyClosesTheField)
{
    // The three commits run in this order on one store: the first adds "Casa", so the second is a
    // duplicate and the third must leave the list as it was. Starting each from its own store
    // would lose the duplicate case.
    const QList<std::pair<const char *, QStringList>> commits{
        {"  Casa ", {QStringLiteral("Geral"), QStringLiteral("Casa")}},
        {"Casa", {QStringLiteral("Geral"), QStringLiteral("Casa")}},
        {"   ", {QStringLiteral("Geral"), QStringLiteral("Casa")}},
    };
    for (const auto &[name, folders] : commits) {
        SCOPED_TRACE(name);
        window.setAddingFolder(true);
        window.setNewFolder(QString::fromUtf8(name));
        window.commitFolder();
        EXPECT_EQ(store.folders(), folders);
        EXPECT_FALSE(window.addingFolder());
        EXPECT_EQ(window.newFolder(), QString());
        EXPECT_EQ(window.folder(), std::nullopt) << "a new folder does not become the filter";
    }
}

TEST_F(NotesWindowModelTest, RemovingTheFilteredFolderKeepsTheFilterOnItsName)
{
    store.addFolder(QStringLiteral("Casa"));
    note(QStringLiteral("lista"), QStringLiteral("Casa"));
    window.chooseFolder(QStringLiteral("Casa"));

    // Opening the menu also sets the target: choose() below receives only the action, not the
    // folder's name.
    const QVariantList menu = window.chipMenu(QStringLiteral("Casa"));
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu.first().toMap().value(QStringLiteral("label")), QStringLiteral("Excluir pasta"));
    EXPECT_TRUE(menu.first().toMap().value(QStringLiteral("destructive")).toBool());
    window.choose(QStringLiteral("removeFolder"));

    EXPECT_EQ(store.folders(), QStringList{QStringLiteral("Geral")});
    // Removing the folder leaves the filter alone, so "Todas" does not become selected and the
    // list is empty until the user picks another chip.
    EXPECT_EQ(window.folder(), QStringLiteral("Casa"));
    EXPECT_FALSE(chip(QStringLiteral("Todas")).value(QStringLiteral("selected")).toBool());
    EXPECT_TRUE(listedTexts().isEmpty()) << "the folder's note went to Geral";
    // The filter's name is used even though the store no longer lists such a folder, so the new
    // note carries "Casa".
    window.newNote();
    EXPECT_EQ(window.selectedNote()->folder, QStringLiteral("Casa"));

    window.chooseFolder(QString());
    EXPECT_EQ(window.folder(), std::nullopt);
    // Both notes show once the filter is cleared: the one that went to "Geral" and the new one.
    EXPECT_EQ(listedTexts().size(), 2);
}

TEST_F(NotesWindowModelTest, TheTodasAndGeralChipsHaveNoMenu)
{
    EXPECT_TRUE(window.chipMenu(QString()).isEmpty());
    EXPECT_TRUE(window.chipMenu(QStringLiteral("Geral")).isEmpty());
    // The last menu asked for was empty, so there is no folder to act on and the store stays
    // unchanged.
    window.choose(QStringLiteral("removeFolder"));
    EXPECT_EQ(store.folders(), QStringList{QStringLiteral("Geral")});
}

TEST_F(NotesWindowModelTest, MoveToListsEveryFolderAndItsOwnFolderStillBringsTheNoteToTheTop)
{
    store.addFolder(QStringLiteral("Casa"));
    store.addFolder(QStringLiteral("Work"));
    const NoteItem moved = note(QStringLiteral("mover"), QStringLiteral("Casa"));
    scheduler.advance(1);
    note(QStringLiteral("outra"));
    ASSERT_EQ(listedTexts().first(), QStringLiteral("outra"));

    const QVariantList menu = window.rowMenu(wire::uuidText(moved.id));
    QStringList folders;
    for (const QVariant &item : entry(menu, QStringLiteral("move")).value(QStringLiteral("items")).toList())
        folders.append(item.toMap().value(QStringLiteral("label")).toString());
    EXPECT_EQ(folders, (QStringList{QStringLiteral("Geral"), QStringLiteral("Casa"), QStringLiteral("Work")}));
    EXPECT_EQ(entry(menu, QStringLiteral("move")).value(QStringLiteral("label")), QStringLiteral("Mover para"));
    EXPECT_EQ(entry(menu, QStringLiteral("lock")).value(QStringLiteral("label")), QStringLiteral("Bloquear"));
    EXPECT_TRUE(entry(menu, QStringLiteral("delete")).value(QStringLiteral("destructive")).toBool());

    // The clock moves on so that the move gets a later time than "outra"; the list puts the most
    // recent change first.
    scheduler.advance(1);
    // The number counts from 0 in the folder list above: 0 is "Geral", 1 is "Casa", 2 is "Work".
    // The note is already in "Casa", so the change of order is the only visible effect.
    window.choose(QStringLiteral("move.1"));
    EXPECT_EQ(listedTexts().first(), QStringLiteral("mover"));
    EXPECT_EQ(noteWith(moved.id)->folder, QStringLiteral("Casa"));

    window.rowMenu(wire::uuidText(moved.id));
    window.choose(QStringLiteral("move.2"));
    EXPECT_EQ(noteWith(moved.id)->folder, QStringLiteral("Work"));
}

TEST_F(NotesWindowModelTest, UnlockingThroughTheRowMenuAsksTheOwnerAndARefusalChangesNothing)
{
    const NoteItem secret = note(QStringLiteral("segredo"), QStringLiteral("Casa"));
    store.lock(secret.id);
    // Kept as a whole so that the comparison after the refusal covers each field of the row, not
    // just the title.
    const QVariantList rowsBefore = window.rows();
    const QVariantList menu = window.rowMenu(wire::uuidText(secret.id));
    EXPECT_EQ(entry(menu, QStringLiteral("unlock")).value(QStringLiteral("label")), QStringLiteral("Desbloquear"));
    EXPECT_TRUE(entry(menu, QStringLiteral("lock")).isEmpty());

    window.choose(QStringLiteral("unlock"));
    // The second choice arrives while the first request is unanswered and must not raise another.
    window.choose(QStringLiteral("unlock"));
    EXPECT_EQ(authentication.pending(), 1) << "one request per note in flight";
    authentication.answerNext(false);
    EXPECT_TRUE(noteWith(secret.id)->isLocked());
    EXPECT_EQ(window.rows(), rowsBefore);
    EXPECT_EQ(rowsBefore.first().toMap().value(QStringLiteral("title")), QStringLiteral("Nota bloqueada"));
    EXPECT_EQ(rowsBefore.first().toMap().value(QStringLiteral("accessibleName")), QStringLiteral("Nota bloqueada, Casa"));
}

TEST_F(NotesWindowModelTest, ARowOpensItsNoteInThePreviewAndUnfocusesTheTitle)
{
    const NoteItem first = note(QStringLiteral("uma"));
    // Puts the window in editing mode with the title focused, so that opening the older note has a
    // state to change.
    window.newNote();
    ASSERT_TRUE(window.titleFocused());
    window.openNote(wire::uuidText(first.id));
    EXPECT_EQ(window.selected(), first.id);
    EXPECT_TRUE(window.previewMode());
    EXPECT_FALSE(window.titleFocused());
}

TEST_F(NotesWindowModelTest, AnimationsAreOffUnderReduceMotion)
{
    EXPECT_EQ(window.folderAnimation(), 180);
    EXPECT_EQ(window.selectionAnimation(), 200);
    EXPECT_EQ(window.modeAnimation(), 180);
    EXPECT_EQ(window.searchFocusAnimation(), 150);
    window.setReduceMotion(true);
    // With no negative durations, a sum of 0 means that each of the four is 0.
    EXPECT_EQ(window.folderAnimation() + window.selectionAnimation() + window.modeAnimation() + window.searchFocusAnimation(), 0);
}

// What rows and chips show of a note far longer than any of them draws (one read from an older
// file): its lines are cut to a title's length.
struct LongNoteCase
{
    const char *name;
    QString (*shown)(const NoteItem &);
    QString (*expected)();
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// its pointers.
void PrintTo(const LongNoteCase &c, std::ostream *out)
{
    *out << c.name;
}

class LongNoteShown : public ::testing::TestWithParam<LongNoteCase>
{
};

// Three times the limit, so a line that is not cut cannot pass for one that is.
constexpr qsizetype longLine = 3 * shownText::longestTitle;

TEST_P(LongNoteShown, IsCutToATitlesLength)
{
    NoteItem note;
    // The x line has blanks around it and the z line a list mark, so the expected texts hold only
    // if those are left out before the cut and do not use up part of the length. Separate letters
    // show which line each result came from.
    note.text = QStringLiteral("  ") + QString(longLine, u'x') + QStringLiteral("  \n\n") + QString(longLine, u'y')
                + QStringLiteral("\n- ") + QString(longLine, u'z') + QStringLiteral("\nfim");
    EXPECT_EQ(GetParam().shown(note), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LongNoteShown,
    ::testing::Values(
        LongNoteCase{"IslandRowTitle", [](const NoteItem &note) { return note.preview(); },
                     [] { return QString(shownText::longestTitle, u'x'); }},
        LongNoteCase{"WindowRowAndChipTitle", [](const NoteItem &note) { return NoteLinks::title(note); },
                     [] { return QString(shownText::longestTitle, u'x'); }},
        LongNoteCase{"WindowRowSubtitle", [](const NoteItem &note) { return NotesWindowModel::rowSubtitle(note); },
                     [] {
                         return QString(shownText::longestTitle, u'y') + QStringLiteral(" · ")
                                + QString(shownText::longestTitle, u'z');
                     }}),
    [](const auto &info) { return std::string(info.param.name); });

// A window opened before the notes arrive covers itself while they load, then selects among them.
TEST_F(NotesWindowModelTest, AWindowOpenedDuringTheLoadSelectsTheFirstNoteOnceTheNotesArrive)
{
    const NoteItem kept = note(QStringLiteral("guardada"));
    test::HeldLoad load;
    // A second store whose load is held back; it ends up with the note made through the first one.
    const std::unique_ptr<NotesStore> opened = storeWithHeldLoad(load);
    opened->ensureLoaded();
    NotesWindowModel early{*opened, std::nullopt};
    QSignalSpy loadingChanged(&early, &NotesWindowModel::loadingChanged);
    // There is nothing to select yet. The request has to be remembered, because the test does not
    // call it again after the notes arrive.
    early.selectInitial();
    EXPECT_TRUE(early.loading());
    EXPECT_EQ(early.selectedText(), QString());

    load.arrive();
    // One signal only: the load was under way before the model was built, so just its end is
    // reported.
    EXPECT_EQ(loadingChanged.size(), 1);
    EXPECT_FALSE(early.loading());
    EXPECT_EQ(early.selectedText(), wire::uuidText(kept.id));
}

TEST(NotesWindowSearch, LooksIntoANoteAsFarAsTheLongestTextAnEditKeeps)
{
    test::TempFolder folder;
    NoteItem note;
    note.id = QUuid::createUuid();
    // "dentro" ends before the longest text, "fora" starts right at it.
    note.text = QString(NoteItem::longestText - 8, u'x') + QStringLiteral(" dentro fora");
    note.createdAt = note.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    // Written straight to the file, since the text is 4 characters over the length an edit keeps
    // and has to reach the store whole.
    folder.write(QStringLiteral("notes.json"), QJsonDocument(QJsonArray{toJson(note)}).toJson(QJsonDocument::Compact));
    // The scheduler, authentication and keys are declared ahead of the store that is built from
    // them, so they are destroyed after it.
    test::ManualScheduler scheduler;
    test::FakeOwnerAuthentication authentication;
    const std::unique_ptr<KeychainKeyStore> keys = test::keyStoreWithKey('k');
    NotesStore store{authentication, scheduler, NoteVault(*keys), folder.path()};
    store.ensureLoaded();
    NotesWindowModel window{store, std::nullopt};

    window.setQuery(QStringLiteral("DENTRO"));
    EXPECT_EQ(window.filtered().size(), 1);
    window.setQuery(QStringLiteral("fora"));
    EXPECT_TRUE(window.filtered().isEmpty());
}

} // namespace
