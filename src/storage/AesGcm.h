#pragma once
#include "storage/CryptoFunctions.h"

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

// One box made or opened in parts, for messages too large to hold: the parts' ciphertext (or
// plaintext) comes out as they go in, and the tag is made or checked at the end. What an opening
// stream gives out proves nothing until checkTag succeeds.
class Stream
{
public:
    enum class Direction { sealing, opening };

    // None when the crypto module is missing or the cipher cannot start.
    static std::optional<Stream> begin(const Key &key, const QByteArray &nonce, Direction direction);
    Stream(Stream &&other) noexcept;
    Stream &operator=(Stream &&other) noexcept;
    ~Stream();

    // `length` bytes from `in` into as many at `out`; false when the cipher fails.
    bool update(const char *in, qsizetype length, char *out);
    // Sealing: the tag over every part; none when the cipher fails.
    std::optional<QByteArray> sealTag();
    // Opening: whether the 16-byte tag proves every part under this key and nonce.
    bool checkTag(const QByteArray &tag);

private:
    Stream(void *context, const cryptoFunctions::Functions &crypto) : m_context(context), m_crypto(crypto) {}

    void *m_context;
    cryptoFunctions::Functions m_crypto;
};

// `count` bytes from the system's secure random generator; none when it fails.
std::optional<QByteArray> randomBytes(int count);

// Whether anything can be sealed or opened at all: false for the rest of the run when the crypto
// module cannot be loaded. Then every box fails to open whatever it holds, so a reader must not
// take that failure for damaged bytes.
bool available();

} // namespace rv::aesgcm
