/*
 * Drives a NotchRootView by hand, calling its hover and drag methods directly and comparing the
 * ordered list of callbacks it makes. Hover is judged by where pointerLocation says the pointer
 * is, in screen coordinates, rather than by the crossing alone. A drag runs from draggingEntered
 * through draggingUpdated to either draggingExited, or prepareForDragOperation and
 * performDragOperation. The view remembers between those calls whether the drag carries local
 * files and whether it is inside the hot zone, and the input region follows from that state.
 */
#include "notch/NotchGeometry.h"
#include "notch/NotchRootView.h"

#include <QMimeData>
#include <QWindow>
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// The stage window sits at x 500 on the screen; the island is 220 x 32 at its top centre and the
// hot zone reaches 70 beyond it on each side and 24 above and below.
class NotchRootViewTest : public ::testing::Test
{
protected:
    NotchRootViewTest()
    {
        // The x of 500 makes screen and window coordinates differ, so a missing conversion shows
        // up: screen x 890 is 390 in the window.
        window.setGeometry(500, 0, 780, 452);
        root.setWindow(&window);
        island = notchLayout::islandRect(QSizeF(780, 452), QSizeF(220, 32));
        zone = notchLayout::dragHotZone(island);
        root.setIslandRect(island);
        root.setDragHotZone(zone);
        root.refreshTracking();
        // Read through the fixture at each call, so a test moves the pointer just by assigning to
        // it.
        root.pointerLocation = [this] { return pointer; };
        root.traceSink = [this](const QString &line) { trace.append(line); };
        root.onEnter = [this] { events << QStringLiteral("enter"); };
        root.onExit = [this] { events << QStringLiteral("exit"); };
        root.onDragEnter = [this] { events << QStringLiteral("dragEnter"); };
        root.onDragExit = [this] { events << QStringLiteral("dragExit"); };
        root.onDragMove = [this](QPointF at) { events << QStringLiteral("move(%1,%2)").arg(at.x()).arg(at.y()); };
        root.onDropFiles = [this](const QList<QUrl> &files) {
            events << QStringLiteral("drop(%1)").arg(files.size());
            return true;
        };
        // The variable belongs to the whole process, so it is cleared before and after each test;
        // otherwise the runner's environment or an earlier test could switch tracing on.
        qunsetenv("TESMAR_PELDA_DEBUG");
    }

    ~NotchRootViewTest() override { qunsetenv("TESMAR_PELDA_DEBUG"); }

    // Hands back an owning raw pointer; callers put it in a unique_ptr.
    static QMimeData *files(const QList<QUrl> &urls)
    {
        auto *data = new QMimeData;
        data->setUrls(urls);
        return data;
    }

    // Declared before root, which is given its address, so the window outlives the view.
    QWindow window;
    NotchRootView root;
    QRectF island;
    QRectF zone;
    QPointF pointer;
    QStringList trace;
    QStringList events;
    std::unique_ptr<QMimeData> localFile{files({QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"))})};
};

TEST_F(NotchRootViewTest, EnterCountsOnlyWhileThePointerIsReallyOnTheIsland)
{
    pointer = QPointF(500 + 390, 10);
    root.mouseEntered();
    // Window x 100 is left of the island, which starts at 280, so this second enter is dropped.
    pointer = QPointF(500 + 100, 10);
    root.mouseEntered();
    EXPECT_EQ(events, QStringList{QStringLiteral("enter")});
}

TEST_F(NotchRootViewTest, ExitIsIgnoredWhileThePointerIsStillOnTheIsland)
{
    pointer = QPointF(500 + 390, 10);
    root.mouseExited();
    EXPECT_TRUE(events.isEmpty());
    // y 40 is below the island's bottom at 32. The exit is passed on although no enter came before
    // it: the view does not pair the two.
    pointer = QPointF(500 + 390, 40);
    root.mouseExited();
    EXPECT_EQ(events, QStringList{QStringLiteral("exit")});
}

TEST_F(NotchRootViewTest, WithoutAWindowEveryEnterIsAGhost)
{
    root.setWindow(nullptr);
    // These numbers would lie on the island if they were read as window coordinates; without a
    // window they must count as off it, so the enter is dropped and the exit goes through.
    pointer = QPointF(390, 10);
    root.mouseEntered();
    root.mouseExited();
    EXPECT_EQ(events, QStringList{QStringLiteral("exit")});
}

TEST_F(NotchRootViewTest, HoverTraceIsWrittenWhenTheDebugVariableIsSetEvenEmpty)
{
    // Set after root was built, so the view has to look at the environment when it traces, and the
    // variable's presence is what counts, not its value.
    qputenv("TESMAR_PELDA_DEBUG", "");
    pointer = QPointF(890, 10);
    root.mouseEntered();
    pointer = QPointF(600, 10);
    root.mouseEntered();
    root.mouseExited();
    pointer = QPointF(890, 10);
    root.mouseExited();
    root.setIslandRect(QRectF(280, 0, 220, 40));
    root.refreshTracking();
    // Ignored crossings are traced too. The pointer is printed in screen coordinates but
    // islandRect in the window's, so (890, 10) is on an island that spans 280 to 500.
    EXPECT_EQ(trace, (QStringList{
                         QStringLiteral("[hover] ENTER screen=(890.0, 10.0) islandRect=(280.0, 0.0, 220.0, 32.0)"),
                         QStringLiteral("[hover] ENTER fantasma ignorado screen=(600.0, 10.0) islandRect=(280.0, 0.0, 220.0, 32.0)"),
                         QStringLiteral("[hover] EXIT screen=(600.0, 10.0) islandRect=(280.0, 0.0, 220.0, 32.0)"),
                         QStringLiteral("[hover] EXIT fantasma ignorado screen=(890.0, 10.0) islandRect=(280.0, 0.0, 220.0, 32.0)"),
                         QStringLiteral("[hover] tracking rect=(280.0, 0.0, 220.0, 40.0) bounds=(0.0, 0.0, 780.0, 452.0) "
                                        "windowFrame=(500.0, 0.0, 780.0, 452.0)"),
                     }));
}

TEST_F(NotchRootViewTest, NoTraceWithoutTheDebugVariable)
{
    pointer = QPointF(890, 10);
    root.mouseEntered();
    root.setIslandRect(QRectF(280, 0, 220, 40));
    root.refreshTracking();
    EXPECT_TRUE(trace.isEmpty());
    EXPECT_EQ(events, QStringList{QStringLiteral("enter")});
}

TEST_F(NotchRootViewTest, FirstUpdateInsideTheZoneSendsMoveThenEnter)
{
    // 36 of the zone's 360 width gives 0.1, and 40 of its 80 height gives 0.5.
    const QPointF beside(zone.left() + 36, zone.top() + 40); // in the zone, left of the island
    EXPECT_EQ(root.draggingEntered(*localFile, beside), Qt::CopyAction);
    EXPECT_EQ(root.draggingUpdated(beside), Qt::CopyAction);
    // Entering inside the zone already sends the move and then dragEnter, so a listener knows the
    // position before it reacts to the entry; the update adds only a move.
    EXPECT_EQ(events, (QStringList{QStringLiteral("move(0.1,0.5)"), QStringLiteral("dragEnter"),
                                   QStringLiteral("move(0.1,0.5)")}));
    EXPECT_TRUE(root.dragActive());
}

TEST_F(NotchRootViewTest, CornersOfTheZoneReportTheirNormalisedPositions)
{
    // Points exactly on the zone's edges count as inside it.
    root.draggingEntered(*localFile, zone.bottomLeft());
    root.draggingUpdated(zone.topRight());
    EXPECT_EQ(events, (QStringList{QStringLiteral("move(0,1)"), QStringLiteral("dragEnter"), QStringLiteral("move(1,0)")}));
}

TEST(NotchRootViewDrag, PositionsBeyondAnEdgeAreClamped)
{
    const QRectF zone(100, 50, 360, 80);
    // Unclamped, x would be (80 - 100) / 360, below 0, and y (150 - 50) / 80 = 1.25.
    EXPECT_EQ(NotchRootView::normalisedDragPosition(zone, QPointF(80, 150)), QPointF(0, 1));
    EXPECT_EQ(NotchRootView::normalisedDragPosition(zone, QPointF(500, 20)), QPointF(1, 0));
    // A side shorter than 1 is divided by 1, not by its own length: 0.5 / 1 = 0.5 and 0.25 / 1 =
    // 0.25, where the real size would give 1 and 0.5. This also keeps an empty zone from dividing
    // by zero.
    EXPECT_EQ(NotchRootView::normalisedDragPosition(QRectF(10, 10, 0.5, 0.5), QPointF(10.5, 10.25)), QPointF(0.5, 0.25));
}

TEST_F(NotchRootViewTest, DragOfTextOrRemoteLinksSendsNothing)
{
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    EXPECT_EQ(root.draggingEntered(text, island.center()), Qt::IgnoreAction);
    // An update carries no data, so the answer rests on what was decided at entry. A refused drag
    // stays refused, and its exit sends no dragExit because no dragEnter was sent.
    EXPECT_EQ(root.draggingUpdated(island.center()), Qt::IgnoreAction);
    EXPECT_FALSE(root.prepareForDragOperation(island.center()));
    root.draggingExited();

    const std::unique_ptr<QMimeData> link(files({QUrl(QStringLiteral("https://example.com/a.pdf"))}));
    EXPECT_EQ(root.draggingEntered(*link, island.center()), Qt::IgnoreAction);
    root.draggingExited();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(root.inputRegion(), island);
}

TEST_F(NotchRootViewTest, LeavingTheZoneSendsExitAndReenteringThenDroppingDeliversTheFiles)
{
    root.draggingEntered(*localFile, island.center());
    // x 205 is outside the zone, which starts at 210. The dragExit is sent but the drag is still
    // known to carry files, so the next update can enter again.
    EXPECT_EQ(root.draggingUpdated(QPointF(zone.left() - 5, 10)), Qt::IgnoreAction);
    root.draggingUpdated(zone.center());
    ASSERT_TRUE(root.prepareForDragOperation(zone.center()));
    EXPECT_TRUE(root.performDragOperation(*localFile));
    EXPECT_EQ(events, (QStringList{QStringLiteral("move(0.5,0.5)"), QStringLiteral("dragEnter"), QStringLiteral("dragExit"),
                                   QStringLiteral("move(0.5,0.5)"), QStringLiteral("dragEnter"), QStringLiteral("drop(1)")}));
    EXPECT_FALSE(root.dragActive());
    EXPECT_FALSE(root.fileDrag());
}

TEST_F(NotchRootViewTest, DropWithoutFileUrlsSendsExitAndFails)
{
    root.draggingEntered(*localFile, island.center());
    ASSERT_TRUE(root.prepareForDragOperation(island.center()));
    // Leaves only what the failed drop sends: a dragExit to close the earlier dragEnter, and no
    // call to onDropFiles.
    events.clear();
    QMimeData empty;
    EXPECT_FALSE(root.performDragOperation(empty));
    EXPECT_EQ(events, QStringList{QStringLiteral("dragExit")});
}

TEST_F(NotchRootViewTest, DropOutsideTheZoneIsRefusedAtPrepareTime)
{
    root.draggingEntered(*localFile, island.center());
    events.clear();
    // x 580 is past the zone's right edge at 570. Unlike an update outside the zone, a refusal
    // here ends the file drag for good.
    EXPECT_FALSE(root.prepareForDragOperation(QPointF(zone.right() + 10, 10)));
    EXPECT_EQ(events, QStringList{QStringLiteral("dragExit")});
    EXPECT_FALSE(root.fileDrag());
}

TEST_F(NotchRootViewTest, InputRegionGrowsToTheHotZoneOnlyDuringAFileDrag)
{
    // Counting starts after the fixture's setup, so only the growth on entry and the shrinking on
    // exit are counted.
    int changes = 0;
    QObject::connect(&root, &NotchRootView::inputRegionChanged, [&] { ++changes; });
    EXPECT_EQ(root.inputRegion(), island);
    root.draggingEntered(*localFile, island.center());
    EXPECT_EQ(root.inputRegion(), zone);
    root.draggingExited();
    EXPECT_EQ(root.inputRegion(), island);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(events.last(), QStringLiteral("dragExit"));
}

// A drag anywhere on the desktop opens the hot zone before it reaches the panel, so that it can
// arrive beside the island; the zone closes when both the drag and its visit are over.
TEST_F(NotchRootViewTest, InputRegionIsTheHotZoneForAsLongAsADesktopDragLasts)
{
    int changes = 0;
    QObject::connect(&root, &NotchRootView::inputRegionChanged, [&] { ++changes; });
    root.setDesktopDrag(true);
    EXPECT_EQ(root.inputRegion(), zone);
    root.draggingEntered(*localFile, QPointF(zone.left() + 36, zone.top() + 40)); // beside the island
    root.setDesktopDrag(false);
    // The desktop drag is over, but the file drag inside the panel still holds the zone open.
    EXPECT_EQ(root.inputRegion(), zone);
    root.draggingExited();
    EXPECT_EQ(root.inputRegion(), island);
    root.setDesktopDrag(true);
    root.setDesktopDrag(true);
    EXPECT_EQ(root.inputRegion(), zone);
    root.setDesktopDrag(false);
    EXPECT_EQ(root.inputRegion(), island);
    // Six signals from seven calls, the repeated setDesktopDrag(true) adding none. The region
    // itself changes only four times, so a listener may be told of a change and find the same
    // region.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(events, (QStringList{QStringLiteral("move(0.1,0.5)"), QStringLiteral("dragEnter"), QStringLiteral("dragExit")}));
}

TEST_F(NotchRootViewTest, EmptyIslandTakesNoInput)
{
    // A zero width is enough to make the rect empty, even with its height of 32.
    root.setIslandRect(QRectF(280, 0, 0, 32));
    root.refreshTracking();
    EXPECT_TRUE(root.inputRegion().isEmpty());
}

} // namespace
