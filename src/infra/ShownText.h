#pragma once
#include <QStringView>

// How much of a record's text a view is given. A store file may hold a text far over the caps
// that new copies and edits keep to (a restored backup, a hand edit, a file from an older
// version); the record keeps all of it, but what is laid out, indexed or searched is cut to
// what could ever be seen, since the rest costs memory and time and shows nothing.
namespace rv::shownText {

// The longest title or name a row, card, chip or menu entry is given, in UTF-16 units: far more
// than any of them draws on one line.
inline constexpr qsizetype longestTitle = 400;

// The first `length` UTF-16 units of `text` (all of it when shorter), a character outside the
// basic plane kept whole or not at all.
QStringView prefix(QStringView text, qsizetype length);
// prefix(text, longestTitle).
inline QStringView title(QStringView text)
{
    return prefix(text, longestTitle);
}

} // namespace rv::shownText
