#pragma once
#include <QString>

namespace rv {

// Removes `path` and, when it is a folder, everything inside it, without ever reaching through a
// symbolic link: a link at `path` is removed as a link, and its target, which may be any folder
// of the user's, stays as it is. Links inside a folder are removed as links as well. What
// cannot be removed is left, and the rest still goes.
void removeWithoutFollowingLinks(const QString &path);

} // namespace rv
