#include "ui/StandaloneMenus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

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

} // namespace
