#include "clipboard/Snippet.h"

#include "clipboard/ClipItem.h"
#include "infra/ReferenceDate.h"

namespace rv {

namespace {

bool hasEveryKey(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && object.value(QStringLiteral("id")).isString()
        && object.value(QStringLiteral("name")).isString() && object.value(QStringLiteral("content")).isString()
        && object.value(QStringLiteral("createdAt")).isDouble();
}

} // namespace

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

std::optional<RecordsRead<QList<Snippet>>> readableSnippetsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    RecordsRead<QList<Snippet>> read;
    for (const QJsonValue &element : value.toArray()) {
        if (!hasEveryKey(element))
            return std::nullopt;
        if (std::optional<Snippet> snippet = snippetFromJson(element))
            read.value.append(std::move(*snippet));
        else
            read.whole = false;
    }
    return read;
}

std::optional<QList<Snippet>> snippetsFromJson(const QJsonValue &value)
{
    std::optional<RecordsRead<QList<Snippet>>> read = readableSnippetsFromJson(value);
    if (!read || !read->whole)
        return std::nullopt;
    return std::move(read->value);
}

} // namespace rv
