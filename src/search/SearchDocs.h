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

// Titled by its text, or "Imagem" for an image clip.
SearchDoc fromClip(const ClipItem &clip);
// None for a locked note. Titled by its first non-empty line as it stands, or "Nota vazia".
std::optional<SearchDoc> fromNote(const NoteItem &note);
SearchDoc fromPelda(const PeldaItem &item);
// Found by its file name and its text; dated by the file's modification time (the earliest
// date when that cannot be read).
SearchDoc fromShot(const ScreenshotText &shot);

// The title of a note: its text is split at line feeds that are not part of a carriage return
// and line feed pair.
QString noteTitle(const QString &text);

} // namespace SearchDocs

} // namespace rv
