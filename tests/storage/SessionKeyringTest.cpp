#include "infra/Keychain.h"
#include "platform/SecretService.h"
#include "storage/KeychainKeyStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <libsecret/secret.h>

// The libsecret functions against a real gnome-keyring-daemon on a private session bus, started
// by the suite and unlocked with a password. Skipped where gnome-keyring or dbus-daemon is not
// installed.

namespace status = rv::keyring::status;

namespace {

class SessionKeyring : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString busProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyringProgram = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (busProgram.isEmpty() || keyringProgram.isEmpty()) {
            s_skipReason = "gnome-keyring-daemon or dbus-daemon is not installed";
            return;
        }
        s_bus = new QProcess;
        s_bus->start(busProgram, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!s_bus->waitForReadyRead(10000))
            return;
        const QByteArray address = s_bus->readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        s_keyring = new QProcess;
        s_keyring->start(keyringProgram, {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                                          QStringLiteral("--foreground")});
        if (!s_keyring->waitForStarted(10000))
            return;
        s_keyring->write("test password");
        s_keyring->closeWriteChannel();

        // Ready once the daemon owns the Secret Service name.
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("keyring-test"));
        QDBusServiceWatcher watcher(QStringLiteral("org.freedesktop.secrets"), bus,
                                    QDBusServiceWatcher::WatchForRegistration);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
            loop.exec();
        s_ready = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
    }

    static void TearDownTestSuite()
    {
        for (QProcess *process : {s_keyring, s_bus}) {
            if (!process)
                continue;
            process->kill();
            process->waitForFinished(10000);
            delete process;
        }
        s_keyring = s_bus = nullptr;
    }

    void SetUp() override
    {
        if (s_skipReason)
            GTEST_SKIP() << s_skipReason;
        ASSERT_TRUE(s_ready) << "the keyring daemon did not start";
        service = QStringLiteral("app.tesmar.rodudovirer.test.")
            + QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    static void lockDefaultCollection()
    {
        GError *error = nullptr;
        SecretService *secretService = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        ASSERT_EQ(error, nullptr);
        SecretCollection *collection = secret_collection_for_alias_sync(secretService, SECRET_COLLECTION_DEFAULT,
                                                                        SECRET_COLLECTION_NONE, nullptr, &error);
        ASSERT_NE(collection, nullptr);
        GList *objects = g_list_append(nullptr, collection);
        secret_service_lock_sync(secretService, objects, nullptr, nullptr, &error);
        ASSERT_EQ(error, nullptr);
        g_list_free(objects);
        g_object_unref(collection);
        g_object_unref(secretService);
    }

    rv::keyring::Items items = rv::keyring::Items::secretService();
    QString service;   // one per test, so that the tests share nothing but the daemon

    static inline QProcess *s_bus = nullptr;
    static inline QProcess *s_keyring = nullptr;
    static inline const char *s_skipReason = nullptr;
    static inline bool s_ready = false;
};

} // namespace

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

// Last: the default collection stays locked for the rest of the process (ctest runs every case
// in a process of its own).
TEST_F(SessionKeyring, LockedItemIsARefusalNeverAbsence)
{
    ASSERT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'a')), status::success);
    lockDefaultCollection();

    const rv::keyring::Lookup locked = items.read(service, QStringLiteral("key"), false);
    EXPECT_EQ(locked.status, status::interactionNotAllowed);
    EXPECT_FALSE(locked.bytes.has_value());
    EXPECT_EQ(items.add(service, QStringLiteral("key"), QByteArray(32, 'b')), status::duplicateItem);
    EXPECT_EQ(items.count(service), 1);
}
