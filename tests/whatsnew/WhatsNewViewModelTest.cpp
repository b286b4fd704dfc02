/*
 * Drives the view model of the release-notes window without opening a window: notes go in through
 * a source function, and the tests read back texts, card and reaction maps and the confetti flags.
 * Tests of plain values share one idle scheduler that is not advanced, while those that follow a
 * burst own a manual clock and step it, so nothing waits in real time. Where translated text is
 * compared, the language is pinned before the model is built. A burst is read from two flags and
 * passes through three states: absent, present but gathered, and present and spread.
 */
#include "whatsnew/WhatsNewViewModel.h"

#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "ui/OnboardingStyle.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The scheduler of the models that never show their confetti.
test::ManualScheduler idleClock;

// Card 1 has an empty title and the others are called Card 0, Card 2 and so on, so a list of two
// or more holds exactly one card without a title.
WhatsNewNotes notesWithCards(int count)
{
    // The highlights start as a present but empty list, not as nullopt: the loop appends through
    // the optional, which must hold a value, and a count of 0 still yields a list.
    WhatsNewNotes notes{QStringLiteral("Título"), {}, QList<WhatsNewNotes::Highlight>(), std::nullopt};
    for (int i = 0; i < count; ++i)
        notes.highlights->append({i == 1 ? QString() : QStringLiteral("Card %1").arg(i), QStringLiteral("Corpo"),
                                  QStringLiteral("sparkle")});
    return notes;
}

// Notes that read the same in every language.
WhatsNewViewModel::NotesSource fixed(const WhatsNewNotes &notes)
{
    // The lambda owns a copy of the notes, so the source can be called again after the caller's
    // temporary is gone.
    return [notes] { return std::optional(notes); };
}

// One version with the pill text to show and the text for accessibility. The version is decoded as
// Latin-1, the two expected texts as UTF-8, since they hold letters such as ã.
struct PillCase
{
    const char *language;
    const char *version;
    const char *shown;
    const char *read;
};

class WhatsNewPill : public ::testing::TestWithParam<PillCase>
{
};

TEST_P(WhatsNewPill, ShowsAndReadsTheVersion)
{
    // Set before the model is built, so that its texts are made in this language from the start.
    const test::InLanguage language(GetParam().language);
    const WhatsNewViewModel model(fixed(notesWithCards(1)), QString::fromLatin1(GetParam().version), true, idleClock);
    EXPECT_EQ(model.pillText(), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(model.pillAccessibleText(), QString::fromUtf8(GetParam().read));
}

// The shown form puts a bare v before the version in both languages, while the read form spells
// the word out: 1.4.2 gives v1.4.2 and, in Portuguese, Versão 1.4.2. The version need not be a
// number: dev gives vdev.
INSTANTIATE_TEST_SUITE_P(Versions, WhatsNewPill,
                         ::testing::Values(PillCase{"pt", "1.4.2", "v1.4.2", "Versão 1.4.2"},
                                           PillCase{"en", "1.4.2", "v1.4.2", "Version 1.4.2"},
                                           PillCase{"pt", "", "Novidades", "Novidades"},
                                           PillCase{"en", "", "What's new", "What's new"},
                                           PillCase{"pt", "dev", "vdev", "Versão dev"}));

// The pair holds the number of cards and the text expected for it.
class WhatsNewCount : public ::testing::TestWithParam<std::pair<int, const char *>>
{
};

TEST_P(WhatsNewCount, HasAtLeastTwoDigits)
{
    EXPECT_EQ(WhatsNewViewModel(fixed(notesWithCards(GetParam().first)), QString(), true, idleClock).count(),
              QLatin1String(GetParam().second));
}

// Two digits are a minimum, not a fixed width: 3 is padded to 03, 12 fits as it is and 100 keeps
// its third digit.
INSTANTIATE_TEST_SUITE_P(Cards, WhatsNewCount,
                         ::testing::Values(std::pair{0, "00"}, std::pair{3, "03"}, std::pair{12, "12"},
                                           std::pair{100, "100"}));

TEST(WhatsNewCards, TakeTheAccentsInTurnAndShowOnlyTheTitlesTheyHave)
{
    // Seven cards go twice round the three accents and start a third round: card 6 is lilac again,
    // as 6 % 3 is 0.
    WhatsNewViewModel model(fixed(notesWithCards(7)), QString(), true, idleClock);
    const QVariantList cards = model.cards();
    ASSERT_EQ(cards.size(), 7);
    const QColor accents[] = {OnboardingStyle::lilac(), OnboardingStyle::mint(), WhatsNewViewModel::peach()};
    for (int i = 0; i < cards.size(); ++i) {
        const QVariantMap card = cards[i].toMap();
        EXPECT_EQ(card[QStringLiteral("accent")].value<QColor>(), accents[i % 3]) << i;
        // Card 1 is the one that notesWithCards leaves without a title.
        EXPECT_EQ(card[QStringLiteral("showsTitle")].toBool(), i != 1) << i;
        EXPECT_EQ(card[QStringLiteral("body")].toString(), QStringLiteral("Corpo"));
        EXPECT_DOUBLE_EQ(card[QStringLiteral("borderOpacity")].toDouble(), 0.09);
    }
    EXPECT_EQ(WhatsNewViewModel::peach(), QColor::fromRgbF(1.0f, 0.77f, 0.55f));

    // The list read above is a copy made at normal contrast, so the cards are fetched again after
    // the switch. The border goes from 0.09 to 0.6.
    model.setIncreasedContrast(true);
    EXPECT_DOUBLE_EQ(model.cards()[0].toMap()[QStringLiteral("borderOpacity")].toDouble(), 0.6);
}

// Joins the performances of the reactions marked as selected. None gives an empty string and two
// give both names run together, so comparing the result with a single name also checks that no
// other reaction is selected.
QString selectedReaction(const WhatsNewViewModel &model)
{
    QString selected;
    for (const QVariant &reaction : model.reactions()) {
        if (reaction.toMap()[QStringLiteral("selected")].toBool())
            selected += reaction.toMap()[QStringLiteral("performance")].toString();
    }
    return selected;
}

TEST(WhatsNewMascot, EachPetPerformsAndMovesTheLineOn)
{
    const test::InLanguage language("pt");
    // A mascot line in the notes takes the place of the stock greeting, which the next model shows
    // because its notes have none.
    WhatsNewNotes withLine = notesWithCards(1);
    withLine.mascotLine = QStringLiteral("Mudei de casa.");
    EXPECT_EQ(WhatsNewViewModel(fixed(withLine), QString(), true, idleClock).bubble(), QStringLiteral("Mudei de casa."));

    WhatsNewViewModel model(fixed(notesWithCards(1)), QString(), true, idleClock);
    EXPECT_EQ(model.bubble(), QStringLiteral("Eu que fiz.\nMentira, ajudei."));
    EXPECT_EQ(selectedReaction(model), QStringLiteral("hello"));

    // Indexed by the number of pets less one. Three lines take turns, so the fourth pet brings
    // back the first line and the fifth the second.
    const QString lines[] = {QStringLiteral("Isso conta como\nfeedback positivo."),
                             QStringLiteral("Mais um carinho\ne eu ronrono."), QStringLiteral("Pronto.\nGanhei o dia."),
                             QStringLiteral("Isso conta como\nfeedback positivo."),
                             QStringLiteral("Mais um carinho\ne eu ronrono.")};
    // Taps and reactions feed one counter: this tap, then giggle, dance and hello, then the last
    // tap make 5, so the bubble must be lines[4]. The last tap also moves the performance from
    // hello back to giggle.
    model.tapMascot();
    EXPECT_EQ(model.performance(), QStringLiteral("giggle"));
    EXPECT_EQ(selectedReaction(model), QStringLiteral("giggle"));
    // The selected reaction pressed again still counts.
    model.react(QStringLiteral("giggle"));
    model.react(QStringLiteral("dance"));
    EXPECT_EQ(selectedReaction(model), QStringLiteral("dance"));
    model.react(QStringLiteral("hello"));
    model.tapMascot();
    EXPECT_EQ(model.petCount(), 5);
    EXPECT_EQ(model.bubble(), lines[4]);
    // The run above compares the line after its fifth pet but not those on the way. A new model
    // for each total checks them all, with taps alone.
    for (int pets = 1; pets <= 5; ++pets) {
        WhatsNewViewModel counted(fixed(notesWithCards(1)), QString(), true, idleClock);
        for (int i = 0; i < pets; ++i)
            counted.tapMascot();
        EXPECT_EQ(counted.bubble(), lines[pets - 1]) << pets;
    }

    // A performance that is not one of the reactions is no pet.
    model.react(QStringLiteral("announce"));
    EXPECT_EQ(model.petCount(), 5);
    // Still the giggle of the last tap: the refused name changes neither the count nor the
    // performance.
    EXPECT_EQ(model.performance(), QStringLiteral("giggle"));
}

// Switching the language while the window is open reads the notes again in the new language and
// shows them, with the mascot's line and the reactions in that language too.
TEST(WhatsNewLanguage, ASwitchShowsTheNotesOfTheNewLanguage)
{
    // Stays alive while the English one is made below, so the switch happens under a living model.
    const test::InLanguage portuguese("pt");
    WhatsNewViewModel model(
        [] {
            // Asked on each call and not once at construction, which is what lets a second call
            // return English notes.
            const bool english = L10n::language() == QLatin1String("en");
            WhatsNewNotes notes = notesWithCards(1);
            notes.title = english ? QStringLiteral("Title") : QStringLiteral("Título");
            (*notes.highlights)[0].body = english ? QStringLiteral("Body") : QStringLiteral("Corpo");
            return std::optional(notes);
        },
        QStringLiteral("1.0.0"), true, idleClock);
    // The spies are attached after construction, so the counts of 1 below belong to the switch
    // alone.
    QSignalSpy cards(&model, &WhatsNewViewModel::cardsChanged);
    QSignalSpy texts(&model, &WhatsNewViewModel::textsChanged);

    const test::InLanguage english("en");

    EXPECT_EQ(cards.count(), 1);
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(model.title(), QStringLiteral("Title"));
    EXPECT_EQ(model.cards().constFirst().toMap()[QStringLiteral("body")], QStringLiteral("Body"));
    EXPECT_EQ(model.bubble(), L10n::textIn(QStringLiteral("en"), QStringLiteral("Eu que fiz.\nMentira, ajudei.")));
    EXPECT_EQ(model.reactions().constFirst().toMap()[QStringLiteral("label")],
              L10n::textIn(QStringLiteral("en"), QStringLiteral("Dar oi")));
    // The comparison with textIn would also hold if the lookup handed back the Portuguese text.
    // This one makes sure that the bubble did change.
    EXPECT_NE(model.bubble(), QStringLiteral("Eu que fiz.\nMentira, ajudei."));
}

// The expected places lie on circles around the point (0, -8): piece 0 at a distance of 72, piece
// 1 at 84, piece 2 at 96, and piece 13 at 84 again, as 13 % 3 is 1. The angle grows by 360 / 14,
// about 25.71 degrees, a piece. So piece 1 has x = 84 * cos 25.71 = 75.68 and y = 84 * sin 25.71 -
// 8 = 28.45.
TEST(WhatsNewConfetti, PiecesFlyOutOnThreeRings)
{
    const QVariantList pieces = WhatsNewViewModel::confettiPieces();
    ASSERT_EQ(pieces.size(), WhatsNewViewModel::confettiPieceCount);
    struct Expected
    {
        int index;
        QColor color;
        int height;
        int radius;
        double x, y;
        int rotation;
    };
    // The rotation is 37 degrees times the index and is not wrapped at a full turn, so piece 13
    // has 481.
    const Expected expected[] = {{0, OnboardingStyle::lilac(), 5, 3, 72, -8, 0},
                                 {1, OnboardingStyle::mint(), 9, 1, 75.68, 28.45, 37},
                                 {2, WhatsNewViewModel::peach(), 9, 1, 59.86, 67.06, 74},
                                 {13, OnboardingStyle::mint(), 9, 1, 75.68, -44.45, 481}};
    for (const Expected &piece : expected) {
        const QVariantMap actual = pieces[piece.index].toMap();
        EXPECT_EQ(actual[QStringLiteral("color")].value<QColor>(), piece.color) << piece.index;
        EXPECT_EQ(actual[QStringLiteral("width")].toInt(), 5);
        EXPECT_EQ(actual[QStringLiteral("height")].toInt(), piece.height) << piece.index;
        EXPECT_EQ(actual[QStringLiteral("radius")].toInt(), piece.radius) << piece.index;
        // The table is rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(actual[QStringLiteral("x")].toDouble(), piece.x, 0.01) << piece.index;
        EXPECT_NEAR(actual[QStringLiteral("y")].toDouble(), piece.y, 0.01) << piece.index;
        EXPECT_EQ(actual[QStringLiteral("rotation")].toInt(), piece.rotation) << piece.index;
    }
}

// The confetti's state over time, as the view draws it.
class WhatsNewBurst : public ::testing::Test
{
protected:
    WhatsNewBurst()
    {
        // The filter keeps the one state in which pieces are out but not yet spread, so a burst
        // adds one entry and the removal of its pieces adds none. The connection ends with the
        // model, a member, so capturing this is sound.
        QObject::connect(&model, &WhatsNewViewModel::confettiChanged, [this] {
            if (model.confettiPresent() && !model.confettiSpread())
                gatheredAt.append(clock.now());
        });
    }

    // Shows the window and lets its greeting burst end.
    void shown()
    {
        // Becoming visible starts a burst of its own. It is over after 0.26 + 0.03 + 1.2 = 1.49,
        // so a step of 2 gets past it, and clearing the list leaves just the bursts that the test
        // causes.
        model.setVisible(true);
        clock.advance(2);
        gatheredAt.clear();
    }

    // Must stay above the model, which is built with it: members are made in this order and
    // destroyed in reverse.
    test::ManualScheduler clock;
    WhatsNewViewModel model{fixed(notesWithCards(1)), QStringLiteral("1.0.0"), true, clock};
    // When each burst put its pieces out, gathered.
    QList<double> gatheredAt;
};

TEST_F(WhatsNewBurst, RunsBeatGatheredFlightAndHides)
{
    // The steps below stop just before and then on each border: pieces appear 0.26 after the pet,
    // spread at 0.29 and are gone at 1.49.
    shown();
    const double start = clock.now();
    model.tapMascot();
    EXPECT_FALSE(model.confettiPresent());
    clock.advance(0.259);
    EXPECT_FALSE(model.confettiPresent());
    clock.advance(0.001);
    EXPECT_TRUE(model.confettiPresent());
    EXPECT_FALSE(model.confettiSpread());
    clock.advance(0.029);
    EXPECT_FALSE(model.confettiSpread());
    clock.advance(0.001);
    EXPECT_TRUE(model.confettiSpread());
    EXPECT_NEAR(clock.now() - start, 0.29, 1e-9);
    clock.advance(1.199);
    EXPECT_TRUE(model.confettiPresent());
    clock.advance(0.001);
    EXPECT_FALSE(model.confettiPresent());
    // A finished burst leaves no callback waiting in the scheduler.
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(WhatsNewBurst, TwoPetsCloseTogetherGiveOneBurstAfterTheSecond)
{
    shown();
    model.tapMascot();
    // Still inside the first pet's beat of 0.26. The second pet starts the wait anew, so the burst
    // comes at 0.36 and none at 0.26.
    clock.advance(0.1);
    const double second = clock.now();
    model.react(QStringLiteral("dance"));
    clock.advance(3);
    ASSERT_EQ(gatheredAt.size(), 1);
    EXPECT_NEAR(gatheredAt[0] - second, WhatsNewViewModel::confettiBeat, 1e-9);
}

TEST_F(WhatsNewBurst, APetInFlightTakesThePiecesAwayAndGathersThemAgain)
{
    shown();
    model.tapMascot();
    // Falls within the flight, which runs from 0.29 to 1.49.
    clock.advance(0.8);
    ASSERT_TRUE(model.confettiPresent() && model.confettiSpread());
    const double again = clock.now();
    model.tapMascot();
    // Checked before the clock moves: the pet itself clears both flags, and new pieces gather one
    // beat later, at 1.06.
    EXPECT_FALSE(model.confettiPresent());
    EXPECT_FALSE(model.confettiSpread());
    clock.advance(3);
    ASSERT_EQ(gatheredAt.size(), 2);
    EXPECT_NEAR(gatheredAt[1] - again, WhatsNewViewModel::confettiBeat, 1e-9);
}

TEST_F(WhatsNewBurst, OutOfViewNothingBurstsAndComingBackBurstsOnce)
{
    // shown() is not used here, so the greeting burst stays in gatheredAt as its first entry.
    model.setVisible(true);
    clock.advance(0.5);
    ASSERT_TRUE(model.confettiPresent());
    // Leaving the view takes the pieces away at once.
    model.setVisible(false);
    EXPECT_FALSE(model.confettiPresent());
    model.tapMascot();
    model.tapMascot();
    clock.advance(3);
    // Still the greeting alone: pets made out of view are counted but start no burst, not even a
    // delayed one.
    EXPECT_EQ(gatheredAt.size(), 1);
    EXPECT_EQ(model.petCount(), 2);

    model.setVisible(true);
    clock.advance(3);
    EXPECT_EQ(gatheredAt.size(), 2);
}

// Each case has one setting that holds the confetti back, with the other two left free for motion.
struct StillCase
{
    const char *name;
    bool reactionsOn;
    bool reduceMotion;
    bool motionSuppressed;
};

class WhatsNewStillConfetti : public ::testing::TestWithParam<StillCase>
{
};

TEST_P(WhatsNewStillConfetti, NoPieceEverShowsWhilePetsStillCount)
{
    const test::InLanguage language("pt");
    test::ManualScheduler clock;
    WhatsNewViewModel model(fixed(notesWithCards(1)), QStringLiteral("1.0.0"), GetParam().reactionsOn, clock);
    // Both settings come before the model is made visible, or the greeting would start while
    // motion was still allowed.
    model.setReduceMotion(GetParam().reduceMotion);
    model.setMotionSuppressed(GetParam().motionSuppressed);
    int shown = 0;
    // Bursts counted as they put their pieces out, gathered.
    QObject::connect(&model, &WhatsNewViewModel::confettiChanged,
                     [&] { shown += model.confettiPresent() && !model.confettiSpread(); });
    model.setVisible(true);
    EXPECT_FALSE(model.animate());
    // Each wait of 0.5 is longer than the beat of 0.26, so a model free to move would put pieces
    // out after every tap.
    for (int i = 0; i < 3; ++i) {
        model.tapMascot();
        clock.advance(0.5);
    }
    model.react(QStringLiteral("dance"));
    clock.advance(3);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(model.petCount(), 4);
    EXPECT_EQ(selectedReaction(model), QStringLiteral("dance"));
    // Three taps and one reaction make four pets, which brings the first of the three lines round
    // again.
    EXPECT_EQ(model.bubble(), QStringLiteral("Isso conta como\nfeedback positivo."));

    // The one thing that held it still lets go: the view in sight bursts once.
    model.setReduceMotion(false);
    model.setMotionSuppressed(false);
    // reactionsOn is given at construction and stays off, so this case has nothing to let go.
    if (!GetParam().reactionsOn)
        return;
    clock.advance(3);
    EXPECT_EQ(shown, 1);
}

// The name becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WhatsNewStillConfetti,
                         ::testing::Values(StillCase{"ReactionsOff", false, false, false},
                                           StillCase{"ReduceMotion", true, true, false},
                                           StillCase{"MotionSuppressed", true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
