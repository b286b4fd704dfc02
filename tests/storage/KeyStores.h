#pragma once
#include "storage/KeychainKeyStore.h"
#include "support/FakeKeyring.h"

#include <memory>

namespace rv::test {

// A key store whose keyring holds one fixed key under every name, so tests can tell machines
// apart by the fill byte.
inline std::unique_ptr<KeychainKeyStore> keyStoreWithKey(char fill)
{
    return std::make_unique<KeychainKeyStore>(
        [fill](const KeychainKeyStore::Identity &) {
            return KeychainKeyStore::ReadResult{keyring::status::success, QByteArray(32, fill)};
        },
        [](const KeychainKeyStore::Identity &, const QByteArray &) { return keyring::status::duplicateItem; });
}

// A key store whose keyring refuses every query (locked, or no keyring in the session).
inline std::unique_ptr<KeychainKeyStore> refusingKeyStore()
{
    return std::make_unique<KeychainKeyStore>(
        [](const KeychainKeyStore::Identity &) {
            return KeychainKeyStore::ReadResult{keyring::status::interactionNotAllowed, std::nullopt};
        },
        [](const KeychainKeyStore::Identity &, const QByteArray &) { return keyring::status::interactionNotAllowed; });
}

// A key store over an in-memory keyring: keys are created there on first use, as on a machine.
inline std::unique_ptr<KeychainKeyStore> keyStoreOver(FakeKeyring &keyring)
{
    const keyring::Items items = keyring.items();
    return std::make_unique<KeychainKeyStore>(
        [items](const KeychainKeyStore::Identity &id) { return items.read(id.service, id.account, true); },
        [items](const KeychainKeyStore::Identity &id, const QByteArray &bytes) {
            return items.add(id.service, id.account, bytes);
        });
}

} // namespace rv::test
