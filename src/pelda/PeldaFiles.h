#pragma once
#include <QString>

// File-system steps of the Pelda store.
namespace rv::PeldaFiles {

// Copies a file, or a folder with everything in it, to `target`. Links inside a copied folder are
// copied as links, never followed. On failure nothing is cleaned up: the caller removes the
// item's folder.
bool copy(const QString &source, const QString &target);

// The size of a regular file in bytes; 0 for a folder, a missing file or anything unreadable.
qint64 fileSize(const QString &path);

} // namespace rv::PeldaFiles
