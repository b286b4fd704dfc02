#include "ui/StandaloneMenus.h"

#include "notch/InLanguage.h"
#include "support/TempFolder.h"
#include "support/WindowMenuBar.h"
#include "ui/StandaloneWindowOwner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

struct EditCase
{
    const char *name;
    // The QML of the item that has the focus.
    const char *focus;
    bool selected;
    const char *clipboard;
    const char *action;
    bool can;
};

class StandaloneEditEntry : public ::testing::TestWithParam<EditCase>
{
};

// An edit entry acts only where the focused field can do what it says.
TEST_P(StandaloneEditEntry, CanActOnlyWhereTheFocusedFieldCan)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\n") + GetParam().focus, QUrl());
    // The clipboard comes first: a field reads whether it can paste when it is made and on change.
    std::unique_ptr<QObject> focus;
    if (qstrlen(GetParam().clipboard) == 0)
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().clipboard));
    focus.reset(component.create());
    ASSERT_TRUE(focus) << component.errorString().toStdString();
    if (GetParam().selected)
        QMetaObject::invokeMethod(focus.get(), "selectAll");
    EXPECT_EQ(standaloneMenus::canEdit(focus.get(), QString::fromLatin1(GetParam().action)), GetParam().can);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StandaloneEditEntry,
    ::testing::Values(EditCase{"CopyWithoutASelection", "TextEdit { text: \"abc\" }", false, "", "copy", false},
                      EditCase{"CopyOfASelection", "TextEdit { text: \"abc\"; readOnly: true }", true, "", "copy", true},
                      EditCase{"CutFromAReadOnlyField", "TextEdit { text: \"abc\"; readOnly: true }", true, "", "cut", false},
                      EditCase{"CutOfASelection", "TextInput { text: \"abc\" }", true, "", "cut", true},
                      EditCase{"PasteIntoAReadOnlyField", "TextEdit { readOnly: true }", false, "x", "paste", false},
                      EditCase{"PasteWithNothingToPaste", "TextInput {}", false, "", "paste", false},
                      EditCase{"PasteOfText", "TextInput {}", false, "x", "paste", true},
                      EditCase{"SelectAllOfAnyField", "TextEdit { readOnly: true }", false, "", "selectAll", true},
                      EditCase{"UndoWithNothingDone", "TextInput { text: \"abc\" }", false, "", "undo", false},
                      EditCase{"RedoWithNothingUndone", "TextInput { text: \"abc\" }", false, "", "redo", false},
                      EditCase{"SelectAllOfNoField", "Item {}", false, "", "selectAll", false},
                      EditCase{"AnApplicationAction", "TextInput { text: \"abc\" }", true, "", "quit", false}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Undo and redo follow what was done in the field; each runs there.
TEST(StandaloneEditEntries, UndoAndRedoFollowTheFieldsHistory)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { text: \"abc\" }", QUrl());
    std::unique_ptr<QObject> field(component.create());
    ASSERT_TRUE(field);
    QMetaObject::invokeMethod(field.get(), "insert", Q_ARG(int, 3), Q_ARG(QString, QStringLiteral("d")));
    ASSERT_TRUE(standaloneMenus::canEdit(field.get(), QStringLiteral("undo")));
    standaloneMenus::edit(field.get(), QStringLiteral("undo"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("abc"));
    ASSERT_TRUE(standaloneMenus::canEdit(field.get(), QStringLiteral("redo")));
    standaloneMenus::edit(field.get(), QStringLiteral("redo"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("abcd"));
}

// A standalone window with nothing in it but the field the edit menu acts on.
constexpr auto fieldWindow = R"(
import QtQuick
import RodudoVirer

StandaloneWindow {
    TextInput {
        focus: true
        text: "abc"
    }
}
)";

// Menu texts as one line, each shown text (an entry's label, then its keys) after a bar.
std::string joined(const std::optional<QStringList> &texts)
{
    return texts ? texts->join(QStringLiteral(" | ")).toStdString() : std::string("(no menu open)");
}

struct LanguageSwitch
{
    const char *name;
    const char *from;
    const char *to;
    // What the menu bar shows in `to`: its titles, and each menu opened.
    const char *titles;
    const char *applicationMenu;
    const char *editMenu;
};

class MenusOfAnOpenWindow : public ::testing::TestWithParam<LanguageSwitch>
{
};

// A live change of the language reaches the menu bar of a window already open: its titles, the
// menu open at the change and each menu opened after it.
TEST_P(MenusOfAnOpenWindow, FollowALiveLanguageSwitch)
{
    const LanguageSwitch &change = GetParam();
    test::TempFolder folder;
    folder.write(QStringLiteral("FieldWindow.qml"), fieldWindow);
    const test::InLanguage before(change.from);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    StandaloneWindowOwner owner(engine, QUrl::fromLocalFile(folder.file(QStringLiteral("FieldWindow.qml"))),
                                {QSize(360, 240), QSize(360, 240)}, {}, nullptr);
    QQuickWindow *window = owner.show({});
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
    std::optional<test::WindowMenuBar> bar = test::WindowMenuBar::of(*window);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->open(1));

    const test::InLanguage after(change.to);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_EQ(joined(bar->titles()), change.titles);
    EXPECT_EQ(joined(bar->openTexts()), change.editMenu);
    EXPECT_EQ(joined(bar->open(0)), change.applicationMenu);
    EXPECT_EQ(joined(bar->open(1)), change.editMenu);
    bar->close();
}

INSTANTIATE_TEST_SUITE_P(
    Switches, MenusOfAnOpenWindow,
    ::testing::Values(
        LanguageSwitch{"EnglishToPortuguese", "en", "pt", "Tesmar Pelda | Editar",
                       "Configurações… | Ctrl+, | Ocultar Pelda | Ctrl+H | Sair | Ctrl+Q",
                       "Desfazer | Ctrl+Z | Refazer | Ctrl+Shift+Z | Recortar | Ctrl+X | Copiar | Ctrl+C | Colar | Ctrl+V "
                       "| Selecionar tudo | Ctrl+A"},
        LanguageSwitch{"PortugueseToEnglish", "pt", "en", "Tesmar Pelda | Edit",
                       "Settings… | Ctrl+, | Hide Pelda | Ctrl+H | Sair | Ctrl+Q",
                       "Undo | Ctrl+Z | Redo | Ctrl+Shift+Z | Cut | Ctrl+X | Copy | Ctrl+C | Colar | Ctrl+V | Select All "
                       "| Ctrl+A"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
