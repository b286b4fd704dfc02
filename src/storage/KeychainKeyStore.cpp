#include "storage/KeychainKeyStore.h"

#include "storage/KeychainInteraction.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace rv {

namespace {

bool onInterfaceThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QString cacheName(const QString &service, const QString &account)
{
    // A separator that neither name can hold keeps ("a", "bc") apart from ("ab", "c").
    return service + QChar(u'\0') + account;
}

const keyring::Items &sessionKeyring()
{
    static const keyring::Items items = keyring::Items::secretService();
    return items;
}

} // namespace

QString KeychainKeyStore::programService() { return QStringLiteral("app.tesmar.rodudovirer"); }
QString KeychainKeyStore::notesService() { return programService() + QStringLiteral(".notes"); }
KeychainKeyStore::Identity KeychainKeyStore::clipboardKey() { return {programService(), QStringLiteral("mfdvgtugj-o9")}; }
KeychainKeyStore::Identity KeychainKeyStore::snippetsKey() { return {programService(), QStringLiteral("nfkmgrmi-i9")}; }
KeychainKeyStore::Identity KeychainKeyStore::notesKey() { return {notesService(), QStringLiteral("iymay-swq-o5")}; }

KeychainKeyStore::KeychainKeyStore(ReadFunction read, AddFunction add)
    : m_read(std::move(read))
    , m_add(std::move(add))
{
}

KeychainKeyStore &KeychainKeyStore::shared()
{
    static KeychainKeyStore *instance = new KeychainKeyStore();
    return *instance;
}

std::optional<aesgcm::Key> KeychainKeyStore::remember(const Identity &identity, const QByteArray &bytes)
{
    if (bytes.size() != int(aesgcm::Key().size()))
        return std::nullopt;
    aesgcm::Key key;
    std::copy(bytes.cbegin(), bytes.cend(), key.begin());
    m_keys.insert(cacheName(identity.service, identity.account), key);
    return key;
}

std::optional<aesgcm::Key> KeychainKeyStore::key(const QString &service, const QString &account)
{
    // Another thread may be waiting on the keyring (an unlock or create-a-keyring prompt can stay
    // open for as long as the user leaves it): the interface thread never waits behind it and
    // goes without a key for now, as when the keyring refuses.
    std::unique_lock guard(m_lock, std::defer_lock);
    if (onInterfaceThread()) {
        if (!guard.try_lock())
            return std::nullopt;
    } else {
        guard.lock();
    }
    const auto cached = m_keys.constFind(cacheName(service, account));
    if (cached != m_keys.constEnd())
        return *cached;

    const Identity identity{service, account};
    const ReadResult stored = m_read(identity);
    if (stored.status == keyring::status::success)
        return stored.bytes ? remember(identity, *stored.bytes) : std::nullopt;
    if (stored.status != keyring::status::itemNotFound)
        return std::nullopt;

    const std::optional<QByteArray> fresh = aesgcm::randomBytes(int(aesgcm::Key().size()));
    if (!fresh)
        return std::nullopt;
    const qint32 added = m_add(identity, *fresh);
    if (added == keyring::status::success)
        return remember(identity, *fresh);
    if (added != keyring::status::duplicateItem)
        return std::nullopt;
    // Someone else stored a key first: theirs is the one that seals, ours is dropped.
    const ReadResult theirs = m_read(identity);
    if (theirs.status != keyring::status::success || !theirs.bytes)
        return std::nullopt;
    return remember(identity, *theirs.bytes);
}

void KeychainKeyStore::reset()
{
    const std::lock_guard guard(m_lock);
    m_keys.clear();
}

KeychainKeyStore::ReadResult KeychainKeyStore::readKey(const Identity &identity)
{
    return KeychainInteraction::run([&] {
        return sessionKeyring().read(identity.service, identity.account, true);
    });
}

qint32 KeychainKeyStore::addKey(const Identity &identity, const QByteArray &bytes)
{
    return KeychainInteraction::run([&] { return sessionKeyring().add(identity.service, identity.account, bytes); });
}

} // namespace rv
