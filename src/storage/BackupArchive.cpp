#include "storage/BackupArchive.h"

#include "infra/FeatureModuleSlot.h"
#include "infra/PrivateFiles.h"
#include "storage/BackupError.h"
#include "storage/PlistGuard.h"
#include "storage/PlistModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <limits>

namespace rv::BackupArchive {

namespace {

namespace fs = std::filesystem;

FeatureModuleSlot &module()
{
    static FeatureModuleSlot slot(plistModule::fileName);
    return slot;
}

QByteArray readWhole(const fs::path &path)
{
    const QString name = QString::fromStdString(path.string());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(name, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(name, file.errorString());
    return bytes;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

// Refuses a path that could write outside the destination; see writeInto.
void check(const QString &key, const QString &root)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')))
        throw BackupError(BackupError::badFormat);
    const QStringList components = key.split(QLatin1Char('/'));
    if (components.contains(QStringLiteral("..")))
        throw BackupError(BackupError::badFormat);
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + key);
    if (!target.startsWith(root + QLatin1Char('/')))
        throw BackupError(BackupError::badFormat);
    QString walked = root;
    for (const QString &component : components) {
        if (component.isEmpty() || component == QLatin1String("."))
            continue;
        walked += QLatin1Char('/') + component;
        if (isLink(walked))
            throw BackupError(BackupError::badFormat);
    }
}

void writeFile(const QString &target, const QByteArray &bytes)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!PrivateFiles::makeFolder(folder))
        throw FileError(folder, QStringLiteral("cannot create the folder"));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(PrivateFiles::fileMode))
        throw FileError(target, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(target, file.errorString());
}

} // namespace

Entries collect(const QString &root)
{
    Entries entries;
    const fs::path base(root.toStdString());
    std::error_code error;
    fs::recursive_directory_iterator walk(base, fs::directory_options::skip_permission_denied, error);
    if (error)
        return entries;
    for (auto it = fs::begin(walk); it != fs::end(walk); it.increment(error)) {
        if (error)
            break;
        std::error_code statusError;
        if (it->symlink_status(statusError).type() != fs::file_type::regular || statusError)
            continue;
        const QString key = QString::fromStdString(it->path().lexically_relative(base).generic_string());
        entries[key] = readWhole(it->path());
    }
    return entries;
}

QByteArray pack(const Entries &entries)
{
    qsizetype total = 0;
    for (const auto &[key, bytes] : entries)
        total += bytes.size() + key.size();
    // The binary writer counts in 32 bits.
    if (total >= qsizetype(std::numeric_limits<uint32_t>::max() / 2))
        throw BackupError(BackupError::ioFailure);
    const auto write = reinterpret_cast<decltype(&rv_plist_pack)>(module().resolve(plistModule::packSymbol));
    QByteArray archive;
    if (!write || !write(entries, archive))
        throw BackupError(BackupError::ioFailure);
    return archive;
}

Entries unpack(const QByteArray &archive)
{
    if (archive.size() >= qsizetype(std::numeric_limits<uint32_t>::max()) || !PlistGuard::passes(archive))
        throw BackupError(BackupError::badFormat);
    const auto read = reinterpret_cast<decltype(&rv_plist_unpack)>(module().resolve(plistModule::unpackSymbol));
    // Without the library nothing can be read; that says nothing about the file.
    if (!read)
        throw BackupError(BackupError::ioFailure);
    Entries entries;
    if (!read(archive, entries))
        throw BackupError(BackupError::badFormat);
    return entries;
}

void writeInto(const Entries &entries, const QString &destination, const std::function<void()> &beforeWriting)
{
    const QString root = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    for (const auto &entry : entries)
        check(entry.first, root);
    if (beforeWriting)
        beforeWriting();
    for (const auto &[key, bytes] : entries)
        writeFile(QDir::cleanPath(root + QLatin1Char('/') + key), bytes);
}

void useModule(const QString &path)
{
    module().use(path);
}

} // namespace rv::BackupArchive
