/*
 * Checks when the mascot moves and when it holds still, on a clock the tests move by hand. The
 * fixture starts a giggle and shows the player; tests then advance the scheduler and compare the
 * drawn pose with the beat tables. Because the expected poses come from those same tables, what is
 * pinned down here is timing, restarts and the settings that stop motion, not the poses
 * themselves.
 */
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"
#include "ui/CompanionPlayer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace rv;

CompanionPose beatPose(CompanionPerformance performance, int index)
{
    return companionPerformance::beats(performance).at(index).pose;
}

class CompanionPlayerTest : public ::testing::Test
{
protected:
    CompanionPlayerTest()
        : defaults(folder.path() + QStringLiteral("/prefs.json"))
        , player(scheduler, defaults)
    {
        player.setPerformance(QStringLiteral("giggle"));
        player.setShown(true);
    }

    // The order matters: the preferences file lies in the folder, and the player uses the
    // scheduler and the preferences, so it is built last and destroyed first.
    test::TempFolder folder;
    test::ManualScheduler scheduler;
    UserDefaults defaults;
    CompanionPlayer player;
};

TEST_F(CompanionPlayerTest, PlaysEachBeatAfterTheLeadIn)
{
    const auto &beats = companionPerformance::beats(CompanionPerformance::Giggle);
    // The lead-in is 0.18 s: after 0.17 the held pose still stands, and 0.01 more brings the first
    // beat.
    scheduler.advance(0.17);
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Giggle));
    scheduler.advance(0.01);
    EXPECT_EQ(player.drawingPose(), beats.at(0).pose);
    EXPECT_EQ(player.transitionMilliseconds(), 160);
    scheduler.advance(beats.at(0).duration);
    EXPECT_EQ(player.drawingPose(), beats.at(1).pose);
    EXPECT_EQ(player.transitionMilliseconds(), 220);
    scheduler.advance(10);
    EXPECT_EQ(player.drawingPose(), CompanionPose());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// A new trigger mid-performance snaps to the held pose without easing, waits the lead-in and
// plays from the first beat.
TEST_F(CompanionPlayerTest, NewTriggerMidPerformanceRestartsFromTheFirstBeat)
{
    // Lead-in and first beat end at 0.18 + 0.16 = 0.34 s, so 0.44 is 0.1 s into the second.
    scheduler.advance(0.18 + 0.16 + 0.1); // inside the second beat
    ASSERT_EQ(player.drawingPose(), beatPose(CompanionPerformance::Giggle, 1));
    QSignalSpy transitions(&player, &CompanionPlayer::transitionChanged);

    player.setTrigger(player.trigger() + 1);
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Giggle));
    EXPECT_EQ(player.transitionMilliseconds(), 0);
    EXPECT_EQ(transitions.count(), 1);

    // The lead-in counts from the new trigger, not from the first showing: 0.179 is just short of
    // it, and 0.001 completes it.
    scheduler.advance(0.179);
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Giggle));
    scheduler.advance(0.001);
    EXPECT_EQ(player.drawingPose(), beatPose(CompanionPerformance::Giggle, 0));
}

TEST_F(CompanionPlayerTest, DeactivatingSnapsToTheHeldPoseAndPlaysNothingFurther)
{
    player.setPerformance(QStringLiteral("dance"));
    // Changing the performance starts a new lead-in, so 0.3 is 0.12 s into the first dance beat.
    scheduler.advance(0.3);
    ASSERT_EQ(player.drawingPose(), beatPose(CompanionPerformance::Dance, 0));
    player.setActive(false);
    EXPECT_EQ(player.drawingPose(), CompanionPose());
    EXPECT_EQ(player.transitionMilliseconds(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(CompanionPlayerTest, ReactionsOffHoldsThePoseIgnoresGazeAndShowsNoJoy)
{
    // The preference changes after the player was built, so the player has to notice it without
    // being made again.
    defaults.setValue(QStringLiteral("pelda.smile.reactions"), false);
    player.setPerformance(QStringLiteral("rest"));
    player.setGaze(QPointF(3, -2));
    EXPECT_FALSE(player.animate());
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Rest));
    EXPECT_EQ(player.drawingGaze(), QPointF());

    QSignalSpy poses(&player, &CompanionPlayer::poseChanged);
    player.setPerformance(QStringLiteral("giggle"));
    player.setTrigger(7);
    scheduler.advance(5);
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Giggle));
    EXPECT_EQ(player.joy(), 0); // no cheeks or particles
    EXPECT_EQ(poses.count(), 1); // the change of held pose from rest to giggle, nothing played
}

TEST_F(CompanionPlayerTest, ReduceMotionAndSuppressionHoldTheMascotToo)
{
    player.setReduceMotion(true);
    // A whole second is well past the 0.18 lead-in, so a held pose here means that nothing plays,
    // not that it has yet to begin.
    scheduler.advance(1);
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Giggle));
    player.setReduceMotion(false);
    player.setMotionSuppressed(true);
    scheduler.advance(1);
    EXPECT_EQ(player.drawingPose(), companionPerformance::heldPose(CompanionPerformance::Giggle));
    player.setMotionSuppressed(false);
    player.setGaze(QPointF(2, 1));
    EXPECT_EQ(player.drawingGaze(), QPointF(2, 1));
    // Lifting the last restriction starts the performance over, with its full lead-in.
    scheduler.advance(0.18);
    EXPECT_EQ(player.drawingPose(), beatPose(CompanionPerformance::Giggle, 0));
}

TEST_F(CompanionPlayerTest, HidingSettlesAndShowingPlaysAgain)
{
    // This is 0.02 s into the first beat, so hiding has a performance to cut short.
    scheduler.advance(0.2);
    player.setShown(false);
    EXPECT_EQ(player.drawingPose(), CompanionPose());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    player.setShown(true);
    scheduler.advance(0.18);
    EXPECT_EQ(player.drawingPose(), beatPose(CompanionPerformance::Giggle, 0));
}

TEST_F(CompanionPlayerTest, UnknownPerformanceNamesAreIgnored)
{
    // Names match by exact case; an unknown one leaves the current performance in place.
    player.setPerformance(QStringLiteral("Giggle"));
    EXPECT_EQ(player.performance(), QStringLiteral("giggle"));
}

} // namespace
