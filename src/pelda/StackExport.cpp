#include "pelda/StackExport.h"

#include "pelda/PeldaFiles.h"

#include <QDir>
#include <QFileInfo>

namespace rv {

QUrl uniqueURL(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QString first = dir.filePath(fileName);
    if (!QFileInfo(first).exists() && !QFileInfo(first).isSymLink())
        return QUrl::fromLocalFile(first);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0;
    const QString base = hasExtension ? fileName.left(dot) : fileName;
    const QString extension = hasExtension ? fileName.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = dir.filePath(base + QLatin1Char(' ') + QString::number(n) + extension);
        if (!QFileInfo(candidate).exists() && !QFileInfo(candidate).isSymLink())
            return QUrl::fromLocalFile(candidate);
    }
}

namespace StackExport {

namespace {

bool copyOne(const Source &source, const QString &target)
{
    if (QFileInfo(source.path).isDir()) {
        // Made here, not by the copy, which would fill a folder someone made meanwhile.
        if (!QDir().mkdir(target))
            return false;
    } else if (!QFileInfo(source.path).isFile()) {
        return false;
    }
    return PeldaFiles::copy(source.path, target, PeldaFiles::CopyFor::usersFolder);
}

} // namespace

Outcome copyInto(const QString &folder, const QList<Source> &sources)
{
    Outcome outcome;
    for (const Source &source : sources) {
        if (copyOne(source, uniqueURL(folder, source.fileName).toLocalFile()))
            ++outcome.copied;
        else
            ++outcome.failed;
    }
    return outcome;
}

} // namespace StackExport

} // namespace rv
