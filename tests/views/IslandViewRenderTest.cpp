#include "notch/IslandRig.h"
#include "notch/NotchShape.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

namespace rv::test {

// Takes the links the island opens, in place of the desktop.
class OpenedLinks : public QObject
{
    Q_OBJECT
public:
    OpenedLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> links;

public Q_SLOTS:
    void open(const QUrl &link) { links.append(link); }
};

} // namespace rv::test

namespace {

using namespace rv;

// Visible items of that name in the item tree (views made by repeaters are items, not QObject
// children).
int visibleCount(QQuickItem &root, const QString &objectName)
{
    int count = 0;
    for (QQuickItem *item : root.childItems()) {
        if (item->isVisible())
            count += (item->objectName() == objectName ? 1 : 0) + visibleCount(*item, objectName);
    }
    return count;
}

// The first visible item that `matches`, or none.
QQuickItem *visibleItem(QQuickItem &root, const std::function<bool(const QQuickItem &)> &matches)
{
    for (QQuickItem *item : root.childItems()) {
        if (!item->isVisible())
            continue;
        if (matches(*item))
            return item;
        if (QQuickItem *found = visibleItem(*item, matches))
            return found;
    }
    return nullptr;
}

auto named(const QString &objectName)
{
    return [objectName](const QQuickItem &item) { return item.objectName() == objectName; };
}

auto symbol(const QString &name)
{
    return [name](const QQuickItem &item) {
        return qstrcmp(item.metaObject()->className(), "rv::SymbolIcon") == 0 && item.property("name") == name;
    };
}

// An item made from that view file of the module.
auto madeFrom(const char *view)
{
    return [view](const QQuickItem &item) { return QByteArray(item.metaObject()->className()).startsWith(view); };
}

// The island view as the panel shows it, offscreen over sample models.
class IslandViewRender : public ::testing::Test, protected test::IslandRig
{
protected:
    IslandViewRender()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notch/IslandView.qml")));
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}})));
        window.resize(760, 420);
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        window.show();
    }

    ~IslandViewRender() override { view->setParentItem(nullptr); }

    // Shown, with no layout pass pending: positions read now are those on screen.
    bool settled() { return QTest::qWaitForWindowExposed(&window) && QQuickTest::qWaitForPolish(&window); }

    void click(const QQuickItem &item, QPointF at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(at).toPoint());
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(IslandViewRender, AClickOnTheCollapsedIslandOpensTheTabbedPanel)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(settled());
    EXPECT_EQ(visibleCount(*view, QStringLiteral("separator")), 0);
    const QQuickItem *island = visibleItem(*view, named(QStringLiteral("island")));
    ASSERT_TRUE(island);

    click(*island, QPointF(island->width() / 2, 10));
    ASSERT_TRUE(model.expanded());

    ASSERT_TRUE(settled());
    EXPECT_EQ(visibleCount(*view, QStringLiteral("separator")), 4);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("tab")), 9);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("tabTitle")), 1);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("collapse")), 0);
}

// Where the island's content is cut, in the shape's coordinates, lies inside the shape's outline:
// nothing shows beside the ears or past the rounded bottom corners, collapsed or expanded.
TEST_F(IslandViewRender, ContentIsCutInsideTheOutlineInEveryState)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(settled());
    QQuickItem *shape = visibleItem(*view, named(QStringLiteral("islandShape")));
    QQuickItem *clip = visibleItem(*view, named(QStringLiteral("contentClip")));
    ASSERT_TRUE(shape && clip);
    const auto contentInsideOutline = [&] {
        const QPainterPath outline = notchShape::path(shape->boundingRect(), shape->property("topRadius").toDouble(),
                                                      shape->property("bottomRadius").toDouble());
        const QRectF cut = clip->mapRectToItem(shape, clip->boundingRect());
        return clip->clip() && outline.contains(cut.adjusted(0.01, 0.01, -0.01, -0.01));
    };
    EXPECT_TRUE(contentInsideOutline());

    model.setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shape->height() > 200; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(contentInsideOutline());

    model.setExpanded(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shape->height() < 40; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(contentInsideOutline());
}

TEST_F(IslandViewRender, AClickOnEntrarJoinsTheMeetingAndLeavesTheIslandClosed)
{
    test::OpenedLinks opened;
    agenda.loadPreviewImminent();
    model.setHovering(true);
    QQuickItem *join = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (join = visibleItem(*view, named(QStringLiteral("join")))) != nullptr; }));
    ASSERT_TRUE(settled());

    click(*join, QPointF(join->width() / 2, join->height() / 2));

    EXPECT_EQ(opened.links, QList<QUrl>{QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))});
    EXPECT_FALSE(model.expanded());
}

TEST_F(IslandViewRender, TheClipboardTabOffersNoWindowWithoutAnOpener)
{
    model.setExpanded(true);
    model.setSection(IslandSection::Clipboard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("ClipboardHeader")) != nullptr; }));
    ASSERT_TRUE(settled());

    EXPECT_FALSE(visibleItem(*view, symbol(QStringLiteral("arrow.up.right.square"))));
}

TEST_F(IslandViewRender, TheClipboardTabOpensTheWindowThroughItsOpener)
{
    int opened = 0;
    model.onOpenClipboard = [&opened] { ++opened; };
    model.setExpanded(true);
    model.setSection(IslandSection::Clipboard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("ClipboardHeader")) != nullptr; }));
    ASSERT_TRUE(settled());

    const QQuickItem *open = visibleItem(*view, symbol(QStringLiteral("arrow.up.right.square")));
    ASSERT_TRUE(open);
    click(*open, QPointF(open->width() / 2, open->height() / 2));
    EXPECT_EQ(opened, 1);
}

TEST_F(IslandViewRender, TheScreenshotsTabHoldsItsStoreWhileItIsShown)
{
    model.setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, named(QStringLiteral("section"))) != nullptr; }));
    model.setSection(IslandSection::Screenshots);
    EXPECT_EQ(screenshotQuery.starts, 1);
    model.setSection(IslandSection::Search);
    EXPECT_EQ(screenshotQuery.stops, 1);
    EXPECT_EQ(screenshotQuery.starts, 1);
}

} // namespace

#include "IslandViewRenderTest.moc"
