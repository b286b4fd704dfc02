#include "notes/NotesSectionModel.h"
#include "notes/NotesStore.h"
#include "platform/OwnerAuthentication.h"
#include "platform/QuitSignals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>

// Quick captures beside one 50 MB note, then the end of the session: what reaches the disk.
//
// Each round starts a child process (this program again, with --child) over a notes file holding
// one 50 MB note. The child is the program's notes as the island holds them: the running
// program's store (its own file writing, in the XDG data folder the round gives it), the island's
// notes tab, the program's answer to termination signals (an orderly quit, ended by force one
// second after the signal) and the program's quit step, which flushes the notes. It makes five
// captures through the notes tab, one per turn of the event loop, and says so; the parent then
// sends SIGTERM at once and times the child's end. Figures per round: the captures in the file
// with their text, the captured notes in it without their text, the time from SIGTERM to the end
// and how the child ended, and the longest capture call (the interface waits that long).

namespace {

constexpr qint64 noteBytes = 50 * 1024 * 1024;
constexpr int captures = 5;
constexpr int rounds = 3;

QString captureText(int number)
{
    return QStringLiteral("captura %1").arg(number);
}

// Text that reads like a long note, not noise.
QString longNote()
{
    static const QList<QByteArray> words{"reunião", "projeto", "cliente", "entrega", "texto",
                                         "lista",   "tarefa",  "pasta",   "nota",    "ideia"};
    QRandomGenerator generator(7);
    QByteArray bytes;
    bytes.reserve(noteBytes);
    while (bytes.size() < noteBytes)
        bytes.append(words.at(generator.bounded(int(words.size())))).append(generator.bounded(12) ? ' ' : '\n');
    bytes.truncate(noteBytes);
    return QString::fromUtf8(bytes);
}

QString notesFile(const QString &dataHome)
{
    return dataHome + QStringLiteral("/RodudoVirer/Notes/notes.json");
}

void writeLongNote(const QString &dataHome)
{
    QDir().mkpath(QFileInfo(notesFile(dataHome)).absolutePath());
    const QJsonObject note{{"id", QStringLiteral("6F1C3E2A-0B4D-4E8A-9C7F-2D5B8A1E4F60")},
                           {"text", longNote()},
                           {"createdAt", 787654321.0},
                           {"updatedAt", 787654321.0}};
    QFile file(notesFile(dataHome));
    const QByteArray bytes = QJsonDocument(QJsonArray{note}).toJson(QJsonDocument::Compact);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the notes file");
}

// No locked note is opened here.
class NoOwner final : public rv::OwnerAuthentication
{
public:
    void authenticate(const QString &, QObject *, Answer answer) override { answer(false); }
};

int runChild(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    rv::platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &rv::platform::QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    NoOwner owner;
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
    turn.start(0);
    return app.exec();
}

struct Round
{
    int onDisk = 0;
    int withoutText = 0;
    double exitSeconds = 0;
    bool endedByForce = false;
    qint64 longestCaptureMs = 0;
};

Round runRound(const QString &dataHome)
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
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    QByteArray said;
    while (!said.contains('\n')) {
        if (!child.waitForReadyRead(300000))
            qFatal("the child never finished its captures");
        said += child.readAllStandardOutput();
    }
    QElapsedTimer quit;
    ::kill(pid_t(child.processId()), SIGTERM);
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

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    std::printf("%d captures beside one %lld MB note, then SIGTERM\n", captures, noteBytes / (1024 * 1024));
    for (int number = 1; number <= rounds; ++number) {
        QTemporaryDir dataHome;
        const Round round = runRound(dataHome.path());
        std::printf("round %d: captures on disk %d/%d, captured notes without text %d, exit %.2f s (%s), "
                    "longest capture call %lld ms\n",
                    number, round.onDisk, captures, round.withoutText, round.exitSeconds,
                    round.endedByForce ? "ended by force" : "orderly quit",
                    static_cast<long long>(round.longestCaptureMs));
        std::fflush(stdout);
    }
    return 0;
}
