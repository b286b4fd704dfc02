#include "automation/Sensitive.h"

#include <QtConcurrent>
#include <gtest/gtest.h>

using namespace rv;
using Sensitive::Category;

namespace {

struct Expected
{
    Category category;
    qsizetype start;
    qsizetype length;
};

struct DetectCase
{
    const char *name;
    QString text;
    std::vector<Expected> expected;
};

void PrintTo(const DetectCase &c, std::ostream *out) { *out << c.name; }

class SensitiveDetections : public ::testing::TestWithParam<DetectCase>
{
};

TEST_P(SensitiveDetections, FindsExactlyTheseRanges)
{
    const QList<Sensitive::Detection> found = Sensitive::detections(GetParam().text);
    ASSERT_EQ(std::size_t(found.size()), GetParam().expected.size());
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        const Expected &want = GetParam().expected[i];
        EXPECT_EQ(found[qsizetype(i)], (Sensitive::Detection{want.start, want.length, want.category})) << "detection " << i;
    }
}

const QString pem = QStringLiteral("key:\n-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEA\n-----END RSA PRIVATE KEY-----\n");

INSTANTIATE_TEST_SUITE_P(
    Texts, SensitiveDetections,
    ::testing::Values(
        DetectCase{"CpfWithSeparators", QStringLiteral("CPF 123.456.789-09."), {{Category::Cpf, 4, 14}}},
        DetectCase{"CpfBare", QStringLiteral("12345678909"), {{Category::Cpf, 0, 11}}},
        DetectCase{"CpfFollowedByALetter", QStringLiteral("12345678909a"), {}},
        DetectCase{"CpfFollowedByACombiningMark", QStringLiteral("12345678909\u0301"), {}},
        DetectCase{"CpfInArabicIndicDigits", QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661"),
                   {{Category::Cpf, 0, 11}}},
        DetectCase{"CnpjWithSeparators", QStringLiteral("12.345.678/0001-95"), {{Category::Cnpj, 0, 18}}},
        DetectCase{"CnpjBareBeatsCard", QStringLiteral("12345678000195"), {{Category::Cnpj, 0, 14}}},
        DetectCase{"TwelveDigitsAreNothing", QStringLiteral("123456789012"), {}},
        DetectCase{"ThirteenDigitsAreACard", QStringLiteral("1234567890123"), {{Category::Card, 0, 13}}},
        DetectCase{"GroupedCard", QStringLiteral("4111 1111-1111 1111"), {{Category::Card, 0, 19}}},
        DetectCase{"SecretHidesTheEmailInside", QStringLiteral("password: ana@example.com"), {{Category::Secret, 0, 25}}},
        DetectCase{"EmailInText", QStringLiteral("mail ana.b+x@mail.example.com now"), {{Category::Email, 5, 24}}},
        DetectCase{"Jwt", QStringLiteral("eyJhbGciOi.eyJzdWIiOi.SflKxwRJSM"), {{Category::Jwt, 0, 32}}},
        DetectCase{"SecretKey", QStringLiteral("sk-abcdefghijklmnop1234"), {{Category::ApiKey, 0, 23}}},
        DetectCase{"GithubToken", QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz"), {{Category::ApiKey, 0, 30}}},
        DetectCase{"AwsKeyId", QStringLiteral("AKIAABCDEFGHIJKLMNOP"), {{Category::ApiKey, 0, 20}}},
        DetectCase{"SlackToken", QStringLiteral("xoxb-1234-abcd-ef"), {{Category::ApiKey, 0, 17}}},
        DetectCase{"PemMarkerLineOnly", pem, {{Category::PrivateKey, 5, 31}}},
        DetectCase{"PemWithoutAKeyType", QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIE"), {{Category::PrivateKey, 0, 27}}},
        DetectCase{"PemOpenSsh", QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----"), {{Category::PrivateKey, 0, 35}}},
        DetectCase{"PemEllipticCurve", QStringLiteral("x -----BEGIN EC PRIVATE KEY-----"), {{Category::PrivateKey, 2, 30}}},
        DetectCase{"PemEncrypted", QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----"), {{Category::PrivateKey, 0, 37}}},
        DetectCase{"PemPublicKeyIsNothing", QStringLiteral("-----BEGIN PUBLIC KEY-----"), {}},
        DetectCase{"SecretIgnoresCase", QStringLiteral("API_KEY = abcdef"), {{Category::Secret, 0, 16}}},
        DetectCase{"ShortSecretValue", QStringLiteral("token: abc"), {}},
        DetectCase{"Harmless", QStringLiteral("Reunião às 15h na sala 2"), {}},
        DetectCase{"Empty", QString(), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Sensitive, LabelsRoundTripAndUnknownLabelsGiveNone)
{
    EXPECT_EQ(Sensitive::label(Category::Card), QStringLiteral("cartão"));
    EXPECT_EQ(Sensitive::categoryFromLabel(QStringLiteral("chave de API")), Category::ApiKey);
    EXPECT_FALSE(Sensitive::categoryFromLabel(QStringLiteral("card")).has_value());
}

TEST(Sensitive, ConcurrentFirstCallsAgree)
{
    const QString text = QStringLiteral("12345678909 and ana@example.com");
    const QList<int> counts = QtConcurrent::blockingMapped(QList<int>(8, 0), [&text](int) {
        return int(Sensitive::detections(text).size());
    });
    EXPECT_EQ(counts, QList<int>(8, 2));
}

} // namespace
