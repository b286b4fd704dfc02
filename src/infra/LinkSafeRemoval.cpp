#include "infra/LinkSafeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rv {

void removeWithoutFollowingLinks(const QString &path)
{
    // QDir::removeRecursively leaves links met inside the folder as links, but called on a link
    // to a folder it empties the link's target.
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace rv
