/*
 * Checks an index that answers which note bears a title and which titles a note links to. follow()
 * takes the current list and comes before any question, since answers are positions in that list.
 * lastRead() tells which notes the latest follow() had to read, and through it the tests see that
 * unchanged ones are skipped. Titles are asked for by a lower-case key, while targets() keeps the
 * spelling of the text.
 */
#include "notch/InLanguage.h"
#include "notes/NoteLinkIndex.h"

#include <gtest/gtest.h>
#include <functional>
#include <ostream>

using namespace rv;

namespace {

// Each note gets a new id, so two notes with the same text still count as different.
NoteItem noteOf(const QString &text, bool locked = false)
{
    NoteItem note;
    note.id = QUuid::createUuid();
    note.text = text;
    note.locked = locked;
    return note;
}

// Three notes as a store holds them: a hub linking to the other two, one of them long.
QList<NoteItem> threeNotes()
{
    // The log line has 26 characters, so the third note holds about 520,000. Each line opens
    // brackets and ends before closing them, which gives 20,000 false starts and no link.
    return {noteOf(QStringLiteral("Hub\n[[Plano]] e [[Registro]]")), noteOf(QStringLiteral("Plano\ncorpo")),
            noteOf(QStringLiteral("Registro\n") + QStringLiteral("linha de log [[não é link\n").repeated(20000))};
}

struct ChangeCase
{
    const char *name;
    // Changes the followed notes as the store would, and answers the ids that must be read again.
    std::function<QList<QUuid>(QList<NoteItem> &notes)> change;
};

void PrintTo(const ChangeCase &change, std::ostream *out)
{
    *out << change.name;
}

class NoteLinkIndexChange : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(NoteLinkIndexChange, ReadsOnlyTheNotesThatChanged)
{
    QList<NoteItem> notes = threeNotes();
    NoteLinkIndex index;
    index.follow(notes);
    // The first follow() has seen nothing before, so it reads all three in list order. The test
    // stops here if not, as the second reading is judged against this one.
    ASSERT_EQ(index.lastRead(), (QList<QUuid>{notes.at(0).id, notes.at(1).id, notes.at(2).id}));

    // The store hands in a new list each time: a copy whose notes share their texts.
    QList<NoteItem> changed = notes;
    // The change edits the copy only. Texts it leaves alone still share their characters with the
    // list already followed.
    const QList<QUuid> expected = GetParam().change(changed);
    index.follow(changed);
    EXPECT_EQ(index.lastRead(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoteLinkIndexChange,
    ::testing::Values(
        ChangeCase{"nothing", [](QList<NoteItem> &) { return QList<QUuid>{}; }},
        ChangeCase{"aKeyInTheShortNote",
                   [](QList<NoteItem> &notes) {
                       // Appending detaches this text from the shared one, so the note no longer
                       // matches what was read.
                       notes[1].text += u'x';
                       return QList<QUuid>{notes.at(1).id};
                   }},
        ChangeCase{"aKeyInTheLongNote",
                   [](QList<NoteItem> &notes) {
                       notes[2].text += u'x';
                       return QList<QUuid>{notes.at(2).id};
                   }},
        ChangeCase{"aNewNoteInFront",
                   [](QList<NoteItem> &notes) {
                       // The older notes all move down one place and still are not read again, so
                       // they must be recognised by id and not by position.
                       notes.prepend(noteOf(QStringLiteral("Nova")));
                       return QList<QUuid>{notes.at(0).id};
                   }},
        ChangeCase{"aRemovedNote",
                   [](QList<NoteItem> &notes) {
                       notes.removeAt(1);
                       return QList<QUuid>{};
                   }},
        ChangeCase{"aMoveToAnotherFolder",
                   [](QList<NoteItem> &notes) {
                       // A folder affects neither the title nor the links, so nothing needs
                       // reading.
                       notes[2].folder = QStringLiteral("Trabalho");
                       return QList<QUuid>{};
                   }},
        ChangeCase{"aLockKeepingTheText",
                   [](QList<NoteItem> &notes) {
                       // The text is still shared, but a locked note stops being a target and
                       // links nowhere, so what was read before no longer holds.
                       notes[0].locked = true;
                       return QList<QUuid>{notes.at(0).id};
                   }},
        // Read again, though equal: telling it apart would compare the whole text.
        ChangeCase{"anEqualTextMadeAfresh",
                   [](QList<NoteItem> &notes) {
                       // This constructor copies the characters into a buffer of its own: an equal
                       // text that is no longer shared.
                       notes[1].text = QString(notes.at(1).text.constData(), notes.at(1).text.size());
                       return QList<QUuid>{notes.at(1).id};
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NoteLinkIndex, AnswersTitlesAndLinksByPositionAfterNotesMoveAndGo)
{
    QList<NoteItem> notes = threeNotes();
    NoteLinkIndex index;
    index.follow(notes);
    EXPECT_EQ(index.titled(QStringLiteral("plano")), 1);
    EXPECT_EQ(index.titleKey(2), QStringLiteral("registro"));
    EXPECT_EQ(index.targets(0), (QStringList{QStringLiteral("Plano"), QStringLiteral("Registro")}));
    EXPECT_TRUE(index.linksTo(0, QStringLiteral("registro")));
    // A line feed breaks a link, so the long note's open brackets give no targets.
    EXPECT_TRUE(index.targets(2).isEmpty());

    notes.prepend(noteOf(QStringLiteral("Outro plano\n[[plano]]")));
    // Removes the hub, which the new note had pushed to position 1. Plano goes from 1 to 2 and
    // back to 1, and Registro ends at 2 again, while position 0 now belongs to another note.
    notes.removeAt(1);
    index.follow(notes);
    // Titles match as a whole: Outro plano stands first in the list but is not taken for plano.
    EXPECT_EQ(index.titled(QStringLiteral("plano")), 1);
    EXPECT_EQ(index.titled(QStringLiteral("hub")), std::nullopt);
    EXPECT_TRUE(index.linksTo(0, QStringLiteral("plano")));
    EXPECT_FALSE(index.linksTo(1, QStringLiteral("plano")));
    EXPECT_EQ(index.titleKey(2), QStringLiteral("registro"));
}

TEST(NoteLinkIndex, ALockedOrBlankNoteIsNoTargetAndALockedOneLinksNowhere)
{
    const QList<NoteItem> notes{noteOf(QStringLiteral("Cofre\n[[Plano]]"), true), noteOf(QStringLiteral(" \n\t")),
                                noteOf(QStringLiteral("Plano"))};
    NoteLinkIndex index;
    index.follow(notes);
    EXPECT_EQ(index.titled(QStringLiteral("cofre")), std::nullopt);
    EXPECT_TRUE(index.targets(0).isEmpty());
    EXPECT_FALSE(index.linksTo(0, QStringLiteral("plano")));
    // The key is still given for a locked note; only the search by title leaves it out.
    EXPECT_EQ(index.titleKey(0), QStringLiteral("cofre"));
    // The title of a note without one is read in the language shown when asked.
    const test::InLanguage portuguese{"pt"};
    EXPECT_EQ(index.titleKey(1), QStringLiteral("nova nota"));
    // A blank note has the untitled key but cannot be found by it, unlike the note of heading
    // marks in the next test.
    EXPECT_EQ(index.titled(QStringLiteral("nova nota")), std::nullopt);
}

TEST(NoteLinkIndex, AnUntitledNoteIsTitledInTheLanguageShownNow)
{
    // Heading marks alone: the text is not blank, so the note can be a target, but no line yields
    // a title.
    const QList<NoteItem> notes{noteOf(QStringLiteral("# \n##"))};
    NoteLinkIndex index;
    {
        const test::InLanguage portuguese{"pt"};
        // The only follow() happens in Portuguese. The English answers below come without another
        // one, so a title stored at this point would be wrong there.
        index.follow(notes);
        EXPECT_EQ(index.titled(QStringLiteral("nova nota")), 0);
    }
    const test::InLanguage english{"en"};
    EXPECT_EQ(index.titled(QStringLiteral("new note")), 0);
    EXPECT_EQ(index.titleKey(0), QStringLiteral("new note"));
}

} // namespace
