#include "notch/NotchGeometry.h"
#include "notch/NotchPanel.h"
#include "notch/NotchRootView.h"
#include "platform/ScreenSafeArea.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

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

    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const rv::NotchGeometry geometry = rv::NotchGeometry::resolve(rv::screenSafeArea::of(*screen));
    const double topInset = std::max(rv::screenSafeArea::menuBarInset(*screen),
                                     geometry.hasNotch ? geometry.rect.height() : 0.0);
    const QSizeF stage = rv::notchLayout::stageSize(geometry.rect, topInset);
    const QRectF island = rv::notchLayout::islandRect(stage, geometry.rect.size());

    rv::NotchRootView rootView;
    rv::NotchPanel panel(rootView);
    panel.setStageGeometry(QRectF(geometry.rect.center().x() - stage.width() / 2, screen->geometry().top(),
                                  stage.width(), stage.height())
                               .toRect());
    rootView.setIslandRect(island);
    rootView.setDragHotZone(rv::notchLayout::dragHotZone(island));
    rootView.refreshTracking();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notch/NotchStage.qml")));
    std::unique_ptr<QObject> content(component.createWithInitialProperties({{QStringLiteral("islandRect"), island}}));
    auto *item = qobject_cast<QQuickItem *>(content.get());
    if (!item)
        return 1;
    item->setParentItem(panel.contentItem());
    item->setSize(stage);
    panel.show();
    return app.exec();
}
