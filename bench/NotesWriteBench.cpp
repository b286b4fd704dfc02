#include "BenchKeyring.h"
#include "NotesBenchRig.h"

#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "infra/StoreWrites.h"
#include "notes/NoteVault.h"
#include "notes/NotesStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// One whole write of the notes file as the running program makes it (sealing, encoding, the
// disk), over one note of 10 KB or 50 MB, plain or locked; beside it the disk's part alone: the
// same bytes written and synced the same way. The encoding's cost is the difference.
namespace {

const QString noteId = QStringLiteral("6F1C3E2A-0B4D-4E8A-9C7F-2D5B8A1E4F60");

enum class Note { Plain, Locked };

// A notes store over a folder of its own whose file holds the one note, loaded; every write runs
// on the caller's thread.
struct StoreWithOneNote
{
    StoreWithOneNote(qint64 bytes, Note kind)
    {
        const QString text = rv::bench::longNoteText(bytes);
        QJsonObject note{{"id", noteId}, {"createdAt", 787654321.0}, {"updatedAt", 787654321.0}};
        if (kind == Note::Locked) {
            note.insert("text", QString());
            note.insert("locked", true);
            note.insert("cipher", QString::fromLatin1(vault.encrypt(text).value().toBase64()));
        } else {
            note.insert("text", text);
        }
        QFile file(folder.filePath(QStringLiteral("notes.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(QJsonArray{note}).toJson(QJsonDocument::Compact)) < 0)
            qFatal("cannot write the notes file");
        file.close();
        store = std::make_unique<rv::NotesStore>(owner, rv::Scheduler::system(), vault, folder.path());
        store->ensureLoaded();
    }

    // A change the store writes at once: the note goes back and forth between two folders.
    void writeOnce()
    {
        store->move(QUuid::fromString(noteId), (++moves % 2) ? QStringLiteral("Ideias") : QStringLiteral("Geral"));
    }

    QByteArray fileBytes() const
    {
        QFile file(store->indexPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    rv::bench::NoOwner owner;
    rv::NoteVault vault{rv::bench::keyStore()};
    std::unique_ptr<rv::NotesStore> store;
    int moves = 0;
};

void wholeWrite(benchmark::State &state, Note kind)
{
    StoreWithOneNote notes(state.range(0), kind);
    for (auto _ : state)
        notes.writeOnce();
    state.SetBytesProcessed(state.iterations() * notes.fileBytes().size());
}

void diskAlone(benchmark::State &state, Note kind)
{
    StoreWithOneNote notes(state.range(0), kind);
    notes.writeOnce();
    const QByteArray bytes = notes.fileBytes();
    const QString path = notes.folder.filePath(QStringLiteral("same-bytes.json"));
    for (auto _ : state)
        rv::StoreWrites::writeAtomically(path, bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

constexpr qint64 small = 10 * 1024;
constexpr qint64 large = 50 * 1024 * 1024;

BENCHMARK_CAPTURE(wholeWrite, plain, Note::Plain)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(diskAlone, plain, Note::Plain)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(wholeWrite, locked, Note::Locked)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(diskAlone, locked, Note::Locked)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Sealing runs in the crypto module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
