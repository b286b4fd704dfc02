#include "notch/IslandRig.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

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
