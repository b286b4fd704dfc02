#include "app/AppDelegate.h"

#include "app/LockMusicTest.h"
#include "app/SceneCapture.h"
#include "app/SnapshotChoice.h"
#include "app/SnapshotScenes.h"
#include "clipboard/ClipboardStore.h"
#include "diagnostics/CrashReporter.h"
#include "diagnostics/EnergyReport.h"
#include "dockusage/DockUsagePreviewController.h"
#include "infra/AppPaths.h"
#include "siblinglink/PeldaJexBridge.h"
#include "infra/PrefsStore.h"
#include "infra/PrivateFiles.h"
#include "infra/Scheduler.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "notch/NotchController.h"
#include "notch/PeldaCommand.h"
#include "notes/NotesStore.h"
#include "onboarding/OnboardingController.h"
#include "pelda/PeldaStore.h"
#include "platform/SecretService.h"
#include "storage/DataVault.h"
#include "ui/CompanionMotion.h"
#include "whatsnew/WhatsNewController.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QThreadPool>
#include <QTimer>
#include <climits>
#include <cmath>
#include <cstdio>

namespace rv {

AppDelegate::AppDelegate(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_launchClock([] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }())
    , m_notch(std::make_unique<NotchController>(engine))
    , m_onboarding(std::make_unique<OnboardingController>(
          engine,
          StandaloneWindowOwner::AppActions{[notch = QPointer<NotchController>(m_notch.get())] {
                                                if (notch)
                                                    notch->openSettings();
                                            },
                                            {}},
          &NotchController::activeScreen))
    , m_jexBridge(std::make_unique<PeldaJexBridge>(PeldaJexApp::pelda))
{
    // Runs on the restoring worker: the restore's owner shows its outcome first, then quits,
    // and the program starts again on the restored files.
    StoreWrites::setOnSuspend([this] { m_restartRequested = true; });
}

AppDelegate::~AppDelegate()
{
    StoreWrites::setOnSuspend({});
}

void AppDelegate::finishLaunching(const QList<QUrl> &urls, std::optional<RestoreHandover> restore)
{
    tightenFoldersAfterFirstFrame();
    openUrls(urls);

    if (qEnvironmentVariableIsSet("TESMAR_PELDA_DOCK_PREVIEW")) {
        usageController().show(true);
        return;
    }

    if (qEnvironmentVariableIsSet("TESMAR_PELDA_LOCK_MUSIC_TEST")) {
        startLockMusicTest();
        return;
    }

    if (qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT")) {
        renderSnapshot(qEnvironmentVariable("TESMAR_PELDA_SNAPSHOT"));
        return;
    }

    if (qEnvironmentVariableIsSet("TESMAR_PELDA_IDLESOAK")) {
        startBridge(true);
        runIdleSoak();
        return;
    }

    CrashReporter::runAtLaunch();
    // The sibling app sees the program, and the badges show, during the introduction too.
    const bool introduction = opensIntroduction(QProcessEnvironment::systemEnvironment(), UserDefaults::standard(),
                                                 paths::programFolder(), keyring::Items::secretService());
    startBridge(!introduction);
    startDockBadges(!introduction);
    if (introduction) {
        showFirstRun(*m_onboarding, m_notch.get(), UserDefaults::standard());
        return;
    }
    // Queued: the island's services start first, and the notes are read only after the first frame.
    connect(
        m_notch.get(), &NotchController::firstFrameShown, m_notch.get(),
        [this, restore] {
            if (restore)
                m_notch->showRestoreOutcome(*restore);
            else
                m_notch->maybeShowWhatsNew(false);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    m_notch->start();
}

bool AppDelegate::opensIntroduction(const QProcessEnvironment &environment, UserDefaults &defaults,
                                    const QString &programFolder, const keyring::Items &keyring)
{
    if (environment.contains(QStringLiteral("TESMAR_PELDA_ONBOARD")))
        return true;
    if (PrefsStore(QStringLiteral("rodudovirer"), defaults).boolean(QStringLiteral("didOnboard"), false))
        return false;
    // The stores make their folders when the program starts, empty; a file in one is something
    // the user kept.
    for (const char *store :
         {ClipboardStore::programSubfolder, NotesStore::programSubfolder, PeldaStore::programSubfolder}) {
        QDirIterator files(programFolder + QLatin1Char('/') + QLatin1String(store), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        if (files.hasNext())
            return false;
    }
    // The keys outlive the files when only the program folder was lost.
    return DataVault::keychainKeyCount(keyring) == 0;
}

void AppDelegate::showFirstRun(OnboardingController &onboarding, QPointer<NotchController> notch, UserDefaults &defaults)
{
    onboarding.show([notch, &defaults] {
        if (notch)
            notch->start();
        defaults.setValue(QString::fromLatin1(WhatsNewController::lastVersionKey), NotchController::appVersion());
    });
}

void AppDelegate::tightenFoldersAfterFirstFrame()
{
    // Earlier versions left the program's folders and files readable by others; narrowing them
    // walks every file, off the interface thread and after the island shows.
    connect(m_notch.get(), &NotchController::firstFrameShown, this, [] {
        QThreadPool::globalInstance()->start(
            [folders = QStringList{paths::programFolder(), QFileInfo(paths::preferencesFile()).absolutePath()}] {
                for (const QString &folder : folders)
                    PrivateFiles::tighten(folder);
            });
    }, Qt::SingleShotConnection);
}

void AppDelegate::startWithTheIsland(NotchController &notch, bool islandStartsNow, QObject *context,
                                     std::function<void()> start)
{
    if (!islandStartsNow)
        return start();
    connect(&notch, &NotchController::firstFrameShown, context, std::move(start), Qt::SingleShotConnection);
}

void AppDelegate::startBridge(bool islandStartsNow)
{
    startWithTheIsland(*m_notch, islandStartsNow, m_jexBridge.get(), [bridge = m_jexBridge.get()] { bridge->start(); });
}

void AppDelegate::startDockBadges(bool islandStartsNow)
{
    // Read as the usage model reads it, without making the model when the badges are off.
    if (!PrefsStore(QStringLiteral("rodudovirer.dockUsage"), UserDefaults::standard()).boolean(QStringLiteral("enabled"), false))
        return;
    startWithTheIsland(*m_notch, islandStartsNow, this, [this] {
        DockUsagePreviewController &usage = usageController();
        usage.overlay().startIfEnabled();
        usage.model().updateActivity();
    });
}

DockUsagePreviewController &AppDelegate::usageController()
{
    StandaloneWindowOwner::AppActions actions;
    actions.openSettings = [this] { m_notch->openSettings(); };
    return DockUsagePreviewController::shared(m_engine, std::move(actions));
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
    if (DockUsagePreviewController *usage = DockUsagePreviewController::sharedIfMade()) {
        if (usage->overlayMade())
            usage->overlay().stop();
        usage->model().stop();
    }
    if (m_lockMusicTest)
        m_lockMusicTest->stop();
    m_jexBridge->stop();
    m_notch->stop();
    m_notch->flush();
    keyring::refuseWaitingQuestions();
}

void AppDelegate::startLockMusicTest()
{
    m_lockMusicTest = std::make_unique<LockMusicTest>(Scheduler::system(), LockMusicTest::programSeconds,
                                                      [] { QCoreApplication::exit(0); });
    m_lockMusicTest->start();
}

void AppDelegate::renderSnapshot(const QString &path)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const snapshotChoice::Scene scene = snapshotChoice::scene(environment.value(QStringLiteral("SNAP_MODE")));
    if (scene == snapshotChoice::Scene::LockMusicProbe)
        return runLockMusicProbe();

    // Before any view is made: the mascots read it once.
    if (environment.contains(QStringLiteral("SNAP_REDUCE_MOTION")))
        CompanionMotion::suppress();
    const auto exit = [](int status) { QCoreApplication::exit(status); };
    std::optional<SnapshotScene> built = snapshotScenes::build(scene, m_engine, environment);
    if (!built) {
        // Ended from the event loop, which is not running yet.
        QTimer::singleShot(0, this, [exit] { exit(1); });
        return;
    }
    m_snapshotWindow = std::make_unique<SceneCapture>(std::move(*built), path,
                                                      SceneCapture::Options::fromEnvironment(environment), exit);
    m_snapshotWindow->start();
}

void AppDelegate::runLockMusicProbe()
{
    // No Linux desktop grants a space over its locked screen (see LockScreenMusicSpace), so the
    // probe never gets as far as offering one a panel.
    std::fputs("[lock-music] FAIL: space unavailable\n", stderr);
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(2); });
}

void AppDelegate::runIdleSoak()
{
    const double window = EnergyReport::soakSeconds(qgetenv("SOAK_SECONDS"));
    m_notch->start();
    // The next turn of the main loop, once start-up has returned.
    QTimer::singleShot(0, this, [this, window] {
        const double coldStartMs = double(m_launchClock.nsecsElapsed()) / 1.0e6;
        const EnergySample before = EnergySample::ofThisProcess();
        QElapsedTimer idle;
        idle.start();
        reportIdleSoakWhenDue(window, coldStartMs, before, idle);
    });
}

void AppDelegate::reportIdleSoakWhenDue(double window, double coldStartMs, EnergySample before, QElapsedTimer idle)
{
    const double remainingMs = window * 1000.0 - double(idle.elapsed());
    if (remainingMs > 0) {
        // A timer waits at most INT_MAX ms; a longer window is waited for in turns.
        QTimer::singleShot(int(std::ceil(std::min<double>(remainingMs, INT_MAX))), this,
                           [=, this] { reportIdleSoakWhenDue(window, coldStartMs, before, idle); });
        return;
    }
    const EnergyReport::Verdict verdict = EnergyReport::judge(coldStartMs, before, EnergySample::ofThisProcess(), window);
    EnergyReport::write(verdict);
    QCoreApplication::exit(verdict.exitStatus);
}

} // namespace rv
