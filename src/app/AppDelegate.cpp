#include "app/AppDelegate.h"

#include "automation/AutomationStore.h"
#include "diagnostics/CrashReporter.h"
#include "infra/AppPaths.h"
#include "infra/PeldaJexBridge.h"
#include "infra/PrivateFiles.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "music/LockScreenMusicController.h"
#include "music/MusicController.h"
#include "notch/NotchController.h"
#include "notch/PeldaCommand.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QThreadPool>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace rv {

AppDelegate::AppDelegate(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_launchClock(QDateTime::currentDateTimeUtc())
    , m_notch(std::make_unique<NotchController>(engine))
    , m_jexBridge(std::make_unique<PeldaJexBridge>(PeldaJexApp::pelda))
    , m_crashReporter(std::make_unique<CrashReporter>(paths::programFolder()))
{
    StoreWrites::setOnSuspend([this] {
        m_restartRequested = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    });
}

AppDelegate::~AppDelegate()
{
    StoreWrites::setOnSuspend({});
}

void AppDelegate::finishLaunching(const QList<QUrl> &urls)
{
    // Earlier versions left the program's folders and files readable by others; narrowing
    // them is file system work, kept off the interface thread.
    QThreadPool::globalInstance()->start(
        [folders = QStringList{paths::programFolder(), QFileInfo(paths::preferencesFile()).absolutePath()}] {
            for (const QString &folder : folders)
                PrivateFiles::tighten(folder);
        });
    openUrls(urls);

    if (qEnvironmentVariableIsSet("TESMAR_PELDA_LOCK_MUSIC_TEST")) {
        startLockMusicTest();
        return;
    }

    m_crashReporter->consumePending();
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG") && m_crashReporter->pending()) {
        std::fprintf(stderr, "[crash] relatório pendente: %lld chars\n",
                     static_cast<long long>(m_crashReporter->pending()->size()));
    }
    if (AutomationStore::storedSwitch(UserDefaults::standard(), AutomationStore::captureCrashesKey, true))
        m_crashReporter->openForThisRun();
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_CRASHTEST"))
        std::raise(SIGSEGV);

    // Nothing the bridge does shows in the island's first frame.
    connect(m_notch.get(), &NotchController::firstFrameShown, m_jexBridge.get(), &PeldaJexBridge::start);
    m_notch->start();
}

void AppDelegate::openUrls(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (const std::optional<PeldaCommand> command = PeldaCommand::parse(url))
            m_notch->handle(*command);
    }
}

void AppDelegate::reopen()
{
    m_notch->reopen();
}

void AppDelegate::terminate()
{
    if (m_lockTestCard) {
        m_lockTestCard->stop();
        m_lockTestMusic->stop();
    }
    m_jexBridge->stop();
    m_notch->stop();
    m_notch->flush();
}

void AppDelegate::startLockMusicTest()
{
    m_lockTestMusic = std::make_unique<MusicController>();
    m_lockTestCard = std::make_unique<LockScreenMusicController>(*m_lockTestMusic);
    m_lockTestMusic->start();
    m_lockTestCard->start();
    std::fprintf(stderr, "[lock-music-test] ready for 90 seconds; lock and unlock manually\n");
    QTimer::singleShot(int(lockMusicTestSeconds * 1000), this, [this] {
        m_lockTestCard->stop();
        m_lockTestMusic->stop();
        std::fprintf(stderr, "[lock-music-test] finished; reader and panel stopped\n");
        QCoreApplication::exit(0);
    });
}

} // namespace rv
