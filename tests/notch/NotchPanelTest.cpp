/*
 * Sends Qt events straight to a NotchPanel that is never shown, then reads back its mask, its
 * flags and the callbacks fired on its NotchRootView. The root view holds the island rect, the
 * drag zone and the drag state, and the panel turns them into the window's input mask. A test that
 * moves the island calls setIslandRect and then refreshTracking before it looks at the mask. With
 * compositing off, the mask follows the outline given to setOutline instead.
 */
#include "notch/NotchGeometry.h"
#include "notch/NotchPanel.h"
#include "notch/NotchRootView.h"
#include "notch/NotchShape.h"
#include "notch/RimProgressItem.h"

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QPainterPathStroker>
#include <QRegion>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class NotchPanelTest : public ::testing::Test
{
protected:
    NotchPanelTest()
    {
        // Centred at the top of the stage: (780 - 220) / 2 = 280, so the island is (280, 0, 220,
        // 32).
        island = notchLayout::islandRect(QSizeF(780, 452), QSizeF(220, 32));
        root.setIslandRect(island);
        root.setDragHotZone(notchLayout::dragHotZone(island));
        root.refreshTracking();
        root.onDragEnter = [this] { events << QStringLiteral("dragEnter"); };
        root.onDragExit = [this] { events << QStringLiteral("dragExit"); };
        // Reads the first entry unchecked, so it relies on being called with at least one file.
        root.onDropFiles = [this](const QList<QUrl> &files) {
            events << QStringLiteral("drop:") + files.first().fileName();
            return true;
        };
        fileData.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/invoice.pdf"))});
    }

    bool send(QEvent &event) { return QCoreApplication::sendEvent(&panel, &event); }

    NotchRootView root;
    // Declared after root because it is built from it; members are destroyed in reverse order, so
    // the panel goes before the view it refers to.
    NotchPanel panel{root, QRect(570, 0, 780, 452)};
    QRectF island;
    QStringList events;
    QMimeData fileData;
};

TEST_F(NotchPanelTest, IsAFramelessToolWindowAboveTheOthers)
{
    EXPECT_TRUE(panel.flags().testFlag(Qt::Tool));
    EXPECT_TRUE(panel.flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(panel.color(), QColor(Qt::transparent));
}

TEST_F(NotchPanelTest, OnlyTheIslandTakesThePointer)
{
    // The mask is in window coordinates, so the panel's own x of 570 plays no part in it.
    EXPECT_EQ(panel.mask(), QRegion(QRect(280, 0, 220, 32)));
    EXPECT_FALSE(panel.flags().testFlag(Qt::WindowTransparentForInput));
    root.setIslandRect(QRectF(160, 0, 460, 200));
    root.refreshTracking();
    EXPECT_EQ(panel.mask(), QRegion(QRect(160, 0, 460, 200)));
}

TEST_F(NotchPanelTest, WithoutAnIslandNothingTakesThePointer)
{
    // An empty region set as a mask means "no mask" to Qt, so a window that should take no input
    // needs the flag instead.
    root.setIslandRect(QRectF());
    root.refreshTracking();
    EXPECT_TRUE(panel.flags().testFlag(Qt::WindowTransparentForInput));
}

TEST_F(NotchPanelTest, WithoutACompositorTheWindowIsCutToTheOutlineAsItMorphs)
{
    panel.setOutline(island, 10, 12);
    panel.setCompositing(false);
    // Nothing may be left over after the subtraction: the mask has to cover the outline but may be
    // larger, as it also keeps room for the rim stroke.
    EXPECT_TRUE(notchShape::region(island, 10, 12).subtracted(panel.mask()).isEmpty());
    EXPECT_GT(panel.mask().rectCount(), 1);
    // The bottom left corner of the island's rect lies outside the curved outline, while x 390,
    // the middle (280 + 110), lies inside it on the same bottom row.
    EXPECT_FALSE(panel.mask().contains(QPoint(280, 31)));
    EXPECT_TRUE(panel.mask().contains(QPoint(390, 31)));

    // Only the outline changes here, not root's island rect, so the mask has to follow setOutline
    // by itself, with no refreshTracking.
    const QRectF springFrame(200, 0, 380, 140);
    panel.setOutline(springFrame, 10, 17);
    EXPECT_TRUE(notchShape::region(springFrame, 10, 17).subtracted(panel.mask()).isEmpty());
    EXPECT_FALSE(panel.mask().contains(QPoint(200, 139)));

    // A compositor starts: the island's input region again.
    panel.setCompositing(true);
    // The mask comes from root's island rect, which is still 220 x 32, and not from the 380 x 140
    // outline set last.
    EXPECT_EQ(panel.mask(), QRegion(QRect(280, 0, 220, 32)));
}

// The rim meter's stroke is centred on the outline: without a compositor the window keeps the half
// outside it too, so that the dot a meter starts with shows round, not cut down the middle.
TEST_F(NotchPanelTest, WithoutACompositorTheRimMetersDotShowsWhole)
{
    panel.setOutline(island, 10, 12);
    panel.setCompositing(false);
    const QPainterPath dot = rimProgress::path(island, 10, 12, 0);
    QPainterPathStroker stroker;
    stroker.setWidth(RimProgressItem::lineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath drawn = stroker.createStroke(dot);
    // Rounded outwards so that pixels the dot only partly touches are visited too; QRect's right
    // and bottom are inclusive, hence the <= in both loops.
    const QRect pixels = drawn.boundingRect().toAlignedRect();
    int outside = 0;
    int covered = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // A pixel counts as drawn when its centre, half a unit in from its corner, lies in the
            // stroke.
            if (!drawn.contains(QPointF(x + 0.5, y + 0.5)))
                continue;
            ++covered;
            outside += notchShape::region(island, 10, 12).contains(QPoint(x, y)) ? 0 : 1;
            EXPECT_TRUE(panel.mask().contains(QPoint(x, y))) << x << "," << y;
        }
    }
    // The dot does reach past the outline, so the check above is about that half.
    EXPECT_GT(covered, 0);
    EXPECT_GT(outside, 0);
}

TEST_F(NotchPanelTest, FileDragWidensTheInputRegionToTheHotZoneUntilItLeaves)
{
    // The source offers copy and move; the panel has to settle on copy.
    QDragEnterEvent enter(island.center().toPoint(), Qt::CopyAction | Qt::MoveAction, &fileData, Qt::LeftButton, Qt::NoModifier);
    send(enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    // The zone adds 70 on each side and 24 above and below: 280 - 70 = 210, 220 + 140 = 360, 32 +
    // 48 = 80. Its top at -24 is not clipped to the window.
    EXPECT_EQ(panel.mask(), QRegion(QRect(210, -24, 360, 80)));

    QDragLeaveEvent leave;
    send(leave);
    EXPECT_EQ(panel.mask(), QRegion(QRect(280, 0, 220, 32)));
    EXPECT_EQ(events, (QStringList{QStringLiteral("dragEnter"), QStringLiteral("dragExit")}));
}

TEST_F(NotchPanelTest, TextDragIsRefused)
{
    QMimeData text;
    text.setText(QStringLiteral("words"));
    QDragEnterEvent enter(island.center().toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    send(enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(NotchPanelTest, DroppedFilesReachTheRootView)
{
    QDragEnterEvent enter(island.center().toPoint(), Qt::CopyAction, &fileData, Qt::LeftButton, Qt::NoModifier);
    send(enter);
    QDropEvent drop(island.center(), Qt::CopyAction, &fileData, Qt::LeftButton, Qt::NoModifier);
    send(drop);
    EXPECT_TRUE(drop.isAccepted());
    // A delivered drop ends the drag without a dragExit, and the mask still shrinks back to the
    // island.
    EXPECT_EQ(events, (QStringList{QStringLiteral("dragEnter"), QStringLiteral("drop:invoice.pdf")}));
    EXPECT_EQ(panel.mask(), QRegion(QRect(280, 0, 220, 32)));
}

TEST_F(NotchPanelTest, PointerCrossingsBecomeHover)
{
    QStringList hover;
    root.onEnter = [&] { hover << QStringLiteral("enter"); };
    root.onExit = [&] { hover << QStringLiteral("exit"); };
    // Screen coordinates: the panel's left edge at 570 plus 390 inside it, the same 960 the enter
    // event carries.
    root.pointerLocation = [] { return QPointF(570 + 390, 10); };
    QEnterEvent enter(QPointF(390, 10), QPointF(390, 10), QPointF(960, 10));
    send(enter);
    // The pointer has to be off the island (y 60 is below its bottom at 32) before the leave is
    // sent, or the leave would be ignored.
    root.pointerLocation = [] { return QPointF(570 + 390, 60); };
    QEvent leave(QEvent::Leave);
    send(leave);
    EXPECT_EQ(hover, (QStringList{QStringLiteral("enter"), QStringLiteral("exit")}));
}

} // namespace
