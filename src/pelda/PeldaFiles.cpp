#include "pelda/PeldaFiles.h"

#include "infra/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rv::PeldaFiles {

namespace {

bool copyEntry(const QFileInfo &entry, const QString &target)
{
    if (entry.isSymLink())
        return QFile::link(entry.symLinkTarget(), target);
    if (entry.isDir()) {
        if (!PrivateFiles::makeFolder(target))
            return false;
        const QFileInfoList children = QDir(entry.absoluteFilePath())
                                           .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &child : children) {
            if (!copyEntry(child, target + QLatin1Char('/') + child.fileName()))
                return false;
        }
        return true;
    }
    return PrivateFiles::copy(entry.absoluteFilePath(), target);
}

} // namespace

bool copy(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (!info.exists())
        return false;
    // The dropped item itself is what the user chose: a link dropped on the island keeps the
    // file it points to.
    if (info.isDir())
        return copyEntry(QFileInfo(info.canonicalFilePath()), target);
    return PrivateFiles::copy(info.canonicalFilePath(), target);
}

qint64 fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() ? info.size() : 0;
}

} // namespace rv::PeldaFiles
