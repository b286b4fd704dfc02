/*
 * Covers what the clip list shows: its order, what a filter and a search let through, the texts of
 * an empty list, the age label with the moment it next changes, and the fixed names of filters and
 * modes. Clips and dates are placed by their age before one constant moment, so no result depends
 * on the clock. Lists are compared by their texts alone, as the ids are random. The two age tables
 * belong together: one fixes the labels, the other checks that the announced wait ends exactly
 * where the label turns.
 */
#include "clipboard/ClipFilter.h"
#include "clipboard/ClipListRules.h"
#include "clipboard/ClipStyle.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Must stay above the sample list: both are set up at program start in the order they are written,
// and clip() reads this value while that list is built.
const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

ClipItem clip(ClipKind kind, std::optional<QString> text, int ageSeconds, std::optional<bool> pinned = std::nullopt)
{
    return ClipItem{QUuid::createUuid(), kind, std::move(text), std::nullopt, now.addSecs(-ageSeconds), pinned};
}

QStringList texts(const QList<ClipItem> &clips)
{
    QStringList out;
    // Any clip without a text is listed as "<image>", whatever its kind.
    for (const ClipItem &c : clips)
        out << c.text.value_or(QStringLiteral("<image>"));
    return out;
}

TEST(ClipListOrder, PinnedFirstThenNewestFirstAndTiesKeepStoreOrder)
{
    // An explicit false and an absent pin rank alike, so the two clips aged 120 seconds tie and
    // stay as stored. Among the pinned ones, yesterday (86400 s) comes before last week (604800
    // s), and both precede the clip that is only a minute old.
    const QList<ClipItem> store = {
        clip(ClipKind::Text, QStringLiteral("minute old"), 60),
        clip(ClipKind::Text, QStringLiteral("tie one"), 120, false),
        clip(ClipKind::Text, QStringLiteral("tie two"), 120),
        clip(ClipKind::Text, QStringLiteral("pinned last week"), 7 * 86400, true),
        clip(ClipKind::Text, QStringLiteral("pinned yesterday"), 86400, true),
    };
    EXPECT_EQ(texts(clipListRules::ordered(store)),
              QStringList({"pinned yesterday", "pinned last week", "minute old", "tie one", "tie two"}));
}

// Ages rise down the list, so the pinned colour code is the only clip that changes place when
// ordered. "Hello World" is the only text with a blank in it, which the one-blank search relies
// on.
const QList<ClipItem> sample = {
    clip(ClipKind::Text, QStringLiteral("Hello World"), 10),
    clip(ClipKind::Text, QStringLiteral("#22D3EE"), 20, true),
    clip(ClipKind::Link, QStringLiteral("https://example.org"), 30),
    clip(ClipKind::Image, std::nullopt, 40),
    clip(ClipKind::Text, QStringLiteral("no-blanks"), 50),
};

struct FilterCase
{
    const char *name;
    ClipFilter filter;
    QString search;
    QStringList expected;
};

void PrintTo(const FilterCase &c, std::ostream *out) { *out << c.name; }

class ClipListFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(ClipListFilter, KeepsWhatTheFilterAndSearchAdmit)
{
    // The filter comes before the search here, while emptyTitle and emptyLabel take them the other
    // way round.
    EXPECT_EQ(texts(clipListRules::filtered(sample, GetParam().filter, GetParam().search)), GetParam().expected);
}

// The expected lists start with the pinned clip, so filtering also orders. A colour code is of
// kind Text yet is missing under the Text filter. A search of one blank is not trimmed away, or it
// would give all five clips. An image has no text to search, so any search drops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipListFilter,
    ::testing::Values(
        FilterCase{"All", ClipFilter::All, {}, {"#22D3EE", "Hello World", "https://example.org", "<image>", "no-blanks"}},
        FilterCase{"Pinned", ClipFilter::Pinned, {}, {"#22D3EE"}},
        FilterCase{"TextLeavesOutColourCodes", ClipFilter::Text, {}, {"Hello World", "no-blanks"}},
        FilterCase{"Link", ClipFilter::Link, {}, {"https://example.org"}},
        FilterCase{"Image", ClipFilter::Image, {}, {"<image>"}},
        FilterCase{"SearchIgnoresCase", ClipFilter::All, QStringLiteral("hello"), {"Hello World"}},
        FilterCase{"OneBlankIsASearch", ClipFilter::All, QStringLiteral(" "), {"Hello World"}},
        FilterCase{"ImagesNeverMatchASearch", ClipFilter::Image, QStringLiteral("e"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct EmptyCase
{
    const char *name;
    ClipFilter filter;
    QString search;
    QString title;
    QString label;
};

void PrintTo(const EmptyCase &c, std::ostream *out) { *out << c.name; }

class ClipListEmptyTexts : public ::testing::TestWithParam<EmptyCase>
{
};

// A search decides before the filter does: with "x" typed under Pinned, the texts are those of a
// search without results.
TEST_P(ClipListEmptyTexts, FirstMatchingRowApplies)
{
    EXPECT_EQ(clipListRules::emptyTitle(GetParam().search, GetParam().filter), GetParam().title);
    EXPECT_EQ(clipListRules::emptyLabel(GetParam().search, GetParam().filter), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipListEmptyTexts,
    ::testing::Values(EmptyCase{"SearchWinsOverPinned", ClipFilter::Pinned, QStringLiteral("x"),
                                QStringLiteral("Esse recorte escapou."), QStringLiteral("Nada encontrado")},
                      EmptyCase{"Pinned", ClipFilter::Pinned, {}, QStringLiteral("Nenhum fixado por enquanto."),
                                QStringLiteral("Fixe um item pra ele viver aqui")},
                      EmptyCase{"LinksUseTheGeneralTexts", ClipFilter::Link, {}, QStringLiteral("Pronto para o próximo Ctrl+C?"),
                                QStringLiteral("Copie algo — aparece aqui na hora")},
                      EmptyCase{"All", ClipFilter::All, {}, QStringLiteral("Pronto para o próximo Ctrl+C?"),
                                QStringLiteral("Copie algo — aparece aqui na hora")}),
    [](const auto &info) { return std::string(info.param.name); });

struct AgeCase
{
    const char *name;
    // Age before now; a negative one lies in the future.
    qint64 seconds;
    const char *label;
};

void PrintTo(const AgeCase &c, std::ostream *out) { *out << c.name; }

class RelativeTime : public ::testing::TestWithParam<AgeCase>
{
};

TEST_P(RelativeTime, LabelsTheAge)
{
    EXPECT_EQ(ClipStyle::relativeTime(now.addSecs(-GetParam().seconds), now), QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Ages, RelativeTime,
                         ::testing::Values(AgeCase{"Future", -3, "agora"}, AgeCase{"Four", 4, "agora"},
                                           AgeCase{"Five", 5, "5s"}, AgeCase{"FiftyNine", 59, "59s"},
                                           AgeCase{"Minute", 60, "1min"}, AgeCase{"AlmostHour", 3599, "59min"},
                                           AgeCase{"Hour", 3600, "1h"}, AgeCase{"AlmostDay", 86399, "23h"},
                                           AgeCase{"Day", 86400, "1d"}, AgeCase{"Weeks", 20 * 86400 + 5, "20d"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RelativeTime, FractionsOfASecondAreCutTowardZero)
{
    // 4.999 s counts as 4 and is still under the limit of 5; rounding would give 5s.
    EXPECT_EQ(ClipStyle::relativeTime(now.addMSecs(-4999), now), QStringLiteral("agora"));
}

struct ChangeCase
{
    const char *name;
    qint64 ageMSecs;
    double secondsToChange;
};

void PrintTo(const ChangeCase &c, std::ostream *out) { *out << c.name; }

class RelativeTimeChange : public ::testing::TestWithParam<ChangeCase>
{
};

// The label holds until the reported moment, and changes exactly then.
TEST_P(RelativeTimeChange, ComesAtTheNextNewLabel)
{
    const QDateTime date = now.addMSecs(-GetParam().ageMSecs);
    const double wait = ClipStyle::secondsUntilChange(date, now);
    EXPECT_DOUBLE_EQ(wait, GetParam().secondsToChange);
    // The half makes the cast round to the nearest millisecond; without it a product a hair under
    // 1 would be cut to 0. For an age of 4999 ms the wait is 0.001 s, so the change is 1 ms after
    // now: just before it the label is agora, at it 5s.
    const QDateTime change = now.addMSecs(qint64(wait * 1000 + 0.5));
    EXPECT_EQ(ClipStyle::relativeTime(date, change.addMSecs(-1)), ClipStyle::relativeTime(date, now));
    EXPECT_NE(ClipStyle::relativeTime(date, change), ClipStyle::relativeTime(date, now));
}

// The wait runs to the next full unit of the label. From 3 s in the future it is 3 + 5 = 8 s, as
// agora holds until the age of 5 s. At 90 s the next minute starts at 120 s, so 30 s remain. At 20
// days and 5 s the next day is 86400 - 5 = 86395 s away.
INSTANTIATE_TEST_SUITE_P(
    Ages, RelativeTimeChange,
    ::testing::Values(ChangeCase{"Future", -3000, 8}, ChangeCase{"New", 0, 5}, ChangeCase{"AlmostFive", 4999, 0.001},
                      ChangeCase{"Five", 5000, 1}, ChangeCase{"FiftyNineAndAHalf", 59500, 0.5},
                      ChangeCase{"Minute", 60000, 60}, ChangeCase{"MinuteAndAHalf", 90000, 30},
                      ChangeCase{"AlmostHour", 3599000, 1}, ChangeCase{"Hour", 3600000, 3600},
                      ChangeCase{"AlmostDay", 86399000, 1}, ChangeCase{"Day", 86400000, 86400},
                      ChangeCase{"Weeks", 20 * 86400000LL + 5000, 86395}),
    [](const auto &info) { return std::string(info.param.name); });

// The lists are compared in order, so moving a case fails the test as surely as renaming it.
// Reading a raw value back is case-sensitive: "link" is known, "Link" is not.
TEST(ClipFilterAndMode, RawValuesAreExactAndInChipOrder)
{
    QStringList raw;
    for (ClipFilter filter : clipFilter::allCases())
        raw << clipFilter::rawValue(filter);
    EXPECT_EQ(raw, QStringList({"all", "pinned", "text", "link", "image"}));
    EXPECT_EQ(clipFilter::fromRawValue(QStringLiteral("link")), ClipFilter::Link);
    EXPECT_FALSE(clipFilter::fromRawValue(QStringLiteral("Link")).has_value());
    EXPECT_EQ(clipFilter::label(ClipFilter::Image), QStringLiteral("Imagens"));

    QStringList modes;
    for (ClipMode mode : clipMode::allCases())
        modes << clipMode::rawValue(mode);
    EXPECT_EQ(modes, QStringList({"history", "snippets", "stack"}));
    EXPECT_EQ(clipMode::fromRawValue(QStringLiteral("stack")), ClipMode::Stack);
    EXPECT_FALSE(clipMode::fromRawValue(QStringLiteral("History")).has_value());
    EXPECT_EQ(clipMode::label(ClipMode::Stack), QStringLiteral("Fila"));
}

// Shares its name with the parameterised suite above without a clash, because that one is
// registered with the prefix Cases/.
TEST(ClipListFilter, SearchesAClipAsFarAsTheLongestTextACopyRecords)
{
    // "dentro" ends before the longest text, "fora" starts right at it.
    const QString text = QString(ClipItem::longestText - 8, u'x') + QStringLiteral(" dentro fora");
    // With L as the longest text, the x's fill positions 0 to L-9, " dentro" L-8 to L-2, the blank
    // L-1 and "fora" L to L+3. The whole text is therefore 4 characters over the limit.
    const QList<ClipItem> clips{clip(ClipKind::Text, text, 10)};
    EXPECT_EQ(clipListRules::filtered(clips, ClipFilter::All, QStringLiteral("DENTRO")).size(), 1);
    EXPECT_TRUE(clipListRules::filtered(clips, ClipFilter::All, QStringLiteral("fora")).isEmpty());
}

} // namespace
