#include "BenchFrame.h"
#include "BenchHistory.h"
#include "BenchKeyring.h"
#include "BenchProcess.h"
#include "clipboard/ClipThumbnail.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWindowController.h"
#include "clipboard/ClipboardWindowModel.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "storage/SchemaStore.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;
using bench::cpuMicroseconds;
using bench::nextFrame;
using bench::recordUsersHistory;
using bench::residentMegabytes;
using bench::waitFor;

namespace {

SecretBox benchBox()
{
    return SecretBox(KeychainKeyStore::clipboardKey(), bench::keyStore());
}

// A full history: 200 clips, 60 of them images, some pinned, texts, links and colour codes.
QList<ClipItem> fullHistory()
{
    QList<ClipItem> clips;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < ClipboardStore::cap; ++i) {
        const QUuid id = QUuid::createUuid();
        ClipItem clip{id, ClipKind::Text, std::nullopt, std::nullopt, now.addSecs(-45 * i), i % 17 == 0};
        if (i % 10 < 3) {
            clip.kind = ClipKind::Image;
            clip.imageFile = uuidText(id) + QStringLiteral(".png");
        } else if (i % 10 < 5) {
            clip.kind = ClipKind::Link;
            clip.text = QStringLiteral("https://example.org/articles/%1?ref=clipboard").arg(i);
        } else if (i % 10 == 5) {
            clip.text = QStringLiteral("#%1").arg(i * 4099 % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        } else {
            clip.text = QStringLiteral("Reunião às %1h: revisar o orçamento, confirmar o fornecedor e mandar o resumo.\n")
                            .repeated(1 + i % 4)
                            .arg(i % 24);
        }
        clips.append(clip);
    }
    return clips;
}

// Everything the window's view reads when it is built over the full history: the chips, the
// count, the empty state and the three columns of cards.
void windowRowsOverAFullHistory(benchmark::State &state)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Clipboard"));
    QDir().mkpath(folder);
    SchemaStore::write(folder + QStringLiteral("/items.json"), ClipboardStore::schema, toJson(fullHistory()), benchBox());
    ClipboardStore store(folder, root.filePath(QStringLiteral("private")), Pasteboard::system(), bench::keyStore(),
                         Scheduler::system(), ClipboardStore::Options{true, false});
    ClipboardWindowModel model(store, Scheduler::system(), Pasteboard::system(), Workspace::system());
    if (store.items().size() != ClipboardStore::cap)
        state.SkipWithError("the history did not load");
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.chips());
        benchmark::DoNotOptimize(model.count());
        benchmark::DoNotOptimize(model.isEmpty());
        for (int index = 0; index < 3; ++index)
            benchmark::DoNotOptimize(model.column(index).rowCount());
    }
}
BENCHMARK(windowRowsOverAFullHistory)->Unit(benchmark::kMillisecond);

// One card picture as a worker thread makes it: a sealed 2880 × 1800 PNG opened, decoded and
// scaled to a card's frame (276 × 96 points at twice the pixels).
void sealedThumbnailDecode(benchmark::State &state)
{
    QImage picture(2880, 1800, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 2880, 1800);
    gradient.setColorAt(0, QColor(0x6B, 0x4F, 0xF2));
    gradient.setColorAt(1, QColor(0x22, 0xD3, 0xEE));
    painter.fillRect(picture.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.fillRect(QRect((i * 97) % 2880, (i * 53) % 1800, 60, 40), QColor::fromHsv(i % 360, 200, 220));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const SecretBox box = benchBox();
    const QByteArray sealed = *box.seal(png);
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipThumbnail::decode(sealed, box, QSize(552, 192)));
    state.counters["sealed_bytes"] = double(sealed.size());
}
BENCHMARK(sealedThumbnailDecode)->Unit(benchmark::kMillisecond);

ino_t inodeOf(const QString &path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The clipboard window over an empty history and over a full one, as the program opens them.
class WindowRig
{
public:
    WindowRig()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        for (const QString &name : {QStringLiteral("empty"), QStringLiteral("full")})
            QDir().mkpath(root.filePath(name));
        recordUsersHistory(full);
    }

    // Milliseconds from the command to the first frame drawn, the window left open; the process's
    // processor time over that span goes to `cpuMs`.
    double open(ClipboardStore &store, double *cpuMs = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = cpuMicroseconds();
        controller.show(store);
        QQuickWindow *window = controller.window();
        if (!window || !waitFor([window] { return window->isExposed(); }) || !nextFrame(*window))
            return -1;
        if (cpuMs)
            *cpuMs += double(cpuMicroseconds() - cpuBefore) / 1000;
        return double(clock.nsecsElapsed()) / 1e6;
    }

    void close()
    {
        if (QQuickWindow *window = controller.window())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    QTemporaryDir root;
    QQmlEngine engine;
    ClipboardWindowController controller{engine, {Scheduler::system(), Pasteboard::system(), Workspace::system()}, {}, nullptr};
    ClipboardStore empty{root.filePath(QStringLiteral("empty")), root.filePath(QStringLiteral("private")), Pasteboard::system(),
                         bench::keyStore(), Scheduler::system(), ClipboardStore::Options{true, false}};
    ClipboardStore full{root.filePath(QStringLiteral("full")), root.filePath(QStringLiteral("private")), Pasteboard::system(),
                        bench::keyStore(), Scheduler::system(), ClipboardStore::Options{true, false, false, true}};
};

WindowRig &windowRig()
{
    static WindowRig rig;
    return rig;
}

// Opening the window over the full history against opening it over an empty one, alternately.
void openWindowAgainstTheEmptyWindow(benchmark::State &state)
{
    WindowRig &rig = windowRig();
    // The first window loads the view's types for every later one.
    rig.open(rig.empty);
    rig.close();
    double empty = 0;
    double full = 0;
    double emptyCpu = 0;
    double fullCpu = 0;
    for (auto _ : state) {
        empty += rig.open(rig.empty, &emptyCpu);
        rig.close();
        full += rig.open(rig.full, &fullCpu);
        rig.close();
    }
    const double runs = double(state.iterations());
    state.counters["empty_ms"] = empty / runs;
    state.counters["full_ms"] = full / runs;
    state.counters["ratio"] = full / empty;
    state.counters["empty_cpu_ms"] = emptyCpu / runs;
    state.counters["full_cpu_ms"] = fullCpu / runs;
    state.counters["cpu_ratio"] = fullCpu / emptyCpu;
}
BENCHMARK(openWindowAgainstTheEmptyWindow)->Iterations(8)->Unit(benchmark::kMillisecond);

// What the open window adds to the program's resident memory, over each history.
void memoryTheWindowAdds(benchmark::State &state)
{
    WindowRig &rig = windowRig();
    rig.open(rig.empty);
    rig.close();
    double empty = 0;
    double full = 0;
    for (auto _ : state) {
        double before = residentMegabytes();
        rig.open(rig.empty);
        empty = residentMegabytes() - before;
        rig.close();
        before = residentMegabytes();
        rig.open(rig.full);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        nextFrame(*rig.controller.window());
        full = residentMegabytes() - before;
        rig.close();
    }
    state.counters["empty_MB"] = empty;
    state.counters["full_MB"] = full;
}
BENCHMARK(memoryTheWindowAdds)->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's processor time for one outside copy (recorded, written, drawn) while the window
// shows the full history, against the same copy with the window closed.
void cpuPerCopyWhileTheWindowIsOpen(benchmark::State &state)
{
    WindowRig &rig = windowRig();
    int copy = 0;
    const QString index = rig.root.filePath(QStringLiteral("full/items.json"));
    auto copyOnce = [&rig, &copy, &index](QQuickWindow *window) {
        const ino_t written = inodeOf(index);
        const qint64 before = cpuMicroseconds();
        rig.full.record(QStringLiteral("Cópia %1 de outro programa: o resumo da reunião de hoje.").arg(++copy));
        if (window)
            nextFrame(*window);
        QThreadPool::globalInstance()->waitForDone();
        // Each write replaces the file: the copy is done once the history on disk is new.
        waitFor([&] { return inodeOf(index) != written; }, 10000);
        QCoreApplication::processEvents();
        return double(cpuMicroseconds() - before) / 1000;
    };
    double closed = 0;
    double open = 0;
    rig.open(rig.full);
    QQuickWindow *window = rig.controller.window();
    for (auto _ : state) {
        open += copyOnce(window);
    }
    rig.close();
    for (int i = 0; i < state.iterations(); ++i)
        closed += copyOnce(nullptr);
    const double runs = double(state.iterations());
    state.counters["open_cpu_ms"] = open / runs;
    state.counters["closed_cpu_ms"] = closed / runs;
    state.counters["ratio"] = open / closed;
}
BENCHMARK(cpuPerCopyWhileTheWindowIsOpen)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // Sealing runs in the crypto module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
