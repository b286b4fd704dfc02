#pragma once
#include <QIcon>
#include <QString>
#include <QStringList>
#include <optional>

namespace rv::desktopEntries {

// The XDG applications folders, most important first.
QStringList applicationFolders();

// The Name of the installed desktop entry "<id>.desktop" (searched in the XDG applications
// folders), localised for `language` ("pt" or "en") when the entry has a translation. Absent when
// there is no such entry, it has no name, or `id` is not a valid desktop file id.
std::optional<QString> name(const QString &id, const QString &language);

// The Icon of the desktop entry "<id>.desktop" in the first of `folders` that holds it: a theme
// icon name or an absolute path, as the entry writes it. Absent when no folder holds the entry
// (or `id` is not a valid desktop file id); an empty text when the entry names no icon.
std::optional<QString> icon(const QString &id, const QStringList &folders = applicationFolders());

// The path of the desktop entry "<id>.desktop" in the first of `folders` that holds it; absent
// like `icon`, and also when that entry says Hidden=true (the user removed the application).
std::optional<QString> installedPath(const QString &id, const QStringList &folders = applicationFolders());

// The picture an Icon value names: an absolute file path, else a name of the icon theme. Null when
// nothing loads.
QIcon loadIcon(const QString &icon);

// The Exec line of the desktop entry "<id>.desktop" in the first of `folders` that holds it, as
// the entry writes it; absent like `icon`.
std::optional<QString> exec(const QString &id, const QStringList &folders = applicationFolders());

} // namespace rv::desktopEntries
