#pragma once
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace rv::test {

// A test during which a view prints a warning (a failed binding, a type error in a script, a
// binding loop, a console warning) fails with that warning, whatever it asserts. The messages
// still reach the handler installed before. Objects whose deletion was deferred to the event
// loop go before the verdict, so a view's own teardown counts for the test that made it.
class QmlWarningListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &test) override;
    void OnTestEnd(const ::testing::TestInfo &test) override;

    // Whether a message comes from the views: a warning, or worse, about a QML or script file or
    // in one of the QML engine's categories.
    static bool fromViews(QtMsgType type, const QMessageLogContext &context, const QString &message);
};

} // namespace rv::test
