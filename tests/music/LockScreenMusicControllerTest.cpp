/*
 * Tests where the lock screen's music card goes and when it is wanted. The frame cases call the
 * policy's geometry directly. The controller tests drive a real MusicController and
 * LockScreenMusicController through a fake helper stream, a fake lock session and a scheduler
 * advanced by hand, running the event loop after changes so that queued work is done before the
 * state is read.
 */
#include "music/LockScreenMusicController.h"
#include "music/LockScreenMusicSpace.h"
#include "music/LockScreenMusicStatus.h"
#include "music/LockSessionSource.h"
#include "music/MusicController.h"
#include "infra/UserDefaults.h"
#include "FakeHelperRunner.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Tests set `current` or `asleep` and emit the matching signal themselves, so the reported state
// and the notice of it can also be made to disagree.
class FakeLockSession final : public LockSessionSource
{
public:
    Session session() const override { return current; }
    bool displayAsleep() const override { return asleep; }

    Session current{true, false, true};
    bool asleep = false;
};

struct FrameCase
{
    const char *name;
    QRectF screen;
    std::optional<QRectF> card;
};

void PrintTo(const FrameCase &frameCase, std::ostream *out)
{
    *out << frameCase.name;
}

class LockScreenCardFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P(LockScreenCardFrame, IsCentredAndAtMost440By184)
{
    EXPECT_EQ(LockScreenMusicPolicy::frame(GetParam().screen), GetParam().card);
}

// The card is centred: on 1440x900, (1440 - 440) / 2 = 500 and (900 - 184) / 2 = 358. The second
// screen adds its own offset, 1440 + 292 = 1732. A width of 384 leaves 32 on both sides of a card
// narrowed to 320, while 360 gives no card at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockScreenCardFrame,
    testing::Values(FrameCase{"Screen1440x900", {0, 0, 1440, 900}, QRectF(500, 358, 440, 184)},
                    FrameCase{"Screen1512x982", {0, 0, 1512, 982}, QRectF(536, 399, 440, 184)},
                    FrameCase{"Screen1024x768", {0, 0, 1024, 768}, QRectF(292, 292, 440, 184)},
                    FrameCase{"SecondScreenOffset", {1440, 0, 1024, 768}, QRectF(1732, 292, 440, 184)},
                    FrameCase{"NarrowCardAt384", {0, 0, 384, 768}, QRectF(32, 292, 320, 184)},
                    FrameCase{"TooNarrow", {0, 0, 360, 900}, std::nullopt},
                    FrameCase{"TooLow", {0, 0, 1440, 400}, std::nullopt}),
    [](const testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

class LockScreenMusicControllerTest : public testing::Test
{
protected:
    LockScreenMusicControllerTest()
        : defaults(folder.file(QStringLiteral("prefs.json")))
        , music(QStringLiteral("/opt/rv/rodudovirer-nowplaying"), runner, scheduler, folder.file(QStringLiteral("pid")))
        , controller(music, session, defaults, scheduler)
    {
        // The status is shared by the whole process, so a failure recorded by an earlier test has
        // to be cleared.
        LockScreenMusicStatus::shared().setFailed(false);
        // Launches the fake stream, which sets runner.current; play() writes to it and would
        // otherwise dereference null.
        music.startStream();
    }

    // Sends one line of JSON as the helper would, ended by a newline, then lets the controllers
    // react.
    void play(bool playing)
    {
        runner.current->write(QByteArray(R"({"payload":{"title":"Song","playing":)") + (playing ? "true" : "false")
                              + "}}\n");
        settle();
    }
    void lock()
    {
        // The state changes before the signal, so that a controller asking the session in response
        // already sees it locked.
        session.current.locked = true;
        Q_EMIT session.screenLocked();
        settle();
    }
    static void settle() { QCoreApplication::processEvents(); }

    // Members are built in this order and destroyed in reverse, so the folder, runner, scheduler
    // and session outlive the two controllers that are given them.
    test::TempFolder folder;
    UserDefaults defaults;
    test::FakeHelperRunner runner;
    test::ManualScheduler scheduler;
    FakeLockSession session;
    MusicController music;
    LockScreenMusicController controller;
};

// The space is expected to be unsupported here, so showing the card fails and the shared status
// says so. cardWanted() stays true all the same: it tells what the policy asks for, not what is on
// screen.
TEST_F(LockScreenMusicControllerTest, LockedOnConsoleAwakeAndPlayingShowsButPresentingFails)
{
    EXPECT_FALSE(LockScreenMusicSpace::isSupported());
    play(true);
    controller.start();
    settle();
    EXPECT_FALSE(controller.cardWanted()) << "not locked yet";

    lock();
    EXPECT_TRUE(controller.cardWanted());
    EXPECT_TRUE(controller.policy().retainedPlayback);
    EXPECT_TRUE(LockScreenMusicStatus::shared().failed());

    // Pausing from the card keeps it; the item ending removes it.
    play(false);
    EXPECT_TRUE(controller.cardWanted());
    runner.current->end();
    settle();
    EXPECT_FALSE(controller.cardWanted());
    EXPECT_FALSE(controller.policy().retainedPlayback);
}

TEST_F(LockScreenMusicControllerTest, UnlockingHidesAndForgetsRetainedPlayback)
{
    play(true);
    controller.start();
    lock();
    play(false);
    ASSERT_TRUE(controller.cardWanted());

    session.current.locked = false;
    Q_EMIT session.screenUnlocked();
    settle();
    EXPECT_FALSE(controller.cardWanted());
    EXPECT_FALSE(controller.policy().locked);
    EXPECT_FALSE(controller.policy().retainedPlayback);

    // Locking again while paused shows nothing until playback starts.
    lock();
    // Runs well past the first repair refresh at 0.18 s, so a delayed refresh cannot bring the
    // card back either.
    scheduler.advance(2);
    EXPECT_FALSE(controller.cardWanted());
    play(true);
    EXPECT_TRUE(controller.cardWanted());
}

TEST_F(LockScreenMusicControllerTest, RepairRefreshesCatchALateLockUntilUnlocked)
{
    play(true);
    controller.start();
    Q_EMIT session.screenLocked(); // the session reports the lock only later
    settle();
    EXPECT_FALSE(controller.cardWanted());

    session.current.locked = true;
    // Stops just short of the first repair, then the next step of 0.01 reaches it; this pins the
    // delay from both sides.
    scheduler.advance(0.17);
    EXPECT_FALSE(controller.cardWanted());
    scheduler.advance(0.01);
    EXPECT_TRUE(controller.cardWanted()) << "first repair at 0.18 s";

    // An unlock cancels the rest of the sequence.
    Q_EMIT session.screenUnlocked();
    settle();
    EXPECT_FALSE(controller.cardWanted());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(LockScreenMusicControllerTest, SleepSessionSwitchAndPreferenceHideUntilTheyReturn)
{
    play(true);
    controller.start();
    lock();
    // Paused on purpose: the card can return after the wake only if the retained playback outlives
    // the sleep.
    play(false);

    session.asleep = true;
    Q_EMIT session.screensSlept();
    settle();
    EXPECT_FALSE(controller.cardWanted());
    session.asleep = false;
    Q_EMIT session.screensWoke();
    settle();
    EXPECT_TRUE(controller.cardWanted()) << "back after the wake, although paused";

    defaults.setValue(QLatin1String(LockScreenMusicController::enabledKey), false);
    settle();
    EXPECT_FALSE(controller.cardWanted());
    // Removing the key rather than setting it to true shows that the card is enabled by default.
    defaults.remove(QLatin1String(LockScreenMusicController::enabledKey));
    play(true);
    EXPECT_TRUE(controller.cardWanted());

    // session.current stays as it was, so leaving and regaining the console are told by the
    // signals alone.
    Q_EMIT session.sessionResigned();
    settle();
    EXPECT_FALSE(controller.cardWanted());
    EXPECT_FALSE(controller.policy().onConsole);
    Q_EMIT session.sessionActivated();
    settle();
    EXPECT_TRUE(controller.cardWanted());
}

TEST_F(LockScreenMusicControllerTest, StopEndsEveryTrigger)
{
    play(true);
    controller.start();
    // A second start must not add triggers that the single stop() below would leave behind.
    controller.start();
    lock();
    ASSERT_TRUE(controller.cardWanted());

    controller.stop();
    EXPECT_FALSE(controller.cardWanted());
    // Tries a wake, a pause, a fresh start of playback and the passing of time in turn. The
    // session still reports the lock, so a trigger that survived stop() could ask for the card
    // again.
    Q_EMIT session.screensWoke();
    play(false);
    play(true);
    scheduler.advance(2);
    settle();
    EXPECT_FALSE(controller.cardWanted());
}

} // namespace
