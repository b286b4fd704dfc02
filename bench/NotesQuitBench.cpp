#include "BusyCores.h"
#include "NotesBenchRig.h"

#include "notes/NotesSectionModel.h"
#include "infra/FeatureModule.h"
#include "notes/NotesStore.h"
#include "platform/QuitSignals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

// Quick captures beside one 50 MB note, then the end of the session: what reaches the disk.
//
// Each round starts a child process (this program again, with --child) over a notes file holding
// one 50 MB note. The child is the program's notes as the island holds them: the running
// program's store (its own file writing, in the XDG data folder the round gives it), the island's
// notes tab, the program's answer to termination signals (an orderly quit, ended by force when the
// quit overruns its time) and the program's quit step, which flushes the notes. It makes five
// captures through the notes tab, one per turn of the event loop, and says so; the parent then
// sends the round's signal at once (SIGTERM, SIGINT, SIGHUP in turn) and times the child's end.
// Figures per round: the captures in the file with their text, the captured notes in it without
// their text, the time from the signal to the end and how the child ended, and the longest capture
// call (the interface waits that long); a summary at the end.
//
// By default one process spins on each core beside the child, as on the machine of a user who
// runs a build meanwhile; --idle runs without them, for the figures of a quiet machine.
// --rounds N runs N rounds of each signal (5 by default).
//
// The captures start once the notes have arrived, as they do for a user who sees them in the tab;
// --during-load makes them while the store still loads the file, so the quit waits for the load
// before it writes.

namespace {

constexpr qint64 noteBytes = 50 * 1024 * 1024;
constexpr int captures = 5;
// What a round must reach: every capture kept, in an orderly quit that ends this soon after the signal.
constexpr double quitTarget = 2.0;

QString captureText(int number)
{
    return QStringLiteral("captura %1").arg(number);
}

QString notesFile(const QString &dataHome)
{
    return dataHome + QStringLiteral("/RodudoVirer/Notes/notes.json");
}

// The notes file every round starts from, encoded once.
const QByteArray &longNoteFile()
{
    static const QByteArray bytes = [] {
        const QJsonObject note{{"id", QStringLiteral("6F1C3E2A-0B4D-4E8A-9C7F-2D5B8A1E4F60")},
                               {"text", rv::bench::longNoteText(noteBytes)},
                               {"createdAt", 787654321.0},
                               {"updatedAt", 787654321.0}};
        return QJsonDocument(QJsonArray{note}).toJson(QJsonDocument::Compact);
    }();
    return bytes;
}

void writeLongNote(const QString &dataHome)
{
    QDir().mkpath(QFileInfo(notesFile(dataHome)).absolutePath());
    QFile file(notesFile(dataHome));
    const QByteArray &bytes = longNoteFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the notes file");
}

int runChild(bool duringLoad, int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The feature modules where the program finds them: beside it.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    rv::platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &rv::platform::QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    rv::bench::NoOwner owner;
    rv::NotesStore store(owner);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &store, &rv::NotesStore::flush);
    store.ensureLoaded();
    rv::NotesSectionModel section;
    section.setStore(&store);

    qint64 longestCapture = 0;
    int made = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, &app, [&] {
        QElapsedTimer call;
        call.start();
        section.setDraft(captureText(++made));
        section.capture();
        longestCapture = qMax(longestCapture, call.elapsed());
        if (made < captures)
            return;
        turn.stop();
        std::printf("captured %lld\n", static_cast<long long>(longestCapture));
        std::fflush(stdout);
    });
    if (duringLoad || store.isLoaded())
        turn.start(0);
    else
        QObject::connect(&store, &rv::NotesStore::loadedChanged, &turn, [&turn] { turn.start(0); });
    return app.exec();
}

struct Round
{
    int onDisk = 0;
    int withoutText = 0;
    double exitSeconds = 0;
    bool endedByForce = false;
    qint64 longestCaptureMs = 0;

    bool orderly() const { return !endedByForce; }
    bool metTarget() const { return onDisk == captures && orderly() && exitSeconds <= quitTarget; }
};

Round runRound(const QString &dataHome, int signal, bool duringLoad)
{
    writeLongNote(dataHome);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString runtime = dataHome + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--child")};
    if (duringLoad)
        arguments.append(QStringLiteral("--during-load"));
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray said;
    while (!said.contains('\n')) {
        if (!child.waitForReadyRead(300000))
            qFatal("the child never finished its captures");
        said += child.readAllStandardOutput();
    }
    QElapsedTimer quit;
    ::kill(pid_t(child.processId()), signal);
    quit.start();
    if (!child.waitForFinished(60000))
        qFatal("the child did not end");
    Round round;
    round.exitSeconds = double(quit.nsecsElapsed()) / 1e9;
    round.endedByForce = child.exitStatus() == QProcess::CrashExit;
    round.longestCaptureMs = said.trimmed().split(' ').value(1).toLongLong();

    QFile file(notesFile(dataHome));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the notes file is gone");
    const QJsonArray notes = QJsonDocument::fromJson(file.readAll()).array();
    if (notes.isEmpty())
        qFatal("the notes file does not read");
    for (const QJsonValue &note : notes) {
        const QString text = note.toObject().value(QStringLiteral("text")).toString();
        if (text.isEmpty())
            ++round.withoutText;
        for (int number = 1; number <= captures; ++number)
            round.onDisk += text == captureText(number) ? 1 : 0;
    }
    return round;
}

struct Options
{
    int rounds = 5;
    bool busy = true;
    bool duringLoad = false;
};

std::optional<Options> options(int argc, char **argv)
{
    Options chosen;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--idle") == 0) {
            chosen.busy = false;
        } else if (std::strcmp(argv[index], "--during-load") == 0) {
            chosen.duringLoad = true;
        } else if (std::strcmp(argv[index], "--rounds") == 0 && index + 1 < argc) {
            bool number = false;
            chosen.rounds = QByteArray(argv[++index]).toInt(&number);
            if (!number || chosen.rounds < 1)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return chosen;
}


} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc == 3 && qstrcmp(argv[2], "--during-load") == 0, argc, argv);
    const std::optional<Options> chosen = options(argc, argv);
    if (!chosen) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--idle] [--during-load]\n", argv[0]);
        return 2;
    }
    // Before the application object: the spinners are forked, and a fork must not copy its threads.
    std::optional<rv::bench::BusyCores> busy;
    if (chosen->busy)
        busy.emplace();

    QCoreApplication app(argc, argv);
    const struct
    {
        int number;
        const char *name;
    } terminations[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    std::printf("%d captures beside one %lld MB note%s, then a termination signal; %s; %d rounds of each signal\n",
                captures, noteBytes / (1024 * 1024), chosen->duringLoad ? " while it loads" : "",
                busy ? qPrintable(QStringLiteral("one busy loop on each of %1 cores").arg(busy->count()))
                     : "no busy loops",
                chosen->rounds);
    std::fflush(stdout);
    QList<double> exitSeconds;
    int metTarget = 0;
    int allKept = 0;
    int orderly = 0;
    for (const auto &signal : terminations) {
        for (int number = 1; number <= chosen->rounds; ++number) {
            QTemporaryDir dataHome;
            const Round round = runRound(dataHome.path(), signal.number, chosen->duringLoad);
            std::printf("%s round %d: captures kept %d/%d, captured notes without text %d, signal to end %.2f s (%s), "
                        "longest capture call %lld ms\n",
                        signal.name, number, round.onDisk, captures, round.withoutText, round.exitSeconds,
                        round.orderly() ? "orderly quit" : "ended by force",
                        static_cast<long long>(round.longestCaptureMs));
            std::fflush(stdout);
            exitSeconds.append(round.exitSeconds);
            metTarget += round.metTarget() ? 1 : 0;
            allKept += round.onDisk == captures ? 1 : 0;
            orderly += round.orderly() ? 1 : 0;
        }
    }
    std::printf("summary (%s): %d of %lld rounds kept every capture in an orderly quit within %.0f s; "
                "every capture kept in %d, orderly quit in %d; signal to end median %.2f s, worst %.2f s\n",
                busy ? "busy" : "idle", metTarget, static_cast<long long>(exitSeconds.size()), quitTarget,
                allKept, orderly, rv::bench::median(exitSeconds), *std::max_element(exitSeconds.begin(), exitSeconds.end()));
    return 0;
}
