#include "BenchKeyring.h"
#include "clipboard/ClipThumbnail.h"
#include "clipboard/ClipboardStore.h"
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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rv;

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
        benchmark::DoNotOptimize(model.columns());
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Sealing runs in the crypto module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
