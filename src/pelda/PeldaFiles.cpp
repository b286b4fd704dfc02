#include "pelda/PeldaFiles.h"

#include "infra/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rv::PeldaFiles {

namespace {

// Made with the mode asked for, which the kernel narrows by the umask as it does for any program's
// new file; never over an existing file.
bool copyAsUsersFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (in.permissions().testFlag(QFileDevice::ExeOwner))
        mode |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode))
        return false;
    char chunk[64 * 1024];
    qint64 read = 0;
    while ((read = in.read(chunk, sizeof chunk)) > 0) {
        if (out.write(chunk, read) != read)
            break;
    }
    if (read != 0 || !out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

bool copyFile(const QString &source, const QString &target, CopyFor copyFor)
{
    return copyFor == CopyFor::shelf ? PrivateFiles::copy(source, target) : copyAsUsersFile(source, target);
}

bool copyEntry(const QFileInfo &entry, const QString &target, CopyFor copyFor)
{
    if (entry.isSymLink())
        return QFile::link(entry.symLinkTarget(), target);
    if (entry.isDir()) {
        // A folder already there is left as it is; a new one in the user's folder gets the umask's
        // mode, as mkdir gives it.
        if (!(copyFor == CopyFor::shelf ? PrivateFiles::makeFolder(target) : QDir().mkpath(target)))
            return false;
        const QFileInfoList children = QDir(entry.absoluteFilePath())
                                           .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &child : children) {
            if (!copyEntry(child, target + QLatin1Char('/') + child.fileName(), copyFor))
                return false;
        }
        return true;
    }
    return copyFile(entry.absoluteFilePath(), target, copyFor);
}

} // namespace

bool copy(const QString &source, const QString &target, CopyFor copyFor)
{
    const QFileInfo info(source);
    if (!info.exists())
        return false;
    // The dropped item itself is what the user chose: a link dropped on the island keeps the
    // file it points to.
    if (info.isDir())
        return copyEntry(QFileInfo(info.canonicalFilePath()), target, copyFor);
    return copyFile(info.canonicalFilePath(), target, copyFor);
}

qint64 fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() ? info.size() : 0;
}

} // namespace rv::PeldaFiles
