// The running program's clipboard history as the island holds it, in a process of its own for
// the quit test: the desktop's clipboard, the watcher and the history as the program makes them
// (written on a worker, in the folder given as the first argument), the program's answer to a
// termination signal (an orderly quit, ended by force when the event loop does not take the
// signal within a second) and its quit step, which stops the watcher before the history goes.
// Prints "ready" once it watches the clipboard. The history's key comes in hex in
// RV_TEST_CLIPBOARD_KEY.

#include "automation/AutomationStore.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWatcher.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "platform/Pasteboard.h"
#include "platform/QuitSignals.h"
#include "platform/ScreenLockWatch.h"
#include "storage/KeychainKeyStore.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    rv::platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &rv::platform::QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));

    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray key = QByteArray::fromHex(qgetenv("RV_TEST_CLIPBOARD_KEY"));
    rv::KeychainKeyStore keyStore([key](const rv::KeychainKeyStore::Identity &) -> rv::KeychainKeyStore::ReadResult {
        return {rv::keyring::status::success, key};
    });
    rv::UserDefaults defaults(folder + QStringLiteral("/prefs.json"));
    rv::AutomationStore automation(defaults);
    rv::platform::ScreenLockWatch screenLock(QDBusConnection(QStringLiteral("none")), QDBusConnection(QStringLiteral("none")));
    rv::ClipboardStore store(folder + QStringLiteral("/Clipboard"), folder + QStringLiteral("/runtime"),
                             rv::Pasteboard::system(), keyStore, rv::Scheduler::system(),
                             rv::ClipboardStore::Options{true, false, false, true});
    rv::ClipboardWatcher watcher(store, automation, rv::Pasteboard::system(), rv::Scheduler::system(), screenLock);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &watcher, &rv::ClipboardWatcher::stop);
    watcher.start();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
