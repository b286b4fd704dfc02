#include "notch/AgendaCountdown.h"
#include "notch/CollapsedPills.h"
#include "notch/InLanguage.h"
#include "support/ManualScheduler.h"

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

TEST_F(AgendaPill, CountsFromTheLastRefreshAndRefreshesEveryMinute)
{
    test::ManualScheduler scheduler;
    AgendaCountdown countdown(scheduler);
    EXPECT_TRUE(countdown.text().isEmpty());
    countdown.setStart(scheduler.wallNow().addSecs(30 * 60));
    EXPECT_EQ(countdown.text(), QStringLiteral("em 30 min"));
    scheduler.advance(59);
    EXPECT_EQ(countdown.text(), QStringLiteral("em 30 min"));
    scheduler.advance(1);
    EXPECT_EQ(countdown.text(), QStringLiteral("em 29 min"));
    // A new start between refreshes is counted from the last refresh.
    scheduler.advance(30);
    countdown.setStart(scheduler.wallNow().addSecs(10 * 60));
    EXPECT_EQ(countdown.text(), QStringLiteral("em 11 min"));
}

TEST_F(AgendaPill, JoinButtonOnlyWhileHoveringAJoinableMeeting)
{
    EXPECT_TRUE(collapsedPills::showsJoinButton(true, true));
    EXPECT_FALSE(collapsedPills::showsJoinButton(true, false));
    EXPECT_FALSE(collapsedPills::showsJoinButton(false, true));
    EXPECT_EQ(collapsedPills::agendaSymbol(true), QStringLiteral("video.fill"));
    EXPECT_EQ(collapsedPills::agendaSymbol(false), QStringLiteral("calendar"));
    EXPECT_EQ(collapsedPills::joinLabel(), QStringLiteral("Entrar"));
    EXPECT_EQ(collapsedPills::joinAccessibilityLabel(QStringLiteral("meet")),
              QStringLiteral("Entrar na reunião pelo Google Meet"));
    EXPECT_EQ(collapsedPills::meetingProviderName(QStringLiteral("teams")), QStringLiteral("Teams"));
    EXPECT_EQ(collapsedPills::meetingProviderName(QStringLiteral("Zoom")), QString());
}

TEST(AgendaPillInEnglish, Texts)
{
    InLanguage english("en");
    EXPECT_EQ(collapsedPills::countdown(10), QStringLiteral("now"));
    EXPECT_EQ(collapsedPills::countdown(61 * 60), QStringLiteral("in 1 h 1 min"));
    EXPECT_EQ(collapsedPills::joinAccessibilityLabel(QStringLiteral("zoom")),
              QStringLiteral("Join the meeting on Zoom"));
}

TEST(ToastPill, PeldaMascotOnlyForADropWithoutFailures)
{
    EXPECT_TRUE(collapsedPills::showsPeldaBite(true, 0));
    EXPECT_FALSE(collapsedPills::showsPeldaBite(true, 1));
    EXPECT_FALSE(collapsedPills::showsPeldaBite(false, 0));
}

} // namespace
