#include "infra/FeatureModule.h"
#include "screenshots/OCR.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

using namespace rv;

namespace {

// A 1920 × 1080 screenshot of a document: 30 lines of Portuguese on a light page.
QImage documentShot()
{
    QImage shot(1920, 1080, QImage::Format_RGB32);
    shot.fill(QColor(0xF4, 0xF4, 0xF6));
    QPainter painter(&shot);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(0x22, 0x22, 0x2E));
    for (int line = 0; line < 30; ++line)
        painter.drawText(120, 80 + line * 32,
                         QStringLiteral("%1. A reunião de amanhã começa às nove horas; não esqueça o relatório do orçamento.")
                             .arg(line + 1));
    painter.end();
    return shot;
}

// Busy threads that keep every core wanted, as other programs do on a loaded machine.
class BusyMachine
{
public:
    explicit BusyMachine(int threads)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyMachine()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// Milliseconds of one recognition by an engine already initialised.
double recognitionMs(OCR &ocr, const QImage &shot)
{
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(ocr.recognize(shot));
    return double(clock.nsecsElapsed()) / 1e6;
}

// The program's recognition of a screenshot (its engine loaded once before) against the same
// engine held to one thread by the OpenMP environment in a process of its own, side by side on
// a machine kept busy by `range(0)` spinning threads.
void recognitionUnderLoad(benchmark::State &state)
{
    OCR ocr;
    const QImage shot = documentShot();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shot.png"));
    shot.save(path, "PNG");
    QImage blank(64, 32, QImage::Format_RGB32);
    blank.fill(Qt::white);
    if (!ocr.recognize(blank))
        state.SkipWithError("Tesseract or its language data is missing");

    const BusyMachine busy(int(state.range(0)));
    double program = 0;
    double reference = 0;
    for (auto _ : state) {
        program += recognitionMs(ocr, shot);
        QProcess oneThread;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("RV_RECOGNITION_REFERENCE"), path);
        oneThread.setProcessEnvironment(environment);
        oneThread.start(QCoreApplication::applicationFilePath(), {});
        oneThread.waitForFinished(-1);
        reference += oneThread.readAllStandardOutput().trimmed().toDouble();
    }
    const double runs = double(state.iterations());
    state.counters["program_ms"] = program / runs;
    state.counters["one_thread_ms"] = reference / runs;
    state.counters["ratio"] = program / reference;
}
BENCHMARK(recognitionUnderLoad)->Arg(0)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Tesseract runs in its module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    // The reference run: the one-thread engine, loaded, then timed on the screenshot.
    if (const QString reference = qEnvironmentVariable("RV_RECOGNITION_REFERENCE"); !reference.isEmpty()) {
        OCR ocr;
        QImage blank(64, 32, QImage::Format_RGB32);
        blank.fill(Qt::white);
        ocr.recognize(blank);
        printf("%.1f\n", recognitionMs(ocr, QImage(reference)));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
