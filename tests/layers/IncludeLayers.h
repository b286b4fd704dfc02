#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The source folders stand on floors, and a folder may include only from its own floor and those
// below: the base, then the platform, the core services, the shared look, the features, the island
// and the entry point. These read the `#include "folder/…"` lines of a source tree and say where
// that order is broken.
namespace rv::layers {

struct Include
{
    QString file;    // the including file, relative to the source root
    QString header;  // as written between the quotes, "folder/Name.h"
};

QList<Include> includesUnder(const QString &sourceRoot);

// Each include whose folder stands on a higher floor than the including file's, as
// "file -> header".
QStringList includesFromAbove(const QList<Include> &includes);

// Each set of folders that reach one another through their includes on their own floor and below,
// as "a, b". A circle that takes an include from above is told by includesFromAbove.
QStringList folderCycles(const QList<Include> &includes);

} // namespace rv::layers
