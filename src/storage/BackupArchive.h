#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>

namespace rv {

// The plaintext of a backup: a binary property list whose top level is a dictionary from the
// relative path of each regular file of the packed folder ("/" between components, no leading
// "/") to that file's complete content. Folders are not entries, so empty folders are not kept.
// Stateless; any thread. The whole archive is held in memory. The property lists are made and read
// by libplist, in the property-list module, loaded the first time one is.
namespace BackupArchive {

using Entries = std::map<QString, QByteArray>;

// Every regular file under `root`, hidden ones included; symbolic links are never followed and
// never packed. A folder that cannot be listed gives nothing; a file that cannot be read throws
// FileError.
Entries collect(const QString &root);

// The binary property list of the entries; throws BackupError::ioFailure when it cannot be made,
// the module not loading included.
QByteArray pack(const Entries &entries);
// The entries of an archive; throws BackupError::badFormat when it is not a property list whose
// top level is a dictionary from text to data, or when any text in it holds U+0000; throws
// BackupError::ioFailure when the module cannot be loaded.
Entries unpack(const QByteArray &archive);

// Writes the entries under `destination`, creating folders as needed and replacing files. Every
// path is checked before anything is written: an empty one, one beginning with "/", one with a
// ".." component, one that would not lie inside the destination, and one that would pass
// through (or end on) a symbolic link inside the destination throw BackupError::badFormat with
// nothing written. `beforeWriting` runs once every path has passed, just before the first write.
// A folder or file that cannot be written throws FileError; entries already written stay.
void writeInto(const Entries &entries, const QString &destination, const std::function<void()> &beforeWriting = {});

// Tests: the module is read from `path` from now on.
void useModule(const QString &path);

} // namespace BackupArchive

} // namespace rv
