#pragma once
#include <cstddef>

// The crypto module, the one part of the program that links OpenSSL's libcrypto: the first
// sealing, opening or key derivation loads it. Every function answers 1 on success, 0 otherwise.
namespace rv::cryptoModule {

inline constexpr auto fileName = "rodudovirer-crypto.so";
inline constexpr auto randomBytesSymbol = "rv_crypto_random_bytes";
inline constexpr auto sealSymbol = "rv_crypto_aes_256_gcm_seal";
inline constexpr auto openSymbol = "rv_crypto_aes_256_gcm_open";
inline constexpr auto pbkdf2Symbol = "rv_crypto_pbkdf2_hmac_sha256";
inline constexpr auto streamBeginSymbol = "rv_crypto_aes_256_gcm_stream_begin";
inline constexpr auto streamUpdateSymbol = "rv_crypto_aes_256_gcm_stream_update";
inline constexpr auto streamSealTagSymbol = "rv_crypto_aes_256_gcm_stream_seal_tag";
inline constexpr auto streamCheckTagSymbol = "rv_crypto_aes_256_gcm_stream_check_tag";
inline constexpr auto streamEndSymbol = "rv_crypto_aes_256_gcm_stream_end";

} // namespace rv::cryptoModule

// `count` bytes from OpenSSL's secure random generator into `out`.
extern "C" __attribute__((visibility("default"))) int rv_crypto_random_bytes(unsigned char *out, int count);

// AES-256-GCM without associated data: the `length` bytes at `plaintext` into as many at
// `ciphertext`, and the 16-byte tag into `tag`, under the 32-byte `key` and 12-byte `nonce`.
extern "C" __attribute__((visibility("default"))) int rv_crypto_aes_256_gcm_seal(const unsigned char *key,
                                                                                const unsigned char *nonce,
                                                                                const unsigned char *plaintext,
                                                                                std::size_t length,
                                                                                unsigned char *ciphertext,
                                                                                unsigned char *tag);
// The reverse: 1 only when `tag` proves the ciphertext, key and nonce; `plaintext` holds nothing
// to use otherwise.
extern "C" __attribute__((visibility("default"))) int rv_crypto_aes_256_gcm_open(const unsigned char *key,
                                                                                const unsigned char *nonce,
                                                                                const unsigned char *ciphertext,
                                                                                std::size_t length,
                                                                                const unsigned char *tag,
                                                                                unsigned char *plaintext);

// AES-256-GCM without associated data over a message that comes in parts, so that neither side
// holds it whole: begin with the 32-byte `key` and 12-byte `nonce` (`sealing` 1 to encrypt, 0 to
// decrypt), then update with each part (`length` bytes into as many at `out`), then take the tag
// (sealing) or check it (opening: 1 only when the 16-byte `tag` proves every part, key and
// nonce), then end, which frees the stream. Begin gives null when the cipher cannot start.
extern "C" __attribute__((visibility("default"))) void *rv_crypto_aes_256_gcm_stream_begin(const unsigned char *key,
                                                                                         const unsigned char *nonce,
                                                                                         int sealing);
extern "C" __attribute__((visibility("default"))) int rv_crypto_aes_256_gcm_stream_update(void *stream,
                                                                                        const unsigned char *in,
                                                                                        std::size_t length,
                                                                                        unsigned char *out);
extern "C" __attribute__((visibility("default"))) int rv_crypto_aes_256_gcm_stream_seal_tag(void *stream,
                                                                                          unsigned char *tag);
extern "C" __attribute__((visibility("default"))) int rv_crypto_aes_256_gcm_stream_check_tag(void *stream,
                                                                                           const unsigned char *tag);
extern "C" __attribute__((visibility("default"))) void rv_crypto_aes_256_gcm_stream_end(void *stream);

// PBKDF2 (RFC 8018) with HMAC-SHA256: `keyLength` bytes into `key`.
extern "C" __attribute__((visibility("default"))) int rv_crypto_pbkdf2_hmac_sha256(const char *password,
                                                                                  int passwordLength,
                                                                                  const unsigned char *salt,
                                                                                  int saltLength, int rounds,
                                                                                  unsigned char *key, int keyLength);
