#include "views/ViewSamples.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

QStringList messages;

void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        messages.append(message);
}

QStringList moduleFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/RodudoVirer"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// Every view of the module loads with its sample data, is shown offscreen, and logs no warning.
TEST(QmlModule, EveryViewLoadsWithoutWarnings)
{
    const QStringList files = moduleFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
        {
            QQmlEngine engine;
            QObject context;
            QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
            // Creating from a component in error crashes in Qt 6.4: report the error instead.
            if (component.isError()) {
                qInstallMessageHandler(previous);
                ADD_FAILURE() << component.errorString().toStdString();
                continue;
            }
            const QVariantMap properties = rv::test::sampleProperties(QFileInfo(file).baseName(), &context);
            std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
            EXPECT_TRUE(object) << component.errorString().toStdString();
            if (auto *window = qobject_cast<QQuickWindow *>(object.get())) {
                window->show();
                QCoreApplication::processEvents();
            } else if (auto *item = qobject_cast<QQuickItem *>(object.get())) {
                QQuickWindow host;
                item->setParentItem(host.contentItem());
                host.resize(600, 500);
                host.show();
                QCoreApplication::processEvents();
                item->setParentItem(nullptr);
            }
            QCoreApplication::processEvents();
        }
        qInstallMessageHandler(previous);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
