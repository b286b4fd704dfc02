#pragma once
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"
#include "pelda/PeldaItem.h"

#include <QObject>
#include <QUuid>
#include <functional>
#include <optional>

class QFileInfo;

namespace rv {

class UserDefaults;

// The tray of kept files: copies of dropped files, stashed text and downloaded PDFs, each in its
// own folder, listed newest first in the versioned index "items.json", grouped into named
// stacks, and trimmed by age and count (loose items only, never those recovered from their
// folders). The folders are the user's to open: at every load a file no record names is taken
// back in, a copy the user renamed or replaced by something of another kind (a folder in place
// of a file) keeps its record, marked recovered, and one the user removed drops its record.
// The shelf deletes only what is its item: its copy, or the one file the user renamed it to when
// the user removes the item; a file saved beside it, and anything of another kind than the item
// under its name, stays. Everything runs on the main thread.
class PeldaStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int expiryDays READ expiryDays WRITE setExpiryDays NOTIFY expiryDaysChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY itemsChanged)
public:
    static constexpr int schema = 1;
    // The store's folder in the program folder: the index and a folder per file.
    static constexpr auto programSubfolder = "Pelda";
    // The preferences "maxLoose" and "expiryDays" outside these ranges read as their defaults:
    // a cap of 0 would delete every loose file, and no one keeps more by hand.
    static constexpr int defaultMaxLoose = 60;
    static constexpr int largestMaxLoose = 100'000;
    static constexpr int longestExpiryDays = 36'500;

    // Moves a file or folder to a new path on the same disk; false when it stays where it was.
    using EntryMove = std::function<bool(const QString &from, const QString &to)>;

    struct Options
    {
        std::optional<QString> baseOverride;
        std::optional<int> maxLooseOverride;
        // By default a rename.
        EntryMove moveEntry = {};
    };

    PeldaStore(UserDefaults &defaults, Scheduler &scheduler, Options options, QObject *parent = nullptr);
    explicit PeldaStore(QObject *parent = nullptr);

    const QList<PeldaItem> &items() const { return m_items; }
    QString root() const { return m_root; }
    QString indexPath() const { return m_indexPath; }
    // Where the copy of `item` lives.
    QString filePath(const PeldaItem &item) const;
    int maxLooseItems() const { return m_maxLooseItems; }
    int expiryDays() const { return m_expiryDays; }
    void setExpiryDays(int days);

    void ensureLoaded();
    std::optional<PeldaItem> add(const QString &sourcePath);
    void remove(const PeldaItem &item);
    void setStack(const PeldaItem &item, const std::optional<QString> &stack);
    void renameStack(const QString &oldName, const QString &newName);
    void ungroup(const QString &stack);
    void deleteStack(const QString &stack);

    QList<PeldaItem> loose() const;
    QStringList stackNames() const;
    QList<PeldaItem> stacked(const QString &stack) const;
    qint64 totalBytes() const;

    // Sample items for the snapshot harness; nothing is written.
    void loadPreview();

    // The copies of an index that could not be read whole or disagreed with the folders, made
    // since the last call: the Pelda section tells the user where they are the next time it opens.
    QStringList takeSetAsideCopies();

Q_SIGNALS:
    void itemsChanged();
    void setAsideCopiesChanged();
    void expiryDaysChanged(int days);

private:
    void persist();
    void enforceRetention();
    void backfillSizes();
    // The folder of the item `id`: its copy and whatever the user saved beside it.
    QString folderOf(const QUuid &id) const;
    // Who deletes an item: the user (Remover, "Apagar pilha") or the cap and expiry.
    enum class Deletion { asked, retention };
    // Deletes what stands for `item` in its folder and the folder when that leaves it empty.
    void deleteFiles(const PeldaItem &item, Deletion deletion);
    // The entry in the item's folder that is the item: its copy, when of the item's kind; for a
    // deletion the user asked for, also the one entry of that kind left there under another name.
    std::optional<QString> entryOf(const PeldaItem &item, Deletion deletion) const;
    void setItems(QList<PeldaItem> items);
    // Keeps a copy of an index that did not read whole, and tells of it.
    void setIndexAside();
    // The records as their folders hold them now: a copy renamed by the user, or replaced by an
    // entry of another kind, keeps its record under what is there now, marked recovered; a record
    // whose copy is gone is dropped with its empty folder. A record that does not say its kind
    // takes the kind of its copy.
    QList<PeldaItem> matchFolders(const QList<PeldaItem> &records);
    // The files in the folders that no item of `listed` names, newest first, marked recovered.
    QList<PeldaItem> itemsFromFolders(const QList<PeldaItem> &listed);
    // Moves `entry` into a new item folder; the new item's id, or none when it stays where it is.
    std::optional<QUuid> moveToFolderOfItsOwn(const QFileInfo &entry);

    Scheduler &m_scheduler;
    EntryMove m_moveEntry;
    PrefsStore m_prefs;
    QList<PeldaItem> m_items;
    QString m_root;
    QString m_indexPath;
    bool m_loaded = false;
    // False while an index that could not be read is still in place with no copy of it kept.
    bool m_indexWritable = true;
    QStringList m_setAsideCopies;
    const bool m_headless;
    int m_maxLooseItems;
    int m_expiryDays;
};

} // namespace rv
