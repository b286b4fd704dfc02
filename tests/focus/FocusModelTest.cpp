#include "FocusTesting.h"

#include <QSignalSpy>

using namespace rv;
using Phase = FocusModel::FocusPhase;
using test::FocusModelTest;

namespace {

TEST_F(FocusModelTest, StartsIdleWithTheDefaultsAndWritesNothing)
{
    const FocusModel &focus = makeModel();
    EXPECT_EQ(focus.config(), (FocusConfig{25, 5, 15, 4}));
    EXPECT_EQ(focus.phase(), Phase::Focus);
    EXPECT_EQ(focus.remaining(), 1500);
    EXPECT_EQ(focus.label(), QStringLiteral("25:00"));
    EXPECT_DOUBLE_EQ(focus.progress(), 0.0);
    EXPECT_FALSE(focus.running());
    EXPECT_FALSE(focus.suspended());
    EXPECT_TRUE(focus.soundOn());
    EXPECT_FALSE(focus.quietDuringFocus());
    EXPECT_FALSE(focus.hapticsOn());
    EXPECT_FALSE(folder.exists(QStringLiteral("RodudoVirer/focus.json")));
}

TEST_F(FocusModelTest, CompletedFocusPhaseIsCreditedSignalledAndWritten)
{
    FocusModel &focus = makeModel();
    QSignalSpy ended(&focus, &FocusModel::endedTokenChanged);
    focus.start();
    scheduler.advance(1499);
    EXPECT_TRUE(focus.running());
    EXPECT_EQ(focus.label(), QStringLiteral("00:01"));
    EXPECT_TRUE(sounds.played.isEmpty());

    scheduler.advance(1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(focus.endedToken(), 1);
    EXPECT_EQ(focus.endedPhase(), Phase::Focus);
    EXPECT_EQ(sounds.played, QStringList{FocusModel::focusEndSound});
    EXPECT_EQ(focus.phase(), Phase::ShortBreak);
    EXPECT_EQ(focus.remaining(), 300);
    EXPECT_FALSE(focus.running());
    EXPECT_EQ(focus.today(), (FocusDay{1, 1500}));
    EXPECT_EQ(focus.focusStreak(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    const QJsonObject expected{
        {"schema", 1},
        {"payload",
         QJsonObject{{"config", QJsonObject{{"focusMinutes", 25}, {"shortBreakMinutes", 5}, {"longBreakMinutes", 15},
                                            {"cyclesUntilLong", 4}}},
                     {"days", QJsonObject{{"2026-03-07", QJsonObject{{"sessions", 1}, {"focusedSeconds", 1500}}}}},
                     {"quietDuringFocus", false},
                     {"soundOn", true}}}};
    EXPECT_EQ(fileJson(), expected);
    EXPECT_TRUE(fileBytes().startsWith("{\"schema\":1,\"payload\":"));
}

TEST_F(FocusModelTest, FourCompletedFocusPhasesEarnShortShortShortLongBreaks)
{
    FocusModel &focus = makeModel();
    QList<Phase> breaks;
    for (int round = 0; round < 4; ++round) {
        runOut();
        breaks << focus.phase();
        runOut();
        ASSERT_EQ(focus.phase(), Phase::Focus);
        ASSERT_FALSE(focus.running());
    }
    EXPECT_EQ(breaks, (QList<Phase>{Phase::ShortBreak, Phase::ShortBreak, Phase::ShortBreak, Phase::LongBreak}));
    EXPECT_EQ(focus.focusStreak(), 0);
    EXPECT_EQ(focus.today(), (FocusDay{4, 6000}));
    EXPECT_EQ(sounds.played.count(FocusModel::breakEndSound), 4);
    EXPECT_EQ(focus.endedPhase(), Phase::LongBreak);
}

TEST_F(FocusModelTest, LongBreakLastsItsFullLengthAndResetKeepsThePhase)
{
    FocusModel &focus = makeModel();
    for (int round = 0; round < 3; ++round) {
        runOut();
        focus.skip();
    }
    runOut();
    ASSERT_EQ(focus.phase(), Phase::LongBreak);
    EXPECT_EQ(focus.remaining(), 900);
    focus.start();
    scheduler.advance(100);
    focus.reset();
    EXPECT_EQ(focus.phase(), Phase::LongBreak);
    EXPECT_EQ(focus.remaining(), 900);
    EXPECT_FALSE(focus.running());
}

TEST_F(FocusModelTest, SkipNeverCredits)
{
    FocusModel &focus = makeModel();
    for (int round = 0; round < 3; ++round) {
        runOut();
        focus.skip(); // the break
    }
    ASSERT_EQ(focus.focusStreak(), 3);
    const QByteArray written = fileBytes();

    focus.start();
    scheduler.advance(1000);
    focus.skip();
    EXPECT_EQ(focus.phase(), Phase::ShortBreak);
    EXPECT_EQ(focus.focusStreak(), 3);
    EXPECT_EQ(focus.today(), (FocusDay{3, 4500}));
    EXPECT_EQ(focus.endedToken(), 3);
    EXPECT_EQ(fileBytes(), written);
    EXPECT_FALSE(focus.running());
    EXPECT_FALSE(focus.suspended());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(FocusModelTest, PauseKeepsTheRemainingTimeAndStartResumes)
{
    FocusModel &focus = makeModel();
    focus.start();
    focus.start();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(746);
    focus.pause();
    EXPECT_EQ(focus.label(), QStringLiteral("12:34"));
    EXPECT_FALSE(focus.running());
    EXPECT_TRUE(focus.suspended());
    scheduler.advance(100);
    EXPECT_EQ(focus.label(), QStringLiteral("12:34"));

    focus.toggle();
    EXPECT_TRUE(focus.running());
    EXPECT_FALSE(focus.suspended());
    scheduler.advance(1);
    EXPECT_EQ(focus.label(), QStringLiteral("12:33"));
}

TEST_F(FocusModelTest, FocusMinutesRestartAnIdleOrPausedFocusPhaseOnly)
{
    FocusModel &focus = makeModel();
    focus.setFocusMinutes(25);
    EXPECT_FALSE(folder.exists(QStringLiteral("RodudoVirer/focus.json"))) << "an equal config is not written";

    focus.start();
    scheduler.advance(10);
    focus.setFocusMinutes(10);
    EXPECT_EQ(focus.remaining(), 1490);
    // Not clamped: 1490 s left of a 600 s phase is 1 - 1490/600.
    EXPECT_DOUBLE_EQ(focus.progress(), -1.4833333333333334);
    EXPECT_EQ(fileValue({"payload", "config", "focusMinutes"}).toInt(), 10);

    focus.pause();
    focus.setFocusMinutes(45);
    EXPECT_EQ(focus.remaining(), 2700);
    focus.setFocusMinutes(0);
    EXPECT_EQ(focus.config().focusMinutes, 0);
    EXPECT_EQ(focus.remaining(), 60);
}

TEST_F(FocusModelTest, SilencingOnlyWhileAFocusPhaseRunsWithQuietOn)
{
    FocusModel &focus = makeModel();
    QSignalSpy silencing(&focus, &FocusModel::silencingChanged);
    focus.setQuietDuringFocus(true);
    EXPECT_FALSE(focus.silencing());
    focus.start();
    EXPECT_TRUE(focus.silencing());
    scheduler.advance(5);
    focus.pause();
    EXPECT_FALSE(focus.silencing());
    focus.skip();
    focus.start();
    EXPECT_EQ(focus.phase(), Phase::ShortBreak);
    EXPECT_FALSE(focus.silencing());
    EXPECT_EQ(silencing.count(), 2);
}

TEST_F(FocusModelTest, PhaseEndingAfterMidnightIsCreditedToTheNewDay)
{
    scheduler.setWallStart(QDateTime(QDate(2026, 3, 8), QTime(2, 50), Qt::UTC)); // 23:50 in São Paulo
    FocusModel &focus = makeModel(QTimeZone("America/Sao_Paulo"));
    runOut();
    EXPECT_EQ(focus.days().keys(), QStringList{"2026-03-08"});
}

TEST_F(FocusModelTest, SoundsFollowTheSwitchAndHapticsTheSharedPreference)
{
    defaults.setValue(QStringLiteral("rodudovirer.hapticsOn"), true);
    FocusModel &focus = makeModel();
    EXPECT_TRUE(focus.hapticsOn());
    focus.setHapticsOn(false);
    EXPECT_EQ(defaults.value(QStringLiteral("rodudovirer.hapticsOn")), QJsonValue(false));

    focus.setSoundOn(false);
    runOut();
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(focus.endedToken(), 1);
    focus.setSoundOn(true);
    runOut();
    EXPECT_EQ(sounds.played, QStringList{FocusModel::breakEndSound});
}

TEST_F(FocusModelTest, HeadlessModelNeitherReadsWritesNorSounds)
{
    writeFile(R"({"schema":1,"payload":{"config":{"focusMinutes":30,"shortBreakMinutes":5,"longBreakMinutes":15,)"
              R"("cyclesUntilLong":4},"days":{},"quietDuringFocus":false,"soundOn":true}})");
    const QByteArray original = fileBytes();
    defaults.setValue(QStringLiteral("rodudovirer.hapticsOn"), true);
    qputenv("TESMAR_PELDA_SNAPSHOT", "1");
    FocusModel &focus = makeModel();
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    EXPECT_TRUE(focus.headless());
    EXPECT_EQ(focus.remaining(), 1500);
    EXPECT_FALSE(focus.hapticsOn());
    runOut();
    EXPECT_EQ(focus.endedToken(), 1);
    EXPECT_EQ(focus.endedPhase(), Phase::Focus);
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(fileBytes(), original);
}

TEST_F(FocusModelTest, PreviewFillsSampleStateWithoutWriting)
{
    FocusModel &focus = makeModel();
    focus.loadPreview();
    EXPECT_EQ(focus.sessionLabel(), QStringLiteral("Write release 0.3"));
    EXPECT_EQ(focus.today(), (FocusDay{3, 4500}));
    EXPECT_EQ(focus.focusStreak(), 2);
    EXPECT_EQ(focus.label(), QStringLiteral("18:32"));
    EXPECT_FALSE(folder.exists(QStringLiteral("RodudoVirer/focus.json")));
}

struct LabelCase
{
    const char *name;
    qint64 focusMinutes;
    int elapsedSeconds;
    const char *label;
};

class FocusLabel : public FocusModelTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(FocusLabel, ShowsMinutesAndSeconds)
{
    FocusModel &focus = makeModel();
    focus.setFocusMinutes(GetParam().focusMinutes);
    focus.start();
    scheduler.advance(GetParam().elapsedSeconds);
    EXPECT_EQ(focus.label(), QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FocusLabel,
    ::testing::Values(LabelCase{"Default", 25, 0, "25:00"}, LabelCase{"OneSecondIn", 25, 1, "24:59"},
                      LabelCase{"HundredMinutes", 100, 0, "100:00"}, LabelCase{"ZeroTimedAsOneMinute", 0, 0, "01:00"},
                      LabelCase{"NegativeTimedAsOneMinute", -5, 0, "01:00"}, LabelCase{"LastSecond", 1, 59, "00:01"}),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

} // namespace
