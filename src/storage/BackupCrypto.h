#pragma once
#include "storage/AesGcm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

namespace rv {

// The backup file: "TPBK", the format version 1, a random 16-byte salt, then the AES-256-GCM
// box (nonce, ciphertext, tag) of the archive under PBKDF2-HMAC-SHA256(UTF-8 passphrase exactly
// as typed, salt, 200,000 rounds, 32 bytes). Rounds and salt length are not stored: they are part
// of format version 1. Stateless; any thread.
namespace BackupCrypto {

inline constexpr int rounds = 200000;
inline constexpr int saltLength = 16;
inline constexpr int headerLength = 5 + saltLength;

// Where a backup file or its archive goes, part by part; throws what it cannot write.
using Sink = std::function<void(QByteArrayView)>;

// Makes a backup file while its archive is still being made, so that neither is held whole:
// the header goes out at once, each part of the archive goes out encrypted as it comes, the tag
// goes out at finish. Throws BackupError::ioFailure when nothing can be sealed.
class Sealer
{
public:
    Sealer(const QString &passphrase, Sink file);
    void write(QByteArrayView archivePart);
    void finish();

private:
    Sink m_file;
    std::optional<aesgcm::Stream> m_cipher;
    QByteArray m_buffer;
};

// The backup file of the archive; throws BackupError::ioFailure when nothing could be sealed.
QByteArray seal(const QByteArray &archive, const QString &passphrase);
// The archive; throws BackupError::badFormat for a file that is too short (under 22 bytes), has
// another magic or version, a box too short to hold nonce and tag, or a box whose tag fails while
// the passphrase's key does decrypt the archive's signature (a cut or damaged file);
// BackupError::wrongPassphrase when the box does not open for any other reason.
QByteArray open(const QByteArray &file, const QString &passphrase);
// The same, read from `file` (from its start to its end) and given to `archive` part by part as
// it decrypts. Nothing given is proven until this returns: a caller keeps it apart until then.
void open(QIODevice &file, const QString &passphrase, const Sink &archive);

// PBKDF2 (RFC 8018) with HMAC-SHA256.
QByteArray pbkdf2SHA256(const QByteArray &password, const QByteArray &salt, int rounds, int keyLength);

} // namespace BackupCrypto

} // namespace rv
