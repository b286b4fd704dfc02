/*
 * Times what one copied text costs the clipboard history: the scan for sensitive content followed
 * by the record into a store seeded with 25 to 200 clips, and the scan alone. Each seeded run
 * seals a mixed history into a temporary folder and then opens a store on it, so the timed loop
 * starts at the chosen size.
 */
#include "BenchKeyring.h"
#include "automation/Sensitive.h"
#include "clipboard/ClipboardStore.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "storage/SchemaStore.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rv;

namespace {

const QString copiedText = QStringLiteral(
    "Reunião com o time às 15h: revisar o orçamento do Q3, confirmar o fornecedor novo e mandar o resumo "
    "para a diretoria até sexta. Link da pauta: https://docs.example.org/pauta/q3 — levar o notebook.");

// A history of `size` clips of every kind, as the store would have written it.
QList<ClipItem> mixedHistory(int size)
{
    QList<ClipItem> clips;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < size; ++i) {
        const QUuid id = QUuid::createUuid();
        // Each clip is a minute older than the one before, so the list runs newest first. The
        // kinds rotate: 25 clips give 9 texts, 8 links and 8 images.
        ClipItem clip{id, ClipKind::Text, std::nullopt, std::nullopt, now.addSecs(-60 * i), std::nullopt};
        switch (i % 3) {
        case 0:
            clip.text = copiedText.left(40 + i % 160) + QString::number(i);
            break;
        case 1:
            clip.kind = ClipKind::Link;
            clip.text = QStringLiteral("https://example.org/articles/%1?ref=clipboard").arg(i);
            break;
        default:
            clip.kind = ClipKind::Image;
            // Only the name is set; no picture is written for it.
            clip.imageFile = uuidText(id) + QStringLiteral(".png");
        }
        clips.append(clip);
    }
    return clips;
}

// What the clipboard watcher and the store do for one outside copy: screen the text, then record
// it, which seals and atomically rewrites the whole history.
void recordIntoHistory(benchmark::State &state)
{
    const int size = int(state.range(0));
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Clipboard"));
    QDir().mkpath(folder);
    SecretBox secret(KeychainKeyStore::clipboardKey(), bench::keyStore());
    // Must be written before the store is built on the folder, with a key from the same key store.
    SchemaStore::write(folder + QStringLiteral("/items.json"), ClipboardStore::schema, toJson(mixedHistory(size)), secret);
    ClipboardStore store(folder, root.filePath(QStringLiteral("private")), Pasteboard::system(), bench::keyStore(),
                         Scheduler::system(), ClipboardStore::Options{true, false});

    int copy = 0;
    for (auto _ : state) {
        const QString text = copiedText + QString::number(++copy);
        benchmark::DoNotOptimize(Sensitive::detections(text));
        store.record(text);
        if (store.items().size() > size) {
            // Dropping the last clip keeps the history from growing across iterations, which would
            // make later ones dearer; the removal itself is not timed.
            state.PauseTiming();
            store.remove(store.items().last());
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(size);
}
BENCHMARK(recordIntoHistory)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void detectInCopiedText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Sensitive::detections(copiedText));
}
BENCHMARK(detectInCopiedText)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this while constructing the application, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Sealing runs in the crypto module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
