#pragma once
#include <QString>
#include <functional>
#include <optional>

// Keeping the files a store could not read. A copy is made beside the file under the first free
// name of "<file><suffix>", "<file><suffix>-2", "<file><suffix>-3"…, so that a second damage
// never replaces the copy of the first, and one line naming both goes to the system journal.
// When no copy could be made the caller must not write over the file.
namespace rv::DamagedFiles {

using Log = std::function<void(const QString &line)>;

// The system journal.
Log systemLog();

// The first name of that series that nothing (not even a dangling link) holds.
QString freeName(const QString &path, const QString &suffix);

// A copy of `path` (owner-only, as every file of the program); its path, none when it failed.
// A copy of the series that already holds the same bytes (the file is read again before the
// store could write over it) is that copy: no second one is made and nothing more is logged.
std::optional<QString> keepCopy(const QString &path, const QString &suffix, const Log &log = systemLog());
// The file itself moved to that name; its new path, none when it could not be moved.
std::optional<QString> moveAside(const QString &path, const QString &suffix, const Log &log = systemLog());

// Removes every copy of that series (erase-all), those past a gap the user left in it included;
// nothing else beside the file is touched. Links are removed, never followed.
void removeCopies(const QString &path, const QString &suffix);

} // namespace rv::DamagedFiles
