/*
 * Checks the text functions behind note links: finding targets, deriving titles, rewriting links
 * as Markdown, escaping marks and flipping a checkbox. They work on a plain string or on a note
 * given only a text, so no store or index is needed. Four suites share TextCase, and the test body
 * of each decides which function turns input into output.
 */
#include "notes/NoteLinks.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct TargetsCase
{
    const char *name;
    const char *text;
    QStringList targets;
};

class LinkTargets : public ::testing::TestWithParam<TargetsCase>
{
};

TEST_P(LinkTargets, AreFoundInOrderWithoutRepeats)
{
    EXPECT_EQ(NoteLinks::targets(QString::fromUtf8(GetParam().text)), GetParam().targets);
}

// Targets are trimmed, blank ones are dropped, and repeats are compared without regard to case
// while the first spelling is kept: [[Plano]] and [[plano ]] give just Plano. A closing bracket or
// a line feed inside breaks the link. With three opening brackets the extra one is left outside
// the target.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkTargets,
    ::testing::Values(TargetsCase{"dedupAndBlank", "[[A]] [[ a ]] [[B]] [[   ]]", {"A", "B"}},
                      TargetsCase{"bracketInside", "[[a]b]]", {}},
                      TargetsCase{"brokenByLineFeed", "[[a\nb]]", {}},
                      TargetsCase{"emptyBrackets", "[[]]", {}},
                      TargetsCase{"threeOpening", "[[[Plano]]", {"Plano"}},
                      TargetsCase{"firstFormWins", "[[Plano]] e [[plano ]]", {"Plano"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct TextCase
{
    const char *name;
    const char *input;
    const char *output;
};

class CleanTitle : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(CleanTitle, DropsHeadingMarksThenOneListMarker)
{
    EXPECT_EQ(NoteLinks::cleanTitle(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().output));
}

// Only one kind of mark comes off: a heading loses its hashes and keeps a list marker after them,
// and a list item loses its marker and keeps a hash. The marker needs a space after it, so -Ideias
// stays whole. So does a tick box, so in the row with nothing behind the box only the star goes.
INSTANTIATE_TEST_SUITE_P(Table, CleanTitle,
                         ::testing::Values(TextCase{"heading", "## Ideias ", "Ideias"},
                                           TextCase{"tickedItem", "- [x] Comprar p\u00e3o", "Comprar p\u00e3o"},
                                           TextCase{"boxWithoutSpaceAfter", "* [ ]", "[ ]"},
                                           TextCase{"loneHash", "#", ""},
                                           TextCase{"markerWithoutSpace", "-Ideias", "-Ideias"},
                                           TextCase{"headingAfterMarker", "- # Ideias", "# Ideias"},
                                           TextCase{"markerAfterHeading", "# - Ideias", "- Ideias"}),
                         [](const auto &info) { return std::string(info.param.name); });

class Title : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(Title, IsTheFirstLineWithACleanTitle)
{
    NoteItem note;
    note.text = QString::fromUtf8(GetParam().input);
    EXPECT_EQ(NoteLinks::title(note), QString::fromUtf8(GetParam().output));
}

// A line that cleans to nothing is passed over and the next one is tried, so the lone hash gives
// way to Lista. NoteItem::preview() differs: it stops at the first non-empty line. The rows giving
// Nova nota count on Portuguese being shown.
INSTANTIATE_TEST_SUITE_P(Table, Title,
                         ::testing::Values(TextCase{"empty", "", "Nova nota"},
                                           TextCase{"heading", "## Ideias \nresto", "Ideias"},
                                           TextCase{"skipsBlankAndHashLines", "\n#\nLista", "Lista"},
                                           TextCase{"onlyMarks", "  \n###\n", "Nova nota"}),
                         [](const auto &info) { return std::string(info.param.name); });

class Markdownified : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(Markdownified, ReplacesEachLinkByANoteAddressLink)
{
    EXPECT_EQ(NoteLinks::markdownified(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().output));
}

// The same target is escaped twice over: with backslashes in the label, where Markdown would read
// the marks, and with percent codes in the address, where a bare parenthesis could end the link.
// Accented letters stay as they are in the address, but the emoji becomes its four UTF-8 bytes. A
// blank link, which targets() drops, is still replaced here, with an empty label.
INSTANTIATE_TEST_SUITE_P(
    Table, Markdownified,
    ::testing::Values(
        TextCase{"spaces", "[[Plano de viagem]]", "[Plano de viagem](dirovoziri://x?t=Plano%20de%20viagem)"},
        TextCase{"underscore", "[[a_b]]", "[a\\_b](dirovoziri://x?t=a%5Fb)"},
        TextCase{"accentsKept", "[[Caf\u00e9 \u00e0s 3]]", "[Caf\u00e9 \u00e0s 3](dirovoziri://x?t=Caf\u00e9%20\u00e0s%203)"},
        TextCase{"parenthesesAndEmoji", "[[(x) \U0001F600]]", "[\\(x\\) \U0001F600](dirovoziri://x?t=%28x%29%20%F0%9F%98%80)"},
        TextCase{"onlySpaces", "[[   ]]", "[](dirovoziri://x?t=)"},
        TextCase{"surroundingTextKept", "**a** [[B]] _c_", "**a** [B](dirovoziri://x?t=B) _c_"},
        TextCase{"noLinks", "# t\u00edtulo *x* [a](b)", "# t\u00edtulo *x* [a](b)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NoteLinks, EscapeInlinePutsABackslashBeforeEachOfTheNineMarks)
{
    EXPECT_EQ(NoteLinks::escapeInline(QStringLiteral("a_b*c")), QStringLiteral("a\\_b\\*c"));
    // The input holds the nine marks followed by # and <, which stay bare. The backslash is itself
    // one of the nine, so it is doubled, but the backslashes put in must not be escaped again.
    EXPECT_EQ(NoteLinks::escapeInline(QStringLiteral("\\*_`~[]()#<")), QStringLiteral("\\\\\\*\\_\\`\\~\\[\\]\\(\\)#<"));
}

class ToggleCheckbox : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ToggleCheckbox, FlipsOnlyTheLeadingBox)
{
    EXPECT_EQ(NoteLinks::toggleCheckbox(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().output));
}

// A tick in either case is cleared, and a new one is written as a small x. The indent and marker
// are kept. Text without a list marker, or with no space between marker and box, comes back
// unchanged, and a later box on the line is not touched.
INSTANTIATE_TEST_SUITE_P(Table, ToggleCheckbox,
                         ::testing::Values(TextCase{"open", "- [ ] p\u00e3o", "- [x] p\u00e3o"},
                                           TextCase{"upperTicked", "  * [X] p\u00e3o", "  * [ ] p\u00e3o"},
                                           TextCase{"notAList", "p\u00e3o", "p\u00e3o"},
                                           TextCase{"noSpaceAfterMarker", "-[ ] p\u00e3o", "-[ ] p\u00e3o"},
                                           TextCase{"secondBoxUntouched", "- [x] a [ ] b", "- [ ] a [ ] b"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
