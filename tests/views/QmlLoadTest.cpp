#include "views/ViewSamples.h"

#include <QDirIterator>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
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

// With RV_VIEW_SHOTS set to a folder, each rendered view is also saved there as a PNG, so that a
// developer can look at the views without running the program.
void keepShot(QQuickWindow &window, const QString &file)
{
    const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (folder.isEmpty())
        return;
    window.grabWindow().save(folder + QLatin1Char('/') + QFileInfo(file).baseName() + QStringLiteral(".png"));
}

// Whether a loader under `item` is still loading: views load parts of themselves asynchronously,
// and those parts must be checked too.
bool stillLoading(QQuickItem &item)
{
    if (item.inherits("QQuickLoader")) {
        const QMetaEnum status = item.metaObject()->enumerator(item.metaObject()->indexOfEnumerator("Status"));
        if (item.property("status").toInt() == status.keyToValue("Loading"))
            return true;
    }
    const QList<QQuickItem *> children = item.childItems();
    return std::any_of(children.begin(), children.end(), [](QQuickItem *child) { return stillLoading(*child); });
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
            engine.addImportPath(QStringLiteral("qrc:/"));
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
                EXPECT_TRUE(QTest::qWaitFor([window] { return !stillLoading(*window->contentItem()); }));
                keepShot(*window, file);
            } else if (auto *item = qobject_cast<QQuickItem *>(object.get())) {
                QQuickWindow host;
                host.setColor(Qt::black);
                item->setParentItem(host.contentItem());
                host.resize(int(qMax(item->width(), 540.0)), int(qMax(item->height(), 300.0)));
                if (item->width() <= 0 || item->height() <= 0)
                    item->setSize(host.size());
                host.show();
                QCoreApplication::processEvents();
                EXPECT_TRUE(QTest::qWaitFor([item] { return !stillLoading(*item); }));
                keepShot(host, file);
                item->setParentItem(nullptr);
            }
            QCoreApplication::processEvents();
        }
        qInstallMessageHandler(previous);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
