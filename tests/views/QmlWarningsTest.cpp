#include "support/QmlWarningListener.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

namespace {

using rv::test::QmlWarningListener;

struct MessageCase
{
    const char *name;
    QtMsgType type;
    const char *category;
    const char *file;
    const char *message;
    bool fromViews;
};

class QmlWarningKinds : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(QmlWarningKinds, FailTheTestOnlyWhenTheViewsWarn)
{
    const MessageCase &c = GetParam();
    const QMessageLogContext context(c.file, 12, nullptr, c.category);
    EXPECT_EQ(QmlWarningListener::fromViews(c.type, context, QString::fromUtf8(c.message)), c.fromViews);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, QmlWarningKinds,
    ::testing::Values(
        MessageCase{"TypeErrorInABinding", QtWarningMsg, "default", "qrc:/RodudoVirer/clipboard/ClipHistoryView.qml",
                    "qrc:/RodudoVirer/clipboard/ClipHistoryView.qml:146: TypeError: Cannot read property 'store' of null",
                    true},
        MessageCase{"BindingLoopWithoutItsFile", QtWarningMsg, "default", nullptr,
                    "qrc:/RodudoVirer/ui/NamePrompt.qml:20:5: QML Text: Binding loop detected for property \"width\"", true},
        MessageCase{"ConsoleWarning", QtWarningMsg, "qml", nullptr, "careful", true},
        MessageCase{"EngineCategory", QtCriticalMsg, "qt.qml.typeresolution.cycle", nullptr, "Cyclic dependency", true},
        MessageCase{"ConsoleLog", QtDebugMsg, "qml", nullptr, "hello", false},
        MessageCase{"EngineInformation", QtInfoMsg, "qt.qml.binding.removal", nullptr, "Removed binding", false},
        MessageCase{"ProgramDiagnostic", QtWarningMsg, "default", "src/notch/NotchPanel.cpp", "[notch] no screen", false}),
    [](const auto &info) { return std::string(info.param.name); });

// What the engine prints for a failing binding is taken for a view's warning.
QStringList caught;

void catchViewWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QmlWarningListener::fromViews(type, context, message))
        caught.append(message);
}

TEST(QmlWarnings, ABindingThatFailsIsAViewWarning)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem { property QtObject source: null; width: source.width }\n",
                      QUrl(QStringLiteral("qrc:/Probe.qml")));
    caught.clear();
    const QtMessageHandler before = qInstallMessageHandler(catchViewWarnings);
    const std::unique_ptr<QObject> item(component.create());
    qInstallMessageHandler(before);
    ASSERT_TRUE(item);
    ASSERT_EQ(caught.size(), 1);
    EXPECT_TRUE(caught.first().contains(QStringLiteral("TypeError"))) << caught.first().toStdString();
}

} // namespace
