#include "BusyCores.h"
#include "NotesBenchRig.h"

#include "infra/FeatureModule.h"
#include "notes/NotesStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

// The load of the notes file by the running program's store: from the first ensureLoaded to the
// notes arrived on the caller's thread (read, parse, decode and hand-over), over a store with one
// 50 MB note beside a store of twenty half-kilobyte notes (10 KB). Each store loads in several
// rounds, each with a fresh store over the same file; median and worst are printed.
//
// --busy runs with one busy loop per core beside it, as on the machine of a user who runs a build
// meanwhile; without it the machine is left idle.

namespace {

constexpr int rounds = 5;

double loadMs(const QString &dataHome, qsizetype expectedNotes)
{
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    rv::bench::NoOwner owner;
    rv::NotesStore store(owner);
    QElapsedTimer clock;
    clock.start();
    store.ensureLoaded();
    while (!store.isLoaded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    if (store.notes().size() != expectedNotes)
        qFatal("the notes did not load");
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    const bool busy = argc == 2 && std::strcmp(argv[1], "--busy") == 0;
    std::unique_ptr<rv::bench::BusyCores> cores;
    if (busy)
        cores = std::make_unique<rv::bench::BusyCores>();
    QCoreApplication app(argc, argv);
    // The feature modules where the program finds them: beside it.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));

    QTemporaryDir large;
    QTemporaryDir small;
    rv::bench::writeNotesStore(large.path(), true);
    rv::bench::writeNotesStore(small.path(), false);
    QList<double> times[2];
    for (int round = 0; round < rounds; ++round) {
        times[0].append(loadMs(small.path(), 20));
        times[1].append(loadMs(large.path(), 1));
    }
    std::printf("%s, %d rounds, notes file load (ensureLoaded to notes arrived):\n",
                busy ? "one busy loop on each core" : "idle machine", rounds);
    std::printf("  %-10s %12s %12s\n", "", "10 KB store", "50 MB note");
    std::printf("  %-10s %9.1f ms %9.1f ms\n", "median", rv::bench::median(times[0]), rv::bench::median(times[1]));
    std::printf("  %-10s %9.1f ms %9.1f ms\n", "worst", rv::bench::worst(times[0]), rv::bench::worst(times[1]));
    std::fflush(stdout);
    return 0;
}
