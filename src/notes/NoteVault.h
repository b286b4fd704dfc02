#pragma once
#include "storage/SecretBox.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace rv {

// Seals the text of a locked note so that the notes file never holds it in the clear: AES-GCM
// boxes (nonce, ciphertext, tag; the text's UTF-8 length plus 28 bytes) under the keyring key of
// the notes (service "app.tesmar.rodudovirer.notes", account "iymay-swq-o5"), created on first use.
// A plain value; every failure is none.
class NoteVault
{
public:
    explicit NoteVault(KeychainKeyStore &keyStore = KeychainKeyStore::shared());

    std::optional<QByteArray> encrypt(const QString &text) const;
    // None for a box that does not open under the key or whose content is not valid UTF-8.
    std::optional<QString> decrypt(const QByteArray &box) const;

private:
    SecretBox m_box;
};

} // namespace rv
