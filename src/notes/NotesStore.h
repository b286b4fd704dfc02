#pragma once
#include "infra/Scheduler.h"
#include "notes/NoteItem.h"
#include "notes/NoteLinkIndex.h"
#include "notes/NoteVault.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

class OwnerAuthentication;

// The user's notes and note folders: kept in memory for the views, written to "notes.json" and
// "folders.json" (plain JSON arrays, rewritten whole and atomically) in the notes folder. Text
// edits are written after a 0.4 s pause, every other change at once; `flush()` writes the newest
// notes once and waits until they are on disk (for the program to call at quit; the destructor
// calls it too). Only a locked note's text is sealed, inside its record, by the note vault;
// opening it needs the owner's authentication. Links between notes are answered from the note
// titles, each note's read once per change of its text. Everything runs on the main thread except
// the first load and the writes of the notes file: a note can hold tens of megabytes, so the running
// program encodes, seals and writes it on a worker thread of the store's own, one write after the
// other, each taking the newest state handed in.
//
// The store reads nothing until its first use (`ensureLoaded`), which starts the load and returns
// at once: the running program reads and decodes the files on a worker thread, since one note can
// take seconds to decode. Until the notes have arrived (`loaded`) the store holds only what was made
// meanwhile and writes nothing, or it would put those notes alone over the user's file; when they
// arrive, the notes made meanwhile stay first, then the loaded ones, and whatever changed meanwhile
// is written. A file that exists but does not decode keeps the records that do, is copied aside once
// to "<file>.damaged", and is only written over once that copy exists. A file that cannot be
// read at all is never written in this run.
class NotesStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(QUuid focusNote READ focusNote WRITE setFocusNote NOTIFY focusNoteChanged)
    // The notes of the files have arrived (at once for a headless store).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
public:
    using UnlockAnswer = std::function<void(bool opened)>;
    // The store's folder in the program folder.
    static constexpr auto programSubfolder = "Notes";

    // Where the writes of the notes file run, encoding and sealing included: each write handed to
    // `start` runs after those handed in before it, and `finish` returns once all of them have run.
    struct Writer
    {
        std::function<void(std::function<void()> write)> start;
        std::function<void()> finish;

        // On the caller's thread, before `start` returns.
        static Writer atOnce();
        // On a worker thread of the writer's own.
        static Writer onWorker();
    };

    // Where the first load reads and decodes the files: `start` runs `read` once, `finish` returns
    // once it has run. The store takes the result on its own thread.
    struct Loader
    {
        std::function<void(std::function<void()> read)> start;
        std::function<void()> finish;

        // On the caller's thread, before `start` returns: the notes have arrived when
        // `ensureLoaded` returns.
        static Loader atOnce();
        // On a worker thread of the loader's own.
        static Loader onWorker();
    };

    // The store over `baseOverride`, or the program folder's "Notes".
    NotesStore(OwnerAuthentication &authentication, Scheduler &scheduler, NoteVault vault,
               std::optional<QString> baseOverride, Writer writer = Writer::atOnce(), QObject *parent = nullptr,
               Loader loader = Loader::atOnce());
    // The running program's store: the program folder, the keyring, the system clock.
    explicit NotesStore(OwnerAuthentication &authentication, QObject *parent = nullptr);
    ~NotesStore() override;

    const QList<NoteItem> &notes() const { return m_notes; }
    QStringList folders() const { return m_folders; }
    // The note a view should select next (null: none); the store itself never reads it.
    QUuid focusNote() const { return m_focusNote; }
    void setFocusNote(const QUuid &id);
    QString indexPath() const { return m_indexPath; }
    QString foldersPath() const { return m_foldersPath; }
    bool isHeadless() const { return m_headless; }
    bool isLoaded() const { return m_loaded; }

    // Starts the lazy first load and returns; later calls do nothing. A headless store (the
    // snapshot harness) reads nothing, never writes, and counts as loaded at once.
    void ensureLoaded();
    // Sample notes and folders for the snapshot harness.
    void loadPreview();

    // A new note at the front, written at once with its text: a capture is never on disk without it.
    NoteItem create(const QString &folder, const QString &text = QString());
    // An edit keeps at most NoteItem::longestText units, cut at a character's edge. A note
    // already longer (from an older file) keeps all it has but grows no more.
    void update(const QUuid &id, const QString &text);
    void remove(const QUuid &id);
    void move(const QUuid &id, const QString &folder);
    // Seals an unlocked note; a note that is already locked, or that cannot be sealed, stays as it is.
    void lock(const QUuid &id);
    // Asks the owner to authenticate, then opens the note. Answers false (and changes nothing)
    // for a missing note, a note that is not locked or holds no box, a second request for a note
    // whose first is still open, a refusal, a box that does not open, and a note that was removed,
    // opened or sealed anew while the owner was asked.
    void unlock(const QUuid &id, UnlockAnswer answer);
    // Seals every opened note again; the number of notes locked again.
    int relock();
    void toggleChecklist(const QUuid &id, int line);

    void addFolder(const QString &name);
    void removeFolder(const QString &name);
    int count(const QString &folder) const;

    std::optional<NoteItem> noteTitled(const QString &title) const;
    QList<NoteItem> outlinks(const QUuid &id) const;
    QList<NoteItem> backlinks(const QUuid &id) const;
    // The titles and links the three above answer from, in step with `notes()`.
    const NoteLinkIndex &linkIndex() const { return m_links; }
    // Starts the load; none until the notes have arrived, since the note of that title may be among them.
    std::optional<QUuid> followLink(const QString &title, const QString &folder);

    // Waits for a load under way and takes its notes, then puts the newest notes on disk and
    // returns once they are there and the worker is done. Notes newer than the write under way are
    // written here, once: that write is given up (its encoding stops, its temporary file is
    // discarded) and never lands over them.
    void flush();

    // The copies of notes files that could not be read whole, made since the last call: the
    // notes section tells the user where they are the next time it opens.
    QStringList takeSetAsideCopies();

Q_SIGNALS:
    void notesChanged();
    void foldersChanged();
    void focusNoteChanged();
    void loadedChanged();
    void setAsideCopiesChanged();

private:
    struct LatestNotes;
    struct ArrivedFiles;

    // Takes the files the load has read, once they are there, and merges them with what was made
    // meanwhile.
    void takeArrivedFiles();
    void migrateLegacyLocks();
    void persistNotes();
    void schedulePersist();
    void persistFolders();
    void setNotes(QList<NoteItem> notes);
    void setFolders(QStringList folders);
    qsizetype indexOf(const QUuid &id) const;

    OwnerAuthentication &m_authentication;
    Scheduler &m_scheduler;
    NoteVault m_vault;
    QString m_indexPath;
    QString m_foldersPath;
    const bool m_headless;
    bool m_loadStarted = false;
    bool m_loaded = false;
    // Changes made before the notes arrived, written once they have.
    bool m_notesChangedMeanwhile = false;
    bool m_foldersChangedMeanwhile = false;
    bool m_notesWritable = true;
    bool m_foldersWritable = true;
    QStringList m_setAsideCopies;
    QList<NoteItem> m_notes;
    NoteLinkIndex m_links;
    QStringList m_folders{NoteItem::defaultFolder()};
    QUuid m_focusNote;
    std::optional<Scheduler::TaskId> m_pendingSave;
    Writer m_writer;
    // The newest notes not yet taken by a write, shared with the writes handed on.
    std::shared_ptr<LatestNotes> m_latest;
    Loader m_loader;
    // What the load read, handed from its thread to the store's.
    std::shared_ptr<ArrivedFiles> m_arrived;
    QSet<QUuid> m_unlocking;
};

} // namespace rv
