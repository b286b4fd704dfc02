#include "notes/NotesStore.h"

#include "infra/DamagedFiles.h"
#include "infra/JsonEscape.h"
#include "infra/PrivateFiles.h"
#include "infra/SerialFileWriter.h"
#include "infra/SetAsideRecord.h"
#include "infra/StoreWrites.h"

#include "infra/AppPaths.h"
#include "notes/NoteLinks.h"
#include "notes/NoteText.h"
#include "platform/OwnerAuthentication.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

namespace rv {

namespace {

// What loading one of the two files gave: the values to use (none: keep the current ones),
// whether the file may be written over later, and where the copy of a file that did not decode
// whole was kept.
template <typename T>
struct FileLoad
{
    std::optional<QList<T>> values;
    bool writable = true;
    std::optional<QString> copy;
};

template <typename T>
FileLoad<T> loadArray(const QString &path, const std::function<std::optional<T>(const QJsonValue &)> &decode)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, false, std::nullopt};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, false, std::nullopt};
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    QList<T> values;
    bool complete = document.isArray();
    for (const QJsonValue &element : document.array()) {
        if (std::optional<T> value = decode(element))
            values.append(std::move(*value));
        else
            complete = false;
    }
    if (complete)
        return {std::move(values), true, std::nullopt};
    // Each damage gets a copy of its own: an earlier copy may hold notes this file no longer has.
    std::optional<QString> copy = DamagedFiles::keepCopy(path, QStringLiteral(".damaged"));
    return {std::move(values), copy.has_value(), std::move(copy)};
}

// The first `length` units of `text`, one fewer where the last would split a character in two.
QString cutToLength(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

std::optional<QString> folderName(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// A note as the notes file keeps it: an opened note sealed afresh, never in the clear.
NoteItem storedForm(const NoteItem &note, const NoteVault &vault)
{
    NoteItem stored = note;
    if (note.isLocked() && !note.cipher && !note.text.isEmpty()) {
        // Left in the clear because sealing failed at load: seal it now when the key is back,
        // else keep it exactly as it was read rather than lose it.
        if (const std::optional<QByteArray> box = vault.encrypt(note.text)) {
            stored.cipher = *box;
            stored.text.clear();
        }
    } else if (note.isLocked() || note.unsealed) {
        stored.locked = true;
        stored.text.clear();
        if (note.unsealed) {
            if (const std::optional<QByteArray> box = vault.encrypt(note.text))
                stored.cipher = *box;
        }
    } else {
        stored.cipher.reset();
    }
    return stored;
}

// The notes file goes to disk in pieces of about this size through one buffer, and a text or box
// is encoded this much at a time, with a look between two at whether the write is still wanted:
// all well under the size from which each allocation would be fresh memory from the system
// (freedMemory::largeBlock), which costs more than the encoding itself.
constexpr qsizetype pieceBytes = 256 * 1024;
constexpr qsizetype textUnitsAtATime = 64 * 1024;
constexpr qsizetype boxBytesAtATime = 48 * 1024;

// Writes the notes file's bytes to `file`, or stops (false) as soon as `givenUp` answers true or a
// write fails. Each record holds what toJson gives; its text and box are written straight from
// the note, the rest through toJson, so a note of tens of megabytes is encoded at about the speed
// of the disk.
bool writeNotesFile(QIODevice &file, const QList<NoteItem> &notes, const NoteVault &vault,
                    const std::function<bool()> &givenUp)
{
    QByteArray piece;
    piece.reserve(2 * pieceBytes);
    const auto sendWhenFull = [&](qsizetype atLeast) {
        if (piece.size() < atLeast)
            return true;
        const bool sent = file.write(piece) == piece.size();
        piece.resize(0);
        return sent;
    };
    piece += '[';
    for (const NoteItem &note : notes) {
        if (givenUp())
            return false;
        NoteItem stored = storedForm(note, vault);
        if (&note != &notes.constFirst())
            piece += ',';
        piece += "{\"text\":\"";
        const QStringView text = stored.text;
        for (qsizetype from = 0; from < text.size();) {
            qsizetype to = qMin(from + textUnitsAtATime, text.size());
            if (to < text.size() && text.at(to - 1).isHighSurrogate())
                ++to;
            JsonEscape::append(piece, text.sliced(from, to - from));
            from = to;
            if (givenUp() || !sendWhenFull(pieceBytes))
                return false;
        }
        piece += '"';
        if (stored.cipher) {
            piece += ",\"cipher\":\"";
            // Whole groups of three bytes, so the pieces' base64 joins into the box's.
            const QByteArray &box = *stored.cipher;
            for (qsizetype from = 0; from < box.size(); from += boxBytesAtATime) {
                piece += box.sliced(from, qMin(boxBytesAtATime, box.size() - from)).toBase64();
                if (givenUp() || !sendWhenFull(pieceBytes))
                    return false;
            }
            piece += '"';
        }
        stored.text.clear();
        stored.cipher.reset();
        QJsonObject rest = toJson(stored);
        rest.remove(QStringLiteral("text"));
        // The rest as Qt writes it, its opening brace dropped: it follows the fields above.
        piece += ',';
        piece += QJsonDocument(rest).toJson(QJsonDocument::Compact).sliced(1);
    }
    piece += ']';
    return sendWhenFull(0);
}

} // namespace

// The newest notes not yet taken by a write, and what keeps an older write from landing after a
// newer one. The writes of the running program take the notes one after the other on the worker;
// a flush takes the newest itself and writes them at once, and the worker's write of older notes
// under way then gives up: its encoding stops, its temporary file is discarded.
struct NotesStore::LatestNotes
{
    struct Taken
    {
        QList<NoteItem> notes;
        int takeover;
    };

    void handIn(QList<NoteItem> notes)
    {
        const QMutexLocker lock(&mutex);
        newest = std::move(notes);
    }

    // The notes not yet taken, if any; `byFlush` gives up every write of older notes under way.
    std::optional<Taken> take(bool byFlush)
    {
        const QMutexLocker lock(&mutex);
        if (!newest)
            return std::nullopt;
        if (byFlush)
            ++takeovers;
        return Taken{*std::exchange(newest, std::nullopt), takeovers.load()};
    }

    void write(const Taken &taken, const QString &path, const NoteVault &vault)
    {
        const auto givenUp = [this, &taken] { return takeovers.load() != taken.takeover; };
        StoreWrites::writeAtomically(
            path, [&](QIODevice &file) { return writeNotesFile(file, taken.notes, vault, givenUp); }, placing,
            [&givenUp] { return !givenUp(); });
    }

    QMutex mutex;
    std::optional<QList<NoteItem>> newest;
    std::atomic<int> takeovers{0};
    // Held by a write from its last look at whether it is still wanted until its file is in place.
    QMutex placing;
};

struct NotesStore::ArrivedFiles
{
    struct Files
    {
        FileLoad<NoteItem> notes;
        FileLoad<QString> folders;
        // The loaded notes' titles and links, read on the load's thread too: reading a note of tens
        // of megabytes for its links would hold up the interface when the notes arrive.
        NoteLinkIndex links;
    };

    QMutex mutex;
    std::optional<Files> files;
};

NotesStore::Writer NotesStore::Writer::atOnce()
{
    return {[](const std::function<void()> &write) { write(); }, [] {}};
}

NotesStore::Writer NotesStore::Writer::onWorker()
{
    auto worker = std::make_shared<SerialFileWriter>();
    return {[worker](std::function<void()> write) { worker->write(std::move(write)); },
            [worker] { worker->waitForDone(); }};
}

NotesStore::Loader NotesStore::Loader::atOnce()
{
    return {[](const std::function<void()> &read) { read(); }, [] {}};
}

NotesStore::Loader NotesStore::Loader::onWorker()
{
    auto worker = std::make_shared<QThreadPool>();
    worker->setMaxThreadCount(1);
    return {[worker](std::function<void()> read) { worker->start(std::move(read)); },
            [worker] { worker->waitForDone(); }};
}

NotesStore::NotesStore(OwnerAuthentication &authentication, Scheduler &scheduler, NoteVault vault,
                       std::optional<QString> baseOverride, Writer writer, QObject *parent, Loader loader)
    : QObject(parent)
    , m_authentication(authentication)
    , m_scheduler(scheduler)
    , m_vault(std::move(vault))
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
    , m_writer(std::move(writer))
    , m_latest(std::make_shared<LatestNotes>())
    , m_loader(std::move(loader))
    , m_arrived(std::make_shared<ArrivedFiles>())
{
    const QString folder =
        baseOverride.value_or(paths::programFolder() + QLatin1Char('/') + QLatin1String(programSubfolder));
    PrivateFiles::makeFolder(folder);
    m_indexPath = folder + QStringLiteral("/notes.json");
    m_foldersPath = folder + QStringLiteral("/folders.json");
}

NotesStore::NotesStore(OwnerAuthentication &authentication, QObject *parent)
    : NotesStore(authentication, Scheduler::system(), NoteVault(), std::nullopt, Writer::onWorker(), parent,
                 Loader::onWorker())
{
}

NotesStore::~NotesStore()
{
    flush();
}

void NotesStore::setFocusNote(const QUuid &id)
{
    if (id == m_focusNote)
        return;
    m_focusNote = id;
    Q_EMIT focusNoteChanged();
}

void NotesStore::ensureLoaded()
{
    if (m_loadStarted || m_loaded)
        return;
    m_loadStarted = true;
    if (m_headless) {
        m_loaded = true;
        Q_EMIT loadedChanged();
        return;
    }
    // The store outlives the read: its destructor waits for it (flush).
    m_loader.start([this, arrived = m_arrived, notesPath = m_indexPath, foldersPath = m_foldersPath] {
        ArrivedFiles::Files files{loadArray<NoteItem>(notesPath, noteItemFromJson),
                                  loadArray<QString>(foldersPath, folderName), {}};
        if (files.notes.values)
            files.links.follow(*files.notes.values);
        {
            const QMutexLocker lock(&arrived->mutex);
            arrived->files.emplace(std::move(files));
        }
        QMetaObject::invokeMethod(this, &NotesStore::takeArrivedFiles);
    });
}

void NotesStore::takeArrivedFiles()
{
    std::optional<ArrivedFiles::Files> files;
    {
        const QMutexLocker lock(&m_arrived->mutex);
        files = std::exchange(m_arrived->files, std::nullopt);
    }
    if (!files)
        return;
    auto &[notes, folders, links] = *files;
    m_notesWritable = notes.writable;
    m_foldersWritable = folders.writable;

    if (notes.values) {
        QList<NoteItem> merged = m_notes + *notes.values;
        // Only the notes made meanwhile are read for their links here.
        links.follow(merged);
        m_links = std::move(links);
        setNotes(std::move(merged));
    }
    QStringList names = folders.values ? *folders.values : QStringList{};
    if (!names.contains(NoteItem::defaultFolder()))
        names.prepend(NoteItem::defaultFolder());
    // Folders added meanwhile come after the user's own.
    for (const QString &name : std::as_const(m_folders)) {
        if (!names.contains(name))
            names.append(name);
    }
    for (const NoteItem &note : std::as_const(m_notes)) {
        if (!names.contains(note.effectiveFolder()))
            names.append(note.effectiveFolder());
    }
    setFolders(std::move(names));
    m_loaded = true;
    if (std::exchange(m_notesChangedMeanwhile, false))
        persistNotes();
    if (std::exchange(m_foldersChangedMeanwhile, false))
        persistFolders();
    migrateLegacyLocks();
    for (const std::optional<QString> &copy : {notes.copy, folders.copy}) {
        if (copy) {
            m_setAsideCopies.append(*copy);
            setAsideRecord::remember<NotesStore>(*copy);
        }
    }
    if (notes.copy || folders.copy)
        Q_EMIT setAsideCopiesChanged();
    Q_EMIT loadedChanged();
}

QStringList NotesStore::takeSetAsideCopies()
{
    return std::exchange(m_setAsideCopies, {});
}

void NotesStore::migrateLegacyLocks()
{
    if (m_headless)
        return;
    QList<NoteItem> notes = m_notes;
    bool changed = false;
    for (NoteItem &note : notes) {
        if (!note.isLocked())
            continue;
        if (!note.cipher && !note.text.isEmpty()) {
            if (const std::optional<QByteArray> box = m_vault.encrypt(note.text)) {
                note.cipher = *box;
                note.text.clear();
                changed = true;
            }
        } else if (!note.text.isEmpty()) {
            note.text.clear();
            changed = true;
        }
        note.unsealed = false;
    }
    if (!changed)
        return;
    setNotes(std::move(notes));
    persistNotes();
}

void NotesStore::loadPreview()
{
    m_loadStarted = true;
    if (!std::exchange(m_loaded, true))
        Q_EMIT loadedChanged();
    const QDateTime now = m_scheduler.wallNow();
    struct Sample
    {
        int secondsAgo;
        const char *folder;
        const char *text;
        bool locked;
    };
    static const Sample samples[] = {
        {20, "Work", "# Launch plan\nShip the **beta** on Friday, then [[Retro notes]].\n- [x] Freeze features\n- [ ] Write release notes", false},
        {60, "Ideas", "Side projects\n- A *tiny* habit tracker\n- Garden sensors\nSee also [[Reading list]].", false},
        {90, "Work", "## Retro notes\n> Keep the demos short.\n- [ ] Rotate the facilitator", false},
        {120, "Personal", "Bank details", true},
        {200, "Personal", "Reading list\n- [x] The Left Hand of Darkness\n- [ ] Piranesi", false},
        {320, "Ideas", "Recipe: *green curry*\n- Coconut milk\n- Basil", false},
        {400, "Work", "1:1 agenda\nAsk about the [[Launch plan]] dates.", false},
        {500, "Personal", "Trip to Lisbon\n- [ ] Book the train\n- [x] Renew passport", false},
        {640, "General", "Welcome to your notes\nLink notes with [[Side projects]].", false},
    };
    QList<NoteItem> notes;
    for (const Sample &sample : samples) {
        NoteItem note;
        note.id = QUuid::createUuid();
        note.text = QString::fromUtf8(sample.text);
        note.folder = QString::fromUtf8(sample.folder);
        note.locked = sample.locked;
        note.createdAt = now;
        note.updatedAt = now.addSecs(-sample.secondsAgo);
        notes.append(note);
    }
    setFolders({QStringLiteral("General"), QStringLiteral("Work"), QStringLiteral("Ideas"), QStringLiteral("Personal")});
    setNotes(std::move(notes));
}

NoteItem NotesStore::create(const QString &folder, const QString &text)
{
    ensureLoaded();
    NoteItem note;
    note.id = QUuid::createUuid();
    note.text = cutToLength(text, NoteItem::longestText);
    note.folder = folder;
    note.locked = false;
    note.createdAt = note.updatedAt = m_scheduler.wallNow();
    QList<NoteItem> notes = m_notes;
    notes.prepend(note);
    setNotes(std::move(notes));
    persistNotes();
    return note;
}

void NotesStore::update(const QUuid &id, const QString &text)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    QList<NoteItem> notes = m_notes;
    notes[index].text = cutToLength(text, qMax(NoteItem::longestText, notes[index].text.size()));
    notes[index].updatedAt = m_scheduler.wallNow();
    setNotes(std::move(notes));
    schedulePersist();
}

void NotesStore::remove(const QUuid &id)
{
    QList<NoteItem> notes = m_notes;
    notes.removeIf([&](const NoteItem &note) { return note.id == id; });
    setNotes(std::move(notes));
    persistNotes();
}

void NotesStore::move(const QUuid &id, const QString &folder)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    QList<NoteItem> notes = m_notes;
    notes[index].folder = folder;
    notes[index].updatedAt = m_scheduler.wallNow();
    setNotes(std::move(notes));
    persistNotes();
}

void NotesStore::lock(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    // Sealing the empty text of a locked note would replace its box: the text would be lost.
    if (index < 0 || m_notes.at(index).isLocked())
        return;
    const std::optional<QByteArray> box = m_vault.encrypt(m_notes.at(index).text);
    if (!box)
        return;
    QList<NoteItem> notes = m_notes;
    NoteItem &note = notes[index];
    note.cipher = *box;
    note.text.clear();
    note.locked = true;
    note.unsealed = false;
    note.updatedAt = m_scheduler.wallNow();
    setNotes(std::move(notes));
    persistNotes();
}

void NotesStore::unlock(const QUuid &id, UnlockAnswer answer)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || !m_notes.at(index).isLocked() || !m_notes.at(index).cipher || m_unlocking.contains(id)) {
        answer(false);
        return;
    }
    const QByteArray box = *m_notes.at(index).cipher;
    m_unlocking.insert(id);
    m_authentication.authenticate(QStringLiteral("Desbloquear a nota"), this,
                                  [this, id, box, answer = std::move(answer)](bool owner) {
        m_unlocking.remove(id);
        const std::optional<QString> text = owner ? m_vault.decrypt(box) : std::nullopt;
        const qsizetype current = indexOf(id);
        // Only the state the owner was asked about may be opened: a note locked again with new
        // text meanwhile, or already opened and edited, keeps what it has now.
        if (!text || current < 0 || !m_notes.at(current).isLocked() || m_notes.at(current).cipher != box) {
            answer(false);
            return;
        }
        QList<NoteItem> notes = m_notes;
        NoteItem &note = notes[current];
        note.text = *text;
        note.locked = false;
        note.unsealed = true;
        note.updatedAt = m_scheduler.wallNow();
        setNotes(std::move(notes));
        persistNotes();
        answer(true);
    });
}

int NotesStore::relock()
{
    QList<NoteItem> notes = m_notes;
    int count = 0;
    for (NoteItem &note : notes) {
        if (!note.unsealed)
            continue;
        const std::optional<QByteArray> box = m_vault.encrypt(note.text);
        if (!box)
            continue;
        note.cipher = *box;
        note.text.clear();
        note.locked = true;
        note.unsealed = false;
        ++count;
    }
    if (count > 0) {
        setNotes(std::move(notes));
        persistNotes();
    }
    return count;
}

void NotesStore::toggleChecklist(const QUuid &id, int line)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || m_notes.at(index).isLocked())
        return;
    QStringList lines = m_notes.at(index).text.split(QLatin1Char('\n'));
    if (line < 0 || line >= lines.size() || !NoteLinks::checklistPattern().match(lines.at(line)).hasMatch())
        return;
    lines[line] = NoteLinks::toggleCheckbox(lines.at(line));
    update(id, lines.join(QLatin1Char('\n')));
}

void NotesStore::addFolder(const QString &name)
{
    ensureLoaded();
    const QString trimmed = NoteText::trimSpacesAndTabs(name);
    if (trimmed.isEmpty() || m_folders.contains(trimmed))
        return;
    setFolders(m_folders + QStringList{trimmed});
    persistFolders();
}

void NotesStore::removeFolder(const QString &name)
{
    if (name == NoteItem::defaultFolder())
        return;
    for (const NoteItem &note : QList<NoteItem>(m_notes)) {
        if (note.effectiveFolder() == name)
            move(note.id, NoteItem::defaultFolder());
    }
    QStringList folders = m_folders;
    folders.removeAll(name);
    setFolders(std::move(folders));
    persistFolders();
}

int NotesStore::count(const QString &folder) const
{
    return int(std::count_if(m_notes.cbegin(), m_notes.cend(),
                             [&](const NoteItem &note) { return note.effectiveFolder() == folder; }));
}

std::optional<NoteItem> NotesStore::noteTitled(const QString &title) const
{
    const QString key = NoteLinks::boundedTitle(NoteLinks::cleanTitle(title)).toLower();
    if (key.isEmpty())
        return std::nullopt;
    const std::optional<qsizetype> position = m_links.titled(key);
    return position ? std::optional<NoteItem>(m_notes.at(*position)) : std::nullopt;
}

QList<NoteItem> NotesStore::outlinks(const QUuid &id) const
{
    const qsizetype index = indexOf(id);
    if (index < 0 || m_notes.at(index).isLocked())
        return {};
    QList<NoteItem> linked;
    for (const QString &target : m_links.targets(index)) {
        const std::optional<NoteItem> found = noteTitled(target);
        if (!found || found->id == id
            || std::any_of(linked.cbegin(), linked.cend(), [&](const NoteItem &kept) { return kept.id == found->id; }))
            continue;
        linked.append(*found);
    }
    return linked;
}

QList<NoteItem> NotesStore::backlinks(const QUuid &id) const
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return {};
    const QString key = m_links.titleKey(index);
    QList<NoteItem> linking;
    for (qsizetype position = 0; position < m_notes.size(); ++position) {
        const NoteItem &note = m_notes.at(position);
        if (note.id == id || note.isLocked())
            continue;
        if (m_links.linksTo(position, key))
            linking.append(note);
    }
    std::stable_sort(linking.begin(), linking.end(),
                     [](const NoteItem &a, const NoteItem &b) { return a.updatedAt > b.updatedAt; });
    return linking;
}

std::optional<QUuid> NotesStore::followLink(const QString &title, const QString &folder)
{
    ensureLoaded();
    const QString cleaned = NoteLinks::cleanTitle(title);
    if (cleaned.isEmpty() || !m_loaded)
        return std::nullopt;
    if (const std::optional<NoteItem> found = noteTitled(cleaned))
        return found->id;
    return create(folder, cleaned).id;
}

void NotesStore::flush()
{
    // A quit during the load: the load's notes and those made meanwhile are written together.
    if (m_loadStarted && !m_loaded) {
        m_loader.finish();
        takeArrivedFiles();
    }
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
        if (m_loaded && !m_headless && m_notesWritable)
            m_latest->handIn(m_notes);
    }
    // Notes newer than any write under way are written here, once, and that write is given up:
    // waiting for it first would write the file twice, and the quit has no time for that.
    if (const std::optional<LatestNotes::Taken> taken = m_latest->take(true))
        m_latest->write(*taken, m_indexPath, m_vault);
    m_writer.finish();
}

void NotesStore::schedulePersist()
{
    if (m_pendingSave)
        m_scheduler.cancel(*m_pendingSave);
    m_pendingSave = m_scheduler.after(0.4, this, [this] {
        m_pendingSave.reset();
        persistNotes();
    });
}

void NotesStore::persistNotes()
{
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    if (m_loadStarted && !m_loaded)
        m_notesChangedMeanwhile = true;
    if (!m_loaded || m_headless || !m_notesWritable)
        return;
    m_latest->handIn(m_notes);
    // Writes run one after the other and each takes the newest notes: while one is under way,
    // the states handed in meanwhile come down to the last, and nothing older follows it.
    m_writer.start([latest = m_latest, vault = m_vault, path = m_indexPath] {
        if (const std::optional<LatestNotes::Taken> taken = latest->take(false))
            latest->write(*taken, path, vault);
    });
}

void NotesStore::persistFolders()
{
    if (m_loadStarted && !m_loaded)
        m_foldersChangedMeanwhile = true;
    if (!m_loaded || m_headless || !m_foldersWritable)
        return;
    StoreWrites::writeAtomically(m_foldersPath, QJsonDocument(QJsonArray::fromStringList(m_folders)).toJson(QJsonDocument::Compact));
}

void NotesStore::setNotes(QList<NoteItem> notes)
{
    if (notes == m_notes)
        return;
    m_notes = std::move(notes);
    m_links.follow(m_notes);
    Q_EMIT notesChanged();
}

void NotesStore::setFolders(QStringList folders)
{
    if (folders == m_folders)
        return;
    m_folders = std::move(folders);
    Q_EMIT foldersChanged();
}

qsizetype NotesStore::indexOf(const QUuid &id) const
{
    const auto found = std::find_if(m_notes.cbegin(), m_notes.cend(), [&](const NoteItem &note) { return note.id == id; });
    return found == m_notes.cend() ? -1 : found - m_notes.cbegin();
}

} // namespace rv
