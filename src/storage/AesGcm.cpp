#include "storage/AesGcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

namespace rv::aesgcm {

namespace {

struct ContextFree { void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); } };
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// EVP takes int lengths: long inputs go through in slices.
constexpr qsizetype slice = qsizetype(1) << 30;

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

template <typename Update>
bool runSlices(const unsigned char *in, unsigned char *out, qsizetype length, Update update)
{
    for (qsizetype done = 0; done < length; done += slice) {
        const int part = int(std::min(slice, length - done));
        int written = 0;
        if (update(out + done, &written, in + done, part) != 1 || written != part)
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> randomBytes(int count)
{
    QByteArray result(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(bytes(result), count) != 1)
        return std::nullopt;
    return result;
}

std::optional<QByteArray> seal(const Key &key, const QByteArray &plaintext)
{
    const std::optional<QByteArray> nonce = randomBytes(nonceLength);
    const Context context(EVP_CIPHER_CTX_new());
    if (!nonce || !context)
        return std::nullopt;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes(*nonce)) != 1)
        return std::nullopt;

    QByteArray box(nonceLength + plaintext.size() + tagLength, Qt::Uninitialized);
    std::copy(nonce->cbegin(), nonce->cend(), box.begin());
    unsigned char *cipher = bytes(box) + nonceLength;
    const auto update = [&](unsigned char *out, int *written, const unsigned char *in, int length) {
        return EVP_EncryptUpdate(context.get(), out, written, in, length);
    };
    if (!runSlices(bytes(plaintext), cipher, plaintext.size(), update))
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), cipher + plaintext.size(), &tail) != 1 || tail != 0)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagLength, cipher + plaintext.size()) != 1)
        return std::nullopt;
    return box;
}

std::optional<QByteArray> open(const Key &key, const QByteArray &box)
{
    if (box.size() < overhead)
        return std::nullopt;
    const qsizetype length = box.size() - overhead;
    const unsigned char *nonce = bytes(box);
    const unsigned char *cipher = nonce + nonceLength;
    QByteArray tag = box.right(tagLength);

    const Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1)
        return std::nullopt;
    QByteArray plaintext(length, Qt::Uninitialized);
    const auto update = [&](unsigned char *out, int *written, const unsigned char *in, int part) {
        return EVP_DecryptUpdate(context.get(), out, written, in, part);
    };
    if (!runSlices(cipher, bytes(plaintext), length, update))
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagLength, bytes(tag)) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecryptFinal_ex(context.get(), bytes(plaintext) + length, &tail) != 1)
        return std::nullopt;
    return plaintext;
}

} // namespace rv::aesgcm
