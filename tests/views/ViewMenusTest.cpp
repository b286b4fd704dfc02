#include "views/ViewSamples.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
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

} // namespace
