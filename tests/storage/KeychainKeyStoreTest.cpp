/*
 * Tests how a key store gets its keys from a keyring and when it may create, cache or refuse them.
 * The store is given two callbacks, one to read an item and one to add it, so each test plays the
 * keyring with scripted answers or a small in-memory one. Assertions compare the returned key with
 * what the callbacks supplied or received, and count the callback calls to tell a cached answer
 * from a fresh query. The last test also depends on which thread makes the call.
 */
#include "storage/KeychainKeyStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <thread>

using rv::KeychainKeyStore;
namespace status = rv::keyring::status;

namespace {

// Scripted keyring answers, with a count of the calls made.
struct ScriptedKeyring
{
    // The answers of successive reads (the last one repeats) and of every add.
    explicit ScriptedKeyring(std::vector<KeychainKeyStore::ReadResult> reads, qint32 addStatus = status::success)
        : reads(std::move(reads))
        , addStatus(addStatus)
    {
    }

    std::vector<KeychainKeyStore::ReadResult> reads;
    qint32 addStatus;
    int readCalls = 0;
    int addCalls = 0;
    QByteArray added;

    // The callbacks capture this, so the scripted keyring must outlive the store and stay at the
    // same address.
    KeychainKeyStore makeStore()
    {
        return KeychainKeyStore(
            [this](const KeychainKeyStore::Identity &) {
                const int index = readCalls++;
                // Past the end of the script the last answer repeats, so the list must hold at
                // least one answer.
                return index < int(reads.size()) ? reads[index] : reads.back();
            },
            [this](const KeychainKeyStore::Identity &, const QByteArray &bytes) {
                ++addCalls;
                // Recorded even when addStatus is a refusal, so a test can see the key that the
                // store offered in vain.
                added = bytes;
                return addStatus;
            });
    }
};

QByteArray keyBytes(const std::optional<rv::aesgcm::Key> &key)
{
    // A missing key becomes an empty array, which cannot equal a 32-byte key in the comparisons
    // below.
    return key ? QByteArray(reinterpret_cast<const char *>(key->data()), qsizetype(key->size())) : QByteArray();
}

const QString service = QStringLiteral("app.tesmar.rodudovirer");
const QString account = QStringLiteral("mfdvgtugj-o9");

} // namespace

TEST(KeychainKeyStore, MissingKeyIsCreatedOnceAndThenServedFromTheCache)
{
    ScriptedKeyring keyring({{status::itemNotFound, std::nullopt}});
    KeychainKeyStore store = keyring.makeStore();

    const auto first = store.key(service, account);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(keyring.added.size(), 32);
    EXPECT_EQ(keyBytes(first), keyring.added);

    const auto second = store.key(service, account);
    EXPECT_EQ(keyBytes(second), keyring.added);
    EXPECT_EQ(keyring.readCalls, 1);
    EXPECT_EQ(keyring.addCalls, 1);
}

TEST(KeychainKeyStore, StoredItemOfWrongLengthGivesNoKeyAndIsNeverReplaced)
{
    ScriptedKeyring keyring({{status::success, QByteArray(31, 'k')}});
    KeychainKeyStore store = keyring.makeStore();

    EXPECT_FALSE(store.key(service, account).has_value());
    EXPECT_FALSE(store.key(service, account).has_value());
    EXPECT_EQ(keyring.readCalls, 2);   // nothing cached: the keyring is asked again
    EXPECT_EQ(keyring.addCalls, 0);
}

TEST(KeychainKeyStore, DuplicateOnAddTakesTheKeyThatWasStoredFirst)
{
    const QByteArray theirs(32, 'B');
    ScriptedKeyring keyring({{status::itemNotFound, std::nullopt}, {status::success, theirs}}, status::duplicateItem);
    KeychainKeyStore store = keyring.makeStore();

    EXPECT_EQ(keyBytes(store.key(service, account)), theirs);
    // The store had generated and offered a key of its own, then dropped it for the one already in
    // the keyring.
    EXPECT_NE(keyring.added, theirs);
    EXPECT_EQ(keyBytes(store.key(service, account)), theirs);
    // One read before the add and one after the duplicate answer; the second request is served
    // from the cache.
    EXPECT_EQ(keyring.readCalls, 2);
}

// Anything but "no such item" must not create a key: a locked or unreachable keyring would
// otherwise orphan every file sealed under the real one.
struct RefusalCase
{
    const char *name;
    qint32 readStatus;
    qint32 addStatus;
    // Both counts are totals over the two key requests the test makes. For a duplicate followed by
    // an unreadable item, each request reads, adds and reads again: 4 reads and 2 adds.
    int expectedReads;
    int expectedAdds;
};

class KeychainKeyStoreRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(KeychainKeyStoreRefusal, GivesNoKeyAndCachesNothing)
{
    // The single answer repeats, so a re-read after a duplicate finds the item missing again.
    ScriptedKeyring keyring({{GetParam().readStatus, std::nullopt}}, GetParam().addStatus);
    KeychainKeyStore store = keyring.makeStore();

    EXPECT_FALSE(store.key(service, account).has_value());
    EXPECT_FALSE(store.key(service, account).has_value());
    EXPECT_EQ(keyring.readCalls, GetParam().expectedReads);
    EXPECT_EQ(keyring.addCalls, GetParam().expectedAdds);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, KeychainKeyStoreRefusal,
    testing::Values(RefusalCase{"LockedOrUnreachable", status::interactionNotAllowed, status::success, 2, 0},
                    RefusalCase{"AuthenticationFailed", -25293, status::success, 2, 0},
                    RefusalCase{"SuccessWithoutBytes", status::success, status::success, 2, 0},
                    RefusalCase{"AddRefused", status::itemNotFound, status::interactionNotAllowed, 2, 2},
                    RefusalCase{"DuplicateThenUnreadable", status::itemNotFound, status::duplicateItem, 4, 2}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST(KeychainKeyStore, TwoThreadsAskingForAMissingKeyCreateItOnce)
{
    // Guards the stored item, since the callbacks may run on either thread.
    std::mutex keyringLock;
    std::optional<QByteArray> stored;
    std::atomic<int> adds = 0;
    KeychainKeyStore store(
        [&](const KeychainKeyStore::Identity &) -> KeychainKeyStore::ReadResult {
            const std::lock_guard guard(keyringLock);
            if (!stored)
                return {status::itemNotFound, std::nullopt};
            return {status::success, *stored};
        },
        [&](const KeychainKeyStore::Identity &, const QByteArray &bytes) {
            const std::lock_guard guard(keyringLock);
            // Counted before the duplicate check, so a refused second add would also show up in
            // the total.
            ++adds;
            if (stored)
                return status::duplicateItem;
            stored = bytes;
            return status::success;
        });

    // Holds both threads until each has arrived, so that their requests overlap as closely as
    // possible.
    std::latch start(2);
    std::optional<rv::aesgcm::Key> keys[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = std::thread([&, i] {
            start.arrive_and_wait();
            keys[i] = store.key(service, account);
        });
    }
    for (auto &thread : threads)
        thread.join();

    ASSERT_TRUE(keys[0].has_value());
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(keyBytes(keys[0]), stored);
    EXPECT_EQ(adds.load(), 1);
}

TEST(KeychainKeyStore, ResetForgetsCachedKeys)
{
    ScriptedKeyring keyring({{status::success, QByteArray(32, 'A')}});
    KeychainKeyStore store = keyring.makeStore();

    ASSERT_TRUE(store.key(service, account).has_value());
    store.reset();
    ASSERT_TRUE(store.key(service, account).has_value());
    // The key is the same before and after the reset, so only the second read shows that the cache
    // was emptied.
    EXPECT_EQ(keyring.readCalls, 2);
}

TEST(KeychainKeyStore, KeysOfDifferentNamesAreKeptApart)
{
    KeychainKeyStore store(
        [](const KeychainKeyStore::Identity &identity) -> KeychainKeyStore::ReadResult {
            return {status::success, QByteArray(32, identity.account == QLatin1String("bc") ? 'x' : 'y')};
        },
        [](const KeychainKeyStore::Identity &, const QByteArray &) { return status::success; });

    // Both pairs join to "abc", so a cache indexed by plain concatenation would return the first
    // key, filled with 'x', for the second pair, whose key is filled with 'y'.
    EXPECT_NE(store.key(QStringLiteral("a"), QStringLiteral("bc")), store.key(QStringLiteral("ab"), QStringLiteral("c")));
}

TEST(KeychainKeyStoreInterfaceThread, NeverWaitsBehindAnotherThreadsKeyringCall)
{
    std::promise<void> readStarted;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    rv::KeychainKeyStore store(
        [&](const rv::KeychainKeyStore::Identity &) {
            // A promise can be set only once, so a second read would throw here; the final request
            // must therefore come from the cache.
            readStarted.set_value();
            released.wait();
            return rv::KeychainKeyStore::ReadResult{rv::keyring::status::success, QByteArray(32, 'w')};
        },
        [](const rv::KeychainKeyStore::Identity &, const QByteArray &) { return rv::keyring::status::success; });
    std::thread worker([&] { EXPECT_TRUE(store.key(QStringLiteral("s"), QStringLiteral("a")).has_value()); });
    // Ensures the worker is already inside the read callback before this thread asks for the same
    // key.
    readStarted.get_future().wait();
    // This test runs on the interface thread: the worker holds the store while "the user" keeps a
    // keyring prompt open, and this call must come back at once without a key.
    EXPECT_FALSE(store.key(QStringLiteral("s"), QStringLiteral("a")).has_value());
    // Must precede the join, because the worker stays blocked in its read until the release.
    release.set_value();
    worker.join();
    EXPECT_TRUE(store.key(QStringLiteral("s"), QStringLiteral("a")).has_value());
}
