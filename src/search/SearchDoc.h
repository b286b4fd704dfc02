#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

// Where a search document comes from.
enum class SearchKind { Clipboard, Notes, Pelda, Screenshots };

namespace searchKind {
// "clipboard", "notes", "pelda", "screenshots".
QString rawValue(SearchKind kind);
std::optional<SearchKind> fromRawValue(const QString &raw);
} // namespace searchKind

// How a hit finds its item again: the item's id in its store, or a screenshot's path.
struct SearchRef
{
    enum class Type { Clip, Note, Pelda, Shot };

    Type type = Type::Clip;
    QUuid id;
    QString path;

    static SearchRef clip(const QUuid &id) { return {Type::Clip, id, {}}; }
    static SearchRef note(const QUuid &id) { return {Type::Note, id, {}}; }
    static SearchRef pelda(const QUuid &id) { return {Type::Pelda, id, {}}; }
    static SearchRef shot(const QString &path) { return {Type::Shot, {}, path}; }

    bool operator==(const SearchRef &) const = default;
};

// One indexed document. `id` is "clip-", "note-" or "pelda-" and the item's upper-case UUID, or
// "shot-" and the screenshot's path; the frecency file is keyed by it. `title` is shown as it is;
// `haystack` is the searchable text that is tokenised and scored.
struct SearchDoc
{
    QString id;
    SearchKind kind = SearchKind::Clipboard;
    QString title;
    QString haystack;
    QDateTime date;
    SearchRef ref;

    bool operator==(const SearchDoc &) const = default;
};

// Where the query occurs in a title, in UTF-16 positions of the title.
struct TitleRange
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const TitleRange &) const = default;
};

// One hit: its document, its score (1000, 500, 300, 100, 80 or 40) and, when the title holds
// the query, where.
struct ScoredDoc
{
    SearchDoc doc;
    int score = 0;
    std::optional<TitleRange> matchRange;

    bool operator==(const ScoredDoc &) const = default;
};

} // namespace rv
