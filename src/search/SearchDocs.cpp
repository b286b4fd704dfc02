#include "search/SearchDocs.h"

#include "clipboard/ClipItem.h"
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

SearchDoc fromClip(const ClipItem &clip)
{
    const QString title = clip.text.value_or(QStringLiteral("Imagem"));
    return {QStringLiteral("clip-") + uuidText(clip.id), SearchKind::Clipboard, title, Ranking::searchable(title),
            clip.createdAt, SearchRef::clip(clip.id)};
}

std::optional<SearchDoc> fromNote(const NoteItem &note)
{
    if (note.locked.value_or(false))
        return std::nullopt;
    return SearchDoc{QStringLiteral("note-") + uuidText(note.id), SearchKind::Notes, noteTitle(note.text),
                     Ranking::searchable(note.text), note.updatedAt, SearchRef::note(note.id)};
}

SearchDoc fromPelda(const PeldaItem &item)
{
    return {QStringLiteral("pelda-") + uuidText(item.id), SearchKind::Pelda, item.fileName,
            Ranking::searchable(item.fileName), item.addedAt, SearchRef::pelda(item.id)};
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
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !(text[end] == QLatin1Char('\n') && (end == 0 || text[end - 1] != QLatin1Char('\r'))))
            ++end;
        if (end > start)
            return text.mid(start, end - start);
        start = end + 1;
    }
    return QStringLiteral("Nota vazia");
}

} // namespace SearchDocs

} // namespace rv
