#pragma once
#include <QString>

// Inline markdown of one line (emphasis, strong emphasis, strikethrough, code spans, links,
// autolinks, backslash escapes) turned into Qt rich text. Every character of the input that is
// not markup reaches the output HTML-escaped, so raw HTML in a note stays visible text; images
// show their description only, and nothing is ever loaded. The result keeps white space as typed.
//
// The rules are CommonMark's for the constructs above, with GitHub's "~" / "~~" strikethrough;
// a link destination nests parentheses at most 32 deep. Every input has a rendering: unmatched
// markup is shown as written. The cost follows the line's length, whatever markup it holds.
namespace rv::MarkdownInline {

QString toRichText(const QString &markdown);

} // namespace rv::MarkdownInline
