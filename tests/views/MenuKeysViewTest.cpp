// An island menu from the keyboard and against presses outside it, beside a text field that has
// the keyboard: Up and Down move the highlight over the lines that can be chosen, Right opens a
// submenu and Left closes it, Return chooses, Escape closes; none of these keys reaches the field,
// which keeps the focus, nor a shortcut of the window. A press outside the menu closes it and
// reaches nothing under it.
#include "views/ShownItems.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace rv::test;

namespace {

// The menu's lines: a separator and a disabled line between the first and the submenu's line,
// and a disabled line in the submenu between its two others.
const char *const islandWithAMenu = R"(
import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer
PopupArea {
    width: 540
    height: 360
    TextArea {
        objectName: "field"
        x: 300
        y: 20
        width: 220
        height: 120
        text: "um\ndois\ntrês"
    }
    MouseArea {
        id: button
        objectName: "menuButton"
        x: 20
        y: 20
        width: 80
        height: 24
        onClicked: menu.popup(button, Qt.point(0, height), [
            {action: "first", label: "Primeiro"},
            {action: "separator", label: ""},
            {action: "off", label: "Desligado", enabled: false},
            {action: "stack", label: "Pilha", items: [
                {action: "a", label: "A"}, {action: "b", label: "B", enabled: false}, {action: "c", label: "C"}]},
            {action: "last", label: "Último"}])
    }
    MouseArea {
        objectName: "behind"
        property int presses: 0
        x: 20
        y: 260
        width: 250
        height: 80
        acceptedButtons: Qt.AllButtons
        onPressed: presses += 1
    }
    // A shortcut of the window on the menu's keys.
    Shortcut {
        objectName: "windowShortcut"
        property int fired: 0
        sequences: ["Up", "Down", "Left", "Right", "Return", "Enter", "Escape"]
        onActivated: fired += 1
    }
    IslandMenu {
        id: menu
        objectName: "menu"
    }
}
)";

class IslandMenuInput : public ::testing::Test
{
protected:
    IslandMenuInput() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // The island in front with the keyboard in its field, the cursor after "dois".
    void show()
    {
        QQmlComponent component(&engine);
        component.setData(islandWithAMenu, QUrl());
        view.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        window.resize(540, 360);
        view->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field = view->findChild<QQuickItem *>(QStringLiteral("field"));
        menu = view->findChild<QObject *>(QStringLiteral("menu"));
        ASSERT_TRUE(field && menu);
        field->forceActiveFocus();
        field->setProperty("cursorPosition", 7);
        chosen = std::make_unique<QSignalSpy>(menu, SIGNAL(chosen(QString)));
    }

    // Opens the menu with a click on its button, and waits for its lines.
    void open()
    {
        QQuickItem *button = view->findChild<QQuickItem *>(QStringLiteral("menuButton"));
        ASSERT_TRUE(button);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window.contentItem(), "IslandMenuItem").size() == 5; }));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    }

    bool menuOpen() const { return menu->property("visible").toBool(); }
    QStringList choices() const
    {
        QStringList actions;
        for (const QList<QVariant> &signal : *chosen)
            actions.append(signal.constFirst().toString());
        return actions;
    }

    int shortcutsFired() const
    {
        return view->findChild<QObject *>(QStringLiteral("windowShortcut"))->property("fired").toInt();
    }

    // The field as the user left it: its text, its cursor and the keyboard.
    void expectFieldUntouched() const
    {
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("um\ndois\ntrês"));
        EXPECT_EQ(field->property("cursorPosition").toInt(), 7);
        EXPECT_TRUE(field->hasActiveFocus());
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    QQuickItem *field = nullptr;
    QObject *menu = nullptr;
    std::unique_ptr<QSignalSpy> chosen;
};

struct KeysCase
{
    std::string name;
    std::vector<Qt::Key> keys;
    // The entry chosen; empty: none.
    QString chosen;
    bool staysOpen;
};

void PrintTo(const KeysCase &c, std::ostream *os)
{
    *os << c.name;
}

class IslandMenuKeys : public IslandMenuInput, public ::testing::WithParamInterface<KeysCase>
{
};

TEST_P(IslandMenuKeys, DriveTheMenuAndNeverReachTheField)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(open());

    for (Qt::Key key : GetParam().keys)
        QTest::keyClick(&window, key);
    EXPECT_EQ(choices(), GetParam().chosen.isEmpty() ? QStringList() : QStringList{GetParam().chosen});
    EXPECT_EQ(menuOpen(), GetParam().staysOpen);
    expectFieldUntouched();
    EXPECT_EQ(shortcutsFired(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IslandMenuKeys,
    ::testing::Values(KeysCase{"DownChoosesTheFirstLine", {Qt::Key_Down, Qt::Key_Return}, "first", false},
                      KeysCase{"EnterChoosesToo", {Qt::Key_Down, Qt::Key_Enter}, "first", false},
                      KeysCase{"UpStartsFromTheLastLine", {Qt::Key_Up, Qt::Key_Return}, "last", false},
                      KeysCase{"UpFromTheFirstLineGoesRoundToTheLast", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, "last", false},
                      // Down skips the separator and the disabled line; Return on a submenu's line
                      // opens it on its first line.
                      KeysCase{"ReturnOpensASubmenu", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "", true},
                      KeysCase{"ReturnInTheSubmenuChooses", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Return}, "a", false},
                      KeysCase{"RightOpensTheSubmenuAndDownSkipsItsDisabledLine",
                               {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, "c", false},
                      KeysCase{"LeftClosesTheSubmenuBackOnItsLine",
                               {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Return}, "last", false},
                      KeysCase{"RightOnALineWithoutASubmenuDoesNothing", {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}, "first", false},
                      KeysCase{"ReturnWithNothingHighlightedChoosesNothing", {Qt::Key_Return, Qt::Key_Left}, "", true},
                      KeysCase{"EscapeCloses", {Qt::Key_Down, Qt::Key_Escape}, "", false},
                      KeysCase{"EscapeClosesFromTheSubmenu", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Escape}, "", false}),
    [](const ::testing::TestParamInfo<KeysCase> &info) { return info.param.name; });

// The keys reach the window and its field again once the menu is closed.
TEST_F(IslandMenuInput, AfterTheMenuTheKeysAreTheWindowsAgain)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_FALSE(menuOpen());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(shortcutsFired(), 1);
}

// The pointer and the keys share the highlight: Down goes on from the line the pointer is on.
TEST_F(IslandMenuInput, TheKeysGoOnFromTheLineThePointerIsOn)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(open());
    QQuickItem *first = nullptr;
    for (QQuickItem *line : shown(window.contentItem(), "IslandMenuItem"))
        first = labelOf(*line) == QStringLiteral("Primeiro") ? line : first;
    ASSERT_TRUE(first);
    QTest::mouseMove(&window, centreOf(*first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->property("highlighted").toBool(); }));

    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_FALSE(first->property("highlighted").toBool());
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(choices(), QStringList{QStringLiteral("a")});
}

enum class PressAt { Behind, TheMenusButton, TheField };

struct OutsideCase
{
    const char *name;
    PressAt at;
    Qt::MouseButton button;
};

void PrintTo(const OutsideCase &c, std::ostream *os)
{
    *os << c.name;
}

class IslandMenuPressOutside : public IslandMenuInput, public ::testing::WithParamInterface<OutsideCase>
{
};

TEST_P(IslandMenuPressOutside, ClosesTheMenuAndDoesNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(open());
    QObject *behind = view->findChild<QObject *>(QStringLiteral("behind"));
    const char *names[] = {"behind", "menuButton", "field"};
    QQuickItem *target = view->findChild<QQuickItem *>(QString::fromLatin1(names[int(GetParam().at)]));
    ASSERT_TRUE(behind && target);
    // On the field, away from its cursor.
    const QPoint at = GetParam().at == PressAt::TheField ? target->mapToScene(QPointF(4, 4)).toPoint() : centreOf(*target);

    QTest::mouseClick(&window, GetParam().button, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_FALSE(menuOpen()) << "the press reopened the menu";
    EXPECT_EQ(behind->property("presses").toInt(), 0);
    EXPECT_TRUE(choices().isEmpty());
    expectFieldUntouched();

    // With the menu closed, a press reaches what it lands on again.
    QTest::mouseClick(&window, GetParam().button, {}, at);
    if (GetParam().at == PressAt::Behind)
        EXPECT_EQ(behind->property("presses").toInt(), 1);
    else if (GetParam().at == PressAt::TheMenusButton && GetParam().button == Qt::LeftButton)
        EXPECT_TRUE(QTest::qWaitFor([&] { return menuOpen(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, IslandMenuPressOutside,
    ::testing::Values(OutsideCase{"OnWhatLiesBehind", PressAt::Behind, Qt::LeftButton},
                      OutsideCase{"RightOnWhatLiesBehind", PressAt::Behind, Qt::RightButton},
                      OutsideCase{"OnTheButtonThatOpenedIt", PressAt::TheMenusButton, Qt::LeftButton},
                      OutsideCase{"OnTheField", PressAt::TheField, Qt::LeftButton}),
    [](const ::testing::TestParamInfo<OutsideCase> &info) { return std::string(info.param.name); });

// A press inside the menu is the menu's: on the submenu's line, then on the menu's last line
// while the submenu is open.
TEST_F(IslandMenuInput, APressInsideTheMenuOrItsSubmenuStillChooses)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NO_FATAL_FAILURE(open());
    QQuickItem *stack = nullptr;
    QQuickItem *last = nullptr;
    for (QQuickItem *line : shown(window.contentItem(), "IslandMenuItem")) {
        stack = labelOf(*line) == QStringLiteral("Pilha") ? line : stack;
        last = labelOf(*line) == QStringLiteral("Último") ? line : last;
    }
    ASSERT_TRUE(stack && last);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*stack));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window.contentItem(), "IslandMenuItem").size() == 8; }));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*last));
    EXPECT_EQ(choices(), QStringList{QStringLiteral("last")});
    EXPECT_FALSE(menuOpen());
}

} // namespace
