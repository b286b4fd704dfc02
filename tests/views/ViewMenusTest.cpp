#include "views/ViewSamples.h"

#include "ui/PopupArea.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The visible items under `item` whose `property` holds `value`.
QQuickItem *findShown(QQuickItem &item, const char *property, const QString &value)
{
    for (QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (child->property(property) == value)
            return child;
        if (QQuickItem *found = findShown(*child, property, value))
            return found;
    }
    return nullptr;
}

// The popups that items under `item` (delegates included) own.
int popupsUnder(QQuickItem &item)
{
    int count = 0;
    for (QObject *child : item.findChildren<QObject *>(Qt::FindDirectChildrenOnly))
        count += child->inherits("QQuickPopup") ? 1 : 0;
    for (QQuickItem *child : item.childItems())
        count += popupsUnder(*child);
    return count;
}

struct MenuCase
{
    const char *view;
    // What a right click lands on: a shown item whose property holds this value.
    const char *property;
    const char *value;
    // An entry of the menu that opens.
    const char *entry;
};

class ViewMenuTest : public ::testing::TestWithParam<MenuCase>
{
};

// A view's menus are made the first time they open, not with the view, and open with their
// entries.
TEST_P(ViewMenuTest, IsMadeWhenItFirstOpens)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject owner;
    QQuickWindow window;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/%1.qml").arg(QString::fromUtf8(GetParam().view))));
    ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
    const QString name = QUrl(component.url()).fileName().chopped(4);
    std::unique_ptr<QQuickItem> view(
        qobject_cast<QQuickItem *>(component.createWithInitialProperties(rv::test::sampleProperties(name, &owner))));
    ASSERT_TRUE(view);
    window.resize(540, 640);
    view->setParentItem(window.contentItem());
    if (view->width() <= 0 || view->height() <= 0)
        view->setSize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem *target = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (target = findShown(*view, GetParam().property, QString::fromUtf8(GetParam().value)));
    }));
    EXPECT_EQ(popupsUnder(*view), 0);

    const QString entry = QString::fromUtf8(GetParam().entry);
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(&window, Qt::RightButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return findShown(*window.contentItem(), "text", entry); }));
    EXPECT_GT(popupsUnder(*view), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewMenuTest,
    ::testing::Values(MenuCase{"clipboard/ClipHistoryView", "text", "git rebase -i HEAD~3", "Salvar como snippet"},
                      MenuCase{"clipboard/SnippetsView", "text", "reunião", "Renomear"},
                      MenuCase{"ports/PortRow", "name", "arrow.up.forward.app", "Copiar URL"}),
    [](const auto &info) { return QUrl(QString::fromUtf8(info.param.view)).fileName().toStdString(); });

// The clip history as the island holds it: inside the island's rectangle, the bound of its menus.
// A card's menu opens where the card is clicked; its "Transformar" submenu opens beside it, on the
// side with room, never over "Salvar como snippet" and the lines below it.
class ClipMenuInTheIsland : public ::testing::TestWithParam<double>
{
protected:
    static constexpr int islandWidth = 540;
    static constexpr double sideInset = 10;

    // The shown faces of the menus (PopupBackdrop), in the order they were made.
    static QList<QQuickItem *> menuFaces(QQuickItem &root)
    {
        QList<QQuickItem *> faces;
        for (QQuickItem *child : root.childItems()) {
            if (!child->isVisible())
                continue;
            if (QByteArray(child->metaObject()->className()).startsWith("PopupBackdrop"))
                faces.append(child);
            faces += menuFaces(*child);
        }
        return faces;
    }

    static QRectF onScene(const QQuickItem &item) { return item.mapRectToScene(item.boundingRect()); }
};

TEST_P(ClipMenuInTheIsland, TransformarOpensBesideItsMenu)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject owner;
    QQuickWindow window;
    window.resize(islandWidth, 420);
    rv::PopupArea island(window.contentItem());
    island.setSize(window.size());
    island.setSideInset(sideInset);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/clipboard/ClipHistoryView.qml")));
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties(rv::test::sampleProperties(QStringLiteral("ClipHistoryView"), &owner))));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    view->setParentItem(&island);
    view->setSize(island.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = findShown(*view, "text", QStringLiteral("git rebase -i HEAD~3"))); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));

    // Right-clicked at a point along the card's row.
    const QPoint at(qRound(islandWidth * GetParam()), qRound(onScene(*card).center().y()));
    QTest::mouseClick(&window, Qt::RightButton, {}, at);
    QQuickItem *transform = nullptr;
    QQuickItem *snippet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        transform = findShown(*window.contentItem(), "text", QStringLiteral("Transformar"));
        snippet = findShown(*window.contentItem(), "text", QStringLiteral("Salvar como snippet"));
        return transform && snippet;
    }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    QTest::mouseMove(&window, onScene(*transform).center().toPoint());
    QList<QQuickItem *> faces;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (faces = menuFaces(*window.contentItem())).size() == 2; }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));

    const QRectF menu = onScene(*faces.constFirst());
    const QRectF submenu = onScene(*faces.constLast());
    const QRectF room = QRectF(sideInset, 0, islandWidth - 2 * sideInset, window.height());
    EXPECT_TRUE(room.contains(menu)) << menu.x() << " " << menu.width();
    EXPECT_TRUE(room.contains(submenu)) << submenu.x() << " " << submenu.width();
    EXPECT_FALSE(submenu.intersects(onScene(*snippet))) << submenu.x() << " over the menu at " << menu.x();
    // Beside the menu: over its padding at most, level with the line that opened it.
    EXPECT_LE(submenu.intersected(menu).width(), 5);
    EXPECT_NEAR(submenu.top() + 5, onScene(*transform->parentItem()->parentItem()).top(), 1);
}

INSTANTIATE_TEST_SUITE_P(PointsAlongTheCard, ClipMenuInTheIsland, ::testing::Values(0.1, 0.3, 0.5, 0.7, 0.9),
                         [](const ::testing::TestParamInfo<double> &info) {
                             return "At" + std::to_string(qRound(info.param * 100)) + "Percent";
                         });

} // namespace
