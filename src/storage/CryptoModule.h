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
inline constexpr auto unprovenSymbol = "rv_crypto_aes_256_gcm_decrypt_unproven";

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

// The counter-mode half of opening, without the tag: what `length` bytes of ciphertext decrypt to
// under `key` and `nonce`. Proves nothing; it only tells whether a key fits known plaintext.
extern "C" __attribute__((visibility("default"))) int rv_crypto_aes_256_gcm_decrypt_unproven(const unsigned char *key,
                                                                                            const unsigned char *nonce,
                                                                                            const unsigned char *ciphertext,
                                                                                            std::size_t length,
                                                                                            unsigned char *plaintext);

// PBKDF2 (RFC 8018) with HMAC-SHA256: `keyLength` bytes into `key`.
extern "C" __attribute__((visibility("default"))) int rv_crypto_pbkdf2_hmac_sha256(const char *password,
                                                                                  int passwordLength,
                                                                                  const unsigned char *salt,
                                                                                  int saltLength, int rounds,
                                                                                  unsigned char *key, int keyLength);
