#pragma once
#include "notes/NoteItem.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

// Wiki-style links between notes ("[[Title]]"), note titles, and the checklist box of a line.
// Pure functions; the patterns are compiled once and shared.
namespace rv::NoteLinks {

// The address scheme of a link to a note: "dirovoziri://x?t=<percent-encoded title>".
inline constexpr char scheme[] = "dirovoziri";

// "[[target]]": no bracket and no line feed inside, never empty.
const QRegularExpression &linkPattern();
// Optional white space, "-" or "*", white space, then "[ ]", "[x]" or "[X]", at the line's start.
const QRegularExpression &checklistPattern();

// The targets of the links in `text`, trimmed of spaces and tabs, in order of first appearance,
// de-duplicated by lower case (the first written form wins); blank targets are skipped.
QStringList targets(const QString &text);
// A line or link target reduced to a bare title: no heading marks, no list marker or checkbox.
QString cleanTitle(const QString &text);
// cleanTitle of a line's start only: its leading blanks, then twice a title's length
// (shownText::longestTitle), which leaves room for the marks that come off.
QString cleanLineStart(QStringView line);
// The first line of `text` whose clean title is not empty, cut by boundedTitle; none when no line
// has one. Only the lines up to that one are read: a note may hold far more than anything shows
// of it (a text from an older file).
std::optional<QString> titleLine(const QString &text);
// The title of a note without a title line: "Nova nota" in the interface language.
QString untitled();
// The note's title line, or `untitled()`.
QString title(const NoteItem &note);
// A clean title cut as a note's title is: to shownText::longestTitle units, without the spaces
// and tabs the cut leaves at its end. A link finds a note by as much of its target.
QString boundedTitle(const QString &cleanTitle);
// Every link replaced by a markdown link to the note address of its trimmed target.
QString markdownified(const QString &text);
// Backslash before each of \ * _ ` ~ [ ] ( ).
QString escapeInline(const QString &text);
// The checklist box at the start of the line flipped ("[ ]" to "[x]", "[x]" or "[X]" to "[ ]");
// any other line unchanged.
QString toggleCheckbox(const QString &line);

// The note address of a title: letters, marks and digits of any script kept, every other
// character written as the percent escapes of its UTF-8 bytes.
QString noteAddress(const QString &title);

} // namespace rv::NoteLinks
