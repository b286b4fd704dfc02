#pragma once
#include "search/SearchDoc.h"

#include <QList>

namespace rv {

struct ClipItem;
struct NoteItem;
struct PeldaItem;
struct ScreenshotText;

// The search document of each kind of item.
namespace SearchDocs {

// A document's title is one line of at most shownText::longestTitle units, and its searched text
// goes as far as a new record of its kind may (ClipItem::longestText, NoteItem::longestText; a file
// name as far as its title): a record read from a file can be far longer, and none of the rest
// would be seen.

// Titled by the first line of its text that is not blank (as a note is), or "Imagem" for an
// image clip.
SearchDoc fromClip(const ClipItem &clip);
// None for a locked note. Titled by its first line that is not blank as it stands, or "Nota
// vazia" in the interface language.
std::optional<SearchDoc> fromNote(const NoteItem &note);
// Titled and found by its file name.
SearchDoc fromPelda(const PeldaItem &item);
// Found by its file name and its text; dated by the file's modification time (the earliest
// date when that cannot be read).
SearchDoc fromShot(const ScreenshotText &shot);

// The title of a note: its first line that is not blank, cut to a title's length, or "Nota
// vazia" in the interface language.
// A line ends at a line feed, a carriage return, both, or a Unicode line or paragraph separator;
// the text is read only as far as that line.
QString noteTitle(const QString &text);

} // namespace SearchDocs

} // namespace rv
