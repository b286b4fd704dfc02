#include "storage/Keychain.h"
#include "platform/SecretService.h"
#include "storage/KeychainKeyStore.h"
#include "support/PrivateKeyring.h"

#include <QScopeGuard>

// The libsecret functions against a real gnome-keyring-daemon on a private session bus, started
// once and unlocked with a password, and against that bus once the daemon is gone.
// Skipped where gnome-keyring or dbus-daemon is not installed.

namespace status = rv::keyring::status;

using namespace rv::test;

TEST_F(SessionKeyring, ItemsAreAddedOnceReadCountedAndRemoved)
{
    const QByteArray first(32, 'a');
    EXPECT_EQ(items.read(service, QStringLiteral("key"), false).status, status::itemNotFound);
    EXPECT_EQ(items.add(service, QStringLiteral("key"), first), status::success);
    EXPECT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'b')), status::duplicateItem);

    const rv::keyring::Lookup stored = items.read(service, QStringLiteral("key"), false);
    EXPECT_EQ(stored.status, status::success);
    EXPECT_EQ(stored.bytes, first);
    EXPECT_EQ(items.count(service), 1);
    EXPECT_EQ(items.count(service + QStringLiteral(".notes")), 0);

    items.removeAll(service);
    EXPECT_EQ(items.count(service), 0);
    EXPECT_EQ(items.read(service, QStringLiteral("key"), false).status, status::itemNotFound);
}

TEST_F(SessionKeyring, KeyStoreCreatesAKeyThatLaterProcessesFind)
{
    rv::KeychainKeyStore first;
    const auto created = first.key(service, QStringLiteral("mfdvgtugj-o9"));
    ASSERT_TRUE(created.has_value());

    rv::KeychainKeyStore later;
    EXPECT_EQ(later.key(service, QStringLiteral("mfdvgtugj-o9")), created);
    EXPECT_EQ(items.count(service), 1);
}

TEST_F(SessionKeyring, KeychainTextsRoundTrip)
{
    const rv::Keychain keychain(service, items);
    EXPECT_TRUE(keychain.set(QStringLiteral("primeiro"), QStringLiteral("token")));
    EXPECT_TRUE(keychain.set(QStringLiteral("segundo"), QStringLiteral("token")));
    EXPECT_EQ(keychain.get(QStringLiteral("token")), QStringLiteral("segundo"));
    EXPECT_FALSE(keychain.set(QString(), QStringLiteral("token")));
    EXPECT_FALSE(keychain.get(QStringLiteral("token")).has_value());
}

TEST_F(SessionKeyring, NoSecretServiceOnTheBusIsARefusalNeverAbsence)
{
    stopKeyring();

    const rv::keyring::Lookup unreachable = items.read(service, QStringLiteral("key"), true);
    EXPECT_EQ(unreachable.status, status::interactionNotAllowed);
    EXPECT_FALSE(unreachable.bytes.has_value());
    EXPECT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'a')), status::interactionNotAllowed);
    EXPECT_EQ(items.count(service), 0);
    // So the key store makes no new key that would orphan the files sealed under the real one.
    rv::KeychainKeyStore keys;
    EXPECT_FALSE(keys.key(service, QStringLiteral("mfdvgtugj-o9")).has_value());
}

TEST_F(SessionKeyring, ASearchThatFailsIsARefusalNeverAbsence)
{
    // Connected to the Secret Service, which then goes away: the next search itself fails.
    ASSERT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'a')), status::success);
    stopKeyring();

    const rv::keyring::Lookup failed = items.read(service, QStringLiteral("key"), false);
    EXPECT_EQ(failed.status, status::interactionNotAllowed);
    EXPECT_FALSE(failed.bytes.has_value());
    EXPECT_EQ(items.add(service, QStringLiteral("other"), QByteArray(32, 'b')), status::interactionNotAllowed);
}

TEST_F(SessionKeyring, LockedItemIsARefusalNeverAbsence)
{
    // The default collection stays locked until the daemon is gone; the next test starts another.
    const auto unlockedAgain = qScopeGuard([] { stopKeyring(); });
    ASSERT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'a')), status::success);
    lockDefaultCollection();

    const rv::keyring::Lookup locked = items.read(service, QStringLiteral("key"), false);
    EXPECT_EQ(locked.status, status::interactionNotAllowed);
    EXPECT_FALSE(locked.bytes.has_value());
    EXPECT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'b')), status::duplicateItem);
    EXPECT_EQ(items.count(service), 1);
}
