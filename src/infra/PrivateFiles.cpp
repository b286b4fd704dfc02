#include "infra/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace rv::PrivateFiles {

namespace {

namespace fs = std::filesystem;

// Also the owner's part of any mode.
constexpr QFileDevice::Permissions folderMode = fileMode | QFileDevice::ExeOwner;

// Without following a link that may have taken the entry's place since it was listed.
void narrowToOwner(const fs::path &path, fs::perms current)
{
    const fs::perms narrowed = current & fs::perms::owner_all;
    if (narrowed == current)
        return;
    std::error_code ignored;
    fs::permissions(path, narrowed, fs::perm_options::replace | fs::perm_options::nofollow, ignored);
}

} // namespace

bool makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder); folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        if (folder == QFileInfo(folder).path())
            break;
    }
    // mkdir with 0700 never makes a folder wider than that, whatever the umask.
    for (const QString &folder : std::as_const(missing)) {
        if (!QDir().mkdir(folder, folderMode) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFileInfo(absolute).isDir();
}

Claim claimFolder(const QString &path, uint owner)
{
    if (!makeFolder(path))
        return Claim::unavailable;
    const QFileInfo folder(path);
    if (folder.ownerId() != owner)
        return Claim::otherOwner;
    return QFile::setPermissions(path, folderMode) ? Claim::ownerOnly : Claim::unavailable;
}

bool copy(const QString &source, const QString &target)
{
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::permissions(target) & folderMode);
    return true;
}

void tighten(const QString &root)
{
    const fs::path base(QFile::encodeName(root).toStdString());
    std::error_code error;
    const fs::file_status status = fs::symlink_status(base, error);
    if (error || fs::is_symlink(status) || !fs::exists(status))
        return;
    narrowToOwner(base, status.permissions());
    // Folders are narrowed before their contents are listed, so that no one else can put
    // anything in them meanwhile.
    fs::recursive_directory_iterator walk(base, fs::directory_options::skip_permission_denied, error);
    for (auto it = fs::begin(walk); !error && it != fs::end(walk); it.increment(error)) {
        std::error_code statusError;
        const fs::file_status entry = it->symlink_status(statusError);
        if (!statusError && !fs::is_symlink(entry))
            narrowToOwner(it->path(), entry.permissions());
    }
}

} // namespace rv::PrivateFiles
