/*
 * Seals and opens data with AES-256-GCM through the functions that cryptoFunctions supplies, a
 * whole box at a time or in parts with Stream. Without those functions nothing is sealed or
 * opened. seal and open handle the box layout themselves, while a Stream's caller supplies the
 * nonce and keeps nonce and tag. A stream goes from begin through its updates to sealTag or
 * checkTag, and ends its context when destroyed.
 */
#include "storage/AesGcm.h"

#include "storage/CryptoFunctions.h"

#include <algorithm>
#include <utility>

namespace rv::aesgcm {

namespace {

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytes(QByteArray &data)
{
    // The non-const data() detaches a shared array first, so writing through this pointer does not
    // alter other copies.
    return reinterpret_cast<unsigned char *>(data.data());
}

} // namespace

std::optional<QByteArray> randomBytes(int count)
{
    QByteArray result(count, Qt::Uninitialized);
    // An empty request succeeds without loading the crypto module.
    if (count <= 0)
        return result;
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    // Only 1 counts as success, as is usual with OpenSSL.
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

    // Five bytes of plaintext make a box of 12 + 5 + 16 = 33: the ciphertext starts at 12 and the
    // tag at 17.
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
    // Keeps the length below from going negative. A box of exactly 28 bytes passes and stands for
    // an empty plaintext, whose tag is still checked.
    if (box.size() < overhead)
        return std::nullopt;
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    if (!crypto)
        return std::nullopt;
    const qsizetype length = box.size() - overhead;
    const unsigned char *nonce = bytes(box);
    const unsigned char *cipher = nonce + nonceLength;
    QByteArray plaintext(length, Qt::Uninitialized);
    // The output goes into a local array that is returned only on success, so the caller never
    // sees bytes whose tag did not match.
    if (crypto->open(key.data(), nonce, cipher, std::size_t(length), cipher + length, bytes(plaintext)) != 1)
        return std::nullopt;
    return plaintext;
}

std::optional<Stream> Stream::begin(const Key &key, const QByteArray &nonce, Direction direction)
{
    const std::optional<cryptoFunctions::Functions> crypto = cryptoFunctions::functions();
    if (!crypto || nonce.size() != nonceLength)
        return std::nullopt;
    void *context = crypto->streamBegin(key.data(), bytes(nonce), direction == Direction::sealing ? 1 : 0);
    if (!context)
        return std::nullopt;
    return Stream(context, *crypto);
}

// The source is left with a null context, so only one destructor ends it.
Stream::Stream(Stream &&other) noexcept
    : m_context(std::exchange(other.m_context, nullptr))
    , m_crypto(other.m_crypto)
{
}

Stream &Stream::operator=(Stream &&other) noexcept
{
    // The old context passes to the other stream, whose destructor ends it; a self-move changes
    // nothing.
    std::swap(m_context, other.m_context);
    std::swap(m_crypto, other.m_crypto);
    return *this;
}

Stream::~Stream()
{
    if (m_context)
        m_crypto.streamEnd(m_context);
}

bool Stream::update(const char *in, qsizetype length, char *out)
{
    return m_crypto.streamUpdate(m_context, reinterpret_cast<const unsigned char *>(in), std::size_t(length),
                                 reinterpret_cast<unsigned char *>(out))
           == 1;
}

std::optional<QByteArray> Stream::sealTag()
{
    QByteArray tag(tagLength, Qt::Uninitialized);
    if (m_crypto.streamSealTag(m_context, bytes(tag)) != 1)
        return std::nullopt;
    return tag;
}

bool Stream::checkTag(const QByteArray &tag)
{
    // The size is tested first because only a pointer is passed on, without a length.
    return tag.size() == tagLength && m_crypto.streamCheckTag(m_context, bytes(tag)) == 1;
}

bool available()
{
    return cryptoFunctions::functions().has_value();
}

} // namespace rv::aesgcm
