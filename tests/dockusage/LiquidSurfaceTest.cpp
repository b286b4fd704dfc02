#include "dockusage/LiquidGeometry.h"
#include "dockusage/LiquidUsageSurface.h"
#include "infra/ReferenceDate.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// A liquid on screen, its phase read from a clock the test sets.
class LiquidSurfaceTest : public ::testing::Test
{
protected:
    LiquidSurfaceTest()
    {
        window.resize(82, 82);
        surface.setParentItem(window.contentItem());
        surface.setSize(QSizeF(82, 82));
        surface.setPercent(42);
        surface.setClock([this] { return clock; });
        window.show();
    }

    QDateTime clock = ReferenceDate::epoch().addSecs(1000);
    QQuickWindow window;
    LiquidUsageSurface surface;
};

TEST_F(LiquidSurfaceTest, AStillLiquidRunsNoFrameTimerAndAMovingOneAtMostThirtyFramesASecond)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(surface.frameTimer().isActive());
    EXPECT_DOUBLE_EQ(surface.phase(), 1000);

    surface.setMoving(true);
    EXPECT_TRUE(surface.frameTimer().isActive());
    EXPECT_GE(surface.frameTimer().interval(), 1000.0 / 30.0);

    // A frame takes the clock's time as its phase; a paused liquid keeps the last one.
    clock = clock.addMSecs(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface.phase() == 1000.5; }));
    surface.setMoving(false);
    EXPECT_FALSE(surface.frameTimer().isActive());
    clock = clock.addSecs(5);
    EXPECT_DOUBLE_EQ(surface.phase(), 1000.5);

    // A hidden liquid draws nothing, moving or not.
    surface.setVisible(false);
    surface.setMoving(true);
    EXPECT_FALSE(surface.frameTimer().isActive());
    surface.setVisible(true);
    EXPECT_TRUE(surface.frameTimer().isActive());
}

TEST_F(LiquidSurfaceTest, UnderReduceMotionTheWavesStandStillAtPhaseZero)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    surface.setReduceMotion(true);
    surface.setMoving(true);
    EXPECT_FALSE(surface.frameTimer().isActive());
    EXPECT_DOUBLE_EQ(surface.phase(), 0);
}

} // namespace
