/*
 * Turns a backup archive into an encrypted file and back, in parts. Sealing sends the header and
 * nonce, then the encrypted parts, then the tag to a sink; opening reads them in that same order
 * and checks the tag last. Both derive the key from the passphrase and the salt in the header. The
 * in-memory functions wrap the streaming ones, and a Sealer needs its writes in archive order,
 * then one finish.
 */
#include "storage/BackupCrypto.h"

#include "storage/AesGcm.h"
#include "storage/BackupError.h"
#include "storage/CryptoFunctions.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace rv::BackupCrypto {

namespace {

const QByteArray magic = QByteArrayLiteral("TPBK");
constexpr char formatVersion = 1;
// The archive is encrypted and decrypted this much at a time.
constexpr qint64 partSize = 1024 * 1024;
// How every archive begins: a binary property list, version 00.
const QByteArray archiveSignature = QByteArrayLiteral("bplist00");

// The passphrase's key, wiped when it goes out of use.
struct PassphraseKey
{
    aesgcm::Key key{};
    // A plain memset on an object about to die may be optimized away; explicit_bzero is not.
    ~PassphraseKey() { explicit_bzero(key.data(), key.size()); }
};

void derive(PassphraseKey &out, const QString &passphrase, const QByteArray &salt)
{
    QByteArray derived = pbkdf2SHA256(passphrase.toUtf8(), salt, rounds, int(out.key.size()));
    // pbkdf2SHA256 reports failure as an empty array, so the size check catches it before a zero
    // key could be used.
    if (derived.size() != int(out.key.size()))
        throw BackupError(BackupError::ioFailure);
    std::copy(derived.cbegin(), derived.cend(), out.key.begin());
    explicit_bzero(derived.data(), size_t(derived.size()));
}

QString fileName(const QIODevice &device)
{
    // Only a QFile has a path to report; a QBuffer, as used by the in-memory open, gives an empty
    // one.
    const auto file = qobject_cast<const QFile *>(&device);
    return file ? file->fileName() : QString();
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

Sealer::Sealer(const QString &passphrase, Sink file)
    : m_file(std::move(file))
{
    const std::optional<QByteArray> salt = aesgcm::randomBytes(saltLength);
    const std::optional<QByteArray> nonce = aesgcm::randomBytes(aesgcm::nonceLength);
    if (!salt || !nonce)
        throw BackupError(BackupError::ioFailure);
    // Lives only until the constructor returns; later calls need m_cipher alone.
    PassphraseKey key;
    derive(key, passphrase, *salt);
    m_cipher = aesgcm::Stream::begin(key.key, *nonce, aesgcm::Stream::Direction::sealing);
    if (!m_cipher)
        throw BackupError(BackupError::ioFailure);
    // Sent only once the cipher is ready, so a constructor that throws before this has put nothing
    // in the sink. Magic, version and salt take 4 + 1 + 16 = 21 bytes, which is headerLength; the
    // nonce follows.
    m_file(magic + formatVersion + *salt + *nonce);
}

void Sealer::write(QByteArrayView archivePart)
{
    // GCM ciphertext is as long as its plaintext. The buffer is reused, so the sink must be done
    // with the view before the next write.
    m_buffer.resize(archivePart.size());
    if (!m_cipher->update(archivePart.data(), archivePart.size(), m_buffer.data()))
        throw BackupError(BackupError::ioFailure);
    m_file(m_buffer);
}

void Sealer::finish()
{
    const std::optional<QByteArray> tag = m_cipher->sealTag();
    if (!tag)
        throw BackupError(BackupError::ioFailure);
    m_file(*tag);
}

QByteArray seal(const QByteArray &archive, const QString &passphrase)
{
    QByteArray file;
    file.reserve(headerLength + aesgcm::overhead + archive.size());
    Sealer sealer(passphrase, [&file](QByteArrayView part) { file.append(part); });
    sealer.write(archive);
    sealer.finish();
    return file;
}

QByteArray open(const QByteArray &file, const QString &passphrase)
{
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    QByteArray archive;
    archive.reserve(file.size());
    // Parts gather in a local array, so when the tag fails the exception discards them and the
    // caller gets no unproven bytes.
    open(in, passphrase, [&archive](QByteArrayView part) { archive.append(part); });
    return archive;
}

void open(QIODevice &file, const QString &passphrase, const Sink &archive)
{
    const qint64 size = file.size();
    const QByteArray header = file.read(headerLength + aesgcm::nonceLength);
    // At least 22 bytes are present before index 4, the version, is looked at.
    if (header.size() < headerLength + 1 || !header.startsWith(magic) || header.at(4) != formatVersion)
        throw BackupError(BackupError::badFormat);
    // No passphrase makes a box without room for its nonce and tag: the file was cut.
    if (size - headerLength < aesgcm::overhead)
        throw BackupError(BackupError::badFormat);
    PassphraseKey key;
    derive(key, passphrase, header.mid(5, saltLength));
    std::optional<aesgcm::Stream> cipher =
        aesgcm::Stream::begin(key.key, header.mid(headerLength), aesgcm::Stream::Direction::opening);
    if (!cipher)
        throw BackupError(BackupError::ioFailure);

    QByteArray signature;
    QByteArray plaintext;
    // Stops short of the tag: 2.5 MiB of ciphertext is read as 1, 1 and 0.5 MiB. A read may return
    // less than asked, so `left` falls by what really came.
    for (qint64 left = size - headerLength - aesgcm::overhead; left > 0;) {
        const QByteArray part = file.read(std::min(left, partSize));
        // Without this, a file that ends early or fails to read would loop forever.
        if (part.isEmpty())
            throw FileError(fileName(file), file.errorString());
        plaintext.resize(part.size());
        if (!cipher->update(part.constData(), part.size(), plaintext.data()))
            throw BackupError(BackupError::ioFailure);
        // Short reads can spread the first 8 bytes over several parts, so they are collected until
        // complete.
        if (signature.size() < archiveSignature.size())
            signature.append(plaintext.left(archiveSignature.size() - signature.size()));
        archive(plaintext);
        left -= part.size();
    }
    if (cipher->checkTag(file.read(aesgcm::tagLength)))
        return;
    // The cipher runs in counter mode, so the passphrase's key decrypts the archive's first bytes
    // whatever happened after them: every archive begins with the property list's signature, and
    // another key gives noise there. The right key with a tag that fails means cut or changed bytes.
    if (signature == archiveSignature)
        throw BackupError(BackupError::badFormat);
    // Also reached when the salt, the nonce or the first 8 encrypted bytes were changed, or when
    // there are fewer than 8 of them.
    throw BackupError(BackupError::wrongPassphrase);
}

} // namespace rv::BackupCrypto
