#include "clipboard/Snippet.h"

#include "clipboard/ClipItem.h"
#include "infra/ReferenceDate.h"

namespace rv {

QJsonObject toJson(const Snippet &snippet)
{
    return QJsonObject{
        {QStringLiteral("id"), uuidText(snippet.id)},
        {QStringLiteral("name"), snippet.name},
        {QStringLiteral("content"), snippet.content},
        {QStringLiteral("createdAt"), ReferenceDate::toJson(snippet.createdAt)},
    };
}

std::optional<Snippet> snippetFromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue content = object.value(QStringLiteral("content"));
    const std::optional<QDateTime> createdAt = ReferenceDate::fromJson(object.value(QStringLiteral("createdAt")));
    if (!id.isString() || !name.isString() || !content.isString() || !createdAt)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(id.toString());
    if (uuid.isNull())
        return std::nullopt;
    return Snippet{uuid, name.toString(), content.toString(), *createdAt};
}

QJsonArray toJson(const QList<Snippet> &snippets)
{
    QJsonArray array;
    for (const Snippet &snippet : snippets)
        array.append(toJson(snippet));
    return array;
}

std::optional<QList<Snippet>> snippetsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Snippet> snippets;
    for (const QJsonValue &element : value.toArray()) {
        std::optional<Snippet> snippet = snippetFromJson(element);
        if (!snippet)
            return std::nullopt;
        snippets.append(std::move(*snippet));
    }
    return snippets;
}

} // namespace rv
