/*
 * Steps a PeldaBiteModel through its short animation on a ManualScheduler and checks the values a
 * view would draw at each moment. Showing the model starts the bite; hiding it or turning motion
 * off jumps to the final smiling face. The tests leave no real time to pass, so each value is read
 * exactly after the advance that should produce it.
 */
#include "pelda/PeldaBiteModel.h"
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

class PeldaBiteTest : public ::testing::Test
{
protected:
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    PeldaBiteModel bite{scheduler, defaults};
};

TEST_F(PeldaBiteTest, PlaysTheBiteOnceWhenShown)
{
    bite.setVisible(true);
    EXPECT_EQ(bite.mouth(), 1.0);
    EXPECT_FALSE(bite.happy());
    EXPECT_FALSE(bite.swallowed());
    EXPECT_TRUE(bite.documentShown());
    EXPECT_EQ(bite.animationDuration(), 0);

    scheduler.advance(0.09);
    EXPECT_TRUE(bite.swallowed());
    EXPECT_EQ(bite.animationDuration(), 180);
    // The advances add up: this is 0.27 s after showing, and the next two reach 0.41 s and 0.55 s,
    // where the bite ends with no timer left.
    scheduler.advance(0.18);
    EXPECT_DOUBLE_EQ(bite.mouth(), 0.06);
    scheduler.advance(0.14);
    EXPECT_DOUBLE_EQ(bite.mouth(), 0.7);
    scheduler.advance(0.14);
    EXPECT_EQ(bite.mouth(), 0.0);
    EXPECT_TRUE(bite.happy());
    EXPECT_FALSE(bite.documentShown());
    EXPECT_EQ(bite.animationDuration(), 160);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(PeldaBiteTest, HidingMidBiteSettlesAndShowingAgainDoesNotReplay)
{
    bite.setVisible(true);
    // Mid-bite: the full run takes 0.55 s.
    scheduler.advance(0.1);
    bite.setVisible(false);
    EXPECT_EQ(bite.mouth(), 0.0);
    EXPECT_TRUE(bite.happy());
    EXPECT_EQ(bite.animationDuration(), 0);
    bite.setVisible(true);
    scheduler.advance(1);
    EXPECT_EQ(bite.mouth(), 0.0);
    EXPECT_TRUE(bite.happy());
}

TEST_F(PeldaBiteTest, WithoutMotionTheFaceSmilesAtOnce)
{
    defaults.setValue(QStringLiteral("pelda.smile.reactions"), false);
    bite.setVisible(true);
    EXPECT_TRUE(bite.played());
    EXPECT_EQ(bite.mouth(), 0.0);
    EXPECT_TRUE(bite.happy());
    EXPECT_FALSE(bite.documentShown());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // Without the key the bite plays by default, so the second model is stopped partway by
    // setReduceMotion.
    defaults.remove(QStringLiteral("pelda.smile.reactions"));
    PeldaBiteModel other(scheduler, defaults);
    other.setVisible(true);
    scheduler.advance(0.2);
    other.setReduceMotion(true);
    EXPECT_EQ(other.mouth(), 0.0);
    EXPECT_TRUE(other.happy());
}

} // namespace
