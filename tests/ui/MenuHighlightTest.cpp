#include "ui/MenuEntry.h"
#include "ui/MenuHighlight.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <functional>

using rv::MenuHighlight;

namespace {

QVariantMap line(const char *action, bool enabled = true)
{
    return rv::menuEntry(QString::fromLatin1(action), QString::fromLatin1(action), enabled);
}

// A line as a view writes it: no "enabled" key at all.
QVariantMap bareLine(const char *action)
{
    return QVariantMap{{QStringLiteral("action"), QString::fromLatin1(action)}};
}

// 0 a, 1 separator, 2 b (disabled), 3 c, 4 d (no enabled key), 5 separator.
const QVariantList lines{line("a"), rv::menuSeparator(), line("b", false), line("c"), bareLine("d"), rv::menuSeparator()};

struct HighlightCase
{
    const char *name;
    QVariantList entries;
    std::function<void(MenuHighlight &)> steps;
    int expected;
};

void PrintTo(const HighlightCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuHighlightMoves : public ::testing::TestWithParam<HighlightCase>
{
};

TEST_P(MenuHighlightMoves, LandsOnlyOnLinesThatCanBeChosen)
{
    MenuHighlight highlight;
    highlight.setEntries(GetParam().entries);
    GetParam().steps(highlight);
    EXPECT_EQ(highlight.index(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MenuHighlightMoves,
    ::testing::Values(
        HighlightCase{"NoneAtFirst", lines, [](MenuHighlight &) {}, -1},
        HighlightCase{"DownFromNoneIsTheFirst", lines, [](MenuHighlight &h) { h.step(1); }, 0},
        HighlightCase{"UpFromNoneIsTheLastThatCanBeChosen", lines, [](MenuHighlight &h) { h.step(-1); }, 4},
        HighlightCase{"DownSkipsSeparatorsAndDisabledLines", lines, [](MenuHighlight &h) { h.step(1), h.step(1); }, 3},
        HighlightCase{"ALineWithoutAnEnabledKeyCanBeChosen", lines, [](MenuHighlight &h) { h.select(3), h.step(1); }, 4},
        HighlightCase{"DownFromTheLastGoesRoundToTheFirst", lines, [](MenuHighlight &h) { h.select(4), h.step(1); }, 0},
        HighlightCase{"UpFromTheFirstGoesRoundToTheLast", lines, [](MenuHighlight &h) { h.select(0), h.step(-1); }, 4},
        HighlightCase{"NothingToChoose", QVariantList{rv::menuSeparator(), line("x", false)},
                      [](MenuHighlight &h) { h.step(1); }, -1},
        HighlightCase{"NoLines", QVariantList{}, [](MenuHighlight &h) { h.step(-1); }, -1},
        HighlightCase{"SelectingADisabledLineHighlightsNone", lines, [](MenuHighlight &h) { h.select(0), h.select(2); }, -1},
        HighlightCase{"SelectingASeparatorHighlightsNone", lines, [](MenuHighlight &h) { h.select(1); }, -1},
        HighlightCase{"SelectingPastTheEndHighlightsNone", lines, [](MenuHighlight &h) { h.select(6); }, -1},
        HighlightCase{"LeavingTheHighlightedLineClearsIt", lines, [](MenuHighlight &h) { h.select(3), h.leave(3); }, -1},
        HighlightCase{"LeavingAnotherLineKeepsIt", lines, [](MenuHighlight &h) { h.select(3), h.leave(0); }, 3},
        HighlightCase{"NewEntriesKeepALineThatCanStillBeChosen", lines,
                      [](MenuHighlight &h) { h.select(3), h.setEntries({line("a"), line("b"), line("c"), line("z")}); }, 3},
        HighlightCase{"NewEntriesDropALineThatNoLongerCanBe", lines,
                      [](MenuHighlight &h) { h.select(3), h.setEntries({line("a"), line("b"), line("c", false)}); }, -1}),
    [](const ::testing::TestParamInfo<HighlightCase> &info) { return std::string(info.param.name); });

TEST(MenuHighlight, SaysWhenItMovesAndOnlyThen)
{
    MenuHighlight highlight;
    highlight.setEntries(lines);
    QSignalSpy moves(&highlight, &MenuHighlight::indexChanged);
    highlight.step(1);
    highlight.select(0);
    highlight.leave(3);
    EXPECT_EQ(moves.count(), 1);
    highlight.clear();
    EXPECT_EQ(moves.count(), 2);
}

} // namespace
