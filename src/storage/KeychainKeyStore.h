#pragma once
#include "platform/SecretService.h"
#include "storage/AesGcm.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

namespace rv {

// The process's one cache of the 256-bit keys that seal private files, each kept as the 32 raw
// bytes of a keyring item (service, account) and created on first need. The keys never leave
// the keyring and the process; nothing derives them from a password.
//
// Every failure is "no key", and nothing is cached then, so the next call asks the keyring
// again. Only a definite "no such item" creates a key: a locked or unreachable keyring gives no
// key, so that a sealed file is never orphaned by a replacement key.
//
// Any thread may call `key`. The store's lock is held across the whole get-or-create, so two
// threads asking for the same missing key create it once. Lock order: this lock first, then
// KeychainInteraction's inside the default read and add.
class KeychainKeyStore
{
public:
    struct Identity
    {
        QString service;
        QString account;
        friend bool operator==(const Identity &, const Identity &) = default;
    };
    // The keyring's answer: its status and, with success, the stored bytes.
    using ReadResult = keyring::Lookup;
    using ReadFunction = std::function<ReadResult(const Identity &)>;
    using AddFunction = std::function<qint32(const Identity &, const QByteArray &)>;

    // The program's keyring service, and the keys in use.
    static QString programService();        // "app.tesmar.rodudovirer"
    static QString notesService();          // programService() + ".notes"
    static Identity clipboardKey();         // the clipboard history and its images
    static Identity snippetsKey();          // the snippets
    static Identity notesKey();             // locked notes

    explicit KeychainKeyStore(ReadFunction read = readKey, AddFunction add = addKey);
    KeychainKeyStore(const KeychainKeyStore &) = delete;
    KeychainKeyStore &operator=(const KeychainKeyStore &) = delete;

    // The running program's store, over the session keyring.
    static KeychainKeyStore &shared();

    std::optional<aesgcm::Key> key(const QString &service, const QString &account);
    std::optional<aesgcm::Key> key(const Identity &identity) { return key(identity.service, identity.account); }
    // Forgets every cached key (erase-all, before the items are deleted).
    void reset();

    // The default functions: the session keyring, under KeychainInteraction, unlock prompt allowed.
    static ReadResult readKey(const Identity &identity);
    static qint32 addKey(const Identity &identity, const QByteArray &bytes);

private:
    std::optional<aesgcm::Key> remember(const Identity &identity, const QByteArray &bytes);

    std::mutex m_lock;
    QHash<QString, aesgcm::Key> m_keys;   // by service and account
    ReadFunction m_read;
    AddFunction m_add;
};

} // namespace rv
