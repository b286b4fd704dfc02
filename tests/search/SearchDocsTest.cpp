/*
 * Checks the titles that notes and clips get when they are turned into search documents. A note
 * without text borrows a phrase from the interface language, while a clip without a line to show
 * gets an empty title.
 */
#include "clipboard/ClipItem.h"
#include "notch/InLanguage.h"
#include "notes/NoteItem.h"
#include "search/SearchDocs.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// A note with no text is found as an empty note in the words of the interface.
TEST(NoteSearchTitle, OfANoteWithoutTextIsInTheInterfaceLanguage)
{
    for (const auto &[language, title] : {std::pair{"pt", "Nota vazia"}, std::pair{"en", "Empty note"}}) {
        // Must be in place before fromNote, which picks the words while it builds the document.
        const test::InLanguage shown(language);
        NoteItem note;
        note.id = QUuid::createUuid();
        const std::optional<SearchDoc> doc = SearchDocs::fromNote(note);
        // fromNote may return no document, so this has to hold before doc is dereferenced.
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->title, QString::fromUtf8(title)) << language;
    }
}

struct ClipTitleCase
{
    const char *name;
    const char16_t *text;
    const char16_t *title;
};

// Lets a failing case show its name instead of the bytes of its pointers.
void PrintTo(const ClipTitleCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClipTitleTest : public ::testing::TestWithParam<ClipTitleCase>
{
};

// A clip's title is its first line that is not blank, whichever way the program it came from
// ends its lines.
TEST_P(ClipTitleTest, IsTheFirstLineThatIsNotBlank)
{
    ClipItem clip;
    clip.id = QUuid::createUuid();
    clip.kind = ClipKind::Text;
    clip.text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(SearchDocs::fromClip(clip).title, QString::fromUtf16(GetParam().title));
}

// A carriage return and line feed must end one line together, with no stray return left in the
// title. In BlankLinesEndedEveryWay five blank lines, each ended differently, come before
// "Primeira". Spaces only matter for telling whether a line is blank: IndentKept keeps its two.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ClipTitleTest,
    ::testing::Values(ClipTitleCase{"LineFeed", u"Primeira\nSegunda", u"Primeira"},
                      ClipTitleCase{"CarriageReturnAndLineFeed", u"Primeira\r\nSegunda", u"Primeira"},
                      ClipTitleCase{"CarriageReturn", u"Primeira\rSegunda", u"Primeira"},
                      ClipTitleCase{"LineSeparator", u"Primeira\u2028Segunda", u"Primeira"},
                      ClipTitleCase{"ParagraphSeparator", u"Primeira\u2029Segunda", u"Primeira"},
                      ClipTitleCase{"LineOfSpacesFirst", u"   \nPrimeira\nSegunda", u"Primeira"},
                      ClipTitleCase{"BlankLinesEndedEveryWay", u"\r\n \t\r\u2028\n\u2029Primeira\r\nSegunda", u"Primeira"},
                      ClipTitleCase{"IndentKept", u"\r\n  Primeira\r\n", u"  Primeira"},
                      ClipTitleCase{"OnlyBlankLines", u" \r\n\t\r\n", u""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
