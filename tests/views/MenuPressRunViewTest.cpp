// The presses after the one that opened a menu, in a window's menu bar and in an island submenu:
// a run of clicks, each within the double-click interval of the one before, starting with the
// opening press, chooses nothing however long it goes on; the first press after the run chooses
// the entry under it. The events carry chosen timestamps and all arrive at once, so what counts is
// their own time, not when they are handled.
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
#include <string>
#include <vector>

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

// The time from one press to the next: `tenths` tenths of the double-click interval and `extra`
// milliseconds more.
struct Gap
{
    int tenths;
    int extra = 0;
};

struct PressRunCase
{
    std::string name;
    Menu menu;
    // The presses on the entry after the opening press, each this long after the press before.
    std::vector<Gap> gaps;
    // The press among them that chooses the entry, counted from 0; -1: none of them does.
    int choosing;
};

void PrintTo(const PressRunCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuPressRun : public ::testing::TestWithParam<PressRunCase>
{
protected:
    MenuPressRun() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // QTest's later clicks come past the double-click interval of these presses.
    ~MenuPressRun() override { QTest::lastMouseTimestamp = opening + latest + 3 * interval; }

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
        latest = std::max(latest, after);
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
    // The latest press or move sent, in milliseconds past the opening press.
    int latest = 0;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<StandaloneWindowOwner> owner;
    int choices = 0;
    std::unique_ptr<QSignalSpy> chosenSpy;
};

TEST_P(MenuPressRun, ChoosesOnlyOnceTheRunOfTheOpeningClickEnds)
{
    QQuickItem *entry = GetParam().menu == Menu::WindowMenu ? openWindowMenu() : openIslandSubmenu();
    ASSERT_TRUE(entry);

    int after = 0;
    for (int press = 0; press < int(GetParam().gaps.size()); ++press) {
        after += interval * GetParam().gaps[press].tenths / 10 + GetParam().gaps[press].extra;
        click(*entry, after);
        ASSERT_EQ(chosen(), press == GetParam().choosing ? 1 : 0) << "press " << press + 1 << " at " << after << " ms";
        if (press == GetParam().choosing)
            return;
    }
    // The presses it kept from the menu leave the menu open and working.
    EXPECT_TRUE(entry->isVisible());
    click(*entry, after + interval);
    EXPECT_EQ(chosen(), 1);
}

std::vector<PressRunCase> pressRuns()
{
    std::vector<PressRunCase> cases;
    for (const auto &[prefix, menu] : {std::pair{"WindowMenu", Menu::WindowMenu}, std::pair{"IslandSubmenu", Menu::IslandSubmenu}}) {
        const std::string named(prefix);
        cases.push_back({named + "AtOnce", menu, {{0}}, -1});
        cases.push_back({named + "LastMomentOfTheInterval", menu, {{10, -1}}, -1});
        cases.push_back({named + "AtTheInterval", menu, {{10}}, 0});
        // Each press well inside the interval of the one before, the third and fourth well past
        // the interval of the opening one.
        cases.push_back({named + "TripleClick", menu, {{6}, {6}}, -1});
        cases.push_back({named + "QuadrupleClick", menu, {{6}, {6}, {6}}, -1});
        cases.push_back({named + "LastMomentOfALongRun", menu, {{9}, {9}, {9}, {10, -1}}, -1});
        cases.push_back({named + "FirstPressAfterARun", menu, {{6}, {6}, {10}}, 2});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Presses, MenuPressRun, ::testing::ValuesIn(pressRuns()),
                         [](const ::testing::TestParamInfo<PressRunCase> &info) { return info.param.name; });

} // namespace
