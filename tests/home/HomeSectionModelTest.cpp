#include "home/HomeSectionModel.h"
#include "music/FakeHelperRunner.h"
#include "notch/InLanguage.h"
#include "ui/OnboardingStyle.h"
#include "ui/SetAsideNotice.h"
#include "platform/SystemSounds.h"
#include "support/TempFolder.h"

#include "CallInState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace rv;

class QuietSounds final : public SystemSounds
{
public:
    void play(const QString &) override {}
};

// A home over a call watcher, a focus timer and the music, all in states the test sets.
class HomeSection : public ::testing::Test
{
protected:
    HomeSection()
    {
        home.setMusic(&music);
        home.setCall(&call(test::CallState{}));
        home.setFocus(&focus);
    }

    // Seen, not private, the pointer over it.
    void showAndHover()
    {
        home.setVisible(true);
        home.setMotionAllowed(true);
        home.setInteracting(true);
    }

    // Runs the focus phase to its end.
    void endFocusPhase()
    {
        focus.start();
        scheduler.advance(double(focus.remaining()) + 0.5);
    }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    test::FakeHelperRunner runner;
    MusicController music{QStringLiteral("/opt/rv/rodudovirer-nowplaying"), runner, scheduler,
                          folder.file(QStringLiteral("nowplaying.pid"))};
    test::CallInState call{defaults, scheduler};
    QuietSounds sounds;
    PrefsStore hapticsPrefs{QStringLiteral("rodudovirer"), defaults};
    FocusModel focus{folder.file(QStringLiteral("RodudoVirer")), sounds, hapticsPrefs, scheduler, QTimeZone::utc()};
    HomeSectionModel home{scheduler, defaults};
};

// Preferences that could not be read are told in the tab the island opens on, as a section tells
// of its own files, in this run and the next ones until the user puts the notice away.
TEST_F(HomeSection, TellsWhereDamagedPreferencesWereKeptUntilPutAway)
{
    EXPECT_TRUE(home.setAside()->text().isEmpty());
    folder.write(QStringLiteral("damaged/prefs.json"), "\x01 damaged");
    const QString copy = folder.file(QStringLiteral("damaged/prefs.json.unreadable"));
    {
        UserDefaults damaged(folder.file(QStringLiteral("damaged/prefs.json")));
        const HomeSectionModel thisRun(scheduler, damaged);
        EXPECT_EQ(thisRun.setAside()->text(), SetAsideNotice::textFor({copy}));
    }

    UserDefaults nextRun(folder.file(QStringLiteral("damaged/prefs.json")));
    HomeSectionModel later(scheduler, nextRun);
    EXPECT_EQ(later.setAside()->text(), SetAsideNotice::textFor({copy}));
    later.setAside()->dismiss();
    const HomeSectionModel afterwards(scheduler, nextRun);
    EXPECT_TRUE(afterwards.setAside()->text().isEmpty());
}

struct MoodCase
{
    const char *name;
    test::CallState call;
    // The focus timer runs (or, with `paused`, was paused) in this phase.
    std::optional<FocusModel::FocusPhase> focusPhase;
    bool paused;
    bool playing;
    HomeMood mood;
    bool motion;
};

class HomeSectionMood : public HomeSection, public ::testing::WithParamInterface<MoodCase>
{
};

TEST_P(HomeSectionMood, PicksTheMoodAndWhetherItMayMove)
{
    const MoodCase &c = GetParam();
    call(c.call);
    if (c.playing)
        music.loadPreview(false);
    if (c.focusPhase) {
        // Completed phases lead to the long break.
        for (int phase = 0; phase < 16 && focus.phase() != *c.focusPhase; ++phase)
            focus.advance(true);
        ASSERT_EQ(focus.phase(), *c.focusPhase);
        focus.start();
        if (c.paused)
            focus.toggle();
    }
    home.setVisible(true);
    home.setMotionAllowed(true);

    EXPECT_EQ(home.mood(), c.mood);
    EXPECT_EQ(home.motionEnabled(), c.motion);
    EXPECT_EQ(home.greeting(), homeMood::greeting(c.mood));
    EXPECT_EQ(home.detail(), homeMood::detail(c.mood));

    // Hidden, private, or with the mascot's reactions switched off, nothing moves in any mood.
    home.setVisible(false);
    EXPECT_FALSE(home.motionEnabled());
    home.setVisible(true);
    home.setMotionAllowed(false);
    EXPECT_FALSE(home.motionEnabled());
    home.setMotionAllowed(true);
    defaults.setValue(QStringLiteral("pelda.smile.reactions"), false);
    EXPECT_FALSE(home.motionEnabled());
    EXPECT_EQ(home.mood(), c.mood);
}

INSTANTIATE_TEST_SUITE_P(
    Moods, HomeSectionMood,
    ::testing::Values(
        MoodCase{"MutedMicrophoneBeatsMusicAndFocus", {true, true, true, {}, false}, FocusModel::FocusPhase::Focus,
                 false, true, HomeMood::Muted, false},
        MoodCase{"CameraOnlyIsLive", {false, false, true, {}, true}, std::nullopt, false, false, HomeMood::Live, false},
        MoodCase{"MicrophoneIsLive", {true, false, true, {}, false}, std::nullopt, false, true, HomeMood::Live, false},
        MoodCase{"PausedShortBreakRests", {}, FocusModel::FocusPhase::ShortBreak, true, false, HomeMood::Rest, true},
        MoodCase{"RunningLongBreakRests", {}, FocusModel::FocusPhase::LongBreak, false, false, HomeMood::Rest, true},
        MoodCase{"RunningFocusPhaseFocuses", {}, FocusModel::FocusPhase::Focus, false, true, HomeMood::Focus, false},
        MoodCase{"PlayingMusic", {}, std::nullopt, false, true, HomeMood::Music, true},
        MoodCase{"NothingIsReady", {}, std::nullopt, false, false, HomeMood::Ready, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct GazeCase
{
    const char *name;
    double x;
    double y;
    QPointF gaze;
};

class HomeSectionGaze : public HomeSection, public ::testing::WithParamInterface<GazeCase>
{
};

TEST_P(HomeSectionGaze, LooksTowardThePointerInWholeSteps)
{
    showAndHover();
    home.pointerMoved(GetParam().x, GetParam().y, 400, 100);
    EXPECT_EQ(home.gaze(), GetParam().gaze);
}

// Over 400 x 100: x runs -2...2 and y -1...1, halves going away from zero.
INSTANTIATE_TEST_SUITE_P(Cells, HomeSectionGaze,
                         ::testing::Values(GazeCase{"RightEdge", 400, 50, QPointF(2, 0)},
                                           GazeCase{"Centre", 200, 50, QPointF(0, 0)},
                                           GazeCase{"QuarterFromTheLeft", 100, 50, QPointF(-1, 0)},
                                           GazeCase{"HalfStepRight", 250, 50, QPointF(1, 0)},
                                           GazeCase{"LeftEdge", 0, 50, QPointF(-2, 0)},
                                           GazeCase{"TopEdge", 200, 0, QPointF(0, -1)},
                                           GazeCase{"BottomEdge", 200, 100, QPointF(0, 1)},
                                           GazeCase{"PastTheRightEdge", 480, 50, QPointF(2, 0)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HomeSection, GazeIsWrittenOnlyWhenItsCellChanges)
{
    showAndHover();
    QSignalSpy writes(&home, &HomeSectionModel::gazeChanged);
    for (double x = 380; x <= 400; x += 2)
        home.pointerMoved(x, 50, 400, 100);
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(home.gaze(), QPointF(2, 0));

    home.pointerLeft();
    EXPECT_EQ(home.gaze(), QPointF(0, 0));
    EXPECT_EQ(writes.size(), 2);
}

struct StillCase
{
    const char *name;
    std::function<void(HomeSectionModel &)> apply;
};

class HomeSectionStill : public HomeSection, public ::testing::WithParamInterface<StillCase>
{
};

TEST_P(HomeSectionStill, TheGazeDoesNotFollow)
{
    showAndHover();
    GetParam().apply(home);
    home.pointerMoved(400, 100, 400, 100);
    EXPECT_EQ(home.gaze(), QPointF(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, HomeSectionStill,
    ::testing::Values(StillCase{"NotInteracting", [](HomeSectionModel &home) { home.setInteracting(false); }},
                      StillCase{"MotionNotAllowed", [](HomeSectionModel &home) { home.setMotionAllowed(false); }},
                      StillCase{"Hidden", [](HomeSectionModel &home) { home.setVisible(false); }},
                      StillCase{"ReduceMotion", [](HomeSectionModel &home) { home.setReduceMotion(true); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HomeSection, TheLastOfTwoPetsEndsTheDelight)
{
    test::InLanguage portuguese("pt");
    showAndHover();
    home.pet();
    scheduler.advance(1.0);
    home.pet();
    EXPECT_TRUE(home.delighted());
    EXPECT_EQ(home.greeting(), QStringLiteral("Hehe. Oi pra você também."));

    scheduler.advance(1.5); // 2.5 s after the first pet
    EXPECT_TRUE(home.delighted());
    scheduler.advance(0.69);
    EXPECT_TRUE(home.delighted());
    scheduler.advance(0.02);
    EXPECT_FALSE(home.delighted());
    EXPECT_EQ(home.greeting(), homeMood::greeting(HomeMood::Ready));
    EXPECT_EQ(home.petToken(), 2);
}

TEST_F(HomeSection, AFocusPhaseEndingWhileSeenDelightsForTheSameTime)
{
    home.setVisible(true);
    endFocusPhase();
    EXPECT_EQ(home.petToken(), 1);
    EXPECT_TRUE(home.delighted());
    scheduler.advance(HomeSectionModel::delightSeconds + 0.01);
    EXPECT_FALSE(home.delighted());
}

TEST_F(HomeSection, AFocusPhaseEndingWhileHiddenDoesNothing)
{
    endFocusPhase();
    EXPECT_EQ(home.petToken(), 0);
    EXPECT_FALSE(home.delighted());
}

TEST_F(HomeSection, APetWhileHiddenCountsButDelightsNot)
{
    home.pet();
    EXPECT_EQ(home.petToken(), 1);
    EXPECT_FALSE(home.delighted());
}

TEST_F(HomeSection, ReduceMotionMidDelightSettlesAtOnce)
{
    showAndHover();
    home.pointerMoved(0, 0, 400, 100);
    home.pet();
    ASSERT_TRUE(home.delighted());
    home.setReduceMotion(true);
    EXPECT_EQ(home.gaze(), QPointF(0, 0));
    EXPECT_FALSE(home.delighted());
    EXPECT_EQ(home.petToken(), 0);
}

TEST_F(HomeSection, HidingAndLosingMotionSettleButComingBackRestartsNothing)
{
    showAndHover();
    home.pet();
    home.setVisible(false);
    EXPECT_FALSE(home.delighted());
    EXPECT_EQ(home.petToken(), 0);

    home.setVisible(true);
    EXPECT_FALSE(home.delighted());
    EXPECT_EQ(home.petToken(), 0);

    home.pointerMoved(400, 0, 400, 100);
    home.pet();
    home.setMotionAllowed(false);
    EXPECT_EQ(home.gaze(), QPointF(0, 0));
    EXPECT_FALSE(home.delighted());
    home.setMotionAllowed(true);
    EXPECT_FALSE(home.delighted());
}

TEST_F(HomeSection, AHiddenMascotStillFollowsThePointer)
{
    defaults.setValue(QStringLiteral("pelda.smile.visible"), false);
    EXPECT_FALSE(home.showSmile());
    showAndHover();
    home.pointerMoved(0, 100, 400, 100);
    EXPECT_EQ(home.gaze(), QPointF(-2, 1));
}

TEST_F(HomeSection, TheMascotSwitchesAreFollowedAsTheyChange)
{
    QSignalSpy changes(&home, &HomeSectionModel::changed);
    EXPECT_TRUE(home.showSmile());
    defaults.setValue(QStringLiteral("pelda.smile.visible"), false);
    EXPECT_FALSE(home.showSmile());
    EXPECT_FALSE(changes.isEmpty());
}

TEST_F(HomeSection, TheFocusPillFollowsTheTimer)
{
    test::InLanguage portuguese("pt");
    EXPECT_EQ(home.focusText(), QStringLiteral("Focar"));
    EXPECT_EQ(home.focusSymbol(), QStringLiteral("timer"));
    EXPECT_EQ(home.focusToolTip(), QStringLiteral("Iniciar foco"));

    home.toggleFocus();
    ASSERT_TRUE(focus.running());
    ASSERT_EQ(focus.remaining(), 1500);
    EXPECT_EQ(home.focusText(), QStringLiteral("25:00"));
    EXPECT_EQ(home.focusSymbol(), QStringLiteral("pause.fill"));
    EXPECT_EQ(home.focusToolTip(), QStringLiteral("Pausar foco"));

    scheduler.advance(60.5);
    home.toggleFocus();
    ASSERT_TRUE(focus.suspended());
    EXPECT_EQ(home.focusText(), QStringLiteral("24:00"));
    EXPECT_EQ(home.focusSymbol(), QStringLiteral("timer"));
    EXPECT_EQ(home.focusToolTip(), QStringLiteral("Iniciar foco"));
}

TEST_F(HomeSection, ShortcutsAreNotesAndClipboardOverPeldaAndFocus)
{
    test::InLanguage english("en");
    QStringList sections;
    QStringList titles;
    QStringList symbols;
    for (const QVariant &item : HomeSectionModel::shortcuts()) {
        sections.append(item.toMap().value(QStringLiteral("section")).toString());
        titles.append(item.toMap().value(QStringLiteral("title")).toString());
        symbols.append(item.toMap().value(QStringLiteral("symbol")).toString());
    }
    EXPECT_EQ(sections, (QStringList{QStringLiteral("notes"), QStringLiteral("clipboard"), QStringLiteral("pelda"),
                                     QStringLiteral("focus")}));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Notes"), QStringLiteral("Clipboard"), QStringLiteral("Pelda"),
                                   QStringLiteral("Focus")}));
    EXPECT_EQ(symbols, (QStringList{QStringLiteral("note.text"), QStringLiteral("doc.on.clipboard"),
                                    QStringLiteral("tray.full"), QStringLiteral("timer")}));
    EXPECT_EQ(HomeSectionModel::shortcuts()[2].toMap().value(QStringLiteral("tint")).value<QColor>(),
              QColor::fromRgbF(1.0f, 0.76f, 0.55f));
}

} // namespace
