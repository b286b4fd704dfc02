#pragma once
#include "storage/KeychainKeyStore.h"

namespace rv::bench {

// A keyring that already holds every key, so the figures are of sealing and opening, not of
// prompts.
inline KeychainKeyStore &keyStore()
{
    static KeychainKeyStore store(
        [](const KeychainKeyStore::Identity &) {
            return KeychainKeyStore::ReadResult{keyring::status::success, QByteArray(32, '\x5a')};
        },
        [](const KeychainKeyStore::Identity &, const QByteArray &) { return keyring::status::duplicateItem; });
    return store;
}

} // namespace rv::bench
