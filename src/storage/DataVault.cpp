#include "storage/DataVault.h"

#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"
#include "storage/KeychainInteraction.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SchemaEnvelope.h"
#include "storage/SealedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>

namespace rv {

namespace {

std::atomic<bool> erased{false};

// Refuses a backup whose store files this program would not read: restored, they would be set
// aside and their stores would start empty. Sealed bytes are no envelope and are left to their
// stores.
void checkStoreSchemas(const BackupArchive::Entries &entries, const DataVault::StoreSchemas &newest)
{
    for (auto store = newest.cbegin(); store != newest.cend(); ++store) {
        const auto entry = entries.find(store.key());
        if (entry == entries.end())
            continue;
        const std::optional<SchemaEnvelope> envelope = schemaEnvelopeFromJson(entry->second);
        if (envelope && envelope->schema > store.value())
            throw BackupError(BackupError::badFormat);
    }
}

} // namespace

DataVault::DataVault(QString programFolder, KeychainKeyStore &keys, keyring::Items keyring, UserDefaults &defaults,
                     StoreSchemas storeSchemas, QStringList outputFolders)
    : m_programFolder(std::move(programFolder))
    , m_keys(&keys)
    , m_keyring(std::move(keyring))
    , m_defaults(&defaults)
    , m_storeSchemas(std::move(storeSchemas))
    , m_outputFolders(std::move(outputFolders))
{
}

DataVault DataVault::standard(StoreSchemas storeSchemas)
{
    return DataVault(paths::programFolder(), KeychainKeyStore::shared(), keyring::Items::secretService(),
                     UserDefaults::standard(), std::move(storeSchemas),
                     {QFileInfo(paths::exportsFolder()).absolutePath()});
}

qint64 DataVault::directorySize(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return 0;
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    QDirIterator walk(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo item = walk.fileInfo();
        if (item.isFile() && !item.isSymLink())
            total += item.size();
    }
    return total;
}

int DataVault::keychainKeyCount() const
{
    return KeychainInteraction::run([this] {
        return m_keyring.count(KeychainKeyStore::programService()) + m_keyring.count(KeychainKeyStore::notesService());
    });
}

DataVault::Inventory DataVault::inventory() const
{
    Inventory inventory;
    QStringList names = QDir(m_programFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot);
    // Plain character order: a leading full stop first, upper case before lower case.
    std::sort(names.begin(), names.end());
    for (const QString &name : names) {
        const qint64 size = directorySize(m_programFolder + QLatin1Char('/') + name);
        inventory.entries.append({QUuid::createUuid(), name, size});
        inventory.totalBytes += size;
    }
    inventory.keychainKeys = keychainKeyCount();
    return inventory;
}

void DataVault::exportBackup(const QString &passphrase, const QString &file) const
{
    QByteArray sealed;
    {
        BackupArchive::Entries entries = BackupArchive::collect(m_programFolder);
        SealedFiles::openForBackup(entries, *m_keys);
        sealed = BackupCrypto::seal(BackupArchive::pack(entries), passphrase);
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(PrivateFiles::fileMode))
        throw FileError(file, out.errorString());
    if (out.write(sealed) != sealed.size() || !out.commit())
        throw FileError(file, out.errorString());
}

void DataVault::importBackup(const QString &passphrase, const QString &file) const
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(file, in.errorString());
    const QByteArray sealed = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw FileError(file, in.errorString());

    BackupArchive::Entries entries = BackupArchive::unpack(BackupCrypto::open(sealed, passphrase));
    checkStoreSchemas(entries, m_storeSchemas);
    if (!PrivateFiles::makeFolder(m_programFolder))
        throw FileError(m_programFolder, QStringLiteral("cannot create the folder"));
    SealedFiles::sealAfterRestore(entries, *m_keys);
    // From the first file written on, the running stores hold a state older than the folder's:
    // none may write it back, whether the restore completes or not.
    try {
        BackupArchive::writeInto(entries, m_programFolder, [] { StoreWrites::suspend(); });
    } catch (const FileError &failure) {
        throw InterruptedRestore(failure);
    }
}

void DataVault::wipeAll() const
{
    erased = true;
    m_keys->reset();
    QDir(m_programFolder).removeRecursively();
    for (const QString &folder : m_outputFolders)
        QDir(folder).removeRecursively();
    KeychainInteraction::run([this] {
        m_keyring.removeAll(KeychainKeyStore::programService());
        m_keyring.removeAll(KeychainKeyStore::notesService());
    });
    m_defaults->removeAll();
}

bool DataVault::erasedThisRun()
{
    return erased;
}

void DataVault::removeWhatTheRunLeft(const QString &runtimeFolder, const QStringList &foldersIfEmpty)
{
    if (!runtimeFolder.isEmpty())
        QDir(runtimeFolder).removeRecursively();
    for (const QString &folder : foldersIfEmpty)
        QDir().rmdir(folder);
}

} // namespace rv
