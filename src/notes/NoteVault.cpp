#include "notes/NoteVault.h"

#include <QStringDecoder>

namespace rv {

NoteVault::NoteVault(KeychainKeyStore &keyStore)
    : m_box(KeychainKeyStore::notesKey(), keyStore)
{
}

std::optional<QByteArray> NoteVault::encrypt(const QString &text) const
{
    return m_box.seal(text.toUtf8());
}

std::optional<QString> NoteVault::decrypt(const QByteArray &box) const
{
    const std::optional<QByteArray> bytes = m_box.open(box);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace rv
