#pragma once
#include <QString>

// The two kinds of blank the notes trim: "spaces and tabs" (the Unicode space separators and the
// tab) inside a line, and "white space and line breaks" (those plus the line feed, the other
// line-ending controls and the line and paragraph separators) around a whole text.
namespace rv::NoteText {

bool isSpaceOrTab(QChar c);
QString trimSpacesAndTabs(const QString &text);
QStringView trimSpacesAndTabs(QStringView text);
// QString::trimmed's set is exactly white space and line breaks.
inline QString trimWhiteSpaceAndLineBreaks(const QString &text) { return text.trimmed(); }

} // namespace rv::NoteText
