#pragma once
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
// All or nothing: one unreadable record makes the whole list unreadable.
std::optional<QList<Snippet>> snippetsFromJson(const QJsonValue &value);

} // namespace rv
