/*
 * Keeps texts as UTF-8 keyring items; the UUID overloads turn the id into an account name and call
 * the string ones.
 */
#include "storage/Keychain.h"

#include <QStringDecoder>

namespace rv {

namespace {

QString accountOf(const QUuid &id)
{
    // toString gives lower-case hex, so an id starting ab12 is kept under AB12.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

Keychain::Keychain(QString service, keyring::Items items)
    : m_service(std::move(service))
    , m_items(std::move(items))
{
}

bool Keychain::set(const QString &value, const QString &account) const
{
    // Comes before the empty check so that an empty text deletes too, and leaves add no older item
    // to answer duplicateItem for.
    m_items.remove(m_service, account);
    if (value.isEmpty())
        return false;
    return m_items.add(m_service, account, value.toUtf8()) == keyring::status::success;
}

std::optional<QString> Keychain::get(const QString &account) const
{
    const keyring::Lookup found = m_items.read(m_service, account, true);
    if (found.status != keyring::status::success || !found.bytes)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end, such as a lone 0xC3, an error rather than a
    // state awaiting more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*found.bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void Keychain::remove(const QString &account) const
{
    m_items.remove(m_service, account);
}

bool Keychain::set(const QString &value, const QUuid &account) const { return set(value, accountOf(account)); }
std::optional<QString> Keychain::get(const QUuid &account) const { return get(accountOf(account)); }
void Keychain::remove(const QUuid &account) const { remove(accountOf(account)); }

} // namespace rv
