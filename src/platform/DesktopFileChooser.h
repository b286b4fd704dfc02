#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <functional>

// Whether Qt shows the desktop's own file chooser for this process, or its built-in Qt Quick one.
// Qt picks one platform theme when the application starts, in this order: the one named by
// QT_QPA_PLATFORMTHEME, the portal theme inside a Flatpak or Snap sandbox, then the themes of the
// desktop named by XDG_CURRENT_DESKTOP (GTK on GNOME, Cinnamon, Unity, MATE, Xfce and LXDE), then
// its generic theme; the first one that loads wins. Only the GTK theme and the portal theme
// bring a chooser of their own; the built-in ones (kde, gnome, generic) and other plugins do not.
// Qt tells no application which theme it loaded, so this follows the same order.
namespace rv::platform {

// `installed` says whether a theme plugin of that name ("gtk3", "xdgdesktopportal", ...) can load.
bool desktopFileChooser(const QProcessEnvironment &environment, const std::function<bool(const QString &)> &installed);

// The running program's: its environment and Qt's plugin folders.
bool desktopFileChooser();

} // namespace rv::platform
