#include "storage/SecretBox.h"

#include "KeyStores.h"

#include <gtest/gtest.h>

using rv::SecretBox;

namespace {

class SecretBoxTest : public testing::Test
{
protected:
    std::unique_ptr<rv::KeychainKeyStore> keys = rv::test::keyStoreWithKey('k');
    SecretBox box{rv::KeychainKeyStore::clipboardKey(), *keys};
};

} // namespace

TEST_F(SecretBoxTest, SealOfEmptyBytesIsNonceAndTagAndOpensToEmpty)
{
    const auto sealed = box.seal(QByteArray());
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->size(), 28);
    const auto opened = box.open(*sealed);
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->isEmpty());
}

TEST_F(SecretBoxTest, SealIsTwentyEightBytesLongerAndFreshEachTime)
{
    const QByteArray plaintext = QByteArrayLiteral("{\"schema\":2,\"payload\":[]}");
    const auto first = box.seal(plaintext);
    const auto second = box.seal(plaintext);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), plaintext.size() + 28);
    EXPECT_NE(first->left(12), second->left(12));
    EXPECT_NE(*first, *second);
    EXPECT_EQ(box.open(*first), plaintext);
    EXPECT_EQ(box.open(*second), plaintext);
}

TEST_F(SecretBoxTest, OpenRefusesShortPlainAndChangedInput)
{
    const QByteArray plaintext = QByteArrayLiteral("hello");
    const auto sealed = box.seal(plaintext);
    ASSERT_TRUE(sealed.has_value());

    EXPECT_FALSE(box.open(sealed->left(27)).has_value());
    EXPECT_FALSE(box.open(QByteArrayLiteral("{\"schema\":2,\"payload\":[\"a plain file\"]}")).has_value());
    for (qsizetype i = 0; i < sealed->size(); ++i) {
        QByteArray changed = *sealed;
        changed[i] = char(changed[i] ^ 0x01);
        EXPECT_FALSE(box.open(changed).has_value()) << "byte " << i;
    }
}

TEST_F(SecretBoxTest, BoxOfAnotherKeyDoesNotOpen)
{
    const auto otherKeys = rv::test::keyStoreWithKey('o');
    const SecretBox other(rv::KeychainKeyStore::clipboardKey(), *otherKeys);
    const auto sealed = other.seal(QByteArrayLiteral("clip"));
    ASSERT_TRUE(sealed.has_value());
    EXPECT_FALSE(box.open(*sealed).has_value());
}

TEST(SecretBox, WithoutAKeyNothingSealsOrOpens)
{
    const auto working = rv::test::keyStoreWithKey('k');
    const auto sealed = SecretBox(rv::KeychainKeyStore::clipboardKey(), *working).seal(QByteArrayLiteral("clip"));
    ASSERT_TRUE(sealed.has_value());

    const auto refusing = rv::test::refusingKeyStore();
    const SecretBox box(rv::KeychainKeyStore::clipboardKey(), *refusing);
    EXPECT_FALSE(box.seal(QByteArrayLiteral("clip")).has_value());
    EXPECT_FALSE(box.open(*sealed).has_value());
}
