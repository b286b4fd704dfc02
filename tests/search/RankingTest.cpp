/*
 * Pins down the text rules that searching rests on: where words split, what counts as one
 * character, and which score a text gets for a query. Characters are what a reader sees as one,
 * not code units, and that decides several of the cases. The scoring cases call the ladder
 * directly, without the word lookup that the engine does first.
 */
#include "search/Ranking.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

TEST(RankingTest, SeventeenCharactersSeparateWords)
{
    QSet<QChar> expected;
    for (QChar c : QStringView(u" -_/.:@#\n\t\"'(),;="))
        expected.insert(c);
    EXPECT_EQ(Ranking::separators(), expected);
    EXPECT_EQ(Ranking::separators().size(), 17);
    // Other punctuation and a lone carriage return leave the text in one piece.
    EXPECT_EQ(Ranking::queryTokens(u"a?b!c+d[e]{f}\rg"), QStringList{QStringLiteral("a?b!c+d[e]{f}\rg")});
}

TEST(RankingTest, IndexTokensAreLowerCasedPiecesOfTwoCharactersOrMore)
{
    EXPECT_EQ(Ranking::tokens(u"Foo-BAR_baz a (x) foo"),
              (QStringList{QStringLiteral("foo"), QStringLiteral("bar"), QStringLiteral("baz"), QStringLiteral("foo")}));
    // A query keeps its one-character pieces, which the index tokens above drop; repeated words
    // stay in both.
    EXPECT_EQ(Ranking::queryTokens(u"  Foo  a. "), (QStringList{QStringLiteral("foo"), QStringLiteral("a")}));
    // One character each: an accented letter written in two code points, and a line end pair.
    EXPECT_EQ(Ranking::tokens(u"e\u0301 \r\n x"), QStringList());
    // Lower-casing turns U+0130 into two code points, i and a combining dot, which still make one
    // character. With the second i that is two, just enough for a token.
    EXPECT_EQ(Ranking::tokens(u"\u0130I"), QStringList{QStringLiteral(u"i\u0307i")});
}

TEST(RankingTest, ALineFeedAfterACarriageReturnSeparatesNothing)
{
    // The pair counts as one character, and that character is not the line feed in the separator
    // set.
    EXPECT_EQ(Ranking::queryTokens(u"foo\r\nbar"), QStringList{QStringLiteral("foo\r\nbar")});
    EXPECT_EQ(Ranking::queryTokens(u"foo\n\nbar"), (QStringList{QStringLiteral("foo"), QStringLiteral("bar")}));
    EXPECT_EQ(Ranking::characterCount(u"a\r\nb"), 3);
}

struct SubsequenceCase
{
    const char *name;
    const char16_t *needle;
    const char16_t *haystack;
    bool expected;
};

class SubsequenceTest : public ::testing::TestWithParam<SubsequenceCase>
{
};

TEST_P(SubsequenceTest, WalksTheHaystackOnce)
{
    EXPECT_EQ(Ranking::isSubsequence(GetParam().needle, GetParam().haystack), GetParam().expected);
}

// "foo bar" is found in "foo baz bar" by skipping "z ba" before the last r. In "bar foo" the walk
// has used up the text after "foo" and finds no space.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubsequenceTest,
    ::testing::Values(SubsequenceCase{"Empty", u"", u"abc", true}, SubsequenceCase{"Apart", u"foo bar", u"foo baz bar", true},
                      SubsequenceCase{"OtherOrder", u"foo bar", u"bar foo", false},
                      SubsequenceCase{"HaystackEndsFirst", u"abcd", u"abc", false},
                      SubsequenceCase{"WholeCharactersOnly", u"e", u"\u00e9", false},
                      SubsequenceCase{"LineEndPairIsOneCharacter", u"\n", u"a\r\nb", false}),
    [](const auto &info) { return std::string(info.param.name); });

struct ScoreCase
{
    const char *name;
    const char16_t *haystack;
    const char16_t *query;
    int score;
};

void PrintTo(const ScoreCase &row, std::ostream *out)
{
    *out << row.name;
}

class ScoreLadderTest : public ::testing::TestWithParam<ScoreCase>
{
};

TEST_P(ScoreLadderTest, GivesTheRungOfTheFirstRuleThatHolds)
{
    EXPECT_EQ(Ranking::score(GetParam().haystack, GetParam().query), GetParam().score);
}

// The order of the rules decides, not the highest number: "foo baz bar" has the query's characters
// in order and stops at 40, while "bar foo" fails that test and falls through to 80. "foo-bar"
// cannot be a word start, as words end at the hyphen.
INSTANTIATE_TEST_SUITE_P(
    Rungs, ScoreLadderTest,
    ::testing::Values(ScoreCase{"Whole", u"foo", u"foo", 1000}, ScoreCase{"Beginning", u"foo bar", u"fo", 500},
                      ScoreCase{"StartOfALaterWord", u"foo bar", u"bar", 300},
                      ScoreCase{"StartOfAPieceAfterAHyphen", u"foo-bar", u"ba", 300},
                      ScoreCase{"AnEarlierOccurrenceInsideAWord", u"xbar bar", u"bar", 300},
                      ScoreCase{"InsideAWord", u"foobar", u"bar", 100},
                      ScoreCase{"AQueryWithASeparatorIsNeverAWordStart", u"x foo-bar", u"foo-bar", 100},
                      ScoreCase{"WordsApartInOrder", u"foo baz bar", u"foo bar", 40},
                      ScoreCase{"WordsInAnotherOrder", u"bar foo", u"foo bar", 80}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
