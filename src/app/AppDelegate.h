#pragma once
#include "diagnostics/EnergyReport.h"
#include "platform/SecretService.h"
#include "settings/RestoreHandover.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

namespace rv {

class DockUsagePreviewController;
class LockMusicTest;
class NotchController;
class OnboardingController;
class PeldaJexBridge;
class SceneCapture;
class UserDefaults;

// Owns the long-lived objects of the process and runs the launch and shutdown sequences.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    explicit AppDelegate(QQmlEngine &engine, QObject *parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence; `urls` are the links the program was started with, `restore` what a
    // restore that restarted the program asks this run to show.
    void finishLaunching(const QList<QUrl> &urls, std::optional<RestoreHandover> restore = std::nullopt);
    // Links handed to the program: each command runs now or when the island has started.
    void openUrls(const QList<QUrl> &urls);
    // The program was launched again with nothing to open.
    void reopen();
    void terminate();

    NotchController &notch() const { return *m_notch; }
    OnboardingController &onboarding() const { return *m_onboarding; }

    // Whether the launch opens the introduction instead of the island: nobody has finished it
    // yet and the user keeps nothing with the program, or the developer switch
    // TESMAR_PELDA_ONBOARD asks for it. What the user keeps is a file of the clipboard (clips,
    // their pictures, snippets), notes or Pelda store in `programFolder`, or a key of the program
    // in `keyring` (asked only when there is no such file), so that preferences lost to damage or
    // deletion make no new user of someone whose data is there. The program folder's other files
    // tell nothing: the crash log every launch keeps, the calendars the user puts there, another
    // program's.
    static bool opensIntroduction(const QProcessEnvironment &environment, UserDefaults &defaults,
                                  const QString &programFolder, const keyring::Items &keyring);
    // Opens the first run's introduction. When it finishes, the island starts (while `notch` is
    // there; links that came meanwhile run then) and the running version counts as seen, so a
    // first run shows no release notes.
    static void showFirstRun(OnboardingController &onboarding, QPointer<NotchController> notch, UserDefaults &defaults);
    // Runs `start` (while `context` lives) right after the island's first frame when the island
    // starts now, else at once: with the introduction first there is no island frame to wait for.
    static void startWithTheIsland(NotchController &notch, bool islandStartsNow, QObject *context,
                                   std::function<void()> start);
    // A backup was restored: the program quits and starts again over the restored files.
    bool restartRequested() const { return m_restartRequested; }

private:
    void startLockMusicTest();
    // The developer mode that writes one scene over sample data to `path` and ends the program.
    void renderSnapshot(const QString &path);
    // The lock-screen space check among the scenes: it writes no file.
    void runLockMusicProbe();
    // The developer mode that starts the island, lets it idle collapsed for SOAK_SECONDS and
    // ends the program with the verdict on its start-up time, processor use and wake-ups.
    void runIdleSoak();
    // Waits out the rest of the window that `idle` has timed so far, then reports and exits.
    void reportIdleSoakWhenDue(double window, double coldStartMs, EnergySample before, QElapsedTimer idle);
    // Once the island shows, in whatever launch starts it.
    void tightenFoldersAfterFirstFrame();
    // Nothing the bridge does shows in the island's first frame: when the island starts now, the
    // bridge starts after that frame; when the introduction comes first, at once.
    void startBridge(bool islandStartsNow);
    // With the Dock badges on, they and the usage poll start without the usage window, at the same
    // moment as the bridge.
    void startDockBadges(bool islandStartsNow);
    DockUsagePreviewController &usageController();

    QQmlEngine &m_engine;
    // Runs from the delegate's construction, before launching finishes.
    const QElapsedTimer m_launchClock;
    std::atomic<bool> m_restartRequested{false};
    std::unique_ptr<NotchController> m_notch;
    std::unique_ptr<OnboardingController> m_onboarding;
    std::unique_ptr<PeldaJexBridge> m_jexBridge;
    std::unique_ptr<LockMusicTest> m_lockMusicTest;
    // The window of the snapshot mode's scene, kept until the program ends.
    std::unique_ptr<SceneCapture> m_snapshotWindow;
};

} // namespace rv
