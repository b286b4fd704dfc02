#include "storage/BackupCrypto.h"

#include "storage/AesGcm.h"
#include "storage/BackupError.h"
#include "storage/CryptoFunctions.h"

#include <algorithm>
#include <cstring>

namespace rv::BackupCrypto {

namespace {

const QByteArray magic = QByteArrayLiteral("TPBK");
constexpr char formatVersion = 1;
// How every archive begins: a binary property list, version 00.
const QByteArray archiveSignature = QByteArrayLiteral("bplist00");

// The passphrase's key, wiped when it goes out of use.
struct PassphraseKey
{
    aesgcm::Key key{};
    ~PassphraseKey() { explicit_bzero(key.data(), key.size()); }
};

void derive(PassphraseKey &out, const QString &passphrase, const QByteArray &salt)
{
    QByteArray derived = pbkdf2SHA256(passphrase.toUtf8(), salt, rounds, int(out.key.size()));
    if (derived.size() != int(out.key.size()))
        throw BackupError(BackupError::ioFailure);
    std::copy(derived.cbegin(), derived.cend(), out.key.begin());
    explicit_bzero(derived.data(), size_t(derived.size()));
}

} // namespace

QByteArray pbkdf2SHA256(const QByteArray &password, const QByteArray &salt, int rounds, int keyLength)
{
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    if (!crypto)
        return QByteArray();
    QByteArray key(keyLength, Qt::Uninitialized);
    const int done = crypto->pbkdf2(password.constData(), int(password.size()),
                                    reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), rounds,
                                    reinterpret_cast<unsigned char *>(key.data()), keyLength);
    return done == 1 ? key : QByteArray();
}

QByteArray seal(const QByteArray &archive, const QString &passphrase)
{
    const std::optional<QByteArray> salt = aesgcm::randomBytes(saltLength);
    if (!salt)
        throw BackupError(BackupError::ioFailure);
    PassphraseKey key;
    derive(key, passphrase, *salt);
    const std::optional<QByteArray> box = aesgcm::seal(key.key, archive);
    if (!box)
        throw BackupError(BackupError::ioFailure);
    QByteArray file;
    file.reserve(headerLength + box->size());
    file.append(magic).append(formatVersion).append(*salt).append(*box);
    return file;
}

QByteArray open(const QByteArray &file, const QString &passphrase)
{
    if (file.size() < headerLength + 1 || !file.startsWith(magic) || file.at(4) != formatVersion)
        throw BackupError(BackupError::badFormat);
    const QByteArray box = QByteArray::fromRawData(file.constData() + headerLength, file.size() - headerLength);
    // No passphrase makes a box without room for its nonce and tag: the file was cut.
    if (box.size() < aesgcm::overhead)
        throw BackupError(BackupError::badFormat);
    PassphraseKey key;
    derive(key, passphrase, file.mid(5, saltLength));
    std::optional<QByteArray> archive = aesgcm::open(key.key, box);
    if (archive)
        return std::move(*archive);
    // The cipher runs in counter mode, so the passphrase's key decrypts the archive's first bytes
    // whatever happened after them: every archive begins with the property list's signature, and
    // another key gives noise there. The right key with a tag that fails means cut or changed bytes.
    if (aesgcm::unprovenPrefix(key.key, box, int(archiveSignature.size())) == archiveSignature)
        throw BackupError(BackupError::badFormat);
    throw BackupError(BackupError::wrongPassphrase);
}

} // namespace rv::BackupCrypto
