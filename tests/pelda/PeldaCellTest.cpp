/*
 * Loads the Pelda's QML cell and thumbnail into a real engine and checks keyboard handling,
 * drawing and dragging. For the drawing tests a file is added to a store, a PeldaThumbnail is
 * pointed at the item, and its paint() is called on an image whose pixels are then compared. The
 * keyboard and drag tests need an exposed window, because focus and pointer events reach items
 * through it. The drag tests use the store inside an IslandRig instead of one of their own.
 */
#include "infra/UserDefaults.h"
#include "notch/IslandRig.h"
#include "pelda/PeldaStore.h"
#include "pelda/PeldaThumbnail.h"
#include "support/ManualScheduler.h"
#include "support/PdfFixture.h"
#include "support/TempFolder.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

// Links the statically built QML module into this test program; without it, import RodudoVirer
// would not find its types.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

class PeldaCellTest : public ::testing::Test
{
protected:
    PeldaCellTest() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Puts the two imports in front of `qml` and builds its root object. When the QML does not
    // compile, the result is null and the component's errors appear in the failed expectation.
    std::unique_ptr<QObject> create(const QByteArray &qml)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RodudoVirer\n" + qml, QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // A tile of the item kept from `path`, 78 points square, with its first picture in.
    std::unique_ptr<QObject> tileOf(const QString &path)
    {
        const std::optional<PeldaItem> item = store.add(path);
        EXPECT_TRUE(item);
        std::unique_ptr<QObject> tile = create("PeldaThumbnail { width: 78; height: 78 }");
        tile->setProperty("store", QVariant::fromValue(&store));
        // Upper case without braces is the form in which identifiers are handed to QML throughout
        // these tests.
        tile->setProperty("itemId", item->id.toString(QUuid::WithoutBraces).toUpper());
        return tile;
    }

    // Calls paint() directly, so no window or scene graph is needed. The image starts out
    // transparent, which lets a test tell an untouched pixel from a drawn one by its alpha. The
    // cast is unchecked: `tile` must be a PeldaThumbnail, as tileOf() makes it.
    static QImage painted(QObject *tile)
    {
        QImage image(78, 78, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        static_cast<PeldaThumbnail *>(tile)->paint(&painter);
        return image;
    }

    // The engine comes first and so is destroyed last. A test's own objects are local to its body
    // and are gone before any of these members.
    QQmlEngine engine;
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    PeldaStore store{defaults, scheduler, PeldaStore::Options{folder.file(QStringLiteral("Pelda")), std::nullopt}};
};

// The root item counts the space presses that the cell did not accept. With a preview the cell
// takes the key and asks for a peek; without one the key must travel on to the parent, so that
// something further up can use it.
TEST_F(PeldaCellTest, SpaceOnAFocusedCellPeeksAndIsHandledOnlyWithAPreview)
{
    std::unique_ptr<QObject> root = create(R"(
Item {
    id: root
    property int peeks: 0
    property int fellThrough: 0
    property bool withPreview: true
    width: 120; height: 140
    Keys.onSpacePressed: fellThrough++
    PeldaItemCell {
        objectName: "cell"
        item: ({id: "", name: "notes.txt", sizeText: "1 B", url: ""})
        section: PeldaSectionModel {}
        previewable: root.withPreview
        onPeekRequested: root.peeks++
    }
}
)");
    ASSERT_TRUE(root);
    QQuickWindow window;
    window.resize(120, 140);
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *cell = root->findChild<QQuickItem *>(QStringLiteral("cell"));
    ASSERT_TRUE(cell);
    cell->forceActiveFocus();
    // Focus also depends on the window becoming active, which the platform may report later, so
    // the test waits before sending keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasActiveFocus(); }));

    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(root->property("peeks").toInt(), 1);
    EXPECT_EQ(root->property("fellThrough").toInt(), 0);

    root->setProperty("withPreview", false);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(root->property("peeks").toInt(), 1);
    EXPECT_EQ(root->property("fellThrough").toInt(), 1);
}

TEST_F(PeldaCellTest, AWidePictureFillsTheTileCropped)
{
    // Green and blue outer quarters around a red middle: filling the square tile cuts them off.
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // Each temporary painter ends with its statement, so the next one can open the same image; two
    // painters cannot be active on one image at once.
    QPainter(&wide).fillRect(0, 0, 100, 200, Qt::green);
    QPainter(&wide).fillRect(300, 0, 100, 200, Qt::blue);
    const QString path = folder.file(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(path));

    std::unique_ptr<QObject> tile = tileOf(path);
    // The picture is not there as soon as the item is set; painting before this wait could catch
    // the tile without it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->property("hasPicture").toBool(); }));
    const QImage image = painted(tile.get());
    // Scaled to fill 78 points in height, the 400 by 200 picture becomes 156 by 78, and the tile
    // shows the middle 78 columns. These come from source columns 100 to 300, exactly the red
    // part. The four points lie near the middle of each edge, clear of the rounded corners; green
    // or blue at the sides would mean a squeezed picture, and transparency at the top or bottom a
    // letterboxed one.
    for (const QPoint &at : {QPoint(4, 39), QPoint(73, 39), QPoint(39, 1), QPoint(39, 76)})
        EXPECT_EQ(image.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    // Cut by the rounded corner.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST_F(PeldaCellTest, APdfShowsItsFirstPage)
{
    const QString path = folder.file(QStringLiteral("folheto.pdf"));
    ASSERT_TRUE(test::writePdf(path, 1, Qt::blue));
    std::unique_ptr<QObject> tile = tileOf(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->property("hasPicture").toBool(); }));
    EXPECT_EQ(painted(tile.get()).pixelColor(39, 39), QColor(Qt::blue));
}

TEST_F(PeldaCellTest, AFileOfUnknownTypeShowsItsIconInsetAndNotCropped)
{
    const QString path = folder.file(QStringLiteral("data.xyzzy"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    std::unique_ptr<QObject> tile = tileOf(path);
    // The icon does not count as a picture, so there is nothing to wait for here.
    EXPECT_FALSE(tile->property("hasPicture").toBool());
    const QImage image = painted(tile.get());
    int drawnInside = 0;
    int drawnInMargin = 0;
    for (int y = 0; y < 78; ++y) {
        for (int x = 0; x < 78; ++x) {
            // The icon may use only the 46 point square from 16 to 61 in both directions: 16 + 46
            // + 16 = 78.
            const bool inside = x >= 16 && x < 62 && y >= 16 && y < 62;
            // Counts any pixel that is not fully transparent, so even a faint edge outside the
            // inset fails the test.
            if (image.pixelColor(x, y).alpha() > 0)
                ++(inside ? drawnInside : drawnInMargin);
        }
    }
    EXPECT_GT(drawnInside, 0);
    EXPECT_EQ(drawnInMargin, 0);
}

// A kept picture's tile in the island, dragged out by the pointer.
class PeldaCellDragTest : public ::testing::Test
{
protected:
    PeldaCellDragTest() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // What the drag that the tile starts carries, read while it runs; the drag is then cancelled.
    struct Carried
    {
        QImage picture;
        QPoint hotSpot;
        QList<QUrl> urls;
    };

    // Shows the tile of a red picture and waits for the picture.
    void show()
    {
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString path = rig.folder.file(QStringLiteral("red.png"));
        ASSERT_TRUE(red.save(path));
        const std::optional<PeldaItem> item = rig.pelda.add(path);
        ASSERT_TRUE(item);
        // The drag must offer the store's copy, not the file the user added, so that path is kept
        // for the comparison.
        kept = rig.pelda.filePath(*item);
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import RodudoVirer
Item {
    id: root
    required property IslandModel model
    required property var item
    width: 120
    height: 140
    PeldaItemCell {
        objectName: "cell"
        x: 20
        item: root.item
        section: PeldaSectionModel { host: root.model.peldaHost }
    }
}
)",
                          QUrl());
        const QVariantMap shownItem{{QStringLiteral("id"), item->id.toString(QUuid::WithoutBraces).toUpper()},
                                    {QStringLiteral("name"), item->fileName},
                                    {QStringLiteral("sizeText"), QString()},
                                    {QStringLiteral("url"), QUrl::fromLocalFile(kept).toString()}};
        // Required properties must have their values when the object is created; setting them
        // afterwards would make the creation fail.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(&rig.model)}, {QStringLiteral("item"), shownItem}})));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        window.resize(120, 140);
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        cell = view->findChild<QQuickItem *>(QStringLiteral("cell"));
        ASSERT_TRUE(cell);
        auto *thumbnail = cell->findChild<PeldaThumbnail *>();
        ASSERT_TRUE(thumbnail);
        ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnail->hasPicture(); }));
    }

    // Presses at `from` in the cell and moves the pointer well past the drag distance; the drag
    // that starts is read and cancelled.
    std::optional<Carried> drag(QPointF from)
    {
        // Filled from inside the timer's callback, and empty until a drag has been seen.
        std::optional<Carried> carried;
        // The drag runs its own event loop until it ends: it is read from inside that loop.
        QTimer reader;
        // Looks for the QDrag among the cell's children. The timer may fire again before the
        // cancelled drag has ended, so a second reading is skipped. Everything is copied before
        // the cancel, since the drag and its data may be gone afterwards.
        QObject::connect(&reader, &QTimer::timeout, [&] {
            QDrag *running = cell->findChild<QDrag *>();
            if (!running || carried)
                return;
            carried = Carried{running->pixmap().toImage(), running->hotSpot(), running->mimeData()->urls()};
            QDrag::cancel();
        });
        // Has to run before the press: once the drag starts, its loop may hold up the mouse move
        // that began it, and only this timer can then end it.
        reader.start(0);
        const QPoint at = cell->mapToScene(from).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        // Up to six moves of 8 points, 48 in all, straight down. They stop as soon as a drag has
        // been read.
        for (int step = 1; step <= 6 && !carried; ++step)
            QTest::mouseMove(&window, at + QPoint(0, 8 * step));
        EXPECT_TRUE(QTest::qWaitFor([&] { return carried.has_value(); }));
        reader.stop();
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at + QPoint(0, 48));
        return carried;
    }

    // Destruction runs from the bottom up: the view goes before the window it is shown in and the
    // engine that made it, and the rig with its store goes last.
    test::IslandRig rig;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    QQuickItem *cell = nullptr;
    QString kept;
};

// The pointer carries a picture of the tile, held where it took the tile, and the drag still
// carries the kept copy's address.
TEST_F(PeldaCellDragTest, ADraggedTileShowsItsPictureUnderThePointer)
{
    show();
    const std::optional<Carried> carried = drag(QPointF(30, 50));
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->urls, QList<QUrl>{QUrl::fromLocalFile(kept)});
    ASSERT_FALSE(carried->picture.isNull());
    // The pixmap is measured in device pixels, so its size is divided by the ratio to compare it
    // with the tile's 78 points. The middle point below stays in device pixels, as pixelColor()
    // expects.
    EXPECT_EQ(carried->picture.size() / carried->picture.devicePixelRatio(), QSize(78, 78));
    const QPoint middle(carried->picture.width() / 2, carried->picture.height() / 2);
    EXPECT_EQ(carried->picture.pixelColor(middle), QColor(Qt::red));
    // The tile stands 2 in from the cell's left edge.
    EXPECT_EQ(carried->hotSpot, QPoint(28, 50));
}

} // namespace
