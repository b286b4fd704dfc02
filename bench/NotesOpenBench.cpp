#include "NotesBenchRig.h"
#include "BenchFrame.h"
#include "BusyCores.h"
#include "infra/FeatureModule.h"
#include "notes/NotesStore.h"
#include "platform/OwnerAuthentication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

// The first open of the island's notes tab over a store with one 50 MB note, beside the same open
// over a 10 KB store.
//
// A window of the island's size keeps an animation running, so a frame is due every vsync, and
// opens the notes tab as the island does: the store's first load is asked for, then the tab is
// built in a Loader over the running program's store (its own folder in the XDG data folder the
// round gives it). Figures per open: the time from the open command to the first frame drawn after
// it, and the longest gap between two frames from the last frame before the command until the
// notes have arrived and been drawn. Each size opens in several rounds (after one open that is not
// counted, which compiles the tab's QML); median and worst are printed.
//
// Without arguments the bench runs itself twice: on an idle machine and with one busy loop per
// core (bench/BusyCores.h). It needs an X display (DISPLAY) and draws with the software scene
// graph, where frames are drawn on the interface thread, as on a machine without a GPU:
//
//     DISPLAY=:N build/bench/NotesOpenBench

namespace {

constexpr int rounds = 6;

struct Open
{
    double firstFrameMs = 0;
    double longestGapMs = 0;
};

const char *scene = R"(
import QtQuick
import RodudoVirer

Rectangle {
    width: 540
    height: 240
    color: "black"

    function open(store) {
        tab.setSource("qrc:/RodudoVirer/notes/NotesSection.qml", {store: store})
    }

    Rectangle {
        width: 10
        height: 10
        color: "white"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
    Loader { id: tab; anchors.fill: parent }
}
)";

Open openTab(QQmlEngine &engine, const QString &dataHome, int expectedNotes)
{
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    rv::bench::NoOwner owner;
    rv::NotesStore store(owner);

    QQmlComponent component(&engine);
    component.setData(scene, QUrl());
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        qFatal("the scene does not build: %s", qPrintable(component.errorString()));
    QQuickWindow window;
    window.resize(540, 240);
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    if (!rv::bench::waitFor([&] { return window.isExposed(); }) || !rv::bench::nextFrame(window) || !rv::bench::nextFrame(window))
        qFatal("the window never drew");

    QElapsedTimer clock;
    QMutex mutex;
    QList<qint64> frames;
    clock.start();
    const QMetaObject::Connection drawn = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const QMutexLocker lock(&mutex);
        frames.append(clock.nsecsElapsed());
    }, Qt::DirectConnection);
    if (!rv::bench::nextFrame(window))
        qFatal("the window stopped drawing");

    qint64 command = 0;
    {
        const QMutexLocker lock(&mutex);
        frames = {frames.last()};
        command = clock.nsecsElapsed();
    }
    // As the island does: the store's first load, then the tab.
    store.ensureLoaded();
    QMetaObject::invokeMethod(root.get(), "open", Q_ARG(QVariant, QVariant::fromValue<QObject *>(&store)));
    if (!rv::bench::waitFor([&] { return store.notes().size() == expectedNotes; }, 120000))
        qFatal("the notes never arrived");
    // The arrived notes drawn.
    if (!rv::bench::nextFrame(window) || !rv::bench::nextFrame(window))
        qFatal("the window stopped drawing");
    QObject::disconnect(drawn);

    const QMutexLocker lock(&mutex);
    Open open;
    const auto first = std::find_if(frames.cbegin(), frames.cend(), [&](qint64 at) { return at > command; });
    open.firstFrameMs = double(*first - command) / 1e6;
    for (qsizetype index = 1; index < frames.size(); ++index)
        open.longestGapMs = qMax(open.longestGapMs, double(frames.at(index) - frames.at(index - 1)) / 1e6);
    return open;
}

int measure(bool busy, int argc, char **argv)
{
    std::unique_ptr<rv::bench::BusyCores> cores;
    if (busy)
        cores = std::make_unique<rv::bench::BusyCores>();
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // The feature modules where the program finds them: beside it.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    QTemporaryDir large;
    QTemporaryDir small;
    rv::bench::writeNotesStore(large.path(), true);
    rv::bench::writeNotesStore(small.path(), false);
    // Compiles the tab's QML, as an earlier open would have; not counted.
    openTab(engine, small.path(), 20);

    QList<double> firstFrame[2];
    QList<double> longestGap[2];
    for (int round = 0; round < rounds; ++round) {
        for (const bool isLarge : {false, true}) {
            const Open open = openTab(engine, isLarge ? large.path() : small.path(), isLarge ? 1 : 20);
            firstFrame[isLarge].append(open.firstFrameMs);
            longestGap[isLarge].append(open.longestGapMs);
        }
    }
    std::printf("%s (%d rounds):\n", busy ? QStringLiteral("one busy loop on each of %1 cores").arg(cores->count()).toUtf8().constData()
                                          : "idle machine",
                rounds);
    std::printf("  %-34s %12s %12s\n", "", "10 KB store", "50 MB note");
    std::printf("  %-34s %12.0f %12.0f\n", "first frame after open, median ms", rv::bench::median(firstFrame[0]), rv::bench::median(firstFrame[1]));
    std::printf("  %-34s %12.0f %12.0f\n", "first frame after open, worst ms", rv::bench::worst(firstFrame[0]), rv::bench::worst(firstFrame[1]));
    std::printf("  %-34s %12.0f %12.0f\n", "longest frame gap, median ms", rv::bench::median(longestGap[0]), rv::bench::median(longestGap[1]));
    std::printf("  %-34s %12.0f %12.0f\n", "longest frame gap, worst ms", rv::bench::worst(longestGap[0]), rv::bench::worst(longestGap[1]));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return rv::bench::runIdleThenBusy(argc, argv, measure);
}
