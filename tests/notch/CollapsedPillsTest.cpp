#include "agenda/MeetingJoin.h"
#include "notch/AgendaCountdown.h"
#include "notch/CollapsedPills.h"
#include "notch/InLanguage.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace rv;

using test::InLanguage;

class AgendaPill : public ::testing::Test
{
    InLanguage m_portuguese{"pt"};
};

struct CountdownCase
{
    const char *name;
    double seconds;
    const char *text;
};

void PrintTo(const CountdownCase &c, std::ostream *out)
{
    *out << c.name;
}

class Countdown : public ::testing::TestWithParam<CountdownCase>
{
    InLanguage m_portuguese{"pt"};
};

TEST_P(Countdown, ReadsAsTheMeetingApproaches)
{
    EXPECT_EQ(collapsedPills::countdown(GetParam().seconds), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    AgendaPill, Countdown,
    ::testing::Values(CountdownCase{"UnderWay", -600, "agora"},
                      CountdownCase{"ThirtySeconds", 30, "agora"},
                      CountdownCase{"ThirtyOneSeconds", 31, "em 1 min"},
                      CountdownCase{"FiftyNineMinutes", 59 * 60, "em 59 min"},
                      CountdownCase{"FiftyNineMinutesOneSecond", 59 * 60 + 1, "em 1 h"},
                      CountdownCase{"SixtyMinutes", 60 * 60, "em 1 h"},
                      CountdownCase{"SixtyMinutesOneSecond", 60 * 60 + 1, "em 1 h 1 min"},
                      CountdownCase{"TwoHours", 120 * 60, "em 2 h"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AgendaPill, FollowsTheClockOnceAtEachNewText)
{
    test::ManualScheduler scheduler;
    AgendaCountdown countdown(scheduler);
    EXPECT_TRUE(countdown.text().isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    countdown.setStart(scheduler.wallNow().addSecs(30 * 60));
    EXPECT_EQ(countdown.text(), QStringLiteral("em 30 min"));
    QSignalSpy textChanged(&countdown, &AgendaCountdown::textChanged);
    scheduler.advance(59.9);
    EXPECT_EQ(countdown.text(), QStringLiteral("em 30 min"));
    scheduler.advance(0.1);
    EXPECT_EQ(countdown.text(), QStringLiteral("em 29 min"));
    // A new start between two changes is counted from now.
    scheduler.advance(30);
    countdown.setStart(scheduler.wallNow().addSecs(10 * 60));
    EXPECT_EQ(countdown.text(), QStringLiteral("em 10 min"));
    EXPECT_EQ(textChanged.count(), 2);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(AgendaPill, TheLastMinuteTurnsToNowAndThenNothingIsArmed)
{
    test::ManualScheduler scheduler;
    AgendaCountdown countdown(scheduler);
    countdown.setStart(scheduler.wallNow().addSecs(90));
    EXPECT_EQ(countdown.text(), QStringLiteral("em 2 min"));
    scheduler.advance(30);
    EXPECT_EQ(countdown.text(), QStringLiteral("em 1 min"));
    scheduler.advance(29.9);
    EXPECT_EQ(countdown.text(), QStringLiteral("em 1 min"));
    scheduler.advance(0.1);
    EXPECT_EQ(countdown.text(), QStringLiteral("agora"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

struct CountdownChangeCase
{
    const char *name;
    double seconds;
    double secondsToChange;
};

void PrintTo(const CountdownChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class CountdownChange : public ::testing::TestWithParam<CountdownChangeCase>
{
    InLanguage m_portuguese{"pt"};
};

// The text holds until the reported moment and changes exactly then.
TEST_P(CountdownChange, ComesAtTheNextNewText)
{
    const CountdownChangeCase &c = GetParam();
    const std::optional<double> wait = collapsedPills::secondsUntilCountdownChanges(c.seconds);
    ASSERT_TRUE(wait.has_value());
    EXPECT_DOUBLE_EQ(*wait, c.secondsToChange);
    EXPECT_EQ(collapsedPills::countdown(c.seconds - *wait + 0.001), collapsedPills::countdown(c.seconds));
    EXPECT_NE(collapsedPills::countdown(c.seconds - *wait), collapsedPills::countdown(c.seconds));
}

INSTANTIATE_TEST_SUITE_P(
    AgendaPill, CountdownChange,
    ::testing::Values(CountdownChangeCase{"ThirtyOneSeconds", 31, 1}, CountdownChangeCase{"OneMinute", 60, 30},
                      CountdownChangeCase{"NinetySeconds", 90, 30}, CountdownChangeCase{"TwoMinutes", 120, 60},
                      CountdownChangeCase{"SixtyMinutesOneSecond", 60 * 60 + 1, 1},
                      CountdownChangeCase{"TwoHours", 120 * 60, 60}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CountdownChange, NoneOnceItSaysNow)
{
    EXPECT_FALSE(collapsedPills::secondsUntilCountdownChanges(30).has_value());
    EXPECT_FALSE(collapsedPills::secondsUntilCountdownChanges(-600).has_value());
}

TEST_F(AgendaPill, JoinButtonOnlyWhileHoveringAJoinableMeeting)
{
    EXPECT_TRUE(collapsedPills::showsJoinButton(true, true));
    EXPECT_FALSE(collapsedPills::showsJoinButton(true, false));
    EXPECT_FALSE(collapsedPills::showsJoinButton(false, true));
    EXPECT_EQ(collapsedPills::agendaSymbol(true), QStringLiteral("video.fill"));
    EXPECT_EQ(collapsedPills::agendaSymbol(false), QStringLiteral("calendar"));
    EXPECT_EQ(meetingJoin::label(), QStringLiteral("Entrar"));
    EXPECT_EQ(meetingJoin::accessibilityLabel(QStringLiteral("meet")),
              QStringLiteral("Entrar na reunião pelo Google Meet"));
    EXPECT_EQ(meetingJoin::providerName(QStringLiteral("teams")), QStringLiteral("Teams"));
    EXPECT_EQ(meetingJoin::providerName(QStringLiteral("Zoom")), QString());
}

TEST(AgendaPillInEnglish, Texts)
{
    InLanguage english("en");
    EXPECT_EQ(collapsedPills::countdown(10), QStringLiteral("now"));
    EXPECT_EQ(collapsedPills::countdown(61 * 60), QStringLiteral("in 1 h 1 min"));
    EXPECT_EQ(meetingJoin::accessibilityLabel(QStringLiteral("zoom")),
              QStringLiteral("Join the meeting on Zoom"));
}

TEST(ToastPill, PeldaMascotOnlyForADropWithoutFailures)
{
    EXPECT_TRUE(collapsedPills::showsPeldaBite(true, 0));
    EXPECT_FALSE(collapsedPills::showsPeldaBite(true, 1));
    EXPECT_FALSE(collapsedPills::showsPeldaBite(false, 0));
}

} // namespace
