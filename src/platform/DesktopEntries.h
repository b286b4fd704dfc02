#pragma once
#include <QString>
#include <optional>

namespace rv::desktopEntries {

// The Name of the installed desktop entry "<id>.desktop" (searched in the XDG applications
// folders), localised for `language` ("pt" or "en") when the entry has a translation. Absent when
// there is no such entry, it has no name, or `id` is not a valid desktop file id.
std::optional<QString> name(const QString &id, const QString &language);

} // namespace rv::desktopEntries
