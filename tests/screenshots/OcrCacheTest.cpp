#include "screenshots/OcrCache.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace rv;

namespace {

TEST(OcrCacheTest, WritesOneObjectOfPathsToTimeAndText)
{
    const QByteArray bytes = OcrCache::encode({{QStringLiteral("/p/Screenshot ã.png"), {1767225600.25, QStringLiteral("a\nb")}}});
    EXPECT_EQ(QJsonDocument::fromJson(bytes).object(),
              (QJsonObject{{QStringLiteral("/p/Screenshot ã.png"),
                            QJsonObject{{QStringLiteral("mtime"), 1767225600.25}, {QStringLiteral("text"), QStringLiteral("a\nb")}}}}));
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_EQ(OcrCache::decode(bytes)->value(QStringLiteral("/p/Screenshot ã.png")).mtime, 1767225600.25);
}

struct DecodeCase
{
    const char *name;
    const char *json;
    bool readable;
};

class OcrCacheDecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(OcrCacheDecodeTest, OneMalformedEntrySpoilsTheWholeFile)
{
    EXPECT_EQ(OcrCache::decode(GetParam().json).has_value(), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OcrCacheDecodeTest,
    ::testing::Values(DecodeCase{"Empty", "{}", true},
                      DecodeCase{"ExtraMembers", R"({"/a":{"mtime":1,"text":"","lang":"pt"}})", true},
                      DecodeCase{"MissingText", R"({"/a":{"mtime":1,"text":"x"},"/b":{"mtime":2}})", false},
                      DecodeCase{"MissingTime", R"({"/a":{"text":"x"}})", false},
                      DecodeCase{"TimeAsText", R"({"/a":{"mtime":"1","text":"x"}})", false},
                      DecodeCase{"EntryNotObject", R"({"/a":"x"})", false},
                      DecodeCase{"Array", R"([])", false}, DecodeCase{"NotJson", "{", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
