#include "search/SearchDocs.h"

#include "clipboard/ClipItem.h"
#include "infra/ShownText.h"
#include "l10n/L10n.h"
#include "notes/NoteItem.h"
#include "pelda/PeldaItem.h"
#include "screenshots/ScreenshotText.h"
#include "search/Ranking.h"

#include <QFileInfo>
#include <limits>

namespace rv {

namespace searchKind {

namespace {
constexpr const char *rawValues[] = {"clipboard", "notes", "pelda", "screenshots"};
}

QString rawValue(SearchKind kind)
{
    return QString::fromLatin1(rawValues[int(kind)]);
}

std::optional<SearchKind> fromRawValue(const QString &raw)
{
    for (int i = 0; i < 4; ++i) {
        if (raw == QLatin1String(rawValues[i]))
            return SearchKind(i);
    }
    return std::nullopt;
}

} // namespace searchKind

namespace SearchDocs {

namespace {

// Texts come from every kind of program: a line may end in a line feed, a carriage return, both,
// or a Unicode line or paragraph separator.
bool endsLine(QChar character)
{
    return character == QLatin1Char('\n') || character == QLatin1Char('\r') || character == QChar::LineSeparator
        || character == QChar::ParagraphSeparator;
}

// The first line of `text` that is not blank, cut to a title's length; empty when there is none.
// The text is read only as far as that line.
QString firstLine(QStringView text)
{
    // Line ends are white space too: the first visible character is on the first line that is not
    // blank, and the line starts after the line end before it.
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    if (start == text.size())
        return QString();
    while (start > 0 && !endsLine(text[start - 1]))
        --start;
    const QStringView rest = shownText::title(text.sliced(start));
    qsizetype length = 0;
    while (length < rest.size() && !endsLine(rest[length]))
        ++length;
    return rest.first(length).toString();
}

} // namespace

SearchDoc fromClip(const ClipItem &clip)
{
    const QString title = clip.text ? firstLine(*clip.text) : QStringLiteral("Imagem");
    const QStringView searched = clip.text ? shownText::prefix(*clip.text, ClipItem::longestText) : QStringView(title);
    return {QStringLiteral("clip-") + uuidText(clip.id), SearchKind::Clipboard, title, Ranking::searchable(searched),
            clip.createdAt, SearchRef::clip(clip.id)};
}

std::optional<SearchDoc> fromNote(const NoteItem &note)
{
    if (note.locked.value_or(false))
        return std::nullopt;
    return SearchDoc{QStringLiteral("note-") + uuidText(note.id), SearchKind::Notes, noteTitle(note.text),
                     Ranking::searchable(shownText::prefix(note.text, NoteItem::longestText)), note.updatedAt,
                     SearchRef::note(note.id)};
}

SearchDoc fromPelda(const PeldaItem &item)
{
    const QString title = shownText::title(item.fileName).toString();
    return {QStringLiteral("pelda-") + uuidText(item.id), SearchKind::Pelda, title, Ranking::searchable(title),
            item.addedAt, SearchRef::pelda(item.id)};
}

SearchDoc fromShot(const ScreenshotText &shot)
{
    const QFileInfo info(shot.path);
    const QString name = info.fileName();
    QDateTime date = info.exists() ? info.lastModified() : QDateTime();
    if (!date.isValid())
        date = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 2, Qt::UTC);
    return {QStringLiteral("shot-") + shot.path, SearchKind::Screenshots, name,
            Ranking::searchable(QString(name + QLatin1Char(' ') + shot.text)), date, SearchRef::shot(shot.path)};
}

QString noteTitle(const QString &text)
{
    const QString line = firstLine(text);
    return line.isEmpty() ? L10n::t(QStringLiteral("Nota vazia")) : line;
}

} // namespace SearchDocs

} // namespace rv
