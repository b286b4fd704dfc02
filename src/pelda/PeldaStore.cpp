#include "pelda/PeldaStore.h"

#include "infra/AppPaths.h"
#include "infra/DamagedFiles.h"
#include "infra/LinkSafeRemoval.h"
#include "infra/PrivateFiles.h"
#include "infra/SetAsideRecord.h"
#include "infra/UserDefaults.h"
#include "pelda/PeldaFiles.h"
#include "storage/SchemaStore.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace rv {

namespace {

// The records of an index that decode, and whether every record did.
struct IndexRead
{
    QList<PeldaItem> items;
    bool complete = true;
};

// A record that does not decode costs only itself: the others keep their stacks and dates.
std::optional<IndexRead> decodeItems(const QJsonValue &payload)
{
    if (!payload.isArray())
        return std::nullopt;
    IndexRead read;
    for (const QJsonValue &value : payload.toArray()) {
        if (std::optional<PeldaItem> item = peldaItemFromJson(value))
            read.items.append(std::move(*item));
        else
            read.complete = false;
    }
    return read;
}

std::optional<IndexRead> decodeBareArray(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return decodeItems(document.array());
}

// One record per folder. Of two that name one folder, a stacked one wins wherever it stands: read as
// loose, the folder both name would meet retention and take the stacked file with it.
QList<PeldaItem> oneRecordPerFolder(const QList<PeldaItem> &records)
{
    QList<PeldaItem> kept;
    QHash<QUuid, qsizetype> positions;
    for (const PeldaItem &record : records) {
        const auto named = positions.constFind(record.id);
        if (named == positions.cend()) {
            positions.insert(record.id, kept.size());
            kept.append(record);
        } else if (record.stack && !kept.at(*named).stack) {
            kept[*named] = record;
        }
    }
    return kept;
}

// What an item's folder holds, hidden files included, in name order.
QFileInfoList folderEntries(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QString trimmedStack(const std::optional<QString> &name)
{
    return name ? name->trimmed() : QString();
}

} // namespace

PeldaStore::PeldaStore(UserDefaults &defaults, Scheduler &scheduler, Options options, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_moveEntry(options.moveEntry ? std::move(options.moveEntry)
                                    : [](const QString &from, const QString &to) { return QDir().rename(from, to); })
    , m_prefs(QStringLiteral("rodudovirer.pelda"), defaults)
    , m_root(options.baseOverride.value_or(paths::programFolder() + QLatin1Char('/')
                                           + QLatin1String(programSubfolder)))
    , m_indexPath(m_root + QStringLiteral("/items.json"))
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
    , m_maxLooseItems(options.maxLooseOverride.value_or(
          int(m_prefs.integer(QStringLiteral("maxLoose"), defaultMaxLoose, 1, largestMaxLoose))))
    , m_expiryDays(int(m_prefs.integer(QStringLiteral("expiryDays"), 0, 0, longestExpiryDays)))
{
    PrivateFiles::makeFolder(m_root);
}

PeldaStore::PeldaStore(QObject *parent)
    : PeldaStore(UserDefaults::standard(), Scheduler::system(), {}, parent)
{
}

QString PeldaStore::filePath(const PeldaItem &item) const
{
    return folderOf(item.id) + QLatin1Char('/') + item.fileName;
}

QString PeldaStore::folderOf(const QUuid &id) const
{
    return m_root + QLatin1Char('/') + PeldaItem{id}.folderName();
}

void PeldaStore::setExpiryDays(int days)
{
    if (days == m_expiryDays)
        return;
    m_expiryDays = days;
    m_prefs.setInt(QStringLiteral("expiryDays"), days);
    Q_EMIT expiryDaysChanged(days);
    ensureLoaded();
    enforceRetention();
}

void PeldaStore::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_headless)
        return;
    const auto read = SchemaStore::read<IndexRead>(m_indexPath, schema, std::nullopt, decodeItems, decodeBareArray);
    const QList<PeldaItem> decoded = read ? read->value.items : QList<PeldaItem>();
    const QList<PeldaItem> single = oneRecordPerFolder(decoded);
    // Records that do not decode or that double a folder are damage: the records lost or doubled
    // may have put files in a stack or given them later dates.
    const bool damaged = read ? !read->value.complete || single.size() != decoded.size() : QFileInfo::exists(m_indexPath);
    if (damaged)
        setIndexAside();
    // What the user did in an item's folder through "Mostrar na pasta" is no damage.
    QList<PeldaItem> items = matchFolders(single);
    // A copy no record names would otherwise stay on disk unseen by the user.
    const QList<PeldaItem> found = itemsFromFolders(items);
    const bool matched = items != single;
    items.append(found);
    setItems(std::move(items));
    if (damaged || matched || !found.isEmpty() || (read && read->migratedFrom))
        persist();
    backfillSizes();
    // A load that had to repair the index deletes nothing: a file deleted on a guess is gone.
    if (!damaged)
        enforceRetention();
}

void PeldaStore::setIndexAside()
{
    // A copy beside any earlier one; without it the index is never written over.
    const std::optional<QString> copy = DamagedFiles::keepCopy(m_indexPath, QStringLiteral(".damaged"));
    m_indexWritable = copy.has_value();
    if (!copy)
        return;
    m_setAsideCopies.append(*copy);
    setAsideRecord::remember<PeldaStore>(*copy);
    Q_EMIT setAsideCopiesChanged();
}

QList<PeldaItem> PeldaStore::matchFolders(const QList<PeldaItem> &records)
{
    QList<PeldaItem> matched;
    for (PeldaItem record : records) {
        const std::optional<PeldaItem::Kind> copy = PeldaFiles::kindOf(filePath(record));
        if (copy && (!record.kind || record.kind == copy)) {
            record.kind = copy;
            matched.append(std::move(record));
            continue;
        }
        const QFileInfoList entries = folderEntries(folderOf(record.id));
        if (entries.size() == 1) {
            // Renamed by the user, or put in the copy's place: the entry is the item now, but its
            // record's date is no longer one the store can tie to it.
            const QString path = entries.constFirst().absoluteFilePath();
            record.fileName = entries.constFirst().fileName();
            record.size = PeldaFiles::fileSize(path);
            record.kind = PeldaFiles::kindOf(path);
            record.recovered = true;
            matched.append(std::move(record));
        } else if (entries.isEmpty()) {
            // Deleted or moved out by the user: the record goes quietly with its empty folder.
            QDir().rmdir(folderOf(record.id));
        }
        // Several files, none under the record's name: which one it meant is unknown, so the
        // record goes and each file is taken in as one no record names.
    }
    return matched;
}

QList<PeldaItem> PeldaStore::itemsFromFolders(const QList<PeldaItem> &listed)
{
    QSet<QUuid> named;
    for (const PeldaItem &item : listed)
        named.insert(item.id);
    QList<PeldaItem> items;
    const QDir root(m_root);
    for (const QFileInfo &folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QUuid id = QUuid::fromString(folder.fileName());
        // Only the name the store itself gives a folder: a record read back could not point to
        // another spelling of the same id, and the folder would be taken in again at every load.
        if (id.isNull() || PeldaItem{id}.folderName() != folder.fileName() || named.contains(id))
            continue;
        bool first = true;
        for (const QFileInfo &entry : folderEntries(folder.absoluteFilePath())) {
            // One file a folder: the others move to folders of their own.
            const std::optional<QUuid> itemId = std::exchange(first, false) ? id : moveToFolderOfItsOwn(entry);
            if (!itemId)
                continue;
            PeldaItem item{*itemId, entry.fileName(), entry.lastModified().toUTC()};
            item.size = PeldaFiles::fileSize(filePath(item));
            item.kind = PeldaFiles::kindOf(filePath(item));
            item.recovered = true;
            items.append(item);
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const PeldaItem &a, const PeldaItem &b) { return a.addedAt > b.addedAt; });
    return items;
}

std::optional<QUuid> PeldaStore::moveToFolderOfItsOwn(const QFileInfo &entry)
{
    const QUuid id = QUuid::createUuid();
    const QString folder = folderOf(id);
    if (!PrivateFiles::makeFolder(folder))
        return std::nullopt;
    if (m_moveEntry(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName()))
        return id;
    QDir().rmdir(folder);
    return std::nullopt;
}

std::optional<PeldaItem> PeldaStore::add(const QString &sourcePath)
{
    ensureLoaded();
    PeldaItem item;
    item.id = QUuid::createUuid();
    const QString folder = folderOf(item.id);
    const QFileInfo source(sourcePath);
    item.fileName = source.fileName();
    if (item.fileName.isEmpty() || !PrivateFiles::makeFolder(folder)
        || !PeldaFiles::copy(sourcePath, folder + QLatin1Char('/') + item.fileName, PeldaFiles::CopyFor::shelf)) {
        QDir(folder).removeRecursively();
        return std::nullopt;
    }
    item.addedAt = m_scheduler.wallNow();
    item.size = PeldaFiles::fileSize(filePath(item));
    item.kind = PeldaFiles::kindOf(filePath(item));
    QList<PeldaItem> items = m_items;
    items.prepend(item);
    setItems(std::move(items));
    enforceRetention();
    persist();
    return item;
}

void PeldaStore::remove(const PeldaItem &item)
{
    ensureLoaded();
    deleteFiles(item, Deletion::asked);
    QList<PeldaItem> items = m_items;
    items.removeIf([&](const PeldaItem &kept) { return kept.id == item.id; });
    setItems(std::move(items));
    persist();
}

void PeldaStore::setStack(const PeldaItem &item, const std::optional<QString> &stack)
{
    ensureLoaded();
    QList<PeldaItem> items = m_items;
    const auto found = std::find_if(items.begin(), items.end(), [&](const PeldaItem &kept) { return kept.id == item.id; });
    if (found == items.end())
        return;
    const QString name = trimmedStack(stack);
    const std::optional<QString> newStack = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    if (!newStack && found->stack)
        found->addedAt = m_scheduler.wallNow();
    found->stack = newStack;
    found->recovered = false;
    setItems(std::move(items));
    persist();
}

void PeldaStore::renameStack(const QString &oldName, const QString &newName)
{
    const QString name = newName.trimmed();
    if (name.isEmpty() || name == oldName)
        return;
    ensureLoaded();
    QList<PeldaItem> items = m_items;
    for (PeldaItem &item : items) {
        if (item.stack == oldName)
            item.stack = name;
    }
    setItems(std::move(items));
    persist();
}

void PeldaStore::ungroup(const QString &stack)
{
    ensureLoaded();
    const QDateTime now = m_scheduler.wallNow();
    QList<PeldaItem> items = m_items;
    for (PeldaItem &item : items) {
        if (item.stack == stack) {
            item.stack.reset();
            item.addedAt = now;
        }
    }
    setItems(std::move(items));
    persist();
}

void PeldaStore::deleteStack(const QString &stack)
{
    ensureLoaded();
    QList<PeldaItem> items = m_items;
    for (const PeldaItem &item : std::as_const(m_items)) {
        if (item.stack == stack)
            deleteFiles(item, Deletion::asked);
    }
    items.removeIf([&](const PeldaItem &item) { return item.stack == stack; });
    setItems(std::move(items));
    persist();
}

QList<PeldaItem> PeldaStore::loose() const
{
    QList<PeldaItem> result;
    std::copy_if(m_items.cbegin(), m_items.cend(), std::back_inserter(result),
                 [](const PeldaItem &item) { return !item.stack; });
    return result;
}

QStringList PeldaStore::stackNames() const
{
    QStringList names;
    for (const PeldaItem &item : m_items) {
        if (item.stack && !names.contains(*item.stack))
            names.append(*item.stack);
    }
    return names;
}

QList<PeldaItem> PeldaStore::stacked(const QString &stack) const
{
    QList<PeldaItem> result;
    std::copy_if(m_items.cbegin(), m_items.cend(), std::back_inserter(result),
                 [&](const PeldaItem &item) { return item.stack == stack; });
    return result;
}

qint64 PeldaStore::totalBytes() const
{
    qint64 total = 0;
    for (const PeldaItem &item : m_items)
        total += item.size;
    return total;
}

void PeldaStore::loadPreview()
{
    m_loaded = true;
    const QDateTime now = m_scheduler.wallNow();
    auto sample = [&](const char *name, std::optional<QString> stack, qint64 size) {
        return PeldaItem{QUuid::createUuid(), QString::fromUtf8(name), now, std::move(stack), size};
    };
    const QString rebrand = QStringLiteral("Rebrand");
    setItems({
        sample("design-v3.fig", rebrand, 4200000),
        sample("palette.png", rebrand, 320000),
        sample("call-notes.pdf", rebrand, 88000),
        sample("screenshot.png", std::nullopt, 1400000),
        sample("final-contract.pdf", std::nullopt, 240000),
        sample("demo.mov", std::nullopt, 22000000),
    });
}

QStringList PeldaStore::takeSetAsideCopies()
{
    return std::exchange(m_setAsideCopies, {});
}

void PeldaStore::persist()
{
    if (m_headless || !m_loaded || !m_indexWritable)
        return;
    QJsonArray payload;
    for (const PeldaItem &item : std::as_const(m_items))
        payload.append(toJson(item));
    SchemaStore::write(m_indexPath, schema, payload, std::nullopt);
}

void PeldaStore::enforceRetention()
{
    QList<QUuid> removal;
    QList<PeldaItem> looseItems = loose();
    looseItems.removeIf([](const PeldaItem &item) { return item.recovered; });
    if (m_expiryDays > 0) {
        const QDateTime cutoff = m_scheduler.wallNow().addSecs(-qint64(m_expiryDays) * 86400);
        for (const PeldaItem &item : looseItems) {
            if (item.addedAt < cutoff)
                removal.append(item.id);
        }
    }
    QList<PeldaItem> remaining;
    std::copy_if(looseItems.cbegin(), looseItems.cend(), std::back_inserter(remaining),
                 [&](const PeldaItem &item) { return !removal.contains(item.id); });
    // The cap is never below zero here, so the loop stays inside the list.
    const qsizetype excess = remaining.size() - qMax(m_maxLooseItems, 0);
    if (excess > 0) {
        std::stable_sort(remaining.begin(), remaining.end(),
                         [](const PeldaItem &a, const PeldaItem &b) { return a.addedAt < b.addedAt; });
        for (qsizetype i = 0; i < excess; ++i)
            removal.append(remaining.at(i).id);
    }
    if (removal.isEmpty())
        return;
    QList<PeldaItem> items = m_items;
    for (const PeldaItem &item : std::as_const(m_items)) {
        if (removal.contains(item.id))
            deleteFiles(item, Deletion::retention);
    }
    items.removeIf([&](const PeldaItem &item) { return removal.contains(item.id); });
    setItems(std::move(items));
    persist();
}

void PeldaStore::backfillSizes()
{
    QList<PeldaItem> items = m_items;
    bool filled = false;
    for (PeldaItem &item : items) {
        if (item.size != 0)
            continue;
        const qint64 size = PeldaFiles::fileSize(filePath(item));
        if (size > 0) {
            item.size = size;
            filled = true;
        }
    }
    if (!filled)
        return;
    setItems(std::move(items));
    persist();
}

void PeldaStore::deleteFiles(const PeldaItem &item, Deletion deletion)
{
    const QString folder = folderOf(item.id);
    const QFileInfo entry(folder);
    // An item's folder replaced by a link goes as a link: the folder it points to is not the shelf's.
    if (entry.isSymLink() || !entry.isDir()) {
        removeWithoutFollowingLinks(folder);
        return;
    }
    // What the user saved beside the copy through "Mostrar na pasta" stays, and so does anything
    // of another kind than the item put under its name: the next load takes them in.
    if (const std::optional<QString> path = entryOf(item, deletion))
        removeWithoutFollowingLinks(*path);
    QDir().rmdir(folder);
}

std::optional<QString> PeldaStore::entryOf(const PeldaItem &item, Deletion deletion) const
{
    const auto ofItsKind = [&item](const QString &path) {
        const std::optional<PeldaItem::Kind> kind = PeldaFiles::kindOf(path);
        return kind && (!item.kind || kind == item.kind);
    };
    const QString copy = filePath(item);
    if (PeldaFiles::kindOf(copy))
        return ofItsKind(copy) ? std::optional<QString>(copy) : std::nullopt;
    // The copy renamed while the program runs is what the user removes; the cap and expiry leave
    // it, as they leave it once a load has found it renamed.
    if (deletion == Deletion::retention)
        return std::nullopt;
    const QFileInfoList entries = folderEntries(folderOf(item.id));
    if (entries.size() == 1 && ofItsKind(entries.constFirst().absoluteFilePath()))
        return entries.constFirst().absoluteFilePath();
    return std::nullopt;
}

void PeldaStore::setItems(QList<PeldaItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

} // namespace rv
