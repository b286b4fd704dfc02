/*
 * Implements the crypto module's C functions on OpenSSL: random bytes, PBKDF2, and AES-256-GCM
 * either in one call or as a stream. Those that return int give 1 for success and 0 for failure. A
 * stream is an opaque cipher context: begin creates it, updates run the data through in order, one
 * of the two tag functions closes the calculation, and end frees it.
 */
#include "storage/CryptoModule.h"

#include "storage/AesGcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

namespace {

// Lets each early return free the context.
struct ContextFree { void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); } };
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// EVP takes int lengths: long inputs go through in slices.
constexpr std::size_t slice = std::size_t(1) << 30;

// Runs `length` bytes through `update` at matching offsets of `in` and `out`: 2.5 GiB goes as
// slices of 1, 1 and 0.5 GiB. A length of zero makes no call and succeeds.
template <typename Update>
bool runSlices(const unsigned char *in, unsigned char *out, std::size_t length, Update update)
{
    for (std::size_t done = 0; done < length; done += slice) {
        const int part = int(std::min(slice, length - done));
        int written = 0;
        // GCM holds no bytes back, so each slice must come out whole; otherwise the next one would
        // land at the wrong offset.
        if (update(out + done, &written, in + done, part) != 1 || written != part)
            return false;
    }
    return true;
}

} // namespace

int rv_crypto_random_bytes(unsigned char *out, int count)
{
    // RAND_bytes can also return -1, which becomes 0 here.
    return RAND_bytes(out, count) == 1 ? 1 : 0;
}

int rv_crypto_aes_256_gcm_seal(const unsigned char *key, const unsigned char *nonce, const unsigned char *plaintext,
                               std::size_t length, unsigned char *ciphertext, unsigned char *tag)
{
    const Context context(EVP_CIPHER_CTX_new());
    // No nonce length is set, so OpenSSL reads its GCM default of 12 bytes.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) != 1)
        return 0;
    const auto update = [&](unsigned char *out, int *written, const unsigned char *in, int part) {
        return EVP_EncryptUpdate(context.get(), out, written, in, part);
    };
    if (!runSlices(plaintext, ciphertext, length, update))
        return 0;
    int tail = 0;
    // Adds no ciphertext in GCM, but completes the tag, which can be fetched only afterwards.
    if (EVP_EncryptFinal_ex(context.get(), ciphertext + length, &tail) != 1 || tail != 0)
        return 0;
    return EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, rv::aesgcm::tagLength, tag) == 1 ? 1 : 0;
}

// Plaintext is written before the tag is checked, so on 0 the caller must discard whatever
// `plaintext` holds.
int rv_crypto_aes_256_gcm_open(const unsigned char *key, const unsigned char *nonce, const unsigned char *ciphertext,
                               std::size_t length, const unsigned char *tag, unsigned char *plaintext)
{
    const Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) != 1)
        return 0;
    const auto update = [&](unsigned char *out, int *written, const unsigned char *in, int part) {
        return EVP_DecryptUpdate(context.get(), out, written, in, part);
    };
    if (!runSlices(ciphertext, plaintext, length, update))
        return 0;
    // OpenSSL only reads the expected tag, but its setter takes a pointer to writable bytes.
    unsigned char expected[rv::aesgcm::tagLength];
    std::copy(tag, tag + rv::aesgcm::tagLength, expected);
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, rv::aesgcm::tagLength, expected) != 1)
        return 0;
    int tail = 0;
    // The comparison with the expected tag happens here, which is why the tag is set first.
    return EVP_DecryptFinal_ex(context.get(), plaintext + length, &tail) == 1 ? 1 : 0;
}

// A nonzero `sealing` encrypts, zero decrypts; the direction decides which tag function fits
// later. Null means failure.
void *rv_crypto_aes_256_gcm_stream_begin(const unsigned char *key, const unsigned char *nonce, int sealing)
{
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce, sealing ? 1 : 0) != 1)
        return nullptr;
    // Ownership passes to the caller, who must hand the pointer to
    // rv_crypto_aes_256_gcm_stream_end.
    return context.release();
}

// The context keeps its position between calls, so how the data is split into parts does not
// change the output.
int rv_crypto_aes_256_gcm_stream_update(void *stream, const unsigned char *in, std::size_t length, unsigned char *out)
{
    const auto context = static_cast<EVP_CIPHER_CTX *>(stream);
    const auto update = [&](unsigned char *to, int *written, const unsigned char *from, int part) {
        return EVP_CipherUpdate(context, to, written, from, part);
    };
    return runSlices(in, out, length, update) ? 1 : 0;
}

int rv_crypto_aes_256_gcm_stream_seal_tag(void *stream, unsigned char *tag)
{
    const auto context = static_cast<EVP_CIPHER_CTX *>(stream);
    // The final call needs somewhere to write, though GCM leaves nothing for it.
    unsigned char tail[16];
    int written = 0;
    if (EVP_EncryptFinal_ex(context, tail, &written) != 1 || written != 0)
        return 0;
    return EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, rv::aesgcm::tagLength, tag) == 1 ? 1 : 0;
}

// Comes after the last update of an opening stream; only a result of 1 proves the plaintext
// already given out.
int rv_crypto_aes_256_gcm_stream_check_tag(void *stream, const unsigned char *tag)
{
    const auto context = static_cast<EVP_CIPHER_CTX *>(stream);
    unsigned char expected[rv::aesgcm::tagLength];
    std::copy(tag, tag + rv::aesgcm::tagLength, expected);
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, rv::aesgcm::tagLength, expected) != 1)
        return 0;
    unsigned char tail[16];
    int written = 0;
    return EVP_DecryptFinal_ex(context, tail, &written) == 1 ? 1 : 0;
}

void rv_crypto_aes_256_gcm_stream_end(void *stream)
{
    // Also clears the key material held in the context; null is accepted.
    EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX *>(stream));
}

int rv_crypto_pbkdf2_hmac_sha256(const char *password, int passwordLength, const unsigned char *salt, int saltLength,
                                 int rounds, unsigned char *key, int keyLength)
{
    // The same password, salt, rounds and length always give the same key, so opening can repeat
    // what sealing derived.
    return PKCS5_PBKDF2_HMAC(password, passwordLength, salt, saltLength, rounds, EVP_sha256(), keyLength, key) == 1
               ? 1
               : 0;
}
