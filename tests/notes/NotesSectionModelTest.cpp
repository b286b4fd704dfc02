/*
 * Checks the model behind a list of notes with a capture field: its loading and empty states, the
 * draft and its saved feedback, the cards' order, folder, tint and lock, and their relative times.
 * Each test drives the model or the store underneath it, moves a manual clock by hand, and then
 * reads the model's properties, its signals or the notes file itself. The model and the store
 * share that clock, so feedback and time labels change only when a test advances it. Expected
 * texts are in Portuguese because the fixture sets that language before the model is built.
 */
#include "infra/WireValues.h"
#include "notch/InLanguage.h"
#include "notes/NotesSectionModel.h"
#include "notes/NotesStyle.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

#include "NotesRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The rig is a base class, so its store, scheduler and folder are built before the members below
// and destroyed after them. The section therefore never outlives the store it is attached to.
class NotesSectionModelTest : public ::testing::Test, protected test::NotesRig
{
protected:
    NotesSectionModelTest() { section.setStore(&store); }

    // Reads the file and not the store, so a test can tell what was saved from what is only in
    // memory. Content that is not a JSON array gives an empty list.
    QStringList writtenTexts() const
    {
        QStringList texts;
        for (const QJsonValue &note : QJsonDocument::fromJson(folder.read(QStringLiteral("notes.json"))).array())
            texts.append(note.toObject().value(QStringLiteral("text")).toString());
        return texts;
    }

    // Asks the section for its rows at each call, so the order seen is the current one. The index
    // must be within the rows, as at() does not accept any other.
    QVariantMap row(int index) const { return section.rows().at(index).toMap(); }

    // Declared before the section so that the language is already set when the section is built
    // and stays set until it is gone.
    const test::InLanguage portuguese{"pt"};
    NotesSectionModel section{scheduler};
};

// The tab opens before the notes arrive: it says it is loading rather than "0 notas" or the empty
// state, and a capture made meanwhile is kept, listed first once they arrive.
TEST_F(NotesSectionModelTest, SaysItIsLoadingUntilTheNotesArriveAndACaptureMadeMeanwhileIsKept)
{
    // Made through the rig's own store, which puts it in notes.json before the second store opens
    // the same folder.
    note(QStringLiteral("guardada"));
    test::HeldLoad load;
    const std::unique_ptr<NotesStore> opened = storeWithHeldLoad(load);
    opened->ensureLoaded();
    NotesSectionModel loading{scheduler};
    loading.setStore(opened.get());
    // Attached after setStore, so signals sent while the store was being attached are not counted.
    QSignalSpy changed(&loading, &NotesSectionModel::notesChanged);
    EXPECT_TRUE(loading.loading());
    // Not loaded is not the same as empty: with no note in hand yet the section must still answer
    // false here, or the empty state would flash before the notes arrive.
    EXPECT_FALSE(loading.isEmpty());
    EXPECT_EQ(loading.countText(), QString());

    loading.setDraft(QStringLiteral("captura"));
    loading.capture();
    EXPECT_TRUE(loading.saved());
    // The capture is accepted but the file keeps its old content. Writing now would replace
    // "guardada" with a list holding the capture alone.
    EXPECT_EQ(writtenTexts(), QStringList{QStringLiteral("guardada")});

    // The capture may have sent notesChanged itself, so the spy is emptied to make the next count
    // speak of the arrival only.
    changed.clear();
    load.arrive();
    EXPECT_GE(changed.size(), 1);
    EXPECT_FALSE(loading.loading());
    EXPECT_EQ(loading.countText(), QStringLiteral("2 notas · tudo neste computador"));
    ASSERT_EQ(loading.rows().size(), 2);
    EXPECT_EQ(writtenTexts(), (QStringList{QStringLiteral("captura"), QStringLiteral("guardada")}));
}

TEST_F(NotesSectionModelTest, ReturnSavesTheTrimmedIdeaInGeralAndShowsTheFeedback)
{
    // The draft keeps its spaces as typed; it is the capture that trims "  ideia  " to "ideia".
    section.setDraft(QStringLiteral("  ideia  "));
    EXPECT_TRUE(section.canSave());
    EXPECT_EQ(section.capsuleBorder(), Theme::withOpacity(OnboardingStyle::lilac(), 0.48));
    EXPECT_EQ(section.saveSymbol(), QStringLiteral("arrow.up"));
    EXPECT_EQ(section.saveFill(), OnboardingStyle::mint());

    section.capture();
    ASSERT_EQ(store.notes().size(), 1);
    EXPECT_EQ(store.notes().first().text, QStringLiteral("ideia"));
    EXPECT_EQ(store.notes().first().folder, QStringLiteral("Geral"));
    EXPECT_EQ(section.draft(), QString());
    // The feedback: a mint mascot with its badge and a black check on mint.
    EXPECT_TRUE(section.saved());
    EXPECT_EQ(section.saveSymbol(), QStringLiteral("checkmark"));
    EXPECT_EQ(section.saveFill(), OnboardingStyle::mint());
    EXPECT_EQ(section.saveSymbolColor(), QColor(Qt::black));

    // The note is written at once with its text.
    EXPECT_EQ(writtenTexts(), QStringList{QStringLiteral("ideia")});
    // Times live in a map of their own, keyed by the same id text that the row carries, so a label
    // can change without its row.
    EXPECT_EQ(section.times().value(row(0).value(QStringLiteral("id")).toString()), QStringLiteral("agora"));
}

// The captures fall at 0 s and 1 s. At 2 s the first one's 1.5 s are over but the second's are
// not; at 2.49 s the feedback still shows, and at 2.5 s it ends.
TEST_F(NotesSectionModelTest, TheFeedbackEndsOneAndAHalfSecondsAfterTheLatestCapture)
{
    QSignalSpy savedChanges(&section, &NotesSectionModel::savedChanged);
    section.setDraft(QStringLiteral("uma"));
    section.capture();
    scheduler.advance(1.0);
    section.setDraft(QStringLiteral("outra"));
    section.capture();
    scheduler.advance(1.0);
    EXPECT_TRUE(section.saved()) << "the first capture's wait must leave the second feedback alone";
    scheduler.advance(0.49);
    EXPECT_TRUE(section.saved());
    scheduler.advance(0.01);
    EXPECT_FALSE(section.saved());
    EXPECT_EQ(section.saveSymbol(), QStringLiteral("arrow.up"));
    // On, on again, off.
    EXPECT_EQ(savedChanges.count(), 3);
}

// Spaces alone do not count as an idea. The capture has to leave everything as it was: no note, no
// cleared field, and nothing left waiting on the scheduler, neither a feedback end nor a delayed
// save.
TEST_F(NotesSectionModelTest, ABlankDraftIsRefusedAndStaysInTheField)
{
    section.setDraft(QStringLiteral("   "));
    EXPECT_FALSE(section.canSave());
    EXPECT_EQ(section.saveFill(), Theme::withOpacity(Qt::white, 0.07));
    EXPECT_EQ(section.saveSymbolColor(), Theme::withOpacity(Qt::white, 0.35));
    EXPECT_EQ(section.capsuleBorder(), Theme::withOpacity(Qt::white, 0.08));

    section.capture();
    EXPECT_TRUE(store.notes().isEmpty());
    EXPECT_EQ(section.draft(), QStringLiteral("   "));
    EXPECT_FALSE(section.saved());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// One note takes the singular, while zero and two take the plural. The line is worded when asked
// for, so it follows a change of language with no change in the notes.
TEST_F(NotesSectionModelTest, CountLineAndEmptyState)
{
    EXPECT_EQ(section.countText(), QStringLiteral("0 notas · tudo neste computador"));
    EXPECT_TRUE(section.isEmpty());
    note(QStringLiteral("uma"));
    EXPECT_EQ(section.countText(), QStringLiteral("1 nota · tudo neste computador"));
    EXPECT_FALSE(section.isEmpty());
    note(QStringLiteral("duas"));
    EXPECT_EQ(section.countText(), QStringLiteral("2 notas · tudo neste computador"));
    const test::InLanguage english("en");
    EXPECT_EQ(section.countText(), QStringLiteral("2 notes · all on this computer"));
}

// The tint goes by the folder's stored name. "General" keeps its own name and is cyan, while a
// note with no folder is shown under "Geral" in mint. Row 2 is the first note made, since later
// ones come in front.
TEST_F(NotesSectionModelTest, CardsShowTheirFolderTintedAndGeralForNone)
{
    note(QStringLiteral("sem pasta"), QString());
    note(QStringLiteral("trabalho"), QStringLiteral("Work"));
    note(QStringLiteral("geral"), QStringLiteral("General"));
    // Newest first: the last made.
    EXPECT_EQ(row(0).value(QStringLiteral("folder")), QStringLiteral("General"));
    EXPECT_EQ(row(0).value(QStringLiteral("tint")).value<QColor>(), Theme::cyan());
    EXPECT_EQ(row(1).value(QStringLiteral("folder")), QStringLiteral("Work"));
    EXPECT_EQ(row(1).value(QStringLiteral("tint")).value<QColor>(), QColor::fromRgbF(1.0f, 0.58f, 0.72f));
    EXPECT_EQ(row(2).value(QStringLiteral("folder")), QStringLiteral("Geral"));
    EXPECT_EQ(row(2).value(QStringLiteral("tint")).value<QColor>(), OnboardingStyle::mint());
    EXPECT_EQ(row(2).value(QStringLiteral("title")), QStringLiteral("sem pasta"));
    EXPECT_EQ(row(2).value(QStringLiteral("symbol")), QStringLiteral("note.text"));
}

// The clock stands still during the three creations, so their dates are equal and cannot decide
// the order. After five seconds the edit gives the first note a later date, which lifts it over
// the third; the rest keep their places.
TEST_F(NotesSectionModelTest, NotesOfTheSameTimeKeepTheStoresOrderAndAChangedOneComesFirst)
{
    const NoteItem first = store.create(QStringLiteral("Geral"));
    const NoteItem second = store.create(QStringLiteral("Geral"));
    const NoteItem third = store.create(QStringLiteral("Geral"));
    // Made at the same moment: the store's order, the latest made first.
    QStringList ids;
    for (const QVariant &card : section.rows())
        ids.append(card.toMap().value(QStringLiteral("id")).toString());
    EXPECT_EQ(ids, (QStringList{wire::uuidText(third.id), wire::uuidText(second.id), wire::uuidText(first.id)}));

    scheduler.advance(5);
    store.update(first.id, QStringLiteral("mudou"));
    EXPECT_EQ(row(0).value(QStringLiteral("id")), wire::uuidText(first.id));
    EXPECT_EQ(row(1).value(QStringLiteral("id")), wire::uuidText(third.id));
}

// Locking replaces the title and symbol only: the folder still shows and the note still counts.
TEST_F(NotesSectionModelTest, ALockedNoteIsListedAsLockedAndOpensWithItsId)
{
    const NoteItem secret = note(QStringLiteral("segredo"), QStringLiteral("Work"));
    store.lock(secret.id);
    ASSERT_TRUE(noteWith(secret.id)->isLocked());
    EXPECT_EQ(row(0).value(QStringLiteral("title")), QStringLiteral("Nota bloqueada"));
    EXPECT_EQ(row(0).value(QStringLiteral("symbol")), QStringLiteral("lock.fill"));
    EXPECT_EQ(row(0).value(QStringLiteral("folder")), QStringLiteral("Work"));
    EXPECT_EQ(section.countText(), QStringLiteral("1 nota · tudo neste computador"));

    QSignalSpy opened(&section, &NotesSectionModel::openRequested);
    section.open(row(0).value(QStringLiteral("id")).toString());
    section.openAll();
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(0).at(0).toString(), wire::uuidText(secret.id));
    // Opening everything uses the same signal with an empty id, so a receiver must take an empty
    // id as no note in particular.
    EXPECT_EQ(opened.at(1).at(0).toString(), QString());
}

// The label changes at 60 s and at 3600 s, which is 60 + 3540. A tick is signalled when a label
// changes, not at every advance: 59.9 s gives none and the next 0.1 s gives one. The cards
// themselves are never rebuilt for it.
TEST_F(NotesSectionModelTest, CardTimesFollowTheClockWithoutRebuildingTheCards)
{
    const NoteItem made = note(QStringLiteral("ideia"));
    const QString id = wire::uuidText(made.id);
    // Both spies start after the note exists, so its own creation is not counted.
    QSignalSpy rebuilt(&section, &NotesSectionModel::notesChanged);
    QSignalSpy ticked(&section, &NotesSectionModel::timesChanged);
    scheduler.advance(59.9);
    EXPECT_EQ(section.times().value(id), QStringLiteral("agora"));
    EXPECT_EQ(ticked.count(), 0);
    scheduler.advance(0.1);
    EXPECT_EQ(section.times().value(id), QStringLiteral("há 1 min"));
    EXPECT_EQ(ticked.count(), 1);
    scheduler.advance(3540);
    EXPECT_EQ(section.times().value(id), QStringLiteral("há 1 h"));
    EXPECT_EQ(rebuilt.count(), 0);
}

// The spring's value is static and does not depend on the setting. Reduced motion is told through
// animatesFeedback() alone, so a view has to ask it before using the spring.
TEST_F(NotesSectionModelTest, TheFeedbackSpringIsOffUnderReduceMotion)
{
    EXPECT_TRUE(section.animatesFeedback());
    EXPECT_GT(NotesSectionModel::feedbackSpring(), 0);
    section.setReduceMotion(true);
    EXPECT_FALSE(section.animatesFeedback());
}

} // namespace
