#include "BenchHistory.h"
#include "BenchKeyring.h"
#include "BenchProcess.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWindowController.h"
#include "clipboard/PasteStack.h"
#include "clipboard/SnippetStore.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numeric>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

// What the age labels cost while the program sits with a full history on screen, as the two
// figures a user pays all day, each against its target:
//  - the processor time in the 65 s after one copy with the clipboard window open (the new card's
//    label moves every second for its first minute);
//  - the processor time per 5 s with the island's clipboard tab open and nothing done, on average
//    over a minute.
// Beside them, what a steady copier pays: the frames a second and the share of a core the program
// takes with the clipboard window open while a copy comes every 5 s for ten minutes (a dozen cards
// are then always under a minute old). Its length is an option: --copier_minutes=N.
// The history is a working day's: 200 clips, 60 of them screen-sized pictures, copied from two
// minutes to two days ago, so that dozens of cards read in minutes, each turning its minute at a
// different second. The views draw on a real display with the scene graph Qt picks, as the program's do:
//
//     DISPLAY=:N build/bench/ClipAgeCostBench                        (Qt's default scene graph)
//     DISPLAY=:N QT_QUICK_BACKEND=software build/bench/ClipAgeCostBench
//
// A ratio of 1 or less meets the target. The targets are a tenth of what the program took before
// its labels were moved one at a time (5.2 s with the default scene graph, 385 ms with the
// software one), and 10 ms per 5 s for the tab. A bare window drawing a label every second for
// as long, alone and over the windows' glows, is measured beside them, as the least such frames
// cost.

using namespace rv;
using bench::cpuMicroseconds;
using bench::waitFor;

namespace {

constexpr double afterCopySeconds = 65;
// The copy itself (recorded, sealed, written, every card moved one place and drawn) is over within
// this span; what follows is the labels'.
constexpr double copySeconds = 5;
constexpr double tabSpanSeconds = 5;
// A minute: every card in sight turns its minute label once within it.
constexpr int tabSpans = 12;
constexpr double tabTargetMs = 10;
constexpr int copierSecondsBetweenCopies = 5;
// How long the steady copier copies; --copier_minutes=N sets it.
double copierMinutes = 10;

bool softwareSceneGraph()
{
    return qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software") || QQuickWindow::sceneGraphBackend() == QLatin1String("software");
}

double windowTargetMs()
{
    return softwareSceneGraph() ? 38.5 : 520;
}

// Runs the event loop, asleep between events, for `seconds`.
void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The system clock with its wall clock set back by hand: clips recorded through it carry the
// dates of a history filled over days.
class BackdatedScheduler final : public Scheduler
{
public:
    double now() const override { return Scheduler::system().now(); }
    QDateTime wallNow() const override { return Scheduler::system().wallNow().addMSecs(-backMSecs); }
    TaskId after(double seconds, QObject *context, std::function<void()> work) override
    {
        return Scheduler::system().after(seconds, context, std::move(work));
    }
    void cancel(TaskId id) override { Scheduler::system().cancel(id); }

    qint64 backMSecs = 0;
};

// Oldest first, so the store lists the newest on top: clip i of 200 was copied about
// 2 min × 1.04^i ago (2 min to 2 days), a few hundred milliseconds off the whole second.
void recordWorkingDay(ClipboardStore &store, BackdatedScheduler &clock)
{
    const QString sentence = QStringLiteral("Reunião às 15h: revisar o orçamento, confirmar o fornecedor e mandar o resumo. ");
    for (int i = ClipboardStore::cap - 1; i >= 0; --i) {
        clock.backMSecs = qint64(120000 * std::pow(1.04, i)) + (i * 337) % 1000;
        if (i % 10 < 3)
            store.recordPng(bench::copiedPicture(i * 7 % 360));
        else if (i % 10 == 7)
            store.record(QStringLiteral("https://example.org/articles/%1?ref=clipboard").arg(i));
        else
            store.record(sentence.repeated(1 + (i * 37) % 12) + QString::number(i));
    }
    clock.backMSecs = 0;
}

// A process-wide history and the views over it.
class AgeRig
{
public:
    AgeRig()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QDir().mkpath(root.filePath(QStringLiteral("Clipboard")));
        recordWorkingDay(store, clock);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    QTemporaryDir root;
    BackdatedScheduler clock;
    QQmlEngine engine;
    ClipboardStore store{root.filePath(QStringLiteral("Clipboard")), root.filePath(QStringLiteral("private")),
                         Pasteboard::system(), bench::keyStore(), clock, ClipboardStore::Options{true, false, false, true}};
    SnippetStore snippets{root.filePath(QStringLiteral("Clipboard")), bench::keyStore(), clock,
                          SnippetStore::Options{true, false}};
    PasteStack stack;
};

AgeRig &ageRig()
{
    static AgeRig rig;
    return rig;
}

// Lets the window draw what it has to (pictures decoded, first frames) before anything is counted.
void settle(QQuickWindow &window)
{
    waitFor([&window] { return window.isExposed(); });
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        runFor(0.5);
    }
}

// Counts the frames a window swaps while it lives.
struct FrameCount
{
    explicit FrameCount(QQuickWindow &window)
        : connection(QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++frames; },
                                      Qt::DirectConnection))
    {
    }
    ~FrameCount() { QObject::disconnect(connection); }
    FrameCount(const FrameCount &) = delete;
    FrameCount &operator=(const FrameCount &) = delete;

    std::atomic<int> frames{0};
    QMetaObject::Connection connection;
};

// Waits until the window has drawn nothing for a second (a view's entrance has played out).
void settleUntilStill(QQuickWindow &window)
{
    for (int second = 0; second < 20; ++second) {
        FrameCount counted(window);
        runFor(1);
        if (counted.frames == 0)
            return;
    }
}

// Opens the clipboard window over the history, lets it draw what it has to, runs `measure(rig,
// window)` and closes it again. False when the window did not open.
template <typename Measure>
bool withTheWindowOpen(benchmark::State &state, Measure measure)
{
    AgeRig &rig = ageRig();
    ClipboardWindowController controller{rig.engine, {Scheduler::system(), Pasteboard::system(), Workspace::system()}, {}, nullptr};
    controller.show(rig.store);
    QQuickWindow *window = controller.window();
    if (!window) {
        state.SkipWithError("the window did not open");
        return false;
    }
    settle(*window);
    measure(rig, *window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThreadPool::globalInstance()->waitForDone();
    return true;
}

void cpuAfterACopyWithTheWindowOpen(benchmark::State &state)
{
    double cpuMs = 0;
    double labelsMs = 0;
    int frames = 0;
    int labelFrames = 0;
    const bool opened = withTheWindowOpen(state, [&](AgeRig &rig, QQuickWindow &window) {
        for (auto _ : state) {
            FrameCount counted(window);
            const qint64 before = cpuMicroseconds();
            rig.store.record(QStringLiteral("Cópia de outro programa: o resumo da reunião de hoje, com a pauta e os nomes."));
            runFor(copySeconds);
            const qint64 copied = cpuMicroseconds();
            const int copyFrames = counted.frames;
            runFor(afterCopySeconds - copySeconds);
            cpuMs = double(cpuMicroseconds() - before) / 1000;
            labelsMs = double(cpuMicroseconds() - copied) / 1000;
            frames = counted.frames;
            labelFrames = frames - copyFrames;
        }
    });
    if (!opened)
        return;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["frames"] = frames;
    state.counters["last_60s_cpu_ms"] = labelsMs;
    state.counters["last_60s_frames"] = labelFrames;
    state.counters["target_ms"] = windowTargetMs();
    state.counters["ratio"] = cpuMs / windowTargetMs();
}
BENCHMARK(cpuAfterACopyWithTheWindowOpen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The yardsticks of the first figure: the least a window of the same size pays for the same
// kind of frames, a bare Qt Quick window whose one label moves every second for as long, alone
// (argument 0) and over the glows every secondary window draws behind its content (argument 1).
// Their ratios to the same target say how far any such window drawing a label every second can get.
void cpuOfABareWindowWhoseOneLabelMovesEverySecond(benchmark::State &state)
{
    const bool overTheGlows = state.range(0) == 1;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick\nimport RodudoVirer\n"
                                        "Item { property int seconds: 0\n  AuroraBackground { anchors.fill: parent; visible: ")
                          + (overTheGlows ? "true" : "false")
                          + QByteArrayLiteral("\n    topColor: Theme.violet; bottomColor: Theme.cyan; topOpacity: 0.28; bottomOpacity: 0.16\n"
                                              "    topRadius: 620; bottomRadius: 560 }\n"
                                              "  Text { x: 38; y: 38; color: \"white\"; font.pointSize: 10; text: seconds + \" s\" } }"),
                      QUrl());
    std::unique_ptr<QQuickItem> content(qobject_cast<QQuickItem *>(component.create()));
    if (!content) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(ClipboardWindowController::size);
    content->setParentItem(window.contentItem());
    content->setSize(window.size());
    window.show();
    settle(window);
    QTimer everySecond;
    everySecond.setInterval(1000);
    QObject::connect(&everySecond, &QTimer::timeout, content.get(),
                     [&content] { content->setProperty("seconds", content->property("seconds").toInt() + 1); });
    double cpuMs = 0;
    int frames = 0;
    for (auto _ : state) {
        FrameCount counted(window);
        const qint64 before = cpuMicroseconds();
        everySecond.start();
        runFor(afterCopySeconds);
        everySecond.stop();
        cpuMs = double(cpuMicroseconds() - before) / 1000;
        frames = counted.frames;
    }
    state.counters["cpu_ms"] = cpuMs;
    state.counters["frames"] = frames;
    state.counters["cpu_ms_per_frame"] = frames ? cpuMs / frames : 0;
    state.counters["target_ms"] = windowTargetMs();
    state.counters["ratio"] = cpuMs / windowTargetMs();
}
BENCHMARK(cpuOfABareWindowWhoseOneLabelMovesEverySecond)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void idleCpuWithTheClipboardTabOpen(benchmark::State &state)
{
    AgeRig &rig = ageRig();
    QQmlComponent component(&rig.engine, QUrl(QStringLiteral("qrc:/RodudoVirer/clipboard/ClipboardSection.qml")));
    std::unique_ptr<QQuickItem> tab(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(&rig.store)},
                                               {QStringLiteral("snippets"), QVariant::fromValue(&rig.snippets)},
                                               {QStringLiteral("pasteStack"), QVariant::fromValue(&rig.stack)}})));
    if (!tab) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(540, 400);
    tab->setParentItem(window.contentItem());
    window.show();
    settle(window);
    settleUntilStill(window);
    std::vector<double> spans;
    int frames = 0;
    for (auto _ : state) {
        FrameCount counted(window);
        for (int span = 0; span < tabSpans; ++span) {
            const qint64 before = cpuMicroseconds();
            runFor(tabSpanSeconds);
            spans.push_back(double(cpuMicroseconds() - before) / 1000);
        }
        frames = counted.frames;
    }
    tab.reset();
    std::sort(spans.begin(), spans.end());
    const double mean = std::accumulate(spans.begin(), spans.end(), 0.0) / double(spans.size());
    state.counters["cpu_ms_per_5s"] = mean;
    state.counters["median_ms_per_5s"] = spans.at(spans.size() / 2);
    state.counters["max_ms_per_5s"] = spans.back();
    state.counters["frames_per_5s"] = double(frames) / tabSpans;
    state.counters["target_ms"] = tabTargetMs;
    state.counters["ratio"] = mean / tabTargetMs;
}
BENCHMARK(idleCpuWithTheClipboardTabOpen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A copy every 5 s with the clipboard window open, as mixed as the history (3 in 10 of them
// screen-sized pictures, the rest texts and links), so the history stays at 200 clips, 60 of them
// pictures, each copy pushing the oldest out.
void framesAndCpuOfASteadyCopierWithTheWindowOpen(benchmark::State &state)
{
    const QString sentence = QStringLiteral("Trecho copiado do relatório semanal, com os números do mês e a pauta de amanhã. ");
    int copies = 0;
    double seconds = 0;
    double cpuMs = 0;
    int frames = 0;
    const bool opened = withTheWindowOpen(state, [&](AgeRig &rig, QQuickWindow &window) {
        // A person copies about every 5 s, each time at another fraction of a second: the gaps
        // run from 4.5 s to 5.5 s, 5 s on average.
        QTimer nextCopy;
        nextCopy.setSingleShot(true);
        nextCopy.setTimerType(Qt::PreciseTimer);
        nextCopy.setInterval(copierSecondsBetweenCopies * 1000);
        QObject::connect(&nextCopy, &QTimer::timeout, &rig.store, [&] {
            if (copies % 10 < 3)
                rig.store.recordPng(bench::copiedPicture(copies * 13 % 360));
            else if (copies % 10 == 7)
                rig.store.record(QStringLiteral("https://example.org/notes/%1?ref=copier").arg(copies));
            else
                rig.store.record(sentence.repeated(1 + copies % 9) + QString::number(copies));
            ++copies;
            nextCopy.start(copierSecondsBetweenCopies * 1000 + (copies * 337) % 1000 - 500);
        });
        for (auto _ : state) {
            FrameCount counted(window);
            QElapsedTimer elapsed;
            elapsed.start();
            const qint64 before = cpuMicroseconds();
            nextCopy.start();
            runFor(copierMinutes * 60);
            nextCopy.stop();
            cpuMs = double(cpuMicroseconds() - before) / 1000;
            seconds = double(elapsed.nsecsElapsed()) / 1e9;
            frames = counted.frames;
        }
    });
    if (!opened)
        return;
    state.counters["seconds"] = seconds;
    state.counters["copies"] = copies;
    state.counters["frames_per_s"] = double(frames) / seconds;
    state.counters["cpu_percent_of_a_core"] = cpuMs / (seconds * 10);
}
// Last: its copies make the history younger than the other figures count on.
BENCHMARK(framesAndCpuOfASteadyCopierWithTheWindowOpen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Takes --copier_minutes=N out of the arguments left over once the benchmark's own are read.
void readCopierMinutes(int argc, char **argv)
{
    const QByteArray option("--copier_minutes=");
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument.startsWith(option))
            copierMinutes = argument.mid(option.size()).toDouble();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    // Sealing runs in the crypto module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    readCopierMinutes(argc, argv);
    benchmark::AddCustomContext("scene_graph", softwareSceneGraph() ? "software" : "default");
    benchmark::AddCustomContext("load_average", [] {
        double load[1] = {0};
        getloadavg(load, 1);
        return std::to_string(load[0]);
    }());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
