#include "app/AppDelegate.h"
#include "app/SingleInstance.h"
#include "images/PictureLimits.h"
#include "infra/AppPaths.h"
#include "infra/FreedMemory.h"
#include "platform/QuitSignals.h"
#include "settings/RestoreHandover.h"
#include "storage/DataVault.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

QStringList linkArguments(const QStringList &arguments)
{
    QStringList links;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).contains(QLatin1Char(':')))
            links.append(arguments.at(i));
    }
    return links;
}

QList<QUrl> toUrls(const QStringList &links)
{
    QList<QUrl> urls;
    for (const QString &link : links)
        urls.append(QUrl(link, QUrl::StrictMode));
    return urls;
}

// The program's run, from its engine to its shutdown: every object of it is gone when this returns.
int run(QGuiApplication &app, rv::SingleInstance &instance, const QStringList &links)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    rv::AppDelegate delegate(engine);
    QObject::connect(&instance, &rv::SingleInstance::urlReceived, &delegate,
                     [&delegate](const QUrl &url) { delegate.openUrls({url}); });
    QObject::connect(&instance, &rv::SingleInstance::reopenRequested, &delegate, &rv::AppDelegate::reopen);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &rv::AppDelegate::terminate);

    delegate.finishLaunching(toUrls(links), rv::RestoreHandover::fromArguments(QCoreApplication::arguments()));
    const int code = app.exec();
    if (delegate.restartRequested()) {
        instance.stopListening();
        const std::optional<rv::RestoreHandover> handover = rv::restoreHandover::pending();
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                handover ? handover->arguments() : QStringList());
    }
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    rv::freedMemory::returnLargeBlocksAtOnce();
    // The island needs the X11 window stacking and input shaping; XWayland provides them too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("RodudoVirer"));
    app.setApplicationVersion(QStringLiteral(RV_VERSION));
    app.setDesktopFileName(QStringLiteral("rodudovirer"));
    app.setQuitOnLastWindowClosed(false);
    // Before any picture is read: photos of up to 100 megapixels decode whole where every pixel
    // is needed (annotation, conversion).
    rv::pictureLimits::allowLargestPictures();
    // Made before everything it must outlast: the answer to a termination signal covers the
    // whole shutdown, down to the last object destroyed below.
    rv::platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &rv::platform::QuitSignals::quitRequested, &app, &QCoreApplication::quit);

    // A second launch hands its links to the running program and ends here, before anything
    // (the previous run's crash report included) is touched. A snapshot runs beside it: it only
    // writes its picture, over headless stores, and must not end as if it had.
    const QStringList links = linkArguments(QCoreApplication::arguments());
    // Asked once: asking makes the folder, which the end of a run that erased everything must not
    // make again (under the cache folder when there is no runtime folder).
    const QString runtimeFolder = rv::paths::privateRuntimeFolder();
    rv::SingleInstance instance(runtimeFolder);
    if (!qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT")) {
        if (instance.forwardToRunning(links))
            return 0;
        if (instance.listen() == rv::SingleInstance::ListenResult::AnotherInstanceRuns) {
            // The running program did not answer (it may be starting or busy): one more try, and
            // this launch never runs beside it.
            return instance.forwardToRunning(links) ? 0 : 1;
        }
    }

    const int code = run(app, instance, links);
    // After an erase, what the run held open to its end goes too; nothing of the program stays.
    if (rv::DataVault::erasedThisRun()) {
        instance.stopListening();
        rv::DataVault::removeWhatTheRunLeft(runtimeFolder,
                                            {QFileInfo(rv::paths::preferencesFile()).absolutePath(),
                                             rv::paths::makerFolder()});
    }
    return code;
}
