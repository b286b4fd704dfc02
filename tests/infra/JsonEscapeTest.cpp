#include "infra/JsonEscape.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

QByteArray escaped(const QString &text)
{
    QByteArray json;
    rv::JsonEscape::append(json, text);
    return json;
}

// The inside of the string as QJsonDocument writes it.
QByteArray writtenByQt(const QString &text)
{
    const QByteArray document = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return document.sliced(2, document.size() - 4);
}

QString readBack(const QByteArray &inside)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[\"" + inside + "\"]", &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.array().at(0).toString();
}

struct Awkward
{
    const char *name;
    QString text;
};

class JsonEscapeTest : public testing::TestWithParam<Awkward>
{
};

TEST_P(JsonEscapeTest, WritesWhatQtWritesAndReadsBackExactly)
{
    const QString &text = GetParam().text;
    const QByteArray inside = escaped(text);
    EXPECT_EQ(inside.toStdString(), writtenByQt(text).toStdString());
    EXPECT_EQ(readBack(inside), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonEscapeTest,
    testing::Values(Awkward{"Empty", QString()},
                    Awkward{"Plain", QStringLiteral("lista de compras")},
                    Awkward{"QuotesAndBackslashes", QStringLiteral("\"a\" \\ \\\" \\\\n \"")},
                    Awkward{"ShortEscapes", QStringLiteral("\b\f\n\r\t")},
                    Awkward{"OtherControls", units({0x00, 0x01, 0x0b, 0x1b, 0x1f, 0x7f, u'x'})},
                    Awkward{"Accented", QStringLiteral("reunião às 9h, ação")},
                    Awkward{"LineAndParagraphSeparators", units({0x2028, 0x2029, 0x85})},
                    Awkward{"NonBmpPair", QStringLiteral("antes 😀 𝄞 depois")},
                    Awkward{"LoneHighAtTheEnd", units({u'a', 0xd83d})},
                    Awkward{"LoneHighBeforeALetter", units({0xd83d, u'a'})},
                    Awkward{"LoneLow", units({u'a', 0xde00, u'b'})},
                    Awkward{"LowThenHigh", units({0xde00, 0xd83d})},
                    Awkward{"HighHighLow", units({0xd83d, 0xd83d, 0xde00})},
                    Awkward{"HighBeforeAnEscape", units({0xd83d, u'"', 0xd83d, u'\n'})},
                    Awkward{"NonCharacters", units({0xfffe, 0xffff, 0xfdd0})},
                    Awkward{"OnlyEscapes", QStringLiteral("\"\"\\\\\n\n")}),
    [](const testing::TestParamInfo<Awkward> &info) { return info.param.name; });

// Every UTF-16 unit in order: every control, every lone surrogate, and the one pair where the
// last high surrogate meets the first low one.
TEST(JsonEscape, EveryUnitInTurnIsWrittenAsQtWritesIt)
{
    QString text;
    for (char32_t unit = 0; unit <= 0xffff; ++unit)
        text.append(QChar(char16_t(unit)));
    const QByteArray inside = escaped(text);
    EXPECT_EQ(inside, writtenByQt(text));
    EXPECT_EQ(readBack(inside), text);
}

TEST(JsonEscape, AppendsAfterWhatTheDocumentHolds)
{
    QByteArray json = "{\"text\":\"";
    rv::JsonEscape::append(json, QStringLiteral("a\"b"));
    EXPECT_EQ(json, "{\"text\":\"a\\\"b");
}

} // namespace
