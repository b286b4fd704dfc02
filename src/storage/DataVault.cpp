#include "storage/DataVault.h"

#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "infra/SetAsideRecord.h"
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
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>

namespace rv {

namespace {

std::atomic<bool> erased{false};

// Refuses a backup whose store files this program would not read: restored, they would be set
// aside and their stores would start empty. Sealed bytes are no envelope and are left to their
// stores.
void checkStoreSchema(const QString &key, const QByteArray &content, const DataVault::StoreSchemas &newest)
{
    const auto store = newest.constFind(key);
    if (store == newest.cend())
        return;
    const std::optional<SchemaEnvelope> envelope = schemaEnvelopeFromJson(content);
    if (envelope && envelope->schema > store.value())
        throw BackupError(BackupError::badFormat);
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    return bytes;
}

// A sink that writes to `device`, throwing FileError when it cannot.
BackupArchive::Sink writingTo(QFileDevice &device)
{
    return [&device](QByteArrayView part) {
        if (device.write(part.data(), part.size()) != part.size())
            throw FileError(device.fileName(), device.errorString());
    };
}

// A new owner-only file to write.
void openPrivately(QFile &file)
{
    if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly) || !file.setPermissions(PrivateFiles::fileMode))
        throw FileError(file.fileName(), file.errorString());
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

int DataVault::keychainKeyCount(const keyring::Items &keyring)
{
    return KeychainInteraction::run([&keyring] {
        return keyring.count(KeychainKeyStore::programService()) + keyring.count(KeychainKeyStore::notesService());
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
    inventory.keychainKeys = keychainKeyCount(m_keyring);
    return inventory;
}

void DataVault::exportBackup(const QString &passphrase, const QString &file) const
{
    const BackupArchive::Members members = BackupArchive::list(m_programFolder);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(PrivateFiles::fileMode))
        throw FileError(file, out.errorString());
    // Each file goes through the cipher into the backup as it is read; only sealed files, which
    // are opened first, are held whole, one at a time.
    BackupCrypto::Sealer sealer(passphrase, writingTo(out));
    BackupArchive::Writer archive([&sealer](QByteArrayView part) { sealer.write(part); }, qsizetype(members.size()));
    for (const BackupArchive::Member &member : members) {
        if (SealedFiles::holdsSealedContent(member.key))
            archive.add(member.key, SealedFiles::openedForBackup(member.key, readWhole(member.path), *m_keys));
        else
            archive.addFile(member.key, member.path);
    }
    archive.finish();
    sealer.finish();
    if (!out.commit())
        throw FileError(file, out.errorString());
}

void DataVault::importBackup(const QString &passphrase, const QString &file) const
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(file, in.errorString());

    // The archive is decrypted beside the program folder, on its file system, and its files are
    // made ready there: nothing reaches the program folder before the whole backup has proven
    // itself and every entry has passed.
    const QString beside = QFileInfo(QFileInfo(m_programFolder).absoluteFilePath()).absolutePath();
    if (!PrivateFiles::makeFolder(beside))
        throw FileError(beside, QStringLiteral("cannot create the folder"));
    const QTemporaryDir work(beside + QStringLiteral("/.") + QFileInfo(m_programFolder).fileName()
                             + QStringLiteral("-restore-XXXXXX"));
    if (!work.isValid())
        throw FileError(work.path(), work.errorString());
    // The opened archive holds the backup's texts in the clear: it gets no name (O_TMPFILE), so
    // nothing can reach it and nothing of it outlives the restore, a crash included.
    QTemporaryFile archive(work.filePath(QStringLiteral("archive")));
    if (!archive.open())
        throw FileError(work.path(), archive.errorString());
    BackupCrypto::open(in, passphrase, writingTo(archive));
    if (!archive.flush())
        throw FileError(archive.fileName(), archive.errorString());

    const BackupArchive::Index entries = BackupArchive::index(archive);
    std::vector<QString> keys;
    keys.reserve(entries.size());
    for (const auto &entry : entries)
        keys.push_back(entry.first);
    BackupArchive::checkKeys(keys, m_programFolder);

    std::vector<QString> ready;
    ready.reserve(entries.size());
    for (const auto &[key, stored] : entries) {
        QFile staged(work.filePath(QString::number(ready.size())));
        openPrivately(staged);
        if (SealedFiles::holdsSealedContent(key) || m_storeSchemas.contains(key)) {
            QByteArray content = BackupArchive::read(archive, stored);
            checkStoreSchema(key, content, m_storeSchemas);
            writingTo(staged)(SealedFiles::sealedForRestore(key, std::move(content), *m_keys));
        } else {
            BackupArchive::copy(archive, stored, writingTo(staged));
        }
        if (!staged.flush())
            throw FileError(staged.fileName(), staged.errorString());
        ready.push_back(staged.fileName());
    }
    archive.close();

    if (!PrivateFiles::makeFolder(m_programFolder))
        throw FileError(m_programFolder, QStringLiteral("cannot create the folder"));
    // From the first file moved in on, the running stores hold a state older than the folder's:
    // none may write it back, whether the restore completes or not.
    StoreWrites::suspend();
    try {
        for (std::size_t i = 0; i < keys.size(); ++i)
            BackupArchive::moveInto(ready[i], keys[i], m_programFolder);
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
    // Nothing is left to tell of: the user asked for everything to go.
    setAsideRecord::forgetAll();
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
