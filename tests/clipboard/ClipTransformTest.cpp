/*
 * Checks the text transforms through their one entry point, clipTransform::apply, which returns
 * the new text or no value when the input cannot be transformed. The table states each output in
 * full, down to blanks and line breaks, so any change of format shows up. An empty text is a valid
 * result and differs from a refusal. A last test fixes the order and the raw names of the
 * transforms.
 */
#include "clipboard/ClipTransform.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct TransformCase
{
    const char *name;
    ClipTransform transform;
    QString input;
    // No value stands for a refusal. QString() stands for an empty result, and since Qt treats
    // null and empty strings as equal, either kind passes.
    std::optional<QString> expected;
};

void PrintTo(const TransformCase &c, std::ostream *out) { *out << c.name; }

class ClipTransformResult : public ::testing::TestWithParam<TransformCase>
{
};

TEST_P(ClipTransformResult, IsExact)
{
    EXPECT_EQ(clipTransform::apply(GetParam().transform, GetParam().input), GetParam().expected);
}

// Pretty JSON has two-blank indents, a blank on both sides of the colon and an empty line inside
// an empty array, unlike QJsonDocument's indented form. A bare 42 is refused, as the top level
// must be an object or array. "Olá, Mundo" is 11 bytes in UTF-8, hence 16 Base64 characters with
// one "=". "/w==" decodes to the single byte FF, which UTF-8 never contains. In a slug a run such
// as ", " or "__" becomes one hyphen, and none is left at either end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTransformResult,
    ::testing::Values(
        TransformCase{"PrettySortsKeysAndKeepsSlashes", ClipTransform::JsonPretty, QStringLiteral(R"({"b":1,"a":"x/y"})"),
                      QStringLiteral("{\n  \"a\" : \"x/y\",\n  \"b\" : 1\n}")},
        TransformCase{"PrettyNestsAndEscapes", ClipTransform::JsonPretty,
                      QStringLiteral(R"([{"z":[true,null],"q\"":"t\u0001\n"},2.5,[]])"),
                      QStringLiteral("[\n  {\n    \"q\\\"\" : \"t\\u0001\\n\",\n    \"z\" : [\n      true,\n      null\n    ]\n  },\n"
                                     "  2.5,\n  [\n\n  ]\n]")},
        TransformCase{"PrettyRefusesABareNumber", ClipTransform::JsonPretty, QStringLiteral("42"), std::nullopt},
        TransformCase{"PrettyRefusesNonJson", ClipTransform::JsonPretty, QStringLiteral("{a:1}"), std::nullopt},
        TransformCase{"EncodeEmpty", ClipTransform::Base64Encode, QString(), QString()},
        TransformCase{"EncodeUtf8OnOneLine", ClipTransform::Base64Encode, QStringLiteral("Olá, Mundo"),
                      QStringLiteral("T2zDoSwgTXVuZG8=")},
        TransformCase{"DecodeSkipsBlanksAndBreaks", ClipTransform::Base64Decode, QStringLiteral(" T2zDoSwg\nTXVuZG8= "),
                      QStringLiteral("Olá, Mundo")},
        TransformCase{"DecodeRefusesNonUtf8", ClipTransform::Base64Decode, QStringLiteral("/w=="), std::nullopt},
        TransformCase{"DecodeRefusesBrokenBase64", ClipTransform::Base64Decode, QStringLiteral("T2=z"), std::nullopt},
        TransformCase{"SlugFoldsAccents", ClipTransform::Slugify, QStringLiteral("Olá, Mundo! 42"), QStringLiteral("ola-mundo-42")},
        TransformCase{"SlugCremeBrulee", ClipTransform::Slugify, QStringLiteral("Crème brûlée"), QStringLiteral("creme-brulee")},
        TransformCase{"SlugTrimsHyphensAndUnderscores", ClipTransform::Slugify, QStringLiteral("--Hello__World--"),
                      QStringLiteral("hello-world")},
        TransformCase{"SlugOfPunctuationAndEmojiIsEmpty", ClipTransform::Slugify, QStringLiteral("!!! 🎉"), QString()},
        TransformCase{"SlugKeepsOtherScripts", ClipTransform::Slugify, QStringLiteral("Привет мир"),
                      QStringLiteral("привет-мир")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClipTransform, CasesAreListedInMenuOrderWithTheirRawValues)
{
    QStringList raw;
    for (ClipTransform transform : clipTransform::allCases())
        raw << clipTransform::rawValue(transform);
    // Compared as a whole list, so a new, renamed or moved transform has to be entered here too.
    EXPECT_EQ(raw, QStringList({"jsonPretty", "base64Encode", "base64Decode", "slugify"}));
    EXPECT_EQ(clipTransform::label(ClipTransform::JsonPretty), QStringLiteral("Formatar JSON"));
    EXPECT_EQ(clipTransform::label(ClipTransform::Slugify), QStringLiteral("Slug"));
}

} // namespace
