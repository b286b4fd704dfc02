#pragma once
#include <QString>

// Starting the program at login, through the desktop's autostart folder: the program is
// registered while "$XDG_CONFIG_HOME/autostart/rodudovirer.desktop" exists.
namespace rv::LoginItem {

QString autostartFile();
bool enabled();
// Unregisters a registered program and registers it otherwise (with the running executable).
// A failure is silent: the caller reads `enabled()` when it needs the outcome.
void toggle();
// The autostart entry that starts `executable`, quoted for the entry's Exec line.
QString entryText(const QString &executable);

} // namespace rv::LoginItem
