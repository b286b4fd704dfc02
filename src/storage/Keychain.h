#pragma once
#include "platform/SecretService.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

// Texts kept in the user's keyring under one service, one item per account. A plain value; its
// queries do not take KeychainInteraction's lock.
class Keychain
{
public:
    explicit Keychain(QString service, keyring::Items items = keyring::Items::secretService());

    // Replaces the account's text. The empty text only deletes the item and answers false.
    bool set(const QString &value, const QString &account) const;
    // The account's text; none when absent, refused or not valid UTF-8.
    std::optional<QString> get(const QString &account) const;
    void remove(const QString &account) const;

    // The same with a UUID's upper-case text as the account.
    bool set(const QString &value, const QUuid &account) const;
    std::optional<QString> get(const QUuid &account) const;
    void remove(const QUuid &account) const;

private:
    QString m_service;
    keyring::Items m_items;
};

} // namespace rv
