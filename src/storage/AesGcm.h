#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

// AES-256-GCM in the combined form every sealed thing of the program uses: a random 12-byte
// nonce, the ciphertext, the 16-byte tag, no associated data and no header. A box is therefore
// exactly 28 bytes longer than what it holds. OpenSSL does the work, from the crypto module that
// the first call loads (storage/CryptoFunctions.h). Any thread.
namespace rv::aesgcm {

using Key = std::array<std::uint8_t, 32>;

inline constexpr int nonceLength = 12;
inline constexpr int tagLength = 16;
inline constexpr int overhead = nonceLength + tagLength;

// The box of `plaintext` under a fresh random nonce; none when the cipher or the random
// generator fails.
std::optional<QByteArray> seal(const Key &key, const QByteArray &plaintext);
// The plaintext of a box; none for anything shorter than 28 bytes, a wrong key or a changed byte.
std::optional<QByteArray> open(const Key &key, const QByteArray &box);

// What the first `count` bytes of a box's ciphertext decrypt to, without checking the tag: none
// when the box holds fewer. Never a plaintext to use; only a way to tell whether a key fits
// content whose first bytes are known.
std::optional<QByteArray> unprovenPrefix(const Key &key, const QByteArray &box, int count);

// `count` bytes from the system's secure random generator; none when it fails.
std::optional<QByteArray> randomBytes(int count);

// Whether anything can be sealed or opened at all: false for the rest of the run when the crypto
// module cannot be loaded. Then every box fails to open whatever it holds, so a reader must not
// take that failure for damaged bytes.
bool available();

} // namespace rv::aesgcm
