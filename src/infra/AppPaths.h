#pragma once
#include <QString>

// Where the program keeps its files on this desktop. Every store receives its folder from the
// caller; these functions give the real locations for the running program.
namespace rv::paths {

// $XDG_DATA_HOME/RodudoVirer: one subfolder per feature.
QString programFolder();
// $XDG_DATA_HOME/Tesmar: shared with the sibling app.
QString makerFolder();
// $XDG_CONFIG_HOME/RodudoVirer/prefs.json
QString preferencesFile();
// $XDG_CONFIG_HOME/RodudoVirer/set-aside-copies.json: beside the preferences, not in them, so that
// a damaged preferences file takes none of the copies the user is still to be told of with it.
QString setAsideRecordFile();
// $XDG_RUNTIME_DIR/RodudoVirer (mode 0700), for decrypted copies and sockets; created on demand.
// Falls back to a 0700 folder under the cache location when there is no runtime folder.
QString privateRuntimeFolder();
// $XDG_CACHE_HOME/RodudoVirer/Exports: files made for the user (conversions, cut-outs, annotated
// screenshots), kept across logins. Not created here: the writer makes it when it writes.
QString exportsFolder();

} // namespace rv::paths
