#pragma once
#include <QString>

// Starting the program at login, through the desktop's autostart folder: the program is
// registered while "$XDG_CONFIG_HOME/autostart/rodudovirer.desktop" exists and the desktop has
// not switched it off.
namespace rv::LoginItem {

// An autostart entry longer than this is not read further.
constexpr qint64 maximumEntryBytes = 64 * 1024;

QString autostartFile();
bool enabled();
// Whether an entry's text marks it as switched off by the desktop.
bool isSwitchedOff(const QByteArray &entryText);
// Unregisters a registered program and registers it otherwise (with the running executable).
// A failure is silent: the caller reads `enabled()` when it needs the outcome.
void toggle();
// The autostart entry that starts `executable`, quoted for the entry's Exec line.
QString entryText(const QString &executable);

} // namespace rv::LoginItem
