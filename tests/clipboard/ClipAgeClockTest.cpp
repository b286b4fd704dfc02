#include "clipboard/ClipAgeClock.h"

#include "clipboard/ClipStyle.h"
#include "infra/UserDefaults.h"
#include "infra/WireValues.h"
#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Cards aged the given milliseconds (negative: dated ahead of the clock), followed by a clock.
struct FollowedCards
{
    explicit FollowedCards(const QList<qint64> &agesMSecs)
    {
        QList<ClipAgeClock::Dated> dated;
        for (const qint64 age : agesMSecs) {
            dates << scheduler.wallNow().addMSecs(-age);
            dated.append({QUuid::createUuid(), dates.constLast()});
        }
        clock.follow(dated);
        QObject::connect(&clock, &ClipAgeClock::changed, [this](const QList<int> &indices) {
            ticks << indices;
            tickedAt << scheduler.now();
        });
    }

    QStringList texts() const
    {
        QStringList texts;
        for (qsizetype index = 0; index < clock.ages().size(); ++index)
            texts << clock.text(index);
        return texts;
    }

    test::ManualScheduler scheduler;
    ClipAgeClock clock{scheduler};
    QList<QDateTime> dates;
    // Each announcement: the places of the cards whose text changed, and when it came.
    QList<QList<int>> ticks;
    QList<double> tickedAt;
};

struct TickCase
{
    const char *name;
    QList<qint64> agesMSecs;
    double advance;
    QStringList texts;
    // How many announcements came, and the last one.
    qsizetype announcements;
    QList<int> last;
};

void PrintTo(const TickCase &c, std::ostream *out) { *out << c.name; }

class ClipAgeTick : public ::testing::TestWithParam<TickCase>
{
};

// Each label turns on the first whole second of the clock at or after its boundary, and a tick
// names only the cards whose text changed.
TEST_P(ClipAgeTick, AnnouncesOnlyTheCardsWhoseTextChanged)
{
    FollowedCards cards(GetParam().agesMSecs);
    cards.scheduler.advance(GetParam().advance);
    EXPECT_EQ(cards.texts(), GetParam().texts);
    EXPECT_EQ(cards.ticks.size(), GetParam().announcements);
    if (!cards.ticks.isEmpty()) {
        EXPECT_EQ(cards.ticks.constLast(), GetParam().last);
    }
    // One task, for the next boundary, whatever the number of cards.
    EXPECT_EQ(cards.scheduler.pendingCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ClipAgeTick,
    ::testing::Values(
        TickCase{"AgoraHoldsUnderFiveSeconds", {0}, 4.999, {"agora"}, 0, {}},
        TickCase{"FiveSecondsComeOnTheDot", {0}, 5, {"5s"}, 1, {0}},
        TickCase{"ABoundaryBetweenSecondsWaitsForTheNextSecond", {2500}, 2.999, {"agora"}, 0, {}},
        TickCase{"ABoundaryBetweenSecondsTurnsOnTheNextSecond", {2500}, 3, {"5s"}, 1, {0}},
        TickCase{"OnlyTheCardsWhoseBoundaryHasComeAreAnnounced", {0, 2500, 30400}, 3, {"agora", "5s", "33s"}, 3, {1, 2}},
        TickCase{"CardsOfTheSameAgeTickTogether", {1000, 1000, 120000}, 4, {"5s", "5s", "2min"}, 1, {0, 1}},
        TickCase{"FiftyNineSecondsTurnAMinute", {59000, 600000}, 1, {"1min", "10min"}, 1, {0}},
        TickCase{"AMinuteBetweenSecondsWaitsForTheNextSecond", {59400}, 0.999, {"59s"}, 0, {}},
        TickCase{"AMinuteLastsAMinute", {61000}, 58.999, {"1min"}, 0, {}},
        TickCase{"TheNextMinuteComesOnTheDot", {61000, 0}, 59, {"2min", "59s"}, 55, {0, 1}},
        TickCase{"AnHourAndADay", {3599000, 86399000}, 1, {"1h", "1d"}, 1, {0, 1}},
        TickCase{"ACardDatedAheadReadsAgoraUntilFiveSecondsPast", {-10000}, 14.999, {"agora"}, 0, {}},
        TickCase{"ACardDatedAheadTurnsOnTheDot", {-10000}, 15, {"5s"}, 1, {0}}),
    [](const auto &info) { return std::string(info.param.name); });

// Cards copied at different fractions of a second, young and a minute old, turn together: over a
// minute and more the clock announces at most once a second, and every label always reads the
// card's true age at some moment of the last second, never an age it has not reached yet.
TEST(ClipAgeClock, CardsCopiedAtDifferentFractionsOfASecondTurnTogetherOnceASecond)
{
    FollowedCards cards({0, 5100, 17350, 31850, 44999, 58001, 61700, 119400, 3599300});
    const double step = 0.05;
    for (int steps = 0; steps < 1400; ++steps) {
        cards.scheduler.advance(step);
        const QDateTime now = cards.scheduler.wallNow();
        for (qsizetype index = 0; index < cards.dates.size(); ++index) {
            const QDateTime date = cards.dates.at(index);
            const QString shown = cards.clock.text(index);
            EXPECT_TRUE(shown == ClipStyle::relativeTime(date, now) || shown == ClipStyle::relativeTime(date, now.addMSecs(-1000)))
                << "card " << index << " reads " << shown.toStdString() << " at " << cards.scheduler.now() << " s";
        }
    }
    // The young cards move every second until the youngest is a minute old.
    ASSERT_GE(cards.tickedAt.size(), 60);
    for (qsizetype index = 1; index < cards.tickedAt.size(); ++index)
        EXPECT_GE(cards.tickedAt.at(index) - cards.tickedAt.at(index - 1), 1 - 1e-6) << "at " << cards.tickedAt.at(index) << " s";
}

// A wall clock set back makes every label stale: the next tick reads them all again instead of
// waiting for moments that now lie further off.
TEST(ClipAgeClock, AWallClockSetBackIsReadAgainAtTheNextTick)
{
    FollowedCards cards({0, 600000});
    const QDateTime start = cards.scheduler.wallNow();
    cards.scheduler.advance(30);
    ASSERT_EQ(cards.texts(), QStringList({"30s", "10min"}));
    cards.ticks.clear();
    // A minute back: the first card now lies ahead of the clock, the second is under ten minutes.
    cards.scheduler.setWallStart(start.addSecs(-60));
    cards.scheduler.advance(1);
    EXPECT_EQ(cards.texts(), QStringList({"agora", "9min"}));
    EXPECT_EQ(cards.ticks, QList<QList<int>>({{0, 1}}));
}

TEST(ClipAgeClock, AnEmptyListStopsTheClockAndANewListIsReadAfresh)
{
    FollowedCards cards({0});
    cards.clock.follow(QList<ClipAgeClock::Dated>());
    EXPECT_EQ(cards.scheduler.pendingCount(), 0u);
    cards.scheduler.advance(120);
    EXPECT_TRUE(cards.ticks.isEmpty());

    const QUuid id = QUuid::createUuid();
    cards.clock.follow(QList<ClipAgeClock::Dated>{{id, cards.scheduler.wallNow().addSecs(-7)}});
    EXPECT_EQ(cards.clock.text(0), QStringLiteral("7s"));
    EXPECT_EQ(cards.clock.ages(), QVariantMap({{uuidText(id), QStringLiteral("7s")}}));
    EXPECT_EQ(cards.scheduler.pendingCount(), 1u);
}

// An age reads in the interface language: a switch announces every shown card at once, not each at
// its next boundary (a card a day old would keep the other language's text for hours).
TEST(ClipAgeClock, ALanguageSwitchReadsEveryCardAgainAtOnce)
{
    FollowedCards cards({0, 30000, 7200000});
    ASSERT_EQ(cards.texts(), QStringList({"agora", "30s", "2h"}));
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    EXPECT_EQ(cards.texts(), QStringList({"now", "30s", "2h"}));
    EXPECT_EQ(cards.ticks, QList<QList<int>>({{0}}));
    UserDefaults::standard().remove(QStringLiteral("rodudovirer.language"));
    EXPECT_EQ(cards.texts().constFirst(), QStringLiteral("agora"));
    // Still one task, for the next boundary.
    EXPECT_EQ(cards.scheduler.pendingCount(), 1u);
}

} // namespace
