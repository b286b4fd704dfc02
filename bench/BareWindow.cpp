// The yardstick of the first-frame benchmark: the smallest Qt Quick program that puts a window
// like the island's panel on the screen (same size, same flags, transparent, a black pill at the
// top centre), and reports its first frame the way the program does.
#include "platform/Signpost.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <memory>

// bare-window WIDTHxHEIGHT
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList size = app.arguments().value(1).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: bare-window WIDTHxHEIGHT\n");
        return 2;
    }

    QQuickWindow window;
    window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setColor(Qt::transparent);
    window.setGeometry(0, 0, width, height);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Item { Rectangle { anchors.horizontalCenter: parent.horizontalCenter;"
                      " width: 220; height: 32; radius: 10; color: \"black\" } }",
                      QUrl());
    std::unique_ptr<QQuickItem> content(qobject_cast<QQuickItem *>(component.create()));
    if (!content) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    content->setParentItem(window.contentItem());
    content->setSize(window.size());

    // Stamped on the render thread, the moment the frame is swapped.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [size = window.size()] { rv::signpost::firstFrame(size); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    window.show();
    return app.exec();
}
