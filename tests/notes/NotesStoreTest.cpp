/*
 * Tests a store of notes and folders that keeps two JSON files, seals locked notes and indexes the
 * links between notes. A test makes a store on a temporary folder, changes it, and compares what
 * it holds in memory with what is on disk. Time, the owner's answer to a prompt, and the moment a
 * read or a write runs are all in the test's hands, which lets it stop halfway through a load, a
 * save or an unlock. The rules that recur are that nothing is written before the files have been
 * read, that edits wait a short while but other changes are saved at once, and that a locked
 * note's text reaches the disk only sealed. Later tests cover links, checklists and the longest
 * text a note may have.
 */
#include "infra/ReferenceDate.h"
#include "infra/ShownText.h"
#include "infra/StoreWrites.h"
#include "notes/FakeOwnerAuthentication.h"
#include "notes/NoteLinks.h"
#include "notes/NotesStore.h"
#include "notes/NotesRig.h"
#include "storage/KeyStores.h"
#include "support/FileModes.h"
#include "support/HoldPoint.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace rv;

namespace {

// Holds the writes of the notes file until the test runs them, as a worker still busy with an
// earlier one would; waiting for it runs all it holds.
struct HeldWrites
{
    // The first function queues a write, the second waits for all of them. Both capture this, so a
    // HeldWrites has to be declared before the store that uses it: the store may still write while
    // it is being destroyed.
    NotesStore::Writer writer()
    {
        return {[this](std::function<void()> write) { held.append(std::move(write)); }, [this] { runAll(); }};
    }

    // The write leaves the queue before it runs, so one that queues another finds the list
    // consistent. The queue must not be empty.
    void runNext() { held.takeFirst()(); }

    // Tests for emptiness again after each write, so writes queued by a running one are run too.
    void runAll()
    {
        while (!held.isEmpty())
            runNext();
    }

    // Oldest first, the order in which a worker would take them.
    QList<std::function<void()>> held;
};

// Stores made by one test share its folder, clock, authentication and keys, so a second store can
// read back what a first one wrote.
class NotesStoreTest : public ::testing::Test
{
protected:
    // Without a key store of its own, the store's vault works on the fixture's keys, which is what
    // lets a test decrypt its boxes with `vault`. Saves made through this store can be read from
    // disk as soon as the call returns, edits excepted.
    std::unique_ptr<NotesStore> makeStore(KeychainKeyStore *keyStore = nullptr)
    {
        return std::make_unique<NotesStore>(authentication, scheduler, NoteVault(keyStore ? *keyStore : *keys),
                                            folder.path());
    }

    // For tests that decide when a write runs. The load is left to its default.
    std::unique_ptr<NotesStore> makeStore(NotesStore::Writer writer)
    {
        return std::make_unique<NotesStore>(authentication, scheduler, NoteVault(*keys), folder.path(), std::move(writer));
    }

    // Only the read is held back here. Writes happen at once, so a file that stays unchanged shows
    // that the store chose not to write, not that a write was waiting.
    std::unique_ptr<NotesStore> makeStore(test::HeldLoad &load)
    {
        return std::make_unique<NotesStore>(authentication, scheduler, NoteVault(*keys), folder.path(),
                                            NotesStore::Writer::atOnce(), nullptr, load.loader());
    }

    std::unique_ptr<NotesStore> makeStore(NotesStore::Loader loader)
    {
        return std::make_unique<NotesStore>(authentication, scheduler, NoteVault(*keys), folder.path(),
                                            NotesStore::Writer::atOnce(), nullptr, std::move(loader));
    }

    // In the store's own order, newest first.
    QStringList texts(const NotesStore &store) const
    {
        QStringList shown;
        for (const NoteItem &note : store.notes())
            shown.append(note.text);
        return shown;
    }

    // The same list taken from disk, to set beside texts().
    QStringList writtenTexts() const
    {
        QStringList texts;
        for (const QJsonValue &note : written())
            texts.append(note.toObject().value("text").toString());
        return texts;
    }

    // An index past the end gives an empty text and no failure, so tests check the number of
    // records first where an empty text could mislead.
    QString writtenText(int index) const { return written().at(index).toObject().value("text").toString(); }

    // Anything that is not a JSON array at its top gives an empty array, so a broken file looks
    // the same as one with no records.
    QJsonArray written(const QString &file = QStringLiteral("notes.json")) const
    {
        return QJsonDocument::fromJson(folder.read(file)).array();
    }

    // A write is seen as the file coming back after the test removed it.
    void forgetFiles() const
    {
        // Removing a file that is not there merely fails, and the result is ignored, so this may
        // be called whichever files exist.
        QFile::remove(folder.file(QStringLiteral("notes.json")));
        QFile::remove(folder.file(QStringLiteral("folders.json")));
    }

    // Says something about a write only after forgetFiles(), since an earlier save leaves the file
    // in place.
    bool notesWritten() const { return folder.exists(QStringLiteral("notes.json")); }

    // A record with just the four basic keys. "locked" and "folder" are left out on purpose, as
    // tests rely on their absence. The extra keys go in last, so they can also replace a default.
    static QJsonObject record(const QString &text, const QJsonObject &extra = {})
    {
        QJsonObject object{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                           {"text", text},
                           {"createdAt", 100.0},
                           {"updatedAt", 200.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            object.insert(it.key(), it.value());
        return object;
    }

    // Has to come before the store loads: a store that has already read its files does not see it.
    void writeNotes(const QJsonArray &notes) const
    {
        folder.write(QStringLiteral("notes.json"), QJsonDocument(notes).toJson(QJsonDocument::Compact));
    }

    // A store holding one note opened from a sealed "text".
    std::unique_ptr<NotesStore> storeWithOpenedNote(const QString &text, QUuid &id)
    {
        // The note goes through the whole round: text set, sealed by the lock, then opened by the
        // owner's answer. The caller gets a note that is plain in memory and sealed in the file,
        // with its id in the out parameter.
        auto store = makeStore();
        id = store->create(QStringLiteral("Geral")).id;
        store->update(id, text);
        store->lock(id);
        bool opened = false;
        store->unlock(id, [&](bool result) { opened = result; });
        // Answers the waiting prompt and runs the callback before returning, so the local flag
        // captured by reference is still alive.
        authentication.answerNext(true);
        EXPECT_TRUE(opened);
        return store;
    }

    // First of the members, so destroyed last: the folder is still there while everything declared
    // after it goes away.
    test::TempFolder folder;
    test::ManualScheduler scheduler;
    test::FakeOwnerAuthentication authentication;
    // Declared before the vault, which is built from it.
    std::unique_ptr<KeychainKeyStore> keys = test::keyStoreWithKey('k');
    NoteVault vault{*keys};
};

// The first edit falls at 0 s and the second at 0.2 s, which starts the wait of 0.4 s again.
// Nothing is written at 0.599 s, and at 0.6 s the second text is. Without the restart the file
// would appear at 0.4 s.
TEST_F(NotesStoreTest, TwoUpdatesAPauseApartWriteOnceFourTenthsAfterTheSecond)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    // Creating a note saves at once; its file has to go or it would pass for the write under test.
    forgetFiles();
    store->update(id, QStringLiteral("um"));
    scheduler.advance(0.2);
    store->update(id, QStringLiteral("dois"));
    scheduler.advance(0.399);
    EXPECT_FALSE(notesWritten());
    scheduler.advance(0.001);
    ASSERT_TRUE(notesWritten());
    EXPECT_EQ(written().at(0).toObject().value("text").toString(), "dois");
    forgetFiles();
    // Far past any wait, to show that the first edit left no second write behind.
    scheduler.advance(10);
    EXPECT_FALSE(notesWritten());
}

// Unlocked notes are plain text on disk: they are the owner's alone whatever the umask.
TEST_F(NotesStoreTest, ItsFolderAndFilesAreTheOwnersAlone)
{
    // With no bits masked by the process, the modes found below are those the store asked for.
    test::ScopedUmask permissive(0);
    // Neither of the two levels exists yet, so the store has to create both and keep both to the
    // owner, the outer one included.
    const QString notesFolder = folder.file(QStringLiteral("RodudoVirer/Notes"));
    NotesStore store(authentication, scheduler, NoteVault(*keys), notesFolder);
    const QUuid id = store.create(QStringLiteral("Geral")).id;
    store.update(id, QStringLiteral("texto"));
    // The folder list has a file of its own, which needs a change of folders to be written.
    store.addFolder(QStringLiteral("Casa"));
    store.flush();

    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("RodudoVirer"))), 0700);
    EXPECT_EQ(test::modeOf(notesFolder), 0700);
    EXPECT_EQ(test::modeOf(notesFolder + QStringLiteral("/notes.json")), 0600);
    EXPECT_EQ(test::modeOf(notesFolder + QStringLiteral("/folders.json")), 0600);
}

// Moving a note saves at once, and a save always holds the notes as they are, the edit still
// waiting included. That leaves the wait nothing to do: a second later, well past its 0.4 s, no
// file has come back.
TEST_F(NotesStoreTest, AnImmediateSaveTakesThePendingEditAlong)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("texto"));
    scheduler.advance(0.1);
    store->move(id, QStringLiteral("Ideias"));
    EXPECT_EQ(written().at(0).toObject().value("text").toString(), "texto");
    forgetFiles();
    scheduler.advance(1);
    EXPECT_FALSE(notesWritten());
}

// The clock never moves here, so the delayed save cannot run by itself. Both texts reach the disk
// only because flush() and the store's destruction write what is pending.
TEST_F(NotesStoreTest, APendingEditIsWrittenAtFlushAndWhenTheStoreGoesAway)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("primeira"));
    store->flush();
    EXPECT_EQ(written().at(0).toObject().value("text").toString(), "primeira");
    store->update(id, QStringLiteral("\u00faltima"));
    store.reset();
    EXPECT_EQ(written().at(0).toObject().value("text").toString(), "\u00faltima");
}

// A note of tens of megabytes takes seconds to encode and write: the interface must not wait for it.
TEST_F(NotesStoreTest, TheNotesFileIsWrittenOnItsWorkerWhileTheCallerGoesOn)
{
    NotesStore::Writer writer = NotesStore::Writer::onWorker();
    QSemaphore earlierWrite;
    // Occupies the worker before the store gets it. The semaphore starts at zero, so this job
    // blocks until released and the store's write has to queue behind it.
    writer.start([&earlierWrite] { earlierWrite.acquire(); });
    auto store = makeStore(writer);

    store->create(QStringLiteral("Geral"), QStringLiteral("texto"));
    EXPECT_FALSE(notesWritten()) << "the note was written by the caller, not by the worker";

    // Must come before the flush, which waits for the worker and would otherwise never return.
    earlierWrite.release();
    store->flush();
    ASSERT_EQ(written().size(), 1);
    EXPECT_EQ(writtenText(0), "texto");
}

// A queued write takes the notes as they are when it runs, not when it was queued. So the first,
// queued by the creation, already writes the later move to "Ideias", and the second finds nothing
// newer and leaves the removed file absent.
TEST_F(NotesStoreTest, WritesWaitingBehindAnotherWriteTheNewestNotesOnceAndNothingOlderAfter)
{
    HeldWrites writes;
    auto store = makeStore(writes.writer());
    const QUuid id = store->create(QStringLiteral("Geral"), QStringLiteral("um")).id;
    store->move(id, QStringLiteral("Ideias"));
    // An assertion and not a mere expectation, because runNext() may not be called on an empty
    // queue.
    ASSERT_EQ(writes.held.size(), 2);

    writes.runNext();
    ASSERT_EQ(written().size(), 1);
    EXPECT_EQ(written().at(0).toObject().value("folder").toString(), "Ideias");
    forgetFiles();
    writes.runNext();
    EXPECT_FALSE(notesWritten());
}

// The program's quit: what the user did just before is on disk when the process ends.
TEST_F(NotesStoreTest, FlushWritesThePendingEditAndReturnsOnceEveryWriteIsDone)
{
    HeldWrites writes;
    auto store = makeStore(writes.writer());
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("capturada antes de sair"));

    // Two things are asked of it: to queue the edit whose 0.4 s have not passed, and to wait until
    // the queue is empty. Doing only the second would lose the edit.
    store->flush();
    EXPECT_TRUE(writes.held.isEmpty());
    ASSERT_EQ(written().size(), 1);
    EXPECT_EQ(writtenText(0), "capturada antes de sair");
}

// The worker's write held once its bytes are in the temporary file, before it replaces the notes
// file, until released; the text of the file's first note is noted at every replace point from
// when it is armed, and at the end.
class HeldAtReplace
{
public:
    // Build it on the test's own thread, since that thread's id is taken here, and have only one
    // at a time, since the hook it sets is a single one shared by all stores.
    explicit HeldAtReplace(QString path)
        : m_path(std::move(path))
    {
        StoreWrites::setBeforeReplace([this] { atReplace(); });
    }
    // The hook captures this, so it is taken out before the object goes.
    ~HeldAtReplace() { StoreWrites::setBeforeReplace({}); }

    // Replaces made before this pass through, neither held nor noted, which leaves a test free to
    // put a first state on disk.
    void arm()
    {
        const std::lock_guard guard(m_lock);
        m_armed = true;
    }

    // Blocks until the worker stands at the replace point, so a write must already be on its way
    // to it.
    void waitUntilHeld() { m_point.waitUntilHeld(); }

    // Only a write held since arming: earlier releases do not count.
    void release()
    {
        // This is called whenever the store waits for its worker, also when no write is held.
        // Releasing then would let the next write through instead of stopping it.
        if (m_point.held())
            m_point.release();
    }

    // What the file held in turn: one entry per state put in place since it was armed.
    QStringList statesOnDisk()
    {
        // Adds the file's present text to those noted, then drops an entry equal to the one before
        // it. Noted texts "um" and "um" followed by a present "três" give "um", "três".
        const std::lock_guard guard(m_lock);
        QStringList states;
        for (const QString &seen : m_seen + QStringList{firstText()}) {
            if (states.isEmpty() || states.constLast() != seen)
                states.append(seen);
        }
        return states;
    }

private:
    // Reads from disk at the moment of the call. Before a replace that is still the older state. A
    // file that cannot be opened gives an empty text.
    QString firstText() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).array().at(0).toObject().value("text").toString();
    }

    // The first write of the worker after arming is held; the test thread's own never.
    void atReplace()
    {
        {
            // Covers only the flag and the list and ends with its block, before the hold. A thread
            // held with the lock taken would stop the test thread at arm(), at statesOnDisk() or
            // at a replace of its own.
            const std::lock_guard guard(m_lock);
            if (!m_armed)
                return;
            m_seen.append(firstText());
        }
        // The test thread is the one that releases, so holding it would leave nobody to let it go.
        if (std::this_thread::get_id() != m_testThread)
            m_point.hold();
    }

    const QString m_path;
    const std::thread::id m_testThread = std::this_thread::get_id();
    test::HoldPoint m_point;
    // Guards m_armed and m_seen, which the worker and the test thread both use.
    std::mutex m_lock;
    bool m_armed = false;
    QStringList m_seen;
};

// How the notes newer than the write under way reach the quit.
enum class NewerNotes { PendingEdit, ChangeQueuedBehindIt };

// Joins the store fixture with a parameter, so the same quit is tried for each way the newer notes
// can be waiting.
class QuitWithAWriteUnderWay : public NotesStoreTest, public ::testing::WithParamInterface<NewerNotes>
{
};

// The quit has no time for the write under way and then another: the newest notes are put in
// place once, and the older write under way never lands, before or after them.
TEST_P(QuitWithAWriteUnderWay, PutsTheNewestNotesInPlaceOnceAndTheOlderWriteNever)
{
    // Declared before the worker and the store, so the hook stays valid until both are gone.
    HeldAtReplace held(folder.file(QStringLiteral("notes.json")));
    NotesStore::Writer worker = NotesStore::Writer::onWorker();
    // Waiting for the worker lets the held write go on.
    auto store = makeStore(NotesStore::Writer{worker.start, [&] {
                                                  held.release();
                                                  worker.finish();
                                              }});
    const QUuid id = store->create(QStringLiteral("Geral"), QStringLiteral("um")).id;
    // Brings "um" fully to disk while replaces still pass freely, which makes it the first state
    // noted after arming.
    store->flush();
    held.arm();
    // The edit alone would wait on the clock. The move after it saves at once, and so sends "dois"
    // to the worker, which stops with its bytes written but not yet in place.
    store->update(id, QStringLiteral("dois"));
    store->move(id, QStringLiteral("Ideias"));
    held.waitUntilHeld();
    // Newer than the write being held. In one case it stays a pending edit; in the other the move
    // below queues a save for it behind the held one.
    store->update(id, QStringLiteral("tr\u00eas"));
    if (GetParam() == NewerNotes::ChangeQueuedBehindIt)
        store->move(id, QStringLiteral("Geral"));

    store->flush();
    EXPECT_EQ(writtenText(0), "tr\u00eas");
    // The store goes before the states are read, so a write made by its destruction would show up
    // as well.
    store.reset();
    // "dois" appearing anywhere would mean that the held write landed after all.
    EXPECT_EQ(held.statesOnDisk().join(QStringLiteral(" > ")).toStdString(), "um > tr\u00eas");
    // The abandoned write must take its temporary file with it. No folder was added or removed, so
    // there is no folder file either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"notes.json"}) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(NotesStoreTest, QuitWithAWriteUnderWay,
                         ::testing::Values(NewerNotes::PendingEdit, NewerNotes::ChangeQueuedBehindIt),
                         [](const ::testing::TestParamInfo<NewerNotes> &info) {
                             // Names the cases in the test's output; without it they would show as
                             // bare numbers.
                             return info.param == NewerNotes::PendingEdit ? "PendingEdit" : "ChangeQueuedBehindIt";
                         });

// What the notes file holds is what toJson makes of each note held, and a store that reads it
// back holds the same notes, whatever their text.
struct AwkwardText
{
    // Serves as the case's name in the test list and as all that is printed of it.
    const char *name;
    QString text;
    // The test library finds this by the argument's type and uses it instead of its own printing,
    // which keeps texts of some hundred thousand characters out of the output.
    friend void PrintTo(const AwkwardText &awkward, std::ostream *out) { *out << awkward.name; }
};

class NotesFileText : public NotesStoreTest, public ::testing::WithParamInterface<AwkwardText>
{
};

// Puts the same text in three places: sealed in a locked note, alone in a note without a folder,
// and in the middle of a longer text. The file is then compared record by record with the notes in
// memory, byte by byte with Qt's writer, and as a whole through a second store.
TEST_P(NotesFileText, IsWhatToJsonMakesOfTheNoteAndReadsBackTheSame)
{
    const QString &text = GetParam().text;
    auto store = makeStore();
    // The folder's name has quotes and a backslash because it needs escaping as much as the text
    // does. Made first, this note ends up last in the store, where the box is looked for below.
    const QUuid locked = store->create(QStringLiteral("Pasta \"x\" \\"), text).id;
    store->lock(locked);
    store->create(QString(), text);
    store->create(QStringLiteral("Geral"), QStringLiteral("antes ") + text + QStringLiteral(" depois"));
    store->flush();

    const QJsonArray records = written();
    // Stops the test on a difference in number, since the loop uses one index for both lists.
    ASSERT_EQ(records.size(), store->notes().size());
    for (qsizetype index = 0; index < records.size(); ++index) {
        EXPECT_EQ(records.at(index).toObject(), toJson(store->notes().at(index))) << index;
        EXPECT_EQ(noteItemFromJson(records.at(index)), store->notes().at(index)) << index;
    }
    // Each text byte for byte as Qt's own writer puts it, so older versions read the same file.
    const QByteArray file = folder.read(QStringLiteral("notes.json"));
    for (const NoteItem &note : store->notes()) {
        // Qt writes a whole document, so the text is wrapped in an array and the two brackets are
        // cut off again: ["ab"] is six bytes, and the four from the second on are the quoted text.
        // For the locked note this is an empty pair of quotes.
        const QByteArray asQtWrites = QJsonDocument(QJsonArray{note.text}).toJson(QJsonDocument::Compact);
        EXPECT_TRUE(file.contains("\"text\":" + asQtWrites.sliced(1, asQtWrites.size() - 2)));
    }
    // The box holds the text as UTF-8, the vault's own form (a lone surrogate comes back as "?").
    ASSERT_TRUE(store->notes().constLast().cipher);
    EXPECT_EQ(vault.decrypt(*store->notes().constLast().cipher), QString::fromUtf8(text.toUtf8()));
    // Opened on the same folder after the flush, so all it knows comes from the files.
    const auto reread = makeStore();
    reread->ensureLoaded();
    EXPECT_EQ(reread->notes(), store->notes());
}

// Adds code units one at a time with no conversion, so half of a surrogate pair or a zero unit
// goes in as it stands.
QString fromUnits(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

// The last two texts are measured to the unit. After 65535 letters the pair has its first half at
// index 65535 and its second at 65536, on either side of 64 × 1024. After 131071 quotes, each of
// which needs escaping, the lone half sits at index 131071, just before 128 × 1024. A changed
// length here would move them off the edge.
INSTANTIATE_TEST_SUITE_P(
    NotesStoreTest, NotesFileText,
    ::testing::Values(
        AwkwardText{"Empty", QString()},
        AwkwardText{"QuotesAndBackslashes", QStringLiteral("\"aspas\" e \\barras\\ \\\" \\n")},
        AwkwardText{"ShortEscapes", QStringLiteral("linha\nnova\r\n\ttab\b\f")},
        AwkwardText{"OtherControls", fromUnits({0x00, 0x01, 0x1f, 0x7f, 0x2028})},
        AwkwardText{"NonBmp", QStringLiteral("reuni\u00e3o \U0001F600 \U0001D11E")},
        AwkwardText{"LoneHighAtTheEnd", fromUnits({u'a', 0xd83d})},
        AwkwardText{"LoneSurrogatesAndAPair", fromUnits({0xde00, u'b', 0xd83d, 0xd83d, 0xde00})},
        AwkwardText{"NonCharacters", fromUnits({0xfffe, 0xffff})},
        // Long texts are encoded piece by piece: a pair, a lone surrogate and escapes across the
        // pieces' edges.
        AwkwardText{"PairAcrossAPiece", QString(64 * 1024 - 1, u'a') + QStringLiteral("\U0001F600") + QString(200000, u'\n')},
        AwkwardText{"LoneHighAfterManyEscapes", QString(128 * 1024 - 1, u'"') + fromUnits({0xd83d, u'b'})}),
    [](const ::testing::TestParamInfo<AwkwardText> &info) { return std::string(info.param.name); });

// The record read has neither "locked" nor "folder", and writing it back must not add them, even
// though the new note beside it has both. An absent key and a false or empty one are kept apart.
TEST_F(NotesStoreTest, ANewNoteIsWrittenWithLockedFalseAndAReadNoteKeepsItsAbsentKeys)
{
    writeNotes({record(QStringLiteral("antiga"))});
    auto store = makeStore();
    const NoteItem created = store->create(QStringLiteral("Ideias"));
    // The manual clock has not moved, so the dates can be compared exactly.
    EXPECT_EQ(created.createdAt, scheduler.wallNow());
    EXPECT_EQ(store->notes().constFirst(), created);
    const QJsonArray notes = written();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.at(0).toObject().value("locked"), QJsonValue(false));
    EXPECT_EQ(notes.at(0).toObject().value("folder").toString(), "Ideias");
    EXPECT_FALSE(notes.at(1).toObject().contains("locked"));
    EXPECT_FALSE(notes.at(1).toObject().contains("folder"));
}

// The record says locked but carries plain text and no box. Loading seals it and clears the text,
// and the file is read here with no advance of the clock, so the rewrite cannot be a delayed one.
TEST_F(NotesStoreTest, ALegacyLockedRecordIsSealedAtLoadAndTheFileRewrittenAtOnce)
{
    writeNotes({record(QStringLiteral("segredo"), {{"locked", true}})});
    auto store = makeStore();
    store->ensureLoaded();
    ASSERT_EQ(store->notes().size(), 1);
    const NoteItem &note = store->notes().constFirst();
    EXPECT_TRUE(note.isLocked());
    EXPECT_EQ(note.text, QString());
    ASSERT_TRUE(note.cipher);
    EXPECT_EQ(vault.decrypt(*note.cipher), "segredo");
    const QJsonObject stored = written().at(0).toObject();
    EXPECT_EQ(stored.value("text").toString(), QString());
    // The box is binary and stands in the JSON as Base64.
    EXPECT_EQ(vault.decrypt(QByteArray::fromBase64(stored.value("cipher").toString().toLatin1())), "segredo");
}

TEST_F(NotesStoreTest, ALegacyNoteThatCannotBeSealedKeepsItsTextInMemoryAndInTheFile)
{
    const QJsonObject legacy = record(QStringLiteral("segredo"), {{"locked", true}});
    writeNotes({legacy});
    // Kept in a variable declared before the store, so that the key store lives longer than the
    // vault that uses it.
    const auto refusing = test::refusingKeyStore();
    auto store = makeStore(refusing.get());
    // Makes the store load and then write. With no key to seal with, the old record must come
    // through that write unchanged: dropping its text would lose it, as no box holds it.
    store->create(QStringLiteral("Geral"));
    EXPECT_EQ(store->notes().at(1).text, "segredo");
    EXPECT_EQ(written().at(1).toObject(), legacy);
}

TEST_F(NotesStoreTest, AnUndecodableNotesFileIsSetAsideAndItsGoodRecordsKept)
{
    const QJsonObject good = record(QStringLiteral("boa"));
    QJsonObject bad = record(QStringLiteral("sem data"));
    // A record without this date does not decode, which makes the file a damaged one although it
    // is valid JSON.
    bad.remove("updatedAt");
    writeNotes({good, bad});
    const QByteArray original = folder.read(QStringLiteral("notes.json"));
    auto store = makeStore();
    store->ensureLoaded();
    ASSERT_EQ(store->notes().size(), 1);
    EXPECT_EQ(store->notes().constFirst().text, "boa");
    // Loading alone changes nothing here; the copy is there before any save can leave out the
    // record that did not decode.
    EXPECT_EQ(folder.read(QStringLiteral("notes.json")), original);
    EXPECT_EQ(folder.read(QStringLiteral("notes.json.damaged")), original);

    // This save holds the new note and the good record, two in all. The copy still has the bad
    // one.
    store->create(QStringLiteral("Geral"));
    EXPECT_EQ(written().size(), 2);
    EXPECT_EQ(folder.read(QStringLiteral("notes.json.damaged")), original);
}

TEST_F(NotesStoreTest, GarbageFilesAreSetAsideOnceAndNeverReplacedByEmptyLists)
{
    folder.write(QStringLiteral("notes.json"), "{not json");
    folder.write(QStringLiteral("folders.json"), "[\"Work\", 3]");
    // A copy from earlier damage is already there and must survive, as it may be the only one of
    // what it holds.
    folder.write(QStringLiteral("notes.json.damaged"), "older damage");
    auto store = makeStore();
    // The first use loads the files and then saves the folders. "Work" is kept from the damaged
    // list, the number 3 is dropped, and "Geral" is put in front.
    store->addFolder(QStringLiteral("Casa"));
    EXPECT_EQ(store->folders(), (QStringList{"Geral", "Work", "Casa"}));
    EXPECT_EQ(folder.read(QStringLiteral("notes.json.damaged")), "older damage");
    EXPECT_EQ(folder.read(QStringLiteral("folders.json.damaged")), "[\"Work\", 3]");
    EXPECT_EQ(written(QStringLiteral("folders.json")), (QJsonArray{"Geral", "Work", "Casa"}));
}

// These calls do not load the files, so the store has no notes yet, and a save would replace the
// file with an empty list. Once loaded, removing an unknown id does write, and the stored note is
// in it.
TEST_F(NotesStoreTest, NothingIsWrittenBeforeTheFirstLoad)
{
    writeNotes({record(QStringLiteral("guardada"))});
    const QByteArray original = folder.read(QStringLiteral("notes.json"));
    auto store = makeStore();
    store->remove(QUuid::createUuid());
    store->removeFolder(QStringLiteral("Work"));
    EXPECT_EQ(store->relock(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("notes.json")), original);
    EXPECT_FALSE(folder.exists(QStringLiteral("folders.json")));
    store->ensureLoaded();
    forgetFiles();
    store->remove(QUuid::createUuid());
    EXPECT_EQ(written().size(), 1);
}

// Decoding a long notes file takes seconds: the interface must not wait for it.
TEST_F(NotesStoreTest, TheRunningProgramsLoadReadsOnItsWorkerWhileTheCallerGoesOn)
{
    writeNotes({record(QStringLiteral("guardada"))});
    NotesStore::Loader loader = NotesStore::Loader::onWorker();
    QSemaphore earlierRead;
    // Keeps the loading worker busy until released, so the store's own read cannot have run when
    // the next lines look.
    loader.start([&earlierRead] { earlierRead.acquire(); });
    auto store = makeStore(loader);
    QSignalSpy arrived(store.get(), &NotesStore::loadedChanged);

    store->ensureLoaded();
    EXPECT_FALSE(store->isLoaded()) << "the notes were read by the caller, not by the worker";
    EXPECT_TRUE(store->notes().isEmpty());

    earlierRead.release();
    // The result is handed over on this thread, so waiting has to keep events running; blocking
    // here would keep the notes from ever arriving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->isLoaded(); }));
    EXPECT_EQ(arrived.size(), 1);
    EXPECT_EQ(texts(*store), QStringList{"guardada"});
}

// A capture made while the notes load is kept, and the file is written only once they are there,
// with both: written earlier, it would have held the capture alone.
TEST_F(NotesStoreTest, WhatIsMadeDuringTheLoadIsWrittenOnlyOnceTheNotesArriveAndComesFirst)
{
    writeNotes({record(QStringLiteral("guardada"))});
    folder.write(QStringLiteral("folders.json"), "[\"Geral\",\"Work\"]");
    test::HeldLoad load;
    auto store = makeStore(load);
    QSignalSpy arrived(store.get(), &NotesStore::loadedChanged);
    store->ensureLoaded();
    // Makes sure that a read was really asked for and is waiting, or the checks that follow would
    // prove nothing.
    ASSERT_TRUE(load.held);
    EXPECT_FALSE(store->isLoaded());

    store->create(QStringLiteral("Geral"), QStringLiteral("captura"));
    store->addFolder(QStringLiteral("Casa"));
    EXPECT_EQ(texts(*store), QStringList{"captura"});
    EXPECT_EQ(writtenTexts(), QStringList{"guardada"});
    EXPECT_EQ(written(QStringLiteral("folders.json")), (QJsonArray{"Geral", "Work"}));
    EXPECT_EQ(arrived.size(), 0);

    load.arrive();
    EXPECT_TRUE(store->isLoaded());
    EXPECT_EQ(arrived.size(), 1);
    EXPECT_EQ(texts(*store), (QStringList{"captura", "guardada"}));
    EXPECT_EQ(writtenTexts(), (QStringList{"captura", "guardada"}));
    // The file's folders keep their order, and the one added meanwhile goes after them. Notes are
    // the other way round: the newest are in front.
    EXPECT_EQ(store->folders(), (QStringList{"Geral", "Work", "Casa"}));
    EXPECT_EQ(written(QStringLiteral("folders.json")), (QJsonArray{"Geral", "Work", "Casa"}));
}

// The program quits while the notes still load: the quit waits for them and writes them with what
// was made meanwhile, the pending edit included.
TEST_F(NotesStoreTest, AQuitDuringTheLoadWritesTheLoadedNotesWithThoseMadeMeanwhile)
{
    writeNotes({record(QStringLiteral("guardada"))});
    test::HeldLoad load;
    auto store = makeStore(load);
    store->ensureLoaded();
    const QUuid id = store->create(QStringLiteral("Geral"), QStringLiteral("captura")).id;
    store->update(id, QStringLiteral("captura editada"));

    // The load is still held and the clock has not moved, so the flush has to do three things in
    // order: finish the load, join its notes with the capture, and write them with the edited
    // text.
    store->flush();
    EXPECT_FALSE(load.held);
    EXPECT_TRUE(store->isLoaded());
    EXPECT_EQ(writtenTexts(), (QStringList{"captura editada", "guardada"}));
}

// A file that does not decode is still set aside before anything is written over it, with what was
// made during the load kept.
TEST_F(NotesStoreTest, ADamagedFileArrivingAfterACaptureIsSetAsideBeforeTheCaptureIsWritten)
{
    folder.write(QStringLiteral("notes.json"), "{not json");
    test::HeldLoad load;
    auto store = makeStore(load);
    QSignalSpy told(store.get(), &NotesStore::setAsideCopiesChanged);
    store->ensureLoaded();
    store->create(QStringLiteral("Geral"), QStringLiteral("captura"));
    EXPECT_EQ(folder.read(QStringLiteral("notes.json")), "{not json");

    // The order inside this call matters: copy the unreadable file, then write the capture over
    // it. Reversed, the copy would hold the capture and the user's old content would be gone.
    load.arrive();
    EXPECT_EQ(folder.read(QStringLiteral("notes.json.damaged")), "{not json");
    EXPECT_EQ(told.size(), 1);
    // Gives the full path of the copy, so the user can be told where it is.
    EXPECT_EQ(store->takeSetAsideCopies(), QStringList{folder.file(QStringLiteral("notes.json.damaged"))});
    EXPECT_EQ(writtenTexts(), QStringList{"captura"});
}

// Following a link before the notes arrive would make a second note of a title the user has.
TEST_F(NotesStoreTest, ALinkIsFollowedOnlyOnceTheNotesHaveArrived)
{
    writeNotes({record(QStringLiteral("Plano"))});
    test::HeldLoad load;
    auto store = makeStore(load);
    store->ensureLoaded();
    // No answer and no new note, although a link to an unknown title otherwise creates one: while
    // loading, unknown may just mean not read yet.
    EXPECT_EQ(store->followLink(QStringLiteral("Plano"), QStringLiteral("Geral")), std::nullopt);
    EXPECT_TRUE(store->notes().isEmpty());

    load.arrive();
    const std::optional<QUuid> followed = store->followLink(QStringLiteral("Plano"), QStringLiteral("Geral"));
    ASSERT_EQ(store->notes().size(), 1);
    EXPECT_EQ(followed, store->notes().constFirst().id);
}

// The links of the notes read from the file are read by the load, off the interface: when the
// notes arrive, the store reads only those made meanwhile, and the links answer for all of them.
TEST_F(NotesStoreTest, ArrivingNotesBringTheirLinksAndOnlyThoseMadeMeanwhileAreReadOnArrival)
{
    writeNotes({record(QStringLiteral("Registro\n[[Captura]]\n") + QStringLiteral("linha de log\n").repeated(1000))});
    test::HeldLoad load;
    auto store = makeStore(load);
    store->ensureLoaded();
    // The two notes link to each other, one from the file and one made during the load, so the
    // links have to be joined in both directions when the notes meet.
    const QUuid capture = store->create(QStringLiteral("Geral"), QStringLiteral("Captura\nver [[Registro]]")).id;

    load.arrive();
    ASSERT_EQ(store->notes().size(), 2);
    const QUuid log = store->notes().at(1).id;
    EXPECT_TRUE(store->linkIndex().lastRead().isEmpty())
        << "the store read the arriving notes for their links on its own thread";
    // value(0) gives an empty note when there is no link, so a missing link fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(store->outlinks(capture).value(0).id, log);
    EXPECT_EQ(store->backlinks(capture).value(0).id, log);
    EXPECT_EQ(store->noteTitled(QStringLiteral("registro"))->id, log);
}

// "Viagem" is known only from a note and goes after the listed folders, while "Geral" comes first
// although the file lacks it. The empty folder name adds no folder and counts as "Geral". All this
// is worked out at load, so the file stays as it was.
TEST_F(NotesStoreTest, FoldersOfNotesMissingFromTheFolderFileAreAppendedWithoutAWrite)
{
    writeNotes({record(QStringLiteral("a"), {{"folder", "Viagem"}}), record(QStringLiteral("b"), {{"folder", ""}})});
    folder.write(QStringLiteral("folders.json"), "[\"Work\"]");
    auto store = makeStore();
    store->ensureLoaded();
    EXPECT_EQ(store->folders(), (QStringList{"Geral", "Work", "Viagem"}));
    EXPECT_EQ(folder.read(QStringLiteral("folders.json")), "[\"Work\"]");
    EXPECT_EQ(store->count(QStringLiteral("Geral")), 1);
}

// "Casa" is never added as a folder, only named by a note, so it is not listed and its note is
// left alone.
TEST_F(NotesStoreTest, RemovingAFolderMovesItsNotesToGeralAndGeralCannotBeRemoved)
{
    auto store = makeStore();
    store->addFolder(QStringLiteral("Work"));
    QList<QUuid> work;
    for (int i = 0; i < 3; ++i)
        work.append(store->create(QStringLiteral("Work")).id);
    const QUuid other = store->create(QStringLiteral("Casa")).id;
    // Sets the clock apart from the creation dates, so a note touched by the removal can be told
    // by its date.
    scheduler.advance(5);

    store->removeFolder(QStringLiteral("Geral"));
    EXPECT_EQ(store->folders(), (QStringList{"Geral", "Work"}));

    store->removeFolder(QStringLiteral("Work"));
    EXPECT_EQ(store->count(QStringLiteral("Geral")), 3);
    for (const NoteItem &note : store->notes()) {
        // Holds both ways: the three moved notes get the new date and the other keeps its own.
        EXPECT_EQ(note.updatedAt == scheduler.wallNow(), work.contains(note.id));
        EXPECT_EQ(note.effectiveFolder(), note.id == other ? "Casa" : "Geral");
    }
    EXPECT_EQ(store->folders(), QStringList{"Geral"});
    EXPECT_EQ(written(QStringLiteral("folders.json")), QJsonArray{"Geral"});
    // Newest first, the note of "Casa" is at 0 and those moved are at 1 to 3, so this is the first
    // note made.
    EXPECT_EQ(written().at(3).toObject().value("folder").toString(), "Geral");
}

// Spaces at the ends are dropped, but case counts, so "Ideias" and "ideias" are two folders. The
// repeated name and the blank one are ignored without a signal, hence two signals for four calls.
TEST_F(NotesStoreTest, AddFolderTrimsAndComparesExactly)
{
    auto store = makeStore();
    QSignalSpy changed(store.get(), &NotesStore::foldersChanged);
    store->addFolder(QStringLiteral("  Ideias\t"));
    store->addFolder(QStringLiteral("ideias"));
    store->addFolder(QStringLiteral("Ideias"));
    store->addFolder(QStringLiteral("   "));
    EXPECT_EQ(store->folders(), (QStringList{"Geral", "Ideias", "ideias"}));
    EXPECT_EQ(changed.size(), 2);
}

// An opened note is in two states at once: plain and not locked in memory, locked with no text in
// the file. A program that ends without locking it again leaves nothing readable of it there.
TEST_F(NotesStoreTest, UnlockingOpensTheNoteWhileTheFileKeepsItSealedAfresh)
{
    QUuid id;
    auto store = storeWithOpenedNote(QStringLiteral("segredo"), id);
    EXPECT_EQ(authentication.reasons, QStringList{"Desbloquear a nota"});
    const NoteItem &note = store->notes().constFirst();
    EXPECT_EQ(note.text, "segredo");
    EXPECT_FALSE(note.isLocked());
    EXPECT_TRUE(note.unsealed);

    const QJsonObject first = written().at(0).toObject();
    EXPECT_EQ(first.value("locked"), QJsonValue(true));
    EXPECT_EQ(first.value("text").toString(), QString());
    // The note is already in this folder; the move only serves to cause another save. The box
    // differs each time although the text is the same, so boxes cannot be compared to see whether
    // a note changed.
    store->move(id, QStringLiteral("Geral"));
    const QJsonObject second = written().at(0).toObject();
    EXPECT_NE(second.value("cipher"), first.value("cipher"));
    EXPECT_EQ(vault.decrypt(QByteArray::fromBase64(second.value("cipher").toString().toLatin1())), "segredo");
}

// Without a box there is nothing to open, so the owner is not prompted. An unknown id gets the
// same answer. The callback is called even so, and a caller may count on that.
TEST_F(NotesStoreTest, UnlockingANoteWithoutABoxAnswersFalseWithoutAsking)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    std::optional<bool> answer;
    store->unlock(id, [&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, false);
    store->unlock(QUuid::createUuid(), [&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(authentication.reasons.isEmpty());
}

TEST_F(NotesStoreTest, ARefusalOrANoteRemovedDuringThePromptLeavesItLocked)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("x"));
    store->lock(id);
    std::optional<bool> answer;
    store->unlock(id, [&](bool opened) { answer = opened; });
    authentication.answerNext(false);
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(store->notes().constFirst().isLocked());

    // Cleared so that the answer read below is that of the second attempt.
    answer.reset();
    store->unlock(id, [&](bool opened) { answer = opened; });
    // The note goes while its prompt is open. The approval then finds no note with this id, and
    // the caller must still be told false.
    store->remove(id);
    authentication.answerNext(true);
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(store->notes().isEmpty());
}

// The second request is refused at once while the first waits, hence one prompt and a false that
// comes before the true. The third comes after the note was opened and edited: opening the box
// again would bring back "antes" and lose "depois".
TEST_F(NotesStoreTest, OnlyOneUnlockPerNoteIsInFlightAndAnOpenedNoteIsNotOpenedAgain)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("antes"));
    store->lock(id);
    QList<bool> answers;
    store->unlock(id, [&](bool opened) { answers.append(opened); });
    store->unlock(id, [&](bool opened) { answers.append(opened); });
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_EQ(authentication.pending(), 1);
    authentication.answerNext(true);
    store->update(id, QStringLiteral("depois"));

    store->unlock(id, [&](bool opened) { answers.append(opened); });
    EXPECT_EQ(answers, (QList<bool>{false, true, false}));
    EXPECT_EQ(authentication.pending(), 0);
    EXPECT_EQ(store->notes().constFirst().text, "depois");
}

// A locked note has no text left in memory. Sealing it again would replace the box with one of an
// empty text, so the second lock must do nothing.
TEST_F(NotesStoreTest, LockingALockedNoteKeepsItsBox)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("segredo"));
    store->lock(id);
    const QByteArray box = *store->notes().constFirst().cipher;
    store->lock(id);
    EXPECT_EQ(store->notes().constFirst().cipher, box);
    EXPECT_EQ(vault.decrypt(box), "segredo");
}

// One note comes open from the helper and the second is opened here. It is the newer, so it stands
// at index 0 and "um" at index 1.
TEST_F(NotesStoreTest, RelockSealsEveryOpenedNoteOnceWithoutTouchingTheirDates)
{
    QUuid first;
    auto store = storeWithOpenedNote(QStringLiteral("um"), first);
    const QUuid second = store->create(QStringLiteral("Geral")).id;
    store->update(second, QStringLiteral("dois"));
    store->lock(second);
    store->unlock(second, [](bool) {});
    authentication.answerNext(true);
    const QDateTime openedAt = store->notes().constFirst().updatedAt;
    // Moves the clock so that a date changed by the relock would show. Locking again is no edit,
    // and must not carry the note to the top of the list.
    scheduler.advance(3);
    forgetFiles();

    EXPECT_EQ(store->relock(), 2);
    for (const NoteItem &note : store->notes()) {
        EXPECT_TRUE(note.isLocked());
        EXPECT_FALSE(note.unsealed);
        EXPECT_EQ(note.text, QString());
    }
    EXPECT_EQ(store->notes().constFirst().updatedAt, openedAt);
    EXPECT_EQ(vault.decrypt(*store->notes().at(1).cipher), "um");
    EXPECT_TRUE(notesWritten());
    forgetFiles();
    // With no opened note left there is nothing to seal, and the file is not written either.
    EXPECT_EQ(store->relock(), 0);
    EXPECT_FALSE(notesWritten());
}

TEST_F(NotesStoreTest, TitlesResolveLinksOutlinksAndBacklinks)
{
    auto store = makeStore();
    // Gives every note a date of its own by moving the clock a second after each one.
    const auto note = [&](const QString &text) {
        const QUuid id = store->create(QStringLiteral("Geral")).id;
        store->update(id, text);
        scheduler.advance(1);
        return id;
    };
    const QUuid a = note(QStringLiteral("plano\ncorpo"));
    const QUuid b = note(QStringLiteral("## B"));
    const QUuid hub = note(QStringLiteral("Hub\n[[PLANO]] [[Plano]] [[b]] [[Hub]] [[nada]]"));
    const QUuid later = note(QStringLiteral("Outra [[plano]]"));
    const QUuid locked = note(QStringLiteral("Fechada [[plano]]"));
    store->lock(locked);
    note(QStringLiteral("   "));

    // A title is looked up without outer spaces, without leading heading marks and without regard
    // to case. Neither the locked note nor the blank one can be found by title.
    EXPECT_EQ(store->noteTitled(QStringLiteral("  # PLANO ")).value().id, a);
    EXPECT_FALSE(store->noteTitled(QStringLiteral("Fechada")));
    EXPECT_FALSE(store->noteTitled(QStringLiteral("Nova nota")));

    // Five links give two notes. The first two name the same note, which counts once, the one to
    // the hub itself is left out, and "nada" matches no note. They come in the order of the links.
    const QList<NoteItem> out = store->outlinks(hub);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out.at(0).id, a);
    EXPECT_EQ(out.at(1).id, b);

    // Newest first. The locked note also names this title, but is not listed.
    const QList<NoteItem> back = store->backlinks(a);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).id, later);
    EXPECT_EQ(back.at(1).id, hub);
}

// The title is three times as long as a title is shown. If links were matched by the shown form,
// the whole title would no longer find its note, and long titles with the same beginning would be
// taken for one another.
TEST_F(NotesStoreTest, ALinkFindsANoteWhoseTitleIsLongerThanATitleShows)
{
    auto store = makeStore();
    const QString title = QString(3 * shownText::longestTitle, u't');
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("# ") + title + QStringLiteral("\ncorpo"));
    const QUuid linking = store->create(QStringLiteral("Geral")).id;
    store->update(linking, QStringLiteral("Hub\n[[") + title + QStringLiteral("]]"));

    // The linking note was made later and stands in front, so the long one is at index 1.
    EXPECT_EQ(NoteLinks::title(store->notes().at(1)), title.left(shownText::longestTitle));
    EXPECT_EQ(store->noteTitled(title).value().id, id);
    const QList<NoteItem> back = store->backlinks(id);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.constFirst().id, linking);
}

// Notes made one second apart, newest first in the store, for the link tests.
class NotesStoreLinks : public NotesStoreTest
{
protected:
    // The second added at the end is also longer than the 0.4 s an edit waits, so no save is left
    // pending between notes.
    QUuid note(const QString &text)
    {
        const QUuid id = store->create(QStringLiteral("Geral")).id;
        store->update(id, text);
        scheduler.advance(1);
        return id;
    }

    // Reduces notes to their ids, so a failed comparison is about which notes and in what order,
    // not about their content.
    static QList<QUuid> ids(const QList<NoteItem> &notes)
    {
        QList<QUuid> found;
        for (const NoteItem &note : notes)
            found.append(note.id);
        return found;
    }

    // A member of the derived class, so it is built after the fixture's folder, clock and keys and
    // destroyed before them.
    std::unique_ptr<NotesStore> store = makeStore();
};

// lastRead() names the notes whose text the latest change had to read for links. With a log of
// 50000 lines beside it, reading all of them at every key would be felt. A move changes no text,
// so it reads none.
TEST_F(NotesStoreLinks, AKeyTypedInANoteReadsTheLinksOfThatNoteAlone)
{
    const QUuid plan = note(QStringLiteral("Plano\ncorpo"));
    const QUuid log = note(QStringLiteral("Registro\n") + QStringLiteral("linha de log\n").repeated(50000));
    const QUuid hub = note(QStringLiteral("Hub\n[[Plano]]"));

    store->update(hub, QStringLiteral("Hub\n[[Plano]] [[Registro]]"));
    EXPECT_EQ(store->linkIndex().lastRead(), QList<QUuid>{hub});
    store->update(log, store->notes().at(1).text + QStringLiteral("mais uma linha"));
    EXPECT_EQ(store->linkIndex().lastRead(), QList<QUuid>{log});
    store->move(plan, QStringLiteral("Trabalho"));
    EXPECT_TRUE(store->linkIndex().lastRead().isEmpty());
    EXPECT_EQ(ids(store->outlinks(hub)), (QList<QUuid>{plan, log}));
}

TEST_F(NotesStoreLinks, EditsRenamesAndRemovalsAreFollowed)
{
    const QUuid plan = note(QStringLiteral("Plano\ncorpo"));
    const QUuid trip = note(QStringLiteral("Viagem"));
    const QUuid hub = note(QStringLiteral("Hub\n[[Plano]]"));
    // Checked first, so that the empty answers further down show a link that went away and not one
    // that was never found.
    ASSERT_EQ(ids(store->backlinks(plan)), QList<QUuid>{hub});

    // The hub's link now points elsewhere.
    store->update(hub, QStringLiteral("Hub\n[[viagem]]"));
    EXPECT_EQ(ids(store->outlinks(hub)), QList<QUuid>{trip});
    EXPECT_TRUE(store->backlinks(plan).isEmpty());
    EXPECT_EQ(ids(store->backlinks(trip)), QList<QUuid>{hub});

    // The target is renamed: the link finds nothing until a note of that title comes.
    store->update(trip, QStringLiteral("# Férias\nLisboa"));
    EXPECT_TRUE(store->outlinks(hub).isEmpty());
    EXPECT_TRUE(store->backlinks(trip).isEmpty());
    EXPECT_FALSE(store->noteTitled(QStringLiteral("Viagem")));
    EXPECT_EQ(store->noteTitled(QStringLiteral("férias")).value().id, trip);
    // The hub is not touched, yet its link finds this note. Links that match nothing therefore
    // have to be remembered by title and tried again when a title appears.
    const QUuid newTrip = note(QStringLiteral("Viagem"));
    EXPECT_EQ(ids(store->outlinks(hub)), QList<QUuid>{newTrip});
    EXPECT_EQ(ids(store->backlinks(newTrip)), QList<QUuid>{hub});

    // Notes in front of the others go; the links still name the right notes.
    store->update(hub, QStringLiteral("Hub\n[[Plano]] [[Férias]]"));
    store->remove(newTrip);
    EXPECT_EQ(ids(store->outlinks(hub)), (QList<QUuid>{plan, trip}));
    EXPECT_EQ(ids(store->backlinks(plan)), QList<QUuid>{hub});
    store->remove(plan);
    EXPECT_EQ(ids(store->outlinks(hub)), QList<QUuid>{trip});
    // Removing the source of a link has to take the link out of the target's answers as well.
    store->remove(hub);
    EXPECT_TRUE(store->backlinks(trip).isEmpty());
}

// Two notes that link to each other, so one lock shows all sides: the locked note gives no links
// and receives none, and its title cannot be found. Otherwise its title or links would tell what
// the lock hides. Opening brings everything back, and relock() takes it away again.
TEST_F(NotesStoreLinks, LockedNotesNeitherLinkNorAreLinkedToUntilOpened)
{
    const QUuid plan = note(QStringLiteral("Plano\n[[Hub]]"));
    const QUuid hub = note(QStringLiteral("Hub\n[[Plano]]"));

    store->lock(hub);
    EXPECT_TRUE(store->backlinks(plan).isEmpty());
    EXPECT_TRUE(store->outlinks(hub).isEmpty());
    EXPECT_TRUE(store->outlinks(plan).isEmpty());
    EXPECT_FALSE(store->noteTitled(QStringLiteral("Hub")));

    bool opened = false;
    store->unlock(hub, [&](bool result) { opened = result; });
    authentication.answerNext(true);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ids(store->backlinks(plan)), QList<QUuid>{hub});
    EXPECT_EQ(ids(store->outlinks(plan)), QList<QUuid>{hub});
    EXPECT_EQ(store->noteTitled(QStringLiteral("hub")).value().id, hub);

    store->relock();
    EXPECT_TRUE(store->backlinks(plan).isEmpty());
    EXPECT_FALSE(store->noteTitled(QStringLiteral("Hub")));
}

// The new note's text is the cleaned title, "# Viagem " giving "Viagem". The second call finds
// that note in spite of the other case and the other folder, as the folder only says where a new
// note goes. Heading marks alone leave no title, so nothing is made.
TEST_F(NotesStoreTest, FollowingALinkFindsOrCreatesTheNote)
{
    auto store = makeStore();
    const std::optional<QUuid> created = store->followLink(QStringLiteral("# Viagem "), QStringLiteral("Ideias"));
    ASSERT_TRUE(created);
    EXPECT_EQ(store->notes().constFirst().text, "Viagem");
    EXPECT_EQ(store->notes().constFirst().folder, "Ideias");
    EXPECT_EQ(store->followLink(QStringLiteral("viagem"), QStringLiteral("Geral")), created);
    EXPECT_FALSE(store->followLink(QStringLiteral(" ## "), QStringLiteral("Geral")));
    EXPECT_EQ(store->notes().size(), 1);
}

TEST_F(NotesStoreTest, TogglingAChecklistLineCountsFromTheFirstLine)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    store->update(id, QStringLiteral("Compras\n\n- [ ] p\u00e3o"));
    store->toggleChecklist(id, 0);
    store->toggleChecklist(id, 7);
    EXPECT_EQ(store->notes().constFirst().text, QStringLiteral("Compras\n\n- [ ] p\u00e3o"));
    store->toggleChecklist(id, 2);
    EXPECT_EQ(store->notes().constFirst().text, QStringLiteral("Compras\n\n- [x] p\u00e3o"));
}

TEST_F(NotesStoreTest, AHeadlessStoreReadsAndWritesNothing)
{
    writeNotes({record(QStringLiteral("real"))});
    // Set only while the store is being built, yet the store stays off the disk afterwards, so the
    // choice is made in the constructor. The variable belongs to the whole process and is taken
    // away at once, or later tests would get such stores too.
    qputenv("TESMAR_PELDA_SNAPSHOT", "1");
    auto store = makeStore();
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    store->loadPreview();
    EXPECT_EQ(store->notes().size(), 9);
    EXPECT_EQ(store->folders(), (QStringList{"General", "Work", "Ideas", "Personal"}));
    // Shows that a change which saves at once in an ordinary store leaves this user's file as it
    // was.
    store->create(QStringLiteral("Geral"));
    EXPECT_EQ(written().at(0).toObject().value("text").toString(), "real");
}

// One edit of a note and what the note holds after it: `before` and `edit` are lengths of text
// around the longest a note may grow to by hand.
struct NoteLengthCase
{
    const char *name;
    qsizetype before;
    qsizetype edit;
    // Length expected afterwards. The limit for an edit is the longest text or the note's length
    // before it, whichever is greater.
    qsizetype kept;
};

class NoteLength : public NotesStoreTest, public ::testing::WithParamInterface<NoteLengthCase>
{
};

TEST_P(NoteLength, AnEditKeepsAtMostTheLongestTextOrWhatTheNoteHeldAlready)
{
    const QString before(GetParam().before, u'a');
    // The starting text comes from a file, because a text given to the store through an edit or a
    // capture is cut, and no note over the limit could be made that way.
    writeNotes({record(before)});
    auto store = makeStore();
    store->ensureLoaded();
    const QUuid id = store->notes().constFirst().id;

    const QString edit = QString(GetParam().edit, u'b');
    store->update(id, edit);
    // Old and new texts use different letters, so a refused edit cannot pass for one that was cut
    // to the right length.
    EXPECT_EQ(store->notes().constFirst().text, edit.left(GetParam().kept));
    scheduler.advance(1);
    EXPECT_EQ(written().first().toObject().value("text").toString().size(), GetParam().kept);
}

constexpr qsizetype longest = NoteItem::longestText;

// With 10 over the limit before, an edit to 50 over is cut back to 10 over, while one to 4 over is
// kept whole. Cutting both to the limit would lose text the user already had.
INSTANTIATE_TEST_SUITE_P(
    Lengths, NoteLength,
    ::testing::Values(NoteLengthCase{"Short", 5, 20, 20}, NoteLengthCase{"UpToTheLongest", 5, longest, longest},
                      NoteLengthCase{"PastTheLongest", 5, longest + 1, longest},
                      NoteLengthCase{"FarPastTheLongest", 5, 3 * longest, longest},
                      NoteLengthCase{"AnOlderLongerNoteGrowsNoMore", longest + 10, longest + 50, longest + 10},
                      NoteLengthCase{"AnOlderLongerNoteMayShrink", longest + 10, longest + 4, longest + 4}),
    [](const ::testing::TestParamInfo<NoteLengthCase> &info) { return std::string(info.param.name); });

// The emoji takes the two units at indexes longestText - 1 and longestText. A plain cut would keep
// its first half alone, so the cut goes one unit further back and the note ends up a unit short of
// the limit.
TEST_F(NotesStoreTest, ANoteCutAtTheLongestTextNeverSplitsACharacter)
{
    auto store = makeStore();
    const QUuid id = store->create(QStringLiteral("Geral")).id;
    // A character of two units whose first unit is the last one that fits.
    const QString text = QString(NoteItem::longestText - 1, u'a') + QStringLiteral("\U0001F600") + u'z';
    store->update(id, text);
    EXPECT_EQ(store->notes().constFirst().text, QString(NoteItem::longestText - 1, u'a'));
}

// Text given at creation does not pass through update(), so the limit has to hold here as well,
// and alike in the note returned, the one kept and the one written.
TEST_F(NotesStoreTest, ACapturedTextKeepsAtMostTheLongestText)
{
    auto store = makeStore();
    const NoteItem note = store->create(QStringLiteral("Geral"), QString(longest + 5, u'c'));
    EXPECT_EQ(note.text.size(), longest);
    EXPECT_EQ(store->notes().constFirst().text.size(), longest);
    EXPECT_EQ(writtenText(0).size(), longest);
}

// A note over the longest text, from an older file or a hand edit, is read and written whole:
// only what is shown of it is cut.
TEST_F(NotesStoreTest, ANoteOverTheLongestTextFromAFileIsKeptWholeThroughASave)
{
    // Six units of title line and 500 more than the limit, so a cut anywhere on the way would show
    // in the comparison.
    const QJsonObject longNote = record(QStringLiteral("longa\n") + QString(NoteItem::longestText + 500, u'n'));
    const QJsonObject other = record(QStringLiteral("curta"));
    writeNotes({longNote, other});
    auto store = makeStore();
    store->ensureLoaded();
    ASSERT_EQ(store->notes().size(), 2);
    // Compared whole, not printed: a million characters.
    EXPECT_TRUE(store->notes().constFirst().text == longNote.value("text").toString());
    // Editing the other note makes the store write the whole file, the long note with it. The
    // limit applies to the note being edited and not to those merely saved along.
    store->update(store->notes().at(1).id, QStringLiteral("curta, editada"));
    forgetFiles();
    scheduler.advance(1);
    const QJsonArray notes = written();
    ASSERT_EQ(notes.size(), 2);
    // Compares the whole record, so its dates and its absent keys have to come through unchanged
    // too.
    EXPECT_TRUE(notes.at(0).toObject() == longNote);
    EXPECT_EQ(notes.at(1).toObject().value("text").toString(), QStringLiteral("curta, editada"));
}

} // namespace
