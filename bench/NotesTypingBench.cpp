#include "BenchKeyring.h"
#include "BenchProcess.h"
#include "NotesBenchRig.h"
#include "BusyCores.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "notes/NoteVault.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindowController.h"
#include "notes/NotesWindowModel.h"
#include "platform/OwnerAuthentication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

// Typing in a small note of the notes window while the store also holds one long note: the time
// from each key to the frame that draws its character.
//
// Two stores of the same shape, a small note being written behind one newer note, that newer
// note 50 MB long (logs pasted into a note) in one store and 10 KB long in the other. The window
// opens at the small note in its editor, the caret at the end of its text; keys go to the window
// one after the other, each once the previous one's character is drawn. Figures per store: the
// median and the worst time from the key to the first frame swapped after it (the key's whole
// handling runs before that frame, on the interface thread). The program runs itself twice as a
// child: on an idle machine, and with one busy loop per core beside it.

using namespace rv;

namespace {

constexpr qint64 longNoteBytes = 50 * 1024 * 1024;
constexpr qint64 shortNoteBytes = 10 * 1024;
constexpr int warmUpKeys = 4;
constexpr int measuredKeys = 40;
const QString smallNoteId = QStringLiteral("2B8E4C1D-7A3F-4E6B-9D0C-5F1A8E2B7C34");
const QString otherNoteId = QStringLiteral("6F1C3E2A-0B4D-4E8A-9C7F-2D5B8A1E4F60");

void writeStore(const QString &folder, qint64 otherLength)
{
    QDir().mkpath(folder);
    const QJsonObject small{{"id", smallNoteId},
                            {"text", QStringLiteral("Lista da semana\nVer a [[Registro do servidor]] antes da reunião.\n")},
                            {"createdAt", 787654400.0},
                            {"updatedAt", 787654400.0}};
    const QJsonObject other{{"id", otherNoteId},
                            {"text", QStringLiteral("Registro do servidor\n") + bench::longNoteText(otherLength)},
                            {"createdAt", 787654500.0},
                            {"updatedAt", 787654500.0}};
    QFile file(folder + QStringLiteral("/notes.json"));
    const QByteArray bytes = QJsonDocument(QJsonArray{other, small}).toJson(QJsonDocument::Compact);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the notes file");
}


struct Figures
{
    double medianMs = 0;
    double worstMs = 0;
};

Figures figuresOf(const QList<double> &times)
{
    return {bench::median(times), bench::worst(times)};
}

// Milliseconds from sending `key` to the first frame swapped after it.
double keyToFrame(QQuickWindow &window, char key)
{
    bool drawn = false;
    double elapsed = 0;
    QElapsedTimer clock;
    const QMetaObject::Connection connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (!drawn)
            elapsed = double(clock.nsecsElapsed()) / 1e6;
        drawn = true;
    });
    clock.start();
    QTest::keyClick(&window, key);
    const bool ok = bench::waitFor([&] { return drawn; }, 120000);
    QObject::disconnect(connection);
    if (!ok)
        qFatal("no frame came after a key");
    return elapsed;
}

// Types into the small note of the store in `folder` (its other note `otherLength` long).
Figures typeInStore(QQmlEngine &engine, const QString &folder, qint64 otherLength)
{
    writeStore(folder, otherLength);
    bench::NoOwner owner;
    NotesStore store(owner, Scheduler::system(), NoteVault(bench::keyStore()), folder, NotesStore::Writer::onWorker());
    store.ensureLoaded();
    if (!bench::waitFor([&] { return store.notes().size() == 2; }, 120000))
        qFatal("the store did not load");
    const QUuid small = QUuid::fromString(smallNoteId);

    NotesWindowController controller(engine, {}, nullptr);
    controller.show(store, small);
    QQuickWindow *window = controller.window();
    if (!window || !bench::waitFor([window] { return window->isExposed(); }))
        qFatal("the window did not open");
    NotesWindowModel *model = controller.model();
    model->setPreviewMode(false);
    QQuickItem *body = nullptr;
    if (!bench::waitFor([&] {
            body = window->findChild<QQuickItem *>(QStringLiteral("body"));
            return body && body->isVisible();
        }))
        qFatal("the editor did not show");
    body->setProperty("cursorPosition", body->property("length"));
    body->forceActiveFocus();
    if (!bench::waitFor([&] { return body->hasActiveFocus(); }))
        qFatal("the editor did not take the keyboard");

    static const QByteArray typed = "comprar pao e cafe para a semana toda ";
    QList<double> times;
    for (int key = 0; key < warmUpKeys + measuredKeys; ++key) {
        const double ms = keyToFrame(*window, typed.at(key % typed.size()));
        if (key >= warmUpKeys)
            times.append(ms);
    }
    if (!store.notes().constLast().text.endsWith(QString::fromLatin1(typed.left((warmUpKeys + measuredKeys) % typed.size()))))
        qFatal("the keys did not reach the note");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    store.flush();
    return figuresOf(times);
}

int runChild(bool busy, int argc, char **argv)
{
    // Before the application: the spinners are forked from a process without threads.
    std::optional<bench::BusyCores> cores;
    if (busy)
        cores.emplace();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QTemporaryDir root;
    const Figures shortStore = typeInStore(engine, root.filePath(QStringLiteral("short")), shortNoteBytes);
    const Figures longStore = typeInStore(engine, root.filePath(QStringLiteral("long")), longNoteBytes);
    std::printf("%s machine%s, %d keys each, key to drawn character:\n", busy ? "busy" : "idle",
                busy ? QStringLiteral(" (%1 busy loops)").arg(cores->count()).toUtf8().constData() : "", measuredKeys);
    std::printf("  beside a 10 KB note: median %7.1f ms, worst %7.1f ms\n", shortStore.medianMs, shortStore.worstMs);
    std::printf("  beside a 50 MB note: median %7.1f ms, worst %7.1f ms\n", longStore.medianMs, longStore.worstMs);
    std::printf("  50 MB / 10 KB:       median %7.2fx,    worst %7.2fx\n", longStore.medianMs / shortStore.medianMs,
                longStore.worstMs / shortStore.worstMs);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return rv::bench::runIdleThenBusy(argc, argv, runChild);
}
