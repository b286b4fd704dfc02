#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "screenshots/ScreenshotsStore.h"
#include "support/TempFolder.h"
#include "ui/SymbolIcon.h"
#include "ui/PopupArea.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

using namespace rv;

namespace rv::test {

// Catches what the program asks the desktop to open, so that a test opens nothing.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace rv::test

namespace {

QList<QQuickItem *> itemsOf(QQuickItem &root, const char *className)
{
    QList<QQuickItem *> found;
    for (QQuickItem *child : root.childItems()) {
        if (child->inherits(className))
            found.append(child);
        found.append(itemsOf(*child, className));
    }
    return found;
}

QQuickItem *findShownText(QQuickItem &item, const QString &text)
{
    for (QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (child->property("text").toString() == text)
            return child;
        if (QQuickItem *found = findShownText(*child, text))
            return found;
    }
    return nullptr;
}

// The screenshots tab over the six preview screenshots, shown offscreen.
class ScreenshotsViewTest : public ::testing::Test
{
protected:
    ScreenshotsViewTest()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        store.loadPreview();
    }

    ~ScreenshotsViewTest() override
    {
        if (view)
            view->setParentItem(nullptr);
    }

    bool show(const QVariantMap &extra = {})
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/screenshots/ScreenshotsSection.qml")));
        QVariantMap properties{{QStringLiteral("store"), QVariant::fromValue(&store)}};
        properties.insert(extra);
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        window.setColor(Qt::black);
        window.resize(560, 300);
        view->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window) && QQuickTest::qWaitForPolish(&window);
    }

    QQuickItem *named(const QString &name) const { return view->findChild<QQuickItem *>(name); }

    void click(QQuickItem *item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    ScreenshotsStore store;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(ScreenshotsViewTest, TheHubButtonCallsTheOpenerOnceAndIsAbsentWithoutOne)
{
    QJSValue calls = engine.newObject();
    calls.setProperty(QStringLiteral("count"), 0);
    const QJSValue opener = engine.evaluate(QStringLiteral("(function(c) { return function() { c.count++ } })")).call({calls});
    ASSERT_TRUE(show({{QStringLiteral("openHub"), QVariant::fromValue(opener)}}));
    QQuickItem *button = named(QStringLiteral("shotOpenHub"));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    click(button);
    EXPECT_EQ(calls.property(QStringLiteral("count")).toInt(), 1);

    ASSERT_TRUE(show());
    EXPECT_FALSE(named(QStringLiteral("shotOpenHub"))->isVisible());
}

// The hub's symbol is drawn at its own size in the middle of its circle, as the clipboard's and
// the notes' open buttons draw theirs, not stretched to the whole button.
TEST_F(ScreenshotsViewTest, TheHubSymbolKeepsItsSizeInsideItsCircle)
{
    const QJSValue opener = engine.evaluate(QStringLiteral("(function() {})"));
    ASSERT_TRUE(show({{QStringLiteral("openHub"), QVariant::fromValue(opener)}}));
    QQuickItem *button = named(QStringLiteral("shotOpenHub"));
    ASSERT_TRUE(button);
    const QList<QQuickItem *> symbols = itemsOf(*button, "rv::SymbolIcon");
    ASSERT_EQ(symbols.size(), 1);
    const QQuickItem *symbol = symbols.first();
    const double drawnSide = qMin(symbol->width(), symbol->height());
    EXPECT_DOUBLE_EQ(drawnSide, SymbolIcon::sideFor(13));
    EXPECT_LT(drawnSide, button->width());
    const QPointF middle = symbol->mapToItem(button, QPointF(symbol->width() / 2, symbol->height() / 2));
    // Centred to the whole pixel.
    EXPECT_NEAR(middle.x(), button->width() / 2, 0.5);
    EXPECT_NEAR(middle.y(), button->height() / 2, 0.5);
}

TEST_F(ScreenshotsViewTest, EveryShownTileGetsItsPictureAndTheGridFitsFourColumns)
{
    ASSERT_TRUE(show());
    QQuickItem *grid = named(QStringLiteral("shotGrid"));
    ASSERT_TRUE(grid);
    QList<QQuickItem *> images;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        images = itemsOf(*grid, "QQuickImage");
        return images.size() == 6;
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(images.begin(), images.end(), [](QQuickItem *image) { return image->property("status").toInt() == 1; });
    }));
    EXPECT_EQ(grid->property("columns").toInt(), 4);

    // Hovering the first tile shows its quick buttons; kept to be looked at with RV_VIEW_SHOTS.
    QQuickItem *first = images.constFirst()->parentItem()->parentItem();
    QTest::mouseMove(&window, first->mapToScene(QPointF(20, 20)).toPoint());
    QQuickItem *buttons = first->findChild<QQuickItem *>(QStringLiteral("tileQuickButtons"));
    ASSERT_TRUE(buttons);
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons->isVisible(); }));
    const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (!folder.isEmpty())
        window.grabWindow().save(folder + QStringLiteral("/ScreenshotsTabHovered-") + L10n::language() + QStringLiteral(".png"));
}

// The pointer goes from the picture onto the "Copiar texto" button as a user's would: the buttons
// stay under it, and the click copies the text instead of opening the picture. What the copy puts
// on the clipboard is the tile model's own test.
TEST_F(ScreenshotsViewTest, TheCopyButtonUnderThePointerCopiesAndOpensNothing)
{
    test::OpenedFiles opened;
    ASSERT_TRUE(show());
    QQuickItem *grid = named(QStringLiteral("shotGrid"));
    QQuickItem *tile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<QQuickItem *> cells = grid->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *cell : cells) {
            if (cell->property("path").toString() == store.shots().constFirst())
                tile = cell->childItems().value(0);
        }
        return tile != nullptr;
    }));
    QObject *model = tile->property("tile").value<QObject *>();
    QQuickItem *buttons = tile->findChild<QQuickItem *>(QStringLiteral("tileQuickButtons"));
    ASSERT_TRUE(model && buttons);

    QTest::mouseMove(&window, tile->mapToScene(QPointF(tile->width() / 2, 12)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons->isVisible(); }));
    QList<QQuickItem *> quick = itemsOf(*buttons, "QQuickAbstractButton");
    ASSERT_EQ(quick.size(), 2);
    std::sort(quick.begin(), quick.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    QQuickItem *copy = quick.constFirst();
    const QPoint onCopy = copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2)).toPoint();
    // Two steps across the button, each drawn before the next, as a moving pointer is.
    for (const QPoint at : {onCopy - QPoint(3, 0), onCopy}) {
        QTest::mouseMove(&window, at);
        window.grabWindow();
        ASSERT_TRUE(buttons->isVisible());
        EXPECT_TRUE(model->property("hover").toBool());
    }
    // The picture goes before the click, so that the recognition the click starts ends at once
    // with nothing read instead of running the recogniser.
    ASSERT_TRUE(QFile::remove(store.shots().constFirst()));
    QTest::mouseClick(&window, Qt::LeftButton, {}, onCopy);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->property("status").toString() == L10n::t(QStringLiteral("Nada encontrado")); }));
    EXPECT_TRUE(opened.urls.isEmpty()) << opened.urls.value(0).toString().toStdString();
}

TEST_F(ScreenshotsViewTest, ATileStillShownKeepsItsDelegateWhenTheSearchChanges)
{
    ASSERT_TRUE(show());
    QQuickItem *grid = named(QStringLiteral("shotGrid"));
    ASSERT_TRUE(grid);
    const QString kept = store.shots().at(3);
    const auto tileOf = [&](const QString &path) -> QQuickItem * {
        const QList<QQuickItem *> cells = grid->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *cell : cells) {
            if (cell->property("path").toString() == path)
                return cell;
        }
        return nullptr;
    };
    QPointer<QQuickItem> before;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (before = tileOf(kept)) != nullptr; }));

    QObject *section = view->property("section").value<QObject *>();
    section->setProperty("query", QStringLiteral("preview-shot-3"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_EQ(section->property("filtered").toStringList(), QStringList{kept});
    EXPECT_EQ(tileOf(kept), before.data());
    section->setProperty("query", QString());
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_TRUE(before);
    EXPECT_EQ(tileOf(kept), before.data());
}

class ScreenshotTileStatusTest : public ScreenshotsViewTest, public ::testing::WithParamInterface<const char *>
{
};

// A tile's status reads over a white picture as over a dark one: the ground right around it is
// dark whatever the picture, and it stays inside its tile.
TEST_P(ScreenshotTileStatusTest, ReadsOverAWhitePictureInsideItsTile)
{
    const test::InLanguage language(GetParam());
    test::TempFolder folder;
    const QString white = folder.file(QStringLiteral("white.png"));
    QImage picture(472, 296, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(white));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/screenshots/ScreenshotCell.qml")));
    view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties({{QStringLiteral("path"), white}})));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    window.setColor(Qt::black);
    window.resize(200, 120);
    view->setPosition(QPointF(40, 20));
    view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QQuickItem *> images = itemsOf(*view, "QQuickImage");
    ASSERT_EQ(images.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return images.constFirst()->property("status").toInt() == 1; }));

    // The picture stays drawn once its file is gone, and the copy then ends at once with nothing
    // read instead of running the recogniser.
    ASSERT_TRUE(QFile::remove(white));
    QObject *tile = view->property("tile").value<QObject *>();
    QQuickItem *status = view->findChild<QQuickItem *>(QStringLiteral("tileStatus"));
    ASSERT_TRUE(tile && status);
    QMetaObject::invokeMethod(tile, "choose", Q_ARG(QString, QStringLiteral("copyText")));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return tile->property("status").toString() == L10n::t(QStringLiteral("Nada encontrado")) && status->isVisible();
    }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    const QImage shown = window.grabWindow();
    const QRect row = status->mapRectToScene(QRectF(0, 0, status->width(), status->height())).toAlignedRect();
    ASSERT_GT(row.width(), 20);
    // Just above and just below the status, across its middle: never the picture's white.
    int lightest = 0;
    for (const int y : {row.top() - 2, row.bottom() + 2}) {
        for (int x = row.left() + row.width() / 10; x < row.right() - row.width() / 10; ++x)
            lightest = std::max(lightest, qGray(shown.pixel(x, y)));
    }
    EXPECT_LE(lightest, 110);
    const QRectF tileArea = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    EXPECT_TRUE(tileArea.contains(QRectF(row))) << row.left() << "-" << row.right();
    const QString shots = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (!shots.isEmpty())
        shown.save(shots + QStringLiteral("/ScreenshotTileStatus-") + L10n::language() + QStringLiteral(".png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTileStatusTest, ::testing::Values("pt", "en"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

class ScreenshotsTileMenuTest : public ScreenshotsViewTest, public ::testing::WithParamInterface<int>
{
};

// The panel takes the pointer only over the island: the menu of a tile at the island's edge, and
// its submenu, open whole inside the island, however large the window.
TEST_P(ScreenshotsTileMenuTest, TheMenuAndItsSubmenuOpenInsideTheIsland)
{
    PopupArea island;
    island.setPosition(QPointF(200, 150));
    island.setSize(QSizeF(560, 300));
    island.setParentItem(window.contentItem());
    ASSERT_TRUE(show());
    window.resize(1000, 700);
    view->setParentItem(&island);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    QQuickItem *grid = named(QStringLiteral("shotGrid"));
    QQuickItem *last = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<QQuickItem *> cells = grid->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *cell : cells) {
            if (cell->property("path").toString() == store.shots().at(GetParam()))
                last = cell->childItems().value(0);
        }
        return last != nullptr;
    }));
    const QRectF inside(island.mapToScene(QPointF()), island.size());
    const QRectF tile = last->mapRectToScene(QRectF(QPointF(), last->size()));
    ASSERT_TRUE(tile.right() > inside.right() - 140 || tile.bottom() > inside.bottom() - 100);
    QTest::mouseClick(&window, Qt::RightButton, {}, (tile.bottomRight() - QPointF(4, 4)).toPoint());

    QObject *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = view->property("madeTileMenu").value<QObject *>();
        return menu && menu->property("opened").toBool();
    }));
    const auto sceneRect = [&](QObject *popup) {
        const QPointF corner = view->mapToScene(QPointF(popup->property("x").toReal(), popup->property("y").toReal()));
        return QRectF(corner, QSizeF(popup->property("width").toReal(), popup->property("height").toReal()));
    };
    EXPECT_TRUE(inside.contains(sceneRect(menu))) << sceneRect(menu).right() << "," << sceneRect(menu).bottom();

    QQuickItem *convert = findShownText(*window.contentItem(), L10n::t(QStringLiteral("Converter")));
    ASSERT_TRUE(convert);
    QTest::mouseMove(&window, convert->mapToScene(QPointF(convert->width() / 2, convert->height() / 2)).toPoint());
    QObject *submenu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QObject *child : menu->findChildren<QObject *>()) {
            if (child->inherits("QQuickPopup") && child->property("opened").toBool())
                submenu = child;
        }
        return submenu != nullptr;
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findShownText(*window.contentItem(), QStringLiteral("JPEG")); }));
    EXPECT_TRUE(inside.contains(sceneRect(submenu))) << sceneRect(submenu).right() << "," << sceneRect(submenu).bottom();
}

// The last tile of the first row, and the last tile of the bottom row.
INSTANTIATE_TEST_SUITE_P(Tiles, ScreenshotsTileMenuTest, ::testing::Values(3, 5));

TEST_F(ScreenshotsViewTest, NothingMatchingOffersToClearAndTheFieldsClearButtonFollowsTheQuery)
{
    ASSERT_TRUE(show());
    QObject *section = view->property("section").value<QObject *>();
    QQuickItem *clear = named(QStringLiteral("shotClearQuery"));
    ASSERT_TRUE(section && clear);
    EXPECT_FALSE(clear->isVisible());
    section->setProperty("query", QStringLiteral("zz"));
    EXPECT_TRUE(clear->isVisible());
    QQuickItem *notFound = named(QStringLiteral("shotNotFound"));
    ASSERT_TRUE(notFound->isVisible());
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    click(named(QStringLiteral("shotNotFoundClear")));
    EXPECT_EQ(section->property("query").toString(), QString());
    EXPECT_FALSE(notFound->isVisible());
    section->setProperty("query", QStringLiteral("zz"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    click(clear);
    EXPECT_EQ(section->property("query").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
}

} // namespace

#include "ScreenshotsViewTest.moc"
