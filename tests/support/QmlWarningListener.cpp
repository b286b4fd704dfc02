#include "support/QmlWarningListener.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QRegularExpression>

namespace rv::test {

namespace {

// Views may warn from the engine's loader thread too.
QMutex mutex;
QStringList warnings;
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QmlWarningListener::fromViews(type, context, message)) {
        const QMutexLocker lock(&mutex);
        warnings.append(message);
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

bool QmlWarningListener::fromViews(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    static const QRegularExpression viewFile(QStringLiteral(R"(\.(qml|js|mjs)(:\d+)?$)"));
    static const QRegularExpression viewPlace(QStringLiteral(R"(\.(qml|js|mjs):\d+)"));
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    return category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")) || viewFile.match(QString::fromUtf8(context.file)).hasMatch()
        || viewPlace.match(message).hasMatch();
}

void QmlWarningListener::OnTestStart(const ::testing::TestInfo &)
{
    {
        const QMutexLocker lock(&mutex);
        warnings.clear();
    }
    previous = qInstallMessageHandler(collect);
}

void QmlWarningListener::OnTestEnd(const ::testing::TestInfo &)
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(previous);
    previous = nullptr;
    const QMutexLocker lock(&mutex);
    EXPECT_TRUE(warnings.isEmpty()) << "the views warned:\n" << warnings.join(QLatin1Char('\n')).toStdString();
    warnings.clear();
}

} // namespace rv::test
