#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

constexpr int islandWidth = 220;
constexpr int islandHeight = 32;

void placeAtTopCentre(QQuickWindow &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window.setGeometry(area.center().x() - islandWidth / 2, area.top(), islandWidth, islandHeight);
}

} // namespace

int main(int argc, char *argv[])
{
    // The island needs the X11 window stacking and input shaping; XWayland provides them too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("RodudoVirer"));
    app.setApplicationVersion(QStringLiteral(RV_VERSION));
    app.setDesktopFileName(QStringLiteral("rodudovirer"));
    app.setQuitOnLastWindowClosed(false);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/RodudoVirer/notch/NotchPanel.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                     | Qt::WindowDoesNotAcceptFocus);
    placeAtTopCentre(*window);
    window->show();
    return app.exec();
}
