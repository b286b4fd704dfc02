#include "notes/NoteVault.h"
#include "storage/KeyStores.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

class NoteVaultTest : public ::testing::Test
{
protected:
    std::unique_ptr<KeychainKeyStore> keys = test::keyStoreWithKey('n');
    NoteVault vault{*keys};
};

TEST_F(NoteVaultTest, TheEmptyTextSealsToTwentyEightBytesThatOpenToIt)
{
    const std::optional<QByteArray> box = vault.encrypt(QString());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), 28);
    EXPECT_EQ(vault.decrypt(*box), QString());
}

TEST_F(NoteVaultTest, TheBoxGrowsWithTheUtf8BytesAndEachSealingDiffers)
{
    const QString text = QStringLiteral("p\u00e3o!");
    const std::optional<QByteArray> first = vault.encrypt(text);
    const std::optional<QByteArray> second = vault.encrypt(text);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 5 + 28);
    EXPECT_NE(first->left(12), second->left(12));
    EXPECT_NE(first->mid(12, 5), second->mid(12, 5));
    EXPECT_EQ(vault.decrypt(*second), text);
}

TEST_F(NoteVaultTest, AChangedByteACutBoxOrAnotherKeyOpensToNothing)
{
    const QByteArray box = *vault.encrypt(QStringLiteral("segredo"));
    for (qsizetype at = 0; at < box.size(); ++at) {
        QByteArray changed = box;
        changed[at] = char(changed.at(at) ^ 0x01);
        EXPECT_FALSE(vault.decrypt(changed)) << "byte " << at;
    }
    const QByteArray empty = *vault.encrypt(QString());
    EXPECT_FALSE(vault.decrypt(empty.left(27)));
    const auto otherKeys = test::keyStoreWithKey('o');
    EXPECT_FALSE(NoteVault(*otherKeys).decrypt(box));
}

TEST_F(NoteVaultTest, ContentThatIsNotUtf8OpensToNothing)
{
    const std::optional<QByteArray> box = aesgcm::seal(*keys->key(KeychainKeyStore::notesKey()), QByteArray("\xff\xfe", 2));
    ASSERT_TRUE(box);
    EXPECT_FALSE(vault.decrypt(*box));
}

TEST(NoteVault, WithoutAKeyNothingIsSealed)
{
    const auto refusing = test::refusingKeyStore();
    EXPECT_FALSE(NoteVault(*refusing).encrypt(QStringLiteral("x")));
}

} // namespace
