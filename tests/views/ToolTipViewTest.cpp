#include "views/ViewSamples.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString newSnippetTip = QStringLiteral("Salvar o que você copiou por último como snippet");

// The shown items under `item` whose `property` holds `value`; with `type`, only those whose
// class name starts with it.
QQuickItem *findShown(QQuickItem &item, const char *property, const QVariant &value, const char *type = "")
{
    for (QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (QByteArray(child->metaObject()->className()).startsWith(type) && child->property(property) == value)
            return child;
        if (QQuickItem *found = findShown(*child, property, value, type))
            return found;
    }
    return nullptr;
}

// The snippets tab with its prompts, as the clipboard section holds them.
class NewSnippetToolTip : public ::testing::Test
{
protected:
    NewSnippetToolTip() { engine.addImportPath(QStringLiteral("qrc:/")); }

    QQmlEngine engine;
    QObject owner;
    QQuickWindow window;
};

// The pointer rests on "+ Novo" until its tooltip shows, then clicks it: the "Novo snippet"
// prompt opens under the pointer, and the tooltip goes rather than lie over the prompt's title.
TEST_F(NewSnippetToolTip, GoesWhenThePromptOpens)
{
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import RodudoVirer
Item {
    id: tab
    required property ClipboardSectionModel section
    SnippetsView { anchors.fill: parent; section: tab.section }
    SnippetPrompts { anchors.fill: parent; section: tab.section }
}
)",
                      QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties(rv::test::sampleProperties(QStringLiteral("SnippetsView"), &owner))));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    window.resize(540, 360);
    view->setParentItem(window.contentItem());
    view->setSize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem *tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = findShown(*view, "text", newSnippetTip, "IslandToolTip")); }));
    QQuickItem *button = tip->parentItem();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));

    const QPoint onButton = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseMove(&window, onButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->property("tip").value<QObject *>() != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findShown(*window.contentItem(), "text", newSnippetTip, "QQuickText"); }));

    QTest::mouseClick(&window, Qt::LeftButton, {}, onButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findShown(*window.contentItem(), "text", QStringLiteral("Novo snippet")); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !findShown(*window.contentItem(), "text", newSnippetTip, "QQuickText"); }));
    // Nor does it come back while the prompt is open.
    EXPECT_FALSE(tip->property("wanted").toBool());
    EXPECT_EQ(tip->property("tip").value<QObject *>(), nullptr);
    EXPECT_TRUE(button->property("hovered").toBool());
}

} // namespace
