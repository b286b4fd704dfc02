#pragma once
#include "platform/SecretService.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QUuid>

namespace rv {

class KeychainKeyStore;
class UserDefaults;

// Everything the program keeps, treated as a whole: the program folder (one subfolder or file
// per feature), its keyring keys (the program's service and the notes service) and its
// preferences. Measures it for the settings' data page, writes and restores backup files, and
// erases it all. Holds no state of its own beyond where those things are; runs on the caller's
// thread.
class DataVault
{
public:
    struct Entry
    {
        QUuid id;        // new for each inventory, for list identity only
        QString name;    // the item's name, such as "Clipboard" or "focus.json"
        qint64 bytes = 0;
    };
    struct Inventory
    {
        QList<Entry> entries;   // the program folder's direct items, sorted by name
        qint64 totalBytes = 0;
        int keychainKeys = 0;
    };

    // The versioned store files of the program folder ({"schema":N,"payload":...}), by path
    // relative to it, with the newest layout this program reads.
    using StoreSchemas = QHash<QString, int>;

    // `outputFolders`: folders outside the program folder that hold nothing but this program's
    // files (what it made for the user, its private cache), erased with everything else.
    DataVault(QString programFolder, KeychainKeyStore &keys, keyring::Items keyring, UserDefaults &defaults,
              StoreSchemas storeSchemas = {}, QStringList outputFolders = {});
    // The running program's data: paths::programFolder(), the shared key store, the session
    // keyring, the standard preferences and the program's cache folder (the exports among it).
    static DataVault standard(StoreSchemas storeSchemas);

    QString programFolder() const { return m_programFolder; }

    // Never fails: a missing folder is empty, an unreadable item 0 bytes, a refusing keyring 0 keys.
    Inventory inventory() const;

    // Writes a backup of the program folder, sealed with the passphrase, to `file`. Content sealed
    // under this machine's keys goes into the backup opened (see SealedFiles), so the backup
    // restores readable on any machine. Files are read and sealed a part at a time, so the memory
    // it takes does not grow with the folder. The file is written beside the target under a
    // temporary name and renamed over it only when complete, so a failure never destroys an
    // earlier backup. The file is the owner's alone (0600) whatever the umask. Throws FileError or
    // BackupError; nothing is written then.
    void exportBackup(const QString &passphrase, const QString &file) const;

    // Restores a backup file into the program folder: files of the backup are added or replaced,
    // other files stay. The backup is decrypted, a part at a time, into a private folder beside
    // the program folder, and its files are made ready there; only when the whole file has proven
    // itself and every entry has passed are they moved in. Sealed content is sealed again under
    // this machine's keys on the way. Throws the first failure: FileError for the file or a
    // folder, BackupError for the format, the passphrase, an entry that would leave the folder, a
    // store file of a newer layout than `storeSchemas` names (its store would set it aside as
    // unreadable) or private content that cannot be sealed here; the program folder is untouched
    // then. Once files are being moved in, store writes are suspended for the rest of the process
    // whatever the outcome, and the program restarts; a file that cannot be moved in from then
    // on throws InterruptedRestore.
    void importBackup(const QString &passphrase, const QString &file) const;

    // Forgets the cached keys, removes the program folder and the output folders, deletes the
    // keyring items of both services, every preference (with the copies of a damaged preferences
    // file) and the record of copies the user is still to be told of. Goes on after each failed
    // step and reports nothing.
    void wipeAll() const;

    // Whether this process erased everything: what the running program still holds open (its
    // runtime folder, the socket it shares with the sibling app) goes when it has stopped.
    static bool erasedThisRun();
    // Once the program has stopped: removes its runtime folder, and the folders that held only its
    // preferences or its side of the sibling app's socket when nothing else is left in them.
    static void removeWhatTheRunLeft(const QString &runtimeFolder, const QStringList &foldersIfEmpty);

    // The size of a file, or the sum over the regular files inside a folder (links not followed);
    // 0 when nothing is there.
    static qint64 directorySize(const QString &path);

    // How many items `keyring` holds under the program's services (the keys that seal its
    // private files among them), locked ones included; 0 when it cannot answer. Reads no secret
    // and shows no unlock prompt.
    static int keychainKeyCount(const keyring::Items &keyring);

private:
    QString m_programFolder;
    KeychainKeyStore *m_keys;
    keyring::Items m_keyring;
    UserDefaults *m_defaults;
    StoreSchemas m_storeSchemas;
    QStringList m_outputFolders;
};

} // namespace rv
