#pragma once
#include "storage/KeychainKeyStore.h"

#include <QByteArray>
#include <QString>

namespace rv {

// The program-folder files whose content is sealed under this machine's keyring keys: the
// clipboard history "Clipboard/items.json" and its images "Clipboard/images/<id>.png" (clipboard
// key), the snippets "Clipboard/snippets.json" (snippets key), and the locked notes inside
// "Notes/notes.json" (notes key, each note's "cipher"). Those keys stay in the keyring, so a
// backup that carried the sealed bytes would restore unreadable files on any other machine or
// after an erase. A backup therefore carries that content opened, inside its own
// passphrase-encrypted archive, and a restore seals it again under this machine's keys before
// anything is written. Entries keep their paths and their files keep the forms their stores
// read: the opened index and snippets are the plain envelopes, an opened image is the PNG, and a
// locked note is written in the older unsealed form (locked, its text, no "cipher") that the
// notes store seals on its first load.
namespace SealedFiles {

// Whether the file at `path` (relative to the program folder) is one of those.
bool holdsSealedContent(const QString &path);

// For an export, the content of such a file as the backup carries it: opens what opens under
// this machine's keys; anything else (no key, a file sealed under a lost key, a file that was
// never sealed) goes into the backup as it is.
QByteArray openedForBackup(const QString &path, QByteArray bytes, KeychainKeyStore &keys);

// For a restore, the content of such a file as it is written: seals it when it does not already
// open under this machine's key, and every locked note without a "cipher". Throws
// BackupError::ioFailure when such content is present but no key can be had, so that nothing
// private is written in the clear.
QByteArray sealedForRestore(const QString &path, QByteArray bytes, KeychainKeyStore &keys);

} // namespace SealedFiles

} // namespace rv
