#include "BenchFrame.h"
#include "BenchHistory.h"
#include "BenchKeyring.h"
#include "BenchProcess.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWindowController.h"
#include "infra/FeatureModule.h"
#include "infra/FreedMemory.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "screenshots/ScreenshotFolderQuery.h"
#include "screenshots/ScreenshotsStore.h"
#include "screenshots/ScreenshotsWindowController.h"
#include "screenshots/TextRecognizer.h"

#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;
using bench::nextFrame;
using bench::recordUsersHistory;
using bench::residentMegabytes;
using bench::screenshotPicture;
using bench::waitFor;

namespace {

// Resident memory a window may keep: growth over the open-and-close cycles after the first one
// of the clipboard window, and what the screenshots hub holds once it has closed.
constexpr double clipboardGrowthTargetMB = 5;
constexpr double hubHeldTargetMB = 20;
constexpr int cycles = 5;

// Finds no text, as for screenshots without any; answers on the next turn of the event loop.
class BlankRecognizer final : public TextRecognizer
{
public:
    void recognizeText(const QString &, QObject *context, Completion completion) override
    {
        QMetaObject::invokeMethod(context, [completion = std::move(completion)] { completion(QString()); },
                                  Qt::QueuedConnection);
    }
};

// A user's screenshots folder at its fullest: full-screen PNGs with text-like detail.
void takeScreenshots(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i)
        screenshotPicture(i).save(
            QDir(folder).filePath(QStringLiteral("Screenshot from 2026-01-%1 10-00-00.png").arg(i + 1, 2, 10, QLatin1Char('0'))),
            "PNG");
}

// Lets the window draw everything it has loaded: every picture decoded and a frame swapped after.
bool settled(QQuickWindow &window)
{
    QThreadPool::globalInstance()->waitForDone();
    // The program's event loop deletes what was let go (a list's cards scrolled away) before its
    // next frame, and that frame frees their pictures; processing events outside a loop deletes nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return nextFrame(window, 20000);
}

// Every picture item under `item` whose load has ended, and how many there are.
void countPictures(QQuickItem *item, int &all, int &ended)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->inherits("QQuickImageBase")) {
            ++all;
            // Loading is the one state (of Null, Ready, Loading, Error) that is not an end.
            ended += child->property("status").toInt() != 2;
        }
        countPictures(child, all, ended);
    }
}

// Scrolls the hub's grid down to its last card, as a user looking through every shot does,
// letting each screenful's pictures arrive before going on.
bool everyCardSeen(QQuickWindow &window)
{
    auto *grid = window.findChild<QQuickItem *>(QStringLiteral("hubGrid"));
    if (!grid)
        return false;
    for (;;) {
        const bool pictured = waitFor([&window] {
            int all = 0;
            int ended = 0;
            countPictures(window.contentItem(), all, ended);
            return all > 0 && ended == all;
        }, 20000);
        if (!pictured || !settled(window))
            return false;
        const double bottom = grid->property("contentHeight").toDouble() - grid->height();
        const double at = grid->property("contentY").toDouble();
        if (at >= bottom)
            return true;
        grid->setProperty("contentY", std::min(bottom, at + grid->height()));
    }
}

// Closes a window as the user does and lets everything it scheduled on its way out run.
void closeAndSettle(QQuickWindow *window)
{
    if (window)
        window->close();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

// Both rows in one process, as the program runs them side by side on one engine: the screenshots
// hub over 60 shots opened, looked through and closed, then the clipboard window over 200 clips
// opened and closed five times. Each figure is given against its target (a ratio of 1 meets it).
void memoryKeptAfterWindowsClose(benchmark::State &state)
{
    QTemporaryDir root;
    const QString clips = root.filePath(QStringLiteral("Clipboard"));
    const QString pictures = root.filePath(QStringLiteral("Pictures"));
    QDir().mkpath(clips);
    QDir().mkpath(pictures + QStringLiteral("/Screenshots"));
    takeScreenshots(pictures + QStringLiteral("/Screenshots"), ScreenshotsStore::maxShots);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ClipboardStore history(clips, root.filePath(QStringLiteral("private")), Pasteboard::system(), bench::keyStore(),
                           Scheduler::system(), ClipboardStore::Options{true, false, false, true});
    ClipboardWindowController clipboard(engine, {Scheduler::system(), Pasteboard::system(), Workspace::system()}, {},
                                        nullptr);
    BlankRecognizer recognizer;
    ScreenshotsStore::Options options;
    options.baseOverride = root.filePath(QStringLiteral("Screenshots"));
    ScreenshotsStore shots(std::make_unique<ScreenshotFolderQuery>(pictures, Scheduler::system()), recognizer,
                           Scheduler::system(), options);
    ScreenshotsWindowController hub(engine, {}, nullptr);

    for (auto _ : state) {
        // The hub starts from what the process really holds: what making the screenshots freed
        // (and the allocator kept) is no part of its figure.
        malloc_trim(0);
        const double beforeHub = residentMegabytes();
        hub.show(shots);
        if (!hub.window() || !waitFor([&shots] { return shots.shots().size() == ScreenshotsStore::maxShots; }, 20000)
            || !everyCardSeen(*hub.window()))
            state.SkipWithError("the screenshots hub did not draw its shots");
        const double open = residentMegabytes() - beforeHub;
        closeAndSettle(hub.window());
        const double held = residentMegabytes() - beforeHub;
        // Opened and closed again: what each further look through the hub leaves behind, apart
        // from what its first opening loaded once for the whole run (code, the engine's types).
        hub.show(shots);
        if (!hub.window() || !everyCardSeen(*hub.window()))
            state.SkipWithError("the screenshots hub did not draw its shots again");
        closeAndSettle(hub.window());
        const double heldAgain = residentMegabytes() - beforeHub;

        recordUsersHistory(history);
        QList<double> afterClose;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            clipboard.show(history);
            if (!clipboard.window() || !settled(*clipboard.window()))
                state.SkipWithError("the clipboard window did not draw");
            closeAndSettle(clipboard.window());
            afterClose.append(residentMegabytes());
        }
        const double growth = afterClose.last() - afterClose.first();

        state.counters["clip_first_close_MB"] = afterClose.first();
        state.counters["clip_last_close_MB"] = afterClose.last();
        state.counters["clip_growth_ratio"] = growth / clipboardGrowthTargetMB;
        state.counters["hub_open_MB"] = open;
        state.counters["hub_held_MB"] = held;
        state.counters["hub_held_ratio"] = held / hubHeldTargetMB;
        state.counters["hub_second_close_adds_MB"] = heldAgain - held;
    }
}
BENCHMARK(memoryKeptAfterWindowsClose)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // As the program does.
    rv::freedMemory::returnLargeBlocksAtOnce();
    // Offscreen with the software scene graph unless the caller names a platform and a backend
    // (xcb with Qt's default one is what most users run).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // Sealing runs in the crypto module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
