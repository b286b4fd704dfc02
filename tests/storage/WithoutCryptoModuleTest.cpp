#include "storage/AesGcm.h"
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"
#include "storage/KeychainKeyStore.h"

#include "KeyStores.h"
#include "support/FakeKeyring.h"
#include "support/WithoutCryptoModule.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

std::optional<BackupError::Case> backupFailure(const std::function<void()> &work)
{
    try {
        work();
    } catch (const BackupError &error) {
        return error.value();
    }
    return std::nullopt;
}

// Without a crypto module that loads, everything that would seal, open, derive or draw a key fails
// as a cipher failure does, never as success and never through a weaker stand-in.
class WithoutCryptoModuleTest : public ::testing::TestWithParam<QByteArray>
{
};

TEST_P(WithoutCryptoModuleTest, NothingSealsOrOpens)
{
    const aesgcm::Key key{1, 2, 3};
    const QString passphrase = QStringLiteral("frase secreta");
    // Made while the module loads.
    const std::optional<QByteArray> box = aesgcm::seal(key, QByteArrayLiteral("texto copiado"));
    const QByteArray backup = BackupCrypto::seal(QByteArrayLiteral("arquivo"), passphrase);
    ASSERT_TRUE(box.has_value());

    const test::WithoutCryptoModule absent(GetParam());

    EXPECT_FALSE(aesgcm::available());
    EXPECT_EQ(aesgcm::seal(key, QByteArrayLiteral("texto copiado")), std::nullopt);
    EXPECT_EQ(aesgcm::open(key, *box), std::nullopt);
    EXPECT_EQ(aesgcm::randomBytes(12), std::nullopt);
    EXPECT_EQ(backupFailure([&] { BackupCrypto::seal(QByteArrayLiteral("arquivo"), passphrase); }),
              BackupError::ioFailure);
    EXPECT_EQ(backupFailure([&] { BackupCrypto::open(backup, passphrase); }), BackupError::ioFailure);
}

TEST_P(WithoutCryptoModuleTest, NoKeyIsMadeForTheKeyring)
{
    test::FakeKeyring keyring;
    const std::unique_ptr<KeychainKeyStore> keys = test::keyStoreOver(keyring);
    const test::WithoutCryptoModule absent(GetParam());

    EXPECT_EQ(keys->key(KeychainKeyStore::clipboardKey()), std::nullopt);
    EXPECT_TRUE(keyring.stored.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modules, WithoutCryptoModuleTest,
                         ::testing::Values(QByteArray(), QByteArray("\x7f" "ELF but not a library")),
                         [](const auto &info) { return info.param.isNull() ? "Missing" : "NotALibrary"; });

} // namespace
