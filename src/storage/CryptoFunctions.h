#pragma once
#include "storage/CryptoModule.h"

#include <QString>
#include <optional>

// The crypto module's functions, for AES-GCM and the backup key. The first call from any thread
// loads the module; each call looks its functions up in the loaded module.
namespace rv::cryptoFunctions {

struct Functions
{
    decltype(&rv_crypto_random_bytes) randomBytes;
    decltype(&rv_crypto_aes_256_gcm_seal) seal;
    decltype(&rv_crypto_aes_256_gcm_open) open;
    decltype(&rv_crypto_pbkdf2_hmac_sha256) pbkdf2;
    decltype(&rv_crypto_aes_256_gcm_stream_begin) streamBegin;
    decltype(&rv_crypto_aes_256_gcm_stream_update) streamUpdate;
    decltype(&rv_crypto_aes_256_gcm_stream_seal_tag) streamSealTag;
    decltype(&rv_crypto_aes_256_gcm_stream_check_tag) streamCheckTag;
    decltype(&rv_crypto_aes_256_gcm_stream_end) streamEnd;
};

// None when the module cannot be loaded or lacks one of them: then nothing seals, opens or
// derives, and no other random source stands in.
std::optional<Functions> functions();

// Tests: the module is read from `path` from now on.
void useModule(const QString &path);

} // namespace rv::cryptoFunctions
