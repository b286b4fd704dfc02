#include "storage/Keychain.h"

#include "support/FakeKeyring.h"

#include <gtest/gtest.h>

namespace {

const QString service = QStringLiteral("app.tesmar.rodudovirer.tokens");

} // namespace

TEST(Keychain, SetReplacesAndGetReadsTheText)
{
    rv::test::FakeKeyring keyring;
    const rv::Keychain keychain(service, keyring.items());

    EXPECT_TRUE(keychain.set(QStringLiteral("primeiro"), QStringLiteral("conta")));
    EXPECT_TRUE(keychain.set(QStringLiteral("segundo ção"), QStringLiteral("conta")));
    EXPECT_EQ(keychain.get(QStringLiteral("conta")), QStringLiteral("segundo ção"));
    EXPECT_EQ(keyring.stored.value({service, QStringLiteral("conta")}), QStringLiteral("segundo ção").toUtf8());
}

TEST(Keychain, EmptyTextDeletesTheItemAndAnswersFalse)
{
    rv::test::FakeKeyring keyring;
    const rv::Keychain keychain(service, keyring.items());
    ASSERT_TRUE(keychain.set(QStringLiteral("valor"), QStringLiteral("conta")));

    EXPECT_FALSE(keychain.set(QString(), QStringLiteral("conta")));
    EXPECT_FALSE(keychain.get(QStringLiteral("conta")).has_value());
    EXPECT_TRUE(keyring.stored.isEmpty());
}

TEST(Keychain, GetGivesNoneForAbsentRefusedOrInvalidText)
{
    rv::test::FakeKeyring keyring;
    const rv::Keychain keychain(service, keyring.items());
    keyring.stored.insert({service, QStringLiteral("binário")}, QByteArray::fromHex("c328ff"));
    keyring.stored.insert({service, QStringLiteral("texto")}, QByteArrayLiteral("ok"));

    EXPECT_FALSE(keychain.get(QStringLiteral("ausente")).has_value());
    EXPECT_FALSE(keychain.get(QStringLiteral("binário")).has_value());
    keyring.refusing = true;
    EXPECT_FALSE(keychain.get(QStringLiteral("texto")).has_value());
    EXPECT_FALSE(keychain.set(QStringLiteral("novo"), QStringLiteral("texto")));
}

TEST(Keychain, UuidAccountsUseTheUpperCaseText)
{
    rv::test::FakeKeyring keyring;
    const rv::Keychain keychain(service, keyring.items());
    const QUuid id(QStringLiteral("{6b4ff2aa-22d3-4eee-9c1f-0123456789ab}"));

    ASSERT_TRUE(keychain.set(QStringLiteral("token"), id));
    EXPECT_TRUE(keyring.stored.contains({service, QStringLiteral("6B4FF2AA-22D3-4EEE-9C1F-0123456789AB")}));
    EXPECT_EQ(keychain.get(id), QStringLiteral("token"));
    keychain.remove(id);
    EXPECT_TRUE(keyring.stored.isEmpty());
}
