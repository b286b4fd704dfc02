/*
 * Tests release notes from file to cards: which file a version and language lead to, how strictly
 * its JSON is decoded, what is written back, and whether the notes embedded for RV_VERSION load.
 * The lookup cases fill a temporary root with files titled by their own relative paths, so the
 * title of the loaded notes tells which file was chosen. The decoding cases skip files and go
 * straight from JSON text to notes.
 */
#include "whatsnew/WhatsNewNotes.h"

#include "notch/InLanguage.h"
#include "support/TempFolder.h"
#include "ui/SymbolTable.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <optional>

using namespace rv;

namespace {

// The smallest notes that decode: a title and an empty bullet list. The title is inserted
// unescaped, so it must not contain quotes or backslashes.
QByteArray notesTitled(const char *title)
{
    return QByteArray(R"({"title": ")") + title + R"(", "bullets": []})";
}

std::optional<WhatsNewNotes> decoded(const char *json)
{
    // QJsonDocument::object() gives an empty object for an array or for text that does not parse,
    // so such input reaches the decoder as an object without keys and is refused for lacking them.
    return whatsNewNotesFromJson(QJsonDocument::fromJson(json).object());
}

struct LookupCase
{
    const char *name;
    const char *language;
    // Files under the root and what each holds: notes titled as the file, or broken bytes.
    std::vector<const char *> files;
    // Written as JSON cut off after the title key: the file exists but cannot be parsed, which
    // differs from a file that is absent.
    std::vector<const char *> broken;
    // The title of the notes found, or nothing.
    const char *found;
};

class ReleaseNotesLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(ReleaseNotesLookup, TakesTheFirstFileThereAndStopsAtABrokenOne)
{
    const LookupCase &lookup = GetParam();
    // A named local, so the language still holds when load() runs; an unnamed temporary would end
    // with its own statement.
    const test::InLanguage language(lookup.language);
    test::TempFolder root;
    for (const char *file : lookup.files)
        root.write(QString::fromLatin1(file), notesTitled(file));
    for (const char *file : lookup.broken)
        root.write(QString::fromLatin1(file), "{\"title\": ");
    const std::optional<WhatsNewNotes> notes = WhatsNewNotes::load(QStringLiteral("1.4.0"), root.path());
    if (lookup.found) {
        // Stops here when nothing was found, since the next line dereferences the notes.
        ASSERT_TRUE(notes);
        EXPECT_EQ(notes->title, QString::fromLatin1(lookup.found));
    } else {
        EXPECT_FALSE(notes);
    }
}

// In the order an English search tries them: both English files before both plain ones, and
// "Resources/" first within each pair. Portuguese uses only the last two. The cases pick files by
// index, so reordering this list changes what they test.
const std::vector<const char *> everyFile{"Resources/whatsnew/1.4.0.en.json", "whatsnew/1.4.0.en.json",
                                          "Resources/whatsnew/1.4.0.json", "whatsnew/1.4.0.json"};

// The broken-file cases keep a good file further down the order. With everyFile[0] broken and
// everyFile[3] intact, an English search must find nothing rather than fall back to the intact
// one.
INSTANTIATE_TEST_SUITE_P(
    Versions, ReleaseNotesLookup,
    ::testing::Values(
        LookupCase{"EnglishFirstInResources", "en", everyFile, {}, "Resources/whatsnew/1.4.0.en.json"},
        LookupCase{"EnglishBeforeThePlainFile", "en", {everyFile[1], everyFile[2], everyFile[3]}, {},
                   "whatsnew/1.4.0.en.json"},
        LookupCase{"EnglishFallsBackToThePlainFile", "en", {everyFile[2], everyFile[3]}, {},
                   "Resources/whatsnew/1.4.0.json"},
        LookupCase{"EnglishWithOnlyTheLastCandidate", "en", {everyFile[3]}, {}, "whatsnew/1.4.0.json"},
        LookupCase{"PortugueseSkipsTheEnglishFiles", "pt", everyFile, {}, "Resources/whatsnew/1.4.0.json"},
        LookupCase{"PortugueseWithOnlyEnglishFiles", "pt", {everyFile[0], everyFile[1]}, {}, nullptr},
        LookupCase{"ABrokenEnglishFileEndsTheSearch", "en", {everyFile[3]}, {everyFile[0]}, nullptr},
        LookupCase{"ABrokenPlainFileEndsTheSearch", "pt", {everyFile[3]}, {everyFile[2]}, nullptr},
        LookupCase{"NoFileAtAll", "en", {}, {}, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReleaseNotes, NoResourceRootHasNoNotes)
{
    EXPECT_FALSE(WhatsNewNotes::load(QStringLiteral("1.4.0"), QString()));
}

// One JSON text and the cards it should give. An empty vector and std::nullopt differ: the first
// is a file that decodes but has no cards, the second a file refused as a whole.
struct DecodeCase
{
    const char *name;
    const char *json;
    // The cards as "title|body|symbol", or nothing when the file does not decode.
    std::optional<std::vector<const char *>> cards;
};

class ReleaseNotesFile : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(ReleaseNotesFile, DecodesStrictlyAndShowsHighlightsOrElseTheBullets)
{
    const DecodeCase &file = GetParam();
    const std::optional<WhatsNewNotes> notes = decoded(file.json);
    // Both sides must agree on whether the file decodes; past the early return below, both
    // optionals hold a value and can be dereferenced.
    ASSERT_EQ(notes.has_value(), file.cards.has_value());
    if (!notes)
        return;
    QStringList cards;
    for (const WhatsNewNotes::Highlight &card : notes->cards())
        cards.append(card.title + u'|' + card.body + u'|' + card.symbol);
    QStringList expected;
    for (const char *card : *file.cards)
        expected.append(QString::fromUtf8(card));
    // List equality covers number and order too, so a dropped or reordered card fails.
    EXPECT_EQ(cards, expected);
}

// A bullet becomes a card without a title, with its text as the body and "sparkle" as the symbol.
// "Mais rápido" therefore gives "|Mais rápido|sparkle", starting with the separator.
const std::vector<const char *> bulletCards{"|Mais rápido|sparkle", "|Menos cliques|sparkle"};

// One wrong value refuses the whole file: in ["a", 2] the good bullet is not kept. Title and
// bullets are required, even when the bullets are empty. For the highlights, a missing key, null
// and an empty list all lead to the bullets, but an object in their place is an error. Unknown
// keys do no harm.
INSTANTIATE_TEST_SUITE_P(
    Files, ReleaseNotesFile,
    ::testing::Values(
        DecodeCase{"HighlightsMissing", R"({"title": "T", "bullets": ["Mais rápido", "Menos cliques"]})", bulletCards},
        DecodeCase{"HighlightsNull", R"({"title": "T", "bullets": ["Mais rápido", "Menos cliques"], "highlights": null})",
                   bulletCards},
        DecodeCase{"HighlightsEmpty", R"({"title": "T", "bullets": ["Mais rápido", "Menos cliques"], "highlights": []})",
                   bulletCards},
        DecodeCase{"HighlightsHideTheBullets",
                   R"({"title": "T", "bullets": ["Mais rápido"], "highlights": [{"title": "Busca", "body": "Acha", "symbol": "magnifyingglass"}]})",
                   std::vector<const char *>{"Busca|Acha|magnifyingglass"}},
        DecodeCase{"NeitherGivesNoCards", R"({"title": "T", "bullets": []})", std::vector<const char *>{}},
        DecodeCase{"ExtraKeysAreIgnored", R"({"title": "T", "bullets": ["Mais rápido", "Menos cliques"], "build": 7})",
                   bulletCards},
        DecodeCase{"AHighlightWithoutSymbol",
                   R"({"title": "T", "bullets": [], "highlights": [{"title": "Busca", "body": "Acha"}]})", std::nullopt},
        DecodeCase{"NoBullets", R"({"title": "T"})", std::nullopt},
        DecodeCase{"NoTitle", R"({"bullets": []})", std::nullopt},
        DecodeCase{"ATitleThatIsANumber", R"({"title": 3, "bullets": []})", std::nullopt},
        DecodeCase{"ABulletThatIsNotText", R"({"title": "T", "bullets": ["a", 2]})", std::nullopt},
        DecodeCase{"HighlightsThatAreNotAList", R"({"title": "T", "bullets": [], "highlights": {}})", std::nullopt},
        DecodeCase{"AMascotLineThatIsNotText", R"({"title": "T", "bullets": [], "mascotLine": true})", std::nullopt},
        DecodeCase{"NotAnObject", R"(["title", "bullets"])", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReleaseNotes, AbsentOptionalsAreLeftOutWhenWrittenAndNullReadsAsAbsent)
{
    const std::optional<WhatsNewNotes> notes =
        decoded(R"({"title": "T", "bullets": ["b"], "highlights": null, "mascotLine": null})");
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->highlights);
    EXPECT_FALSE(notes->mascotLine);
    // QJsonObject::keys() is sorted, so the expected list is alphabetical whatever order the keys
    // were written in. An optional written as null would add a key here and fail.
    EXPECT_EQ(toJson(*notes).keys(), (QStringList{QStringLiteral("bullets"), QStringLiteral("title")}));

    // A copy, so `notes` stays without the optionals for the last comparison.
    WhatsNewNotes full = *notes;
    full.highlights = QList<WhatsNewNotes::Highlight>{{QStringLiteral("Busca"), QStringLiteral("Acha"), QStringLiteral("magnifyingglass")}};
    full.mascotLine = QStringLiteral("Oi");
    EXPECT_EQ(whatsNewNotesFromJson(toJson(full)), full);
    // Shows that equality takes the optional fields into account; otherwise the round trip above
    // could pass even if they were lost.
    EXPECT_NE(full, *notes);
}

class ShippedNotes : public ::testing::TestWithParam<const char *>
{
};

TEST_P(ShippedNotes, OfThisVersionLoadWithCardsWhoseSymbolsAreDrawn)
{
    const test::InLanguage language(GetParam());
    // QStringLiteral needs RV_VERSION to expand to a string literal. The ":/" path reads from the
    // resources built into the program, not from disk.
    const std::optional<WhatsNewNotes> notes =
        WhatsNewNotes::load(QStringLiteral(RV_VERSION), QStringLiteral(":/RodudoVirer/resources"));
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->title.isEmpty());
    // Without this, an empty list would skip the loop and pass with no symbol checked.
    ASSERT_FALSE(notes->cards().isEmpty());
    for (const WhatsNewNotes::Highlight &card : notes->cards())
        EXPECT_FALSE(SymbolTable::iconFile(card.symbol).isEmpty()) << card.symbol.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedNotes, ::testing::Values("pt", "en"));

TEST(ShippedNotesLanguages, EnglishAndPortugueseAreDifferentFiles)
{
    std::optional<WhatsNewNotes> portuguese;
    {
        // The inner block ends the Portuguese setting before the English one begins, so the two
        // never overlap.
        const test::InLanguage language("pt");
        portuguese = WhatsNewNotes::load(QStringLiteral(RV_VERSION), QStringLiteral(":/RodudoVirer/resources"));
    }
    const test::InLanguage language("en");
    const std::optional<WhatsNewNotes> english =
        WhatsNewNotes::load(QStringLiteral(RV_VERSION), QStringLiteral(":/RodudoVirer/resources"));
    ASSERT_TRUE(portuguese && english);
    // English falls back to the plain file when its own is absent, so loading alone does not prove
    // that a translation exists. Equal titles would be the sign that both languages got the same
    // file.
    EXPECT_NE(portuguese->title, english->title);
}

} // namespace
