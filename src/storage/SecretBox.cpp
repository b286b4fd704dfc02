#include "storage/SecretBox.h"

namespace rv {

SecretBox::SecretBox(QString service, QString account, KeychainKeyStore &keyStore)
    : m_service(std::move(service))
    , m_account(std::move(account))
    , m_keyStore(&keyStore)
{
}

SecretBox::SecretBox(const KeychainKeyStore::Identity &identity, KeychainKeyStore &keyStore)
    : SecretBox(identity.service, identity.account, keyStore)
{
}

std::optional<QByteArray> SecretBox::seal(const QByteArray &plaintext) const
{
    const std::optional<aesgcm::Key> key = m_keyStore->key(m_service, m_account);
    return key ? aesgcm::seal(*key, plaintext) : std::nullopt;
}

std::optional<QByteArray> SecretBox::open(const QByteArray &sealed) const
{
    const std::optional<aesgcm::Key> key = m_keyStore->key(m_service, m_account);
    return key ? aesgcm::open(*key, sealed) : std::nullopt;
}

} // namespace rv
