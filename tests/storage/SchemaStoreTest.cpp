#include "storage/SchemaStore.h"

#include "KeyStores.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using rv::SchemaStore::read;

namespace {

std::optional<QJsonArray> decodeArray(const QJsonValue &payload)
{
    return payload.isArray() ? std::optional(payload.toArray()) : std::nullopt;
}

std::optional<QJsonArray> decodeBareArray(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    return document.isArray() ? std::optional(document.array()) : std::nullopt;
}

class SchemaStoreTest : public testing::Test
{
protected:
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString index() const { return folder.file(QStringLiteral("items.json")); }

    rv::test::TempFolder folder;
};

} // namespace

TEST_F(SchemaStoreTest, CurrentEnvelopeGivesItsPayloadAndNoCopy)
{
    folder.write(QStringLiteral("items.json"), QByteArrayLiteral("{\"schema\":2,\"payload\":[]}"));

    const auto result = read<QJsonArray>(index(), 2, std::nullopt, decodeArray, decodeBareArray);

    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->value.isEmpty());
    EXPECT_FALSE(result->migratedFrom.has_value());
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("items.json")});
}

TEST_F(SchemaStoreTest, OtherSchemaLeavesAByteIdenticalCopyAndReportsIt)
{
    const QByteArray original = QByteArrayLiteral("{ \"payload\": [1, 2], \"schema\": 2, \"extra\": true }");
    folder.write(QStringLiteral("items.json"), original);

    for (const int current : {3, 1}) {
        const auto result = read<QJsonArray>(index(), current, std::nullopt, decodeArray);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value, (QJsonArray{1, 2}));
        EXPECT_EQ(result->migratedFrom, 2);
    }
    EXPECT_EQ(folder.read(QStringLiteral("items.json.v2.bak")), original);
    EXPECT_EQ(folder.read(QStringLiteral("items.json")), original);
}

TEST_F(SchemaStoreTest, BareLegacyPayloadNeedsALegacyDecoder)
{
    folder.write(QStringLiteral("items.json"), QByteArrayLiteral("[]"));

    EXPECT_FALSE(read<QJsonArray>(index(), 2, std::nullopt, decodeArray).has_value());
    EXPECT_FALSE(folder.exists(QStringLiteral("items.json.v0.bak")));

    const auto result = read<QJsonArray>(index(), 2, std::nullopt, decodeArray, decodeBareArray);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->value.isEmpty());
    EXPECT_EQ(result->migratedFrom, 0);
    EXPECT_EQ(folder.read(QStringLiteral("items.json.v0.bak")), QByteArrayLiteral("[]"));
}

TEST_F(SchemaStoreTest, ExistingCopyIsLeftUntouched)
{
    folder.write(QStringLiteral("items.json"), QByteArrayLiteral("{\"schema\":1,\"payload\":[]}"));
    folder.write(QStringLiteral("items.json.v1.bak"), QByteArrayLiteral("first copy"));

    const auto result = read<QJsonArray>(index(), 2, std::nullopt, decodeArray);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->migratedFrom, 1);
    EXPECT_EQ(folder.read(QStringLiteral("items.json.v1.bak")), QByteArrayLiteral("first copy"));
}

TEST_F(SchemaStoreTest, PayloadOfTheWrongFormFallsBackToTheLegacyDecoder)
{
    folder.write(QStringLiteral("items.json"), QByteArrayLiteral("{\"schema\":2,\"payload\":{\"not\":\"a list\"}}"));
    int legacyCalls = 0;
    const rv::SchemaStore::LegacyDecoder<QJsonArray> legacy = [&](const QByteArray &bytes) {
        ++legacyCalls;
        return decodeBareArray(bytes);
    };

    EXPECT_FALSE(read<QJsonArray>(index(), 2, std::nullopt, decodeArray, legacy).has_value());
    EXPECT_EQ(legacyCalls, 1);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("items.json")});
}

struct UnreadableCase
{
    const char *name;
    std::optional<QByteArray> content;   // none: no file at all
};

class SchemaStoreUnreadable : public SchemaStoreTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(SchemaStoreUnreadable, GivesNoneAndMakesNoCopy)
{
    if (GetParam().content)
        folder.write(QStringLiteral("items.json"), *GetParam().content);
    const auto keys = rv::test::keyStoreWithKey('k');
    const rv::SecretBox secret(rv::KeychainKeyStore::clipboardKey(), *keys);

    EXPECT_FALSE(read<QJsonArray>(index(), 2, std::nullopt, decodeArray, decodeBareArray).has_value());
    EXPECT_FALSE(read<QJsonArray>(index(), 2, secret, decodeArray, decodeBareArray).has_value());
    EXPECT_EQ(filesInFolder().size(), GetParam().content ? 1 : 0);
    if (GetParam().content) {
        EXPECT_EQ(folder.read(QStringLiteral("items.json")), *GetParam().content);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SchemaStoreUnreadable,
    testing::Values(UnreadableCase{"Missing", std::nullopt}, UnreadableCase{"Empty", QByteArray()},
                    UnreadableCase{"RandomBytes", QByteArray::fromHex("9f3a00c4e1b27d5518aa6b0c33f1e2d4c5b6a79881")},
                    UnreadableCase{"SchemaNotANumber", QByteArrayLiteral("{\"schema\":\"2\",\"payload\":[]}")},
                    UnreadableCase{"NoPayload", QByteArrayLiteral("{\"schema\":2}")}),
    [](const testing::TestParamInfo<UnreadableCase> &info) { return std::string(info.param.name); });

TEST_F(SchemaStoreTest, SealedFileIsOpenedAndPlainFileStillAccepted)
{
    const auto keys = rv::test::keyStoreWithKey('k');
    const rv::SecretBox secret(rv::KeychainKeyStore::clipboardKey(), *keys);

    ASSERT_TRUE(rv::SchemaStore::write(index(), 2, QJsonArray{QStringLiteral("clip")}, secret));
    EXPECT_FALSE(folder.read(QStringLiteral("items.json")).contains("clip"));
    const auto sealed = read<QJsonArray>(index(), 2, secret, decodeArray);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->value, QJsonArray{QStringLiteral("clip")});

    ASSERT_TRUE(rv::SchemaStore::write(index(), 2, QJsonArray{QStringLiteral("plain")}, std::nullopt));
    const auto plain = read<QJsonArray>(index(), 2, secret, decodeArray);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->value, QJsonArray{QStringLiteral("plain")});
    EXPECT_FALSE(plain->migratedFrom.has_value());
}

TEST_F(SchemaStoreTest, WriteEncodesSchemaFirstCompactly)
{
    ASSERT_TRUE(rv::SchemaStore::write(index(), 1, QJsonObject{{QStringLiteral("running"), false}}, std::nullopt));
    EXPECT_EQ(folder.read(QStringLiteral("items.json")), QByteArrayLiteral("{\"schema\":1,\"payload\":{\"running\":false}}"));
}

TEST_F(SchemaStoreTest, SealedWriteWithoutAKeyWritesNothing)
{
    folder.write(QStringLiteral("items.json"), QByteArrayLiteral("previous"));
    const auto keys = rv::test::refusingKeyStore();
    const rv::SecretBox secret(rv::KeychainKeyStore::clipboardKey(), *keys);

    EXPECT_FALSE(rv::SchemaStore::write(index(), 2, QJsonArray{QStringLiteral("secret clip")}, secret));
    EXPECT_EQ(folder.read(QStringLiteral("items.json")), QByteArrayLiteral("previous"));
}
