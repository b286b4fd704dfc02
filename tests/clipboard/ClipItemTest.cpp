/*
 * Pins down how colour codes are parsed, how clips are written to JSON and read back, and when a
 * clip has a host. The JSON tests mostly go round: textClip builds a clip, toJson writes it and
 * clipFromJson has to return an equal one. Whole lists go through clipsFromJson, which gives every
 * record or none, so one unreadable record next to a good one must fail the list. Absent, null and
 * false are kept apart on purpose, since an optional field can be missing while a false one is
 * written out.
 */
#include "clipboard/ClipColor.h"
#include "clipboard/ClipItem.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct ColorCase
{
    const char *name;
    std::optional<QString> text;
    // No value here means that the text must be refused.
    std::optional<QColor> expected;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ColorCase &c, std::ostream *out) { *out << c.name; }

class ClipColorParse : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(ClipColorParse, GivesTheColourOrNone)
{
    const std::optional<QColor> parsed = ClipColor::parse(GetParam().text);
    // Has to be an ASSERT: if only the parser gave a colour, the code below would read an empty
    // optional.
    ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->rgba(), GetParam().expected->rgba());
    }
}

// A short form doubles each digit, so F becomes FF = 255. In the eight-digit form alpha comes last
// (80 hex = 128), whereas QColor's own eight-digit notation puts it first. The full-width digits
// count as digits in Unicode but are not hex digits here.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipColorParse,
    ::testing::Values(ColorCase{"ShortWhite", QStringLiteral("#FFF"), QColor(255, 255, 255)},
                      ColorCase{"PaddedLowerCase", QStringLiteral(" #ff8800\n"), QColor(0xFF, 0x88, 0x00)},
                      ColorCase{"EightDigitsCarryAlpha", QStringLiteral("#FF000080"), QColor(255, 0, 0, 128)},
                      ColorCase{"FourDigits", QStringLiteral("#1234"), std::nullopt},
                      ColorCase{"FiveDigits", QStringLiteral("#12345"), std::nullopt},
                      ColorCase{"NoHash", QStringLiteral("FFFFFF"), std::nullopt},
                      ColorCase{"DoubleHash", QStringLiteral("##FFF"), std::nullopt},
                      ColorCase{"NotHex", QStringLiteral("#GGG"), std::nullopt},
                      ColorCase{"FullWidthDigits", QStringLiteral("#\uFF11\uFF12\uFF13"), std::nullopt},
                      ColorCase{"Absent", std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClipColor, ComponentsOfTheAlphaFormAreBytesOver255)
{
    const QColor color = *ClipColor::parse(QStringLiteral("#FF000080"));
    EXPECT_DOUBLE_EQ(color.redF(), 1.0);
    EXPECT_DOUBLE_EQ(color.greenF(), 0.0);
    // Compared with a tolerance because QColor does not hold 128/255 at double precision; 0 and 1
    // above are exact.
    EXPECT_NEAR(color.alphaF(), 128.0 / 255.0, 1e-6);
    EXPECT_EQ(*ClipColor::parse(QStringLiteral(" #ff8800\n")), *ClipColor::parse(QStringLiteral("#FF8800")));
}

// Each call draws a new id, so two calls never give equal clips: a test has to keep the one it
// wrote to compare it with the one it read.
ClipItem textClip()
{
    return ClipItem{QUuid::createUuid(), ClipKind::Text, QStringLiteral("hello"), std::nullopt,
                    QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC), std::nullopt};
}

TEST(ClipItemJson, ANeverPinnedTextClipWritesOnlyItsFields)
{
    const ClipItem clip = textClip();
    const QJsonObject json = toJson(clip);
    EXPECT_FALSE(json.contains(QStringLiteral("pinned")));
    EXPECT_FALSE(json.contains(QStringLiteral("imageFile")));
    // Dates are seconds since 1 January 2001 UTC, and the clip is dated one day later: 24 × 3600 =
    // 86400.
    EXPECT_EQ(json.value(QStringLiteral("createdAt")).toDouble(), 86400.0);
    EXPECT_EQ(json.value(QStringLiteral("kind")).toString(), QStringLiteral("text"));
    EXPECT_EQ(json.value(QStringLiteral("id")).toString(), clip.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(clipFromJson(json), clip);
}

TEST(ClipItemJson, UnpinnedIsWrittenAsFalseAndReadsBack)
{
    ClipItem clip = textClip();
    // False is a state of its own, different from never pinned, and the round trip must not merge
    // the two.
    clip.pinned = false;
    const QJsonObject json = toJson(clip);
    ASSERT_TRUE(json.value(QStringLiteral("pinned")).isBool());
    EXPECT_EQ(clipFromJson(json), clip);
}

// Text that does not parse as a JSON array gives an empty array, so a typo in a literal changes
// what a test feeds in without an error here.
QJsonArray parseArray(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

TEST(ClipItemJson, NullAndAbsentOptionalsReadAsAbsent)
{
    const auto clips = clipsFromJson(parseArray(R"([
        {"id":"6B4FF2AA-0000-4000-8000-000000000001","kind":"text","text":"a","createdAt":1.5},
        {"id":"6B4FF2AA-0000-4000-8000-000000000002","kind":"link","text":"https://x.org","createdAt":2,"pinned":null,"imageFile":null}
    ])"));
    ASSERT_TRUE(clips);
    ASSERT_EQ(clips->size(), 2);
    EXPECT_FALSE((*clips)[0].pinned.has_value());
    EXPECT_FALSE((*clips)[1].pinned.has_value());
    EXPECT_FALSE((*clips)[1].imageFile.has_value());
    // 1.5 seconds after the start of 2001: the fraction survives as 500 milliseconds.
    EXPECT_EQ((*clips)[0].createdAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), Qt::UTC));
}

struct BadListCase
{
    const char *name;
    const char *json;
};

void PrintTo(const BadListCase &c, std::ostream *out) { *out << c.name; }

class UnreadableClipList : public ::testing::TestWithParam<BadListCase>
{
};

TEST_P(UnreadableClipList, FailsTheWholeList)
{
    EXPECT_FALSE(clipsFromJson(parseArray(GetParam().json)).has_value());
}

// A macro rather than a constant, because only adjacent literals are joined by the compiler. It
// ends in a comma, so "[", this record and the next literal make one array of two records.
#define RV_GOOD_RECORD R"({"id":"6B4FF2AA-0000-4000-8000-000000000001","kind":"text","text":"a","createdAt":1},)"
// The first record is readable in every case, so a failure can only come from the second, which
// has a single defect.
INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableClipList,
    ::testing::Values(
        BadListCase{"UnknownKind", "[" RV_GOOD_RECORD R"({"id":"6B4FF2AA-0000-4000-8000-000000000002","kind":"video","createdAt":1}])"},
        BadListCase{"MissingId", "[" RV_GOOD_RECORD R"({"kind":"text","createdAt":1}])"},
        BadListCase{"BadId", "[" RV_GOOD_RECORD R"({"id":"nope","kind":"text","createdAt":1}])"},
        BadListCase{"MissingDate", "[" RV_GOOD_RECORD R"({"id":"6B4FF2AA-0000-4000-8000-000000000002","kind":"text"}])"},
        BadListCase{"DateAsText", "[" RV_GOOD_RECORD R"({"id":"6B4FF2AA-0000-4000-8000-000000000002","kind":"text","createdAt":"1"}])"}),
    [](const auto &info) { return std::string(info.param.name); });
#undef RV_GOOD_RECORD

TEST(ClipItemHost, OnlyLinkClipsWithAHostHaveOne)
{
    ClipItem clip = textClip();
    clip.kind = ClipKind::Link;
    clip.text = QStringLiteral("https://example.org/a/b");
    EXPECT_EQ(clip.host(), QStringLiteral("example.org"));
    // A link with a scheme and nothing after it has no host, which is reported as absent and not
    // as an empty string.
    clip.text = QStringLiteral("https://");
    EXPECT_FALSE(clip.host().has_value());
    // The text is now a complete address, so only the kind can be what withholds the host.
    clip.kind = ClipKind::Text;
    clip.text = QStringLiteral("https://example.org");
    EXPECT_FALSE(clip.host().has_value());
}

} // namespace
