#pragma once
#include "storage/KeychainKeyStore.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace rv {

// Seals and opens bytes with AES-256-GCM under the keyring key (service, account). The sealed
// form is the whole content of a sealed file: 12-byte nonce, ciphertext, 16-byte tag, with no
// header, so a reader can tell sealed from plain bytes only by trying to open them (and falls
// back to the plain bytes when that fails). Every failure (no key, cipher error, short or damaged
// input, another key) is none. A plain value; any thread may use it.
class SecretBox
{
public:
    SecretBox(QString service, QString account, KeychainKeyStore &keyStore = KeychainKeyStore::shared());
    SecretBox(const KeychainKeyStore::Identity &identity, KeychainKeyStore &keyStore = KeychainKeyStore::shared());

    QString service() const { return m_service; }
    QString account() const { return m_account; }

    std::optional<QByteArray> seal(const QByteArray &plaintext) const;
    std::optional<QByteArray> open(const QByteArray &sealed) const;

private:
    QString m_service;
    QString m_account;
    KeychainKeyStore *m_keyStore;
};

} // namespace rv
