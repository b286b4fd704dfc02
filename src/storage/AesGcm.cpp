#include "storage/AesGcm.h"

#include "storage/CryptoFunctions.h"

#include <algorithm>

namespace rv::aesgcm {

namespace {

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

} // namespace

std::optional<QByteArray> randomBytes(int count)
{
    QByteArray result(count, Qt::Uninitialized);
    if (count <= 0)
        return result;
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    if (!crypto || crypto->randomBytes(bytes(result), count) != 1)
        return std::nullopt;
    return result;
}

std::optional<QByteArray> seal(const Key &key, const QByteArray &plaintext)
{
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    const std::optional<QByteArray> nonce = randomBytes(nonceLength);
    if (!crypto || !nonce)
        return std::nullopt;

    QByteArray box(nonceLength + plaintext.size() + tagLength, Qt::Uninitialized);
    std::copy(nonce->cbegin(), nonce->cend(), box.begin());
    unsigned char *cipher = bytes(box) + nonceLength;
    if (crypto->seal(key.data(), bytes(*nonce), bytes(plaintext), std::size_t(plaintext.size()), cipher,
                     cipher + plaintext.size())
        != 1)
        return std::nullopt;
    return box;
}

std::optional<QByteArray> open(const Key &key, const QByteArray &box)
{
    if (box.size() < overhead)
        return std::nullopt;
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    if (!crypto)
        return std::nullopt;
    const qsizetype length = box.size() - overhead;
    const unsigned char *nonce = bytes(box);
    const unsigned char *cipher = nonce + nonceLength;
    QByteArray plaintext(length, Qt::Uninitialized);
    if (crypto->open(key.data(), nonce, cipher, std::size_t(length), cipher + length, bytes(plaintext)) != 1)
        return std::nullopt;
    return plaintext;
}

std::optional<QByteArray> unprovenPrefix(const Key &key, const QByteArray &box, int count)
{
    if (count < 0 || box.size() < nonceLength + count)
        return std::nullopt;
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    if (!crypto)
        return std::nullopt;
    QByteArray prefix(count, Qt::Uninitialized);
    if (crypto->decryptUnproven(key.data(), bytes(box), bytes(box) + nonceLength, std::size_t(count), bytes(prefix))
        != 1)
        return std::nullopt;
    return prefix;
}

bool available()
{
    return cryptoFunctions::functions().has_value();
}

} // namespace rv::aesgcm
