#include "BenchHistory.h"
#include "BenchProcess.h"
#include "screenshots/ScreenshotThumbnail.h"
#include "screenshots/ScreenshotThumbnailProvider.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace rv;
using bench::residentMegabytes;
using bench::screenshotPicture;
using bench::waitFor;

namespace {

// Screenshots as a user's folder holds them: full-screen PNGs with text-like detail.
QStringList screenshots(const QTemporaryDir &folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths << folder.filePath(QStringLiteral("Screenshot from 2026-01-%1.png").arg(i + 1));
        screenshotPicture(i).save(paths.last(), "PNG");
    }
    return paths;
}

// The pictures of 60 screenshots, each as a tab's tile and a hub's card, made by the provider
// the views use and held as the views hold them: what they add to the resident memory, against
// the bytes of the pictures themselves.
void thumbnailsOfSixtyScreenshots(benchmark::State &state)
{
    QTemporaryDir folder;
    const QStringList paths = screenshots(folder, 60);
    QQmlEngine engine;
    ScreenshotThumbnailProvider::install(&engine);
    auto *provider = static_cast<QQuickAsyncImageProvider *>(engine.imageProvider(QLatin1String(ScreenshotThumbnailProvider::id)));
    auto load = [provider](const QString &source) {
        const QString id = QUrl(source).path(QUrl::FullyEncoded).mid(1);
        std::unique_ptr<QQuickImageResponse> response(provider->requestImageResponse(id, {}));
        bool done = false;
        QObject::connect(response.get(), &QQuickImageResponse::finished, [&done] { done = true; });
        waitFor([&done] { return done; }, 20000);
        return response;
    };
    // Loads the image libraries first.
    load(ScreenshotThumbnailProvider::source(paths.first(), ScreenshotThumbnail::Box::Tile));
    double added = 0;
    double pictures = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        std::vector<std::unique_ptr<QQuickTextureFactory>> held;
        qsizetype bytes = 0;
        for (const ScreenshotThumbnail::Box box : {ScreenshotThumbnail::Box::Tile, ScreenshotThumbnail::Box::Card}) {
            for (const QString &path : paths) {
                const auto response = load(ScreenshotThumbnailProvider::source(path, box));
                held.emplace_back(response->textureFactory());
                bytes += held.back()->image().sizeInBytes();
            }
        }
        added = residentMegabytes() - before;
        pictures = double(bytes) / (1024 * 1024);
    }
    state.counters["added_MB"] = added;
    state.counters["pictures_MB"] = pictures;
    state.counters["ratio"] = added / pictures;
}
BENCHMARK(thumbnailsOfSixtyScreenshots)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
