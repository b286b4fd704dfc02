#pragma once
#include <QByteArray>

// Debian's libplist (2.2) ends the process on an assertion when a dictionary key holds U+0000:
// its UTF-16 reader keeps the NUL inside the key, and every accessor of a key then checks the
// key's length against strlen. A backup file comes from anyone who hands out a passphrase, so
// the binary property list is walked here, from its own bytes, before libplist reads it.
namespace rv::PlistGuard {

// True when every string object of the binary property list `binary` (dictionary keys are
// string objects) can be read and holds no U+0000. False too when the list's trailer, offset
// table or a string's length cannot be read: libplist would refuse such a list anyway.
bool passes(const QByteArray &binary);

} // namespace rv::PlistGuard
