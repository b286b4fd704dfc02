// The press after the one that opened a menu, in a window's menu bar and in an island submenu:
// within the double-click interval of the opening press it chooses nothing; from the interval on,
// it chooses the entry under it. The events carry chosen timestamps and all arrive at once, so
// what counts is their own time, not when they are handled.
#include "ui/StandaloneWindowOwner.h"
#include "views/ShownItems.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

enum class Menu {
    // "Configurações…" in a window's application menu, which a press on its title opens.
    WindowMenu,
    // The entry of an island menu's submenu, which opens as the pointer reaches its line in the
    // menu a click opened.
    IslandSubmenu,
};

struct SecondPressCase
{
    const char *name;
    Menu menu;
    // The second press comes this many double-click intervals, and `extra` milliseconds more,
    // after the opening one.
    int intervals;
    int extra;
    bool chooses;
};

void PrintTo(const SecondPressCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuSecondPress : public ::testing::TestWithParam<SecondPressCase>
{
protected:
    MenuSecondPress() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // QTest's later clicks come past the double-click interval of these presses.
    ~MenuSecondPress() override { QTest::lastMouseTimestamp = int(opening + 3 * interval); }

    void build(const QByteArray &qml, const QVariantMap &properties)
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        window.resize(540, 300);
        view->setParentItem(window.contentItem());
        window.show();
        // A menu closes when its window goes to the back.
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A mouse event at the centre of `item`, stamped `after` milliseconds past the opening press.
    void send(QEvent::Type type, const QQuickItem &item, int after)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const QPointF at = centreOf(item);
        qt_handleMouseEvent(&window, at, window.mapToGlobal(at), held, button, type, {}, opening + after);
        QCoreApplication::processEvents();
    }

    void click(const QQuickItem &item, int after)
    {
        send(QEvent::MouseButtonPress, item, after);
        send(QEvent::MouseButtonRelease, item, after);
    }

    // The shown line of a menu made of `type` lines whose entry is `action`, once laid out.
    QQuickItem *lineFor(const char *type, const QString &action)
    {
        QQuickItem *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QQuickItem *line : shown(window.contentItem(), type)) {
                if (line->property("entry").toMap().value(QStringLiteral("action")) == action)
                    found = line;
            }
            return found != nullptr;
        })) << action.toStdString();
        EXPECT_TRUE(QQuickTest::qWaitForPolish(&window));
        return found;
    }

    // Opens the application menu with a press on its title; "Configurações…" in it.
    QQuickItem *openWindowMenu()
    {
        owner = std::make_unique<StandaloneWindowOwner>(
            engine, QUrl(), StandaloneWindowOwner::Frame{QSize(540, 300), QSize(540, 300)},
            StandaloneWindowOwner::AppActions{[this] { ++choices; }, nullptr}, nullptr);
        build("import RodudoVirer\nStandaloneMenuBar { width: 540 }",
              {{QStringLiteral("owner"), QVariant::fromValue(owner.get())}});
        // Its first title, a button of the bar.
        QList<QQuickItem *> items = view ? view->childItems() : QList<QQuickItem *>();
        while (!items.isEmpty() && !items.constFirst()->inherits("QQuickAbstractButton"))
            items.append(items.takeFirst()->childItems());
        if (items.isEmpty())
            return nullptr;
        click(*items.constFirst(), 0);
        return lineFor("StandaloneMenuLine", QStringLiteral("settings"));
    }

    // Opens the menu with a click on its button and its submenu with the pointer on "Pilha";
    // "Rebrand" in the submenu.
    QQuickItem *openIslandSubmenu()
    {
        build(R"(
import QtQuick
import RodudoVirer
PopupArea {
    width: 540
    height: 300
    MouseArea {
        id: button
        objectName: "menuButton"
        x: 20
        y: 20
        width: 80
        height: 24
        onClicked: menu.popup(button, Qt.point(0, height), [
            {action: "stack", label: "Pilha", items: [{action: "move", label: "Rebrand"}]},
            {action: "remove", label: "Remover"}])
    }
    IslandMenu {
        id: menu
        objectName: "menu"
    }
}
)",
              {});
        auto *button = view ? view->findChild<QQuickItem *>(QStringLiteral("menuButton")) : nullptr;
        if (!button)
            return nullptr;
        chosenSpy = std::make_unique<QSignalSpy>(view->findChild<QObject *>(QStringLiteral("menu")), SIGNAL(chosen(QString)));
        click(*button, 0);
        QQuickItem *stackLine = lineFor("IslandMenuItem", QStringLiteral("stack"));
        if (!stackLine)
            return nullptr;
        send(QEvent::MouseMove, *stackLine, 0);
        return lineFor("IslandMenuItem", QStringLiteral("move"));
    }

    int chosen() const { return chosenSpy ? int(chosenSpy->count()) : choices; }

    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // The opening press's time, past every press of the tests before.
    const int opening = QTest::lastMouseTimestamp + 3 * interval;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<StandaloneWindowOwner> owner;
    int choices = 0;
    std::unique_ptr<QSignalSpy> chosenSpy;
};

TEST_P(MenuSecondPress, ChoosesOnlyPastTheDoubleClickInterval)
{
    QQuickItem *entry = GetParam().menu == Menu::WindowMenu ? openWindowMenu() : openIslandSubmenu();
    ASSERT_TRUE(entry);

    click(*entry, GetParam().intervals * interval + GetParam().extra);
    EXPECT_EQ(chosen(), GetParam().chooses ? 1 : 0);
    if (GetParam().chooses)
        return;
    // The press it kept from the menu leaves the menu open and working.
    EXPECT_TRUE(entry->isVisible());
    click(*entry, 2 * interval);
    EXPECT_EQ(chosen(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, MenuSecondPress,
    ::testing::Values(SecondPressCase{"WindowMenuAtOnce", Menu::WindowMenu, 0, 0, false},
                      SecondPressCase{"WindowMenuLastMomentOfTheInterval", Menu::WindowMenu, 1, -1, false},
                      SecondPressCase{"WindowMenuAtTheInterval", Menu::WindowMenu, 1, 0, true},
                      SecondPressCase{"IslandSubmenuAtOnce", Menu::IslandSubmenu, 0, 0, false},
                      SecondPressCase{"IslandSubmenuLastMomentOfTheInterval", Menu::IslandSubmenu, 1, -1, false},
                      SecondPressCase{"IslandSubmenuAtTheInterval", Menu::IslandSubmenu, 1, 0, true}),
    [](const ::testing::TestParamInfo<SecondPressCase> &info) { return std::string(info.param.name); });

} // namespace
