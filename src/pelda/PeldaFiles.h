#pragma once
#include "pelda/PeldaItem.h"

#include <QString>
#include <optional>

// File-system steps of the Pelda store. Only regular files are ever opened: a named pipe opened
// for reading waits for a writer that may never come, and a device may do anything when opened.
// Anything else is measured and matched by its name and type alone.
namespace rv::PeldaFiles {

// Whose copy it is. The shelf's own copies are the owner's alone (PrivateFiles). A copy put in a
// folder the user chose is the user's file like any other saved there: read and write for
// everyone (and run, for a file the shelf keeps runnable), less what the umask takes away.
enum class CopyFor { shelf, usersFolder };

// Copies a regular file, or a folder with everything in it, to `target`. Links inside a copied
// folder are copied as links, never followed; pipes, sockets and devices inside it hold nothing
// to copy and are left out. Anything else as `source` is refused. On failure nothing is cleaned
// up: the caller removes the item's folder.
bool copy(const QString &source, const QString &target, CopyFor copyFor);

// The size of a regular file in bytes; 0 for a folder, a missing file or anything unreadable.
qint64 fileSize(const QString &path);

// What stands at `path`, a link taken as itself, never followed; none when nothing does.
std::optional<PeldaItem::Kind> kindOf(const QString &path);

} // namespace rv::PeldaFiles
