#pragma once
#include "clipboard/RecordsRead.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

// A named text kept for reuse (a signature, a meeting template).
struct Snippet
{
    QUuid id;
    // Trimmed; unique within the store, ignoring case.
    QString name;
    // Stored as given, never trimmed; never empty.
    QString content;
    QDateTime createdAt;

    bool operator==(const Snippet &) const = default;
};

// {"id": upper-case UUID text, "name", "content", "createdAt": seconds since 2001 as a number}.
QJsonObject toJson(const Snippet &snippet);
// None unless all four keys are present with their types.
std::optional<Snippet> snippetFromJson(const QJsonValue &value);

QJsonArray toJson(const QList<Snippet> &snippets);
// A record that lacks one of the four keys, or holds a value of another JSON type, makes the
// whole list unreadable (none); a record whose values cannot be used (an id that is no UUID, a
// date beyond any calendar) is left out alone and makes the result not whole.
std::optional<RecordsRead<QList<Snippet>>> readableSnippetsFromJson(const QJsonValue &value);
// All or nothing: one unreadable record makes the whole list unreadable.
std::optional<QList<Snippet>> snippetsFromJson(const QJsonValue &value);

} // namespace rv
