#include "BenchKeyring.h"
#include "BenchProcess.h"
#include "BusyCores.h"
#include "NotesBenchRig.h"

#include "automation/AutomationStore.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWatcher.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "platform/Pasteboard.h"
#include "platform/ScreenLockWatch.h"
#include "storage/SchemaStore.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

// A picture copied in another program and pasted back from the history, as the island lives it.
//
// Copy: another X client (xclip) takes the clipboard with a PNG; the figure is the time until the
// picture is on disk (its sealed file written, and the history's index naming it), with the
// running program's clipboard watcher and history (written on a worker, the desktop's clipboard).
// Paste: the history puts the clip back on the clipboard and another X client (xclip -o) reads it
// as PNG; the figure is the time until it has every byte. Beside each, the longest time the
// interface thread did not answer (a 5 ms timer's longest gap).
//
// Pictures: 1 MP (1155 × 866) and 24 MP (6000 × 4000), photo-like (a gradient with grain). One
// line per case, the median of the rounds; the whole run again beside one busy loop per core,
// its lines ending in " (busy)". Needs an X display (DISPLAY) and xclip.
//
//     ClipboardPictureBench [--idle | --busy]

namespace {

constexpr int rounds = 3;

struct Picture
{
    const char *name;
    QSize size;
};

// The longest gap between the ticks of a 5 ms timer on the interface thread since start().
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    double stop()
    {
        tick();
        m_timer.stop();
        return double(m_longest);
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A photo as a camera or an editor would copy it: a gradient with grain in it.
QByteArray photoPng(const QSize &size)
{
    QImage photo(size, QImage::Format_RGB32);
    quint32 grain = 2463534242u;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            line[x] = qRgb(40 + 160 * x / size.width() + int(grain & 3), 60 + 140 * y / size.height() + int((grain >> 2) & 3),
                           150 + int((grain >> 4) & 3));
        }
    }
    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    QImageWriter(&target, "png").write(photo);
    return png;
}

// Whether the history on disk holds the clip: its picture written, and the index naming it.
bool onDisk(const rv::ClipboardStore &store, const rv::ClipItem &clip, const QString &indexPath)
{
    if (!QFile::exists(store.imagePath(clip)))
        return false;
    QFile index(indexPath);
    if (!index.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QByteArray> opened = store.secret().open(index.readAll());
    if (!opened)
        return false;
    const QJsonArray clips = QJsonDocument::fromJson(*opened).object().value(QStringLiteral("payload")).toArray();
    const QString id = rv::uuidText(clip.id);
    return std::any_of(clips.cbegin(), clips.cend(),
                       [&id](const QJsonValue &each) { return each.toObject().value(QStringLiteral("id")).toString() == id; });
}

// The longest a step may take: the interface thread of a program that decodes and encodes a large
// picture on it, beside a busy loop on every core, takes minutes.
constexpr int patience = 600000;

// Runs xclip without blocking the interface thread; its output, or none when it failed.
std::optional<QByteArray> xclip(const QStringList &arguments, int milliseconds = patience)
{
    QProcess process;
    process.start(QStringLiteral("xclip"), arguments);
    if (!rv::bench::waitFor([&] { return process.state() == QProcess::NotRunning; }, milliseconds))
        return std::nullopt;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

int measure(bool busy, int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Clipboard"));
    rv::UserDefaults defaults(root.filePath(QStringLiteral("prefs.json")));
    rv::AutomationStore automation(defaults);
    automation.setHideSensitiveClips(false);
    rv::platform::ScreenLockWatch screenLock(QDBusConnection(QStringLiteral("none")), QDBusConnection(QStringLiteral("none")));
    rv::ClipboardStore store(folder, root.filePath(QStringLiteral("private")), rv::Pasteboard::system(),
                             rv::bench::keyStore(), rv::Scheduler::system(), rv::ClipboardStore::Options{true, false, false, true});
    rv::ClipboardWatcher watcher(store, automation, rv::Pasteboard::system(), rv::Scheduler::system(), screenLock);
    watcher.start();
    StallMeter stalls;
    const QString suffix = busy ? QStringLiteral(" (busy)") : QString();

    for (const Picture &picture : {Picture{"1MP", QSize(1155, 866)}, Picture{"24MP", QSize(6000, 4000)}}) {
        const QByteArray png = photoPng(picture.size);
        const QString file = root.filePath(QStringLiteral("copied.png"));
        QFile written(file);
        if (!written.open(QIODevice::WriteOnly) || written.write(png) != png.size())
            qFatal("cannot write the picture");
        written.close();
        std::fprintf(stderr, "%s picture: %.1f MB of PNG\n", picture.name, png.size() / 1e6);

        QList<double> kept, keptGaps, offered, offeredGaps;
        std::optional<rv::bench::BusyCores> spinning;
        if (busy)
            spinning.emplace();
        for (int round = 0; round < rounds; ++round) {
            const qsizetype before = store.items().size();
            QElapsedTimer clock;
            stalls.start();
            clock.start();
            if (!xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png"),
                        QStringLiteral("-i"), file}))
                qFatal("xclip could not copy");
            if (!rv::bench::waitFor([&] {
                    return store.items().size() > before
                        && onDisk(store, store.items().constFirst(), folder + QStringLiteral("/items.json"));
                }, patience))
                qFatal("the copy of the %s picture was not kept", picture.name);
            kept.append(double(clock.elapsed()));
            keptGaps.append(stalls.stop());

            const rv::ClipItem clip = store.items().constFirst();
            stalls.start();
            clock.restart();
            if (!store.copyBack(clip))
                qFatal("the picture could not be put back");
            const std::optional<QByteArray> pasted =
                xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png"),
                       QStringLiteral("-o")});
            offered.append(double(clock.elapsed()));
            offeredGaps.append(stalls.stop());
            if (!pasted || QImage::fromData(*pasted, "png").size() != picture.size)
                qFatal("the pasted %s picture did not arrive whole", picture.name);
        }
        std::printf("copy a %s picture: kept after %.0f ms, longest gap %.0f ms%s\n", picture.name,
                    rv::bench::median(kept), rv::bench::median(keptGaps), qPrintable(suffix));
        std::printf("paste a %s picture: offered after %.0f ms, longest gap %.0f ms%s\n", picture.name,
                    rv::bench::median(offered), rv::bench::median(offeredGaps), qPrintable(suffix));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return rv::bench::runIdleThenBusy(argc, argv, measure);
}
