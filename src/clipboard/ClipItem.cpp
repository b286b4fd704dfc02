/*
 * Turns clips into JSON records and back, and derives a link's host and the text form of ids.
 * Reading goes through clipFromJson() one record at a time, which accepts a record entirely or not
 * at all. readableClipsFromJson() gathers what it accepts and notes whether anything was dropped,
 * and clipsFromJson() is the strict form built on that note.
 */
#include "clipboard/ClipItem.h"

#include "clipboard/NamedCases.h"
#include "infra/ReferenceDate.h"

#include <QUrl>

namespace rv {

namespace {
// The raw values are written to JSON as "kind", so changing one makes records already written
// unreadable.
const namedCases::Entry<ClipKind> kinds[] = {
    {ClipKind::Text, "text", ""},
    {ClipKind::Link, "link", ""},
    {ClipKind::Image, "image", ""},
};
} // namespace

QString clipKind::rawValue(ClipKind kind)
{
    return QString::fromUtf8(namedCases::find(kinds, kind).raw);
}

std::optional<ClipKind> clipKind::fromRawValue(const QString &raw)
{
    return namedCases::fromRaw(kinds, raw);
}

std::optional<QString> ClipItem::host() const
{
    if (kind != ClipKind::Link || !text)
        return std::nullopt;
    // Strict parsing refuses malformed text instead of repairing it. A text without a scheme
    // parses as a bare path and so has no host.
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url.host();
}

QString uuidText(const QUuid &id)
{
    // Qt writes the digits in lower case, hence toUpper().
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject toJson(const ClipItem &clip)
{
    QJsonObject object{
        {QStringLiteral("id"), uuidText(clip.id)},
        {QStringLiteral("kind"), clipKind::rawValue(clip.kind)},
        {QStringLiteral("createdAt"), ReferenceDate::toJson(clip.createdAt)},
    };
    // Absent fields get no key, so a clip never pinned stays distinct from an unpinned one, which
    // stores false.
    if (clip.text)
        object.insert(QStringLiteral("text"), *clip.text);
    if (clip.imageFile)
        object.insert(QStringLiteral("imageFile"), *clip.imageFile);
    if (clip.pinned)
        object.insert(QStringLiteral("pinned"), *clip.pinned);
    return object;
}

std::optional<ClipItem> clipFromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    const std::optional<QDateTime> createdAt = ReferenceDate::fromJson(object.value(QStringLiteral("createdAt")));
    if (!id.isString() || !kind.isString() || !createdAt)
        return std::nullopt;
    ClipItem clip;
    clip.id = QUuid::fromString(id.toString());
    const std::optional<ClipKind> parsedKind = clipKind::fromRawValue(kind.toString());
    // fromString() gives a null id for text that is not a UUID, so this check also catches
    // malformed ids.
    if (clip.id.isNull() || !parsedKind)
        return std::nullopt;
    clip.kind = *parsedKind;
    clip.createdAt = *createdAt;

    // An absent key and null both read as absent; any other type makes the record unreadable.
    auto optionalText = [&object](const QString &key, std::optional<QString> &out) {
        const QJsonValue value = object.value(key);
        if (value.isString())
            out = value.toString();
        return value.isString() || value.isNull() || value.isUndefined();
    };
    if (!optionalText(QStringLiteral("text"), clip.text) || !optionalText(QStringLiteral("imageFile"), clip.imageFile))
        return std::nullopt;
    const QJsonValue pinned = object.value(QStringLiteral("pinned"));
    // Only a real boolean counts: a 1 or a "true" rejects the record, while null or no key leaves
    // the field absent.
    if (pinned.isBool())
        clip.pinned = pinned.toBool();
    else if (!pinned.isNull() && !pinned.isUndefined())
        return std::nullopt;
    return clip;
}

QJsonArray toJson(const QList<ClipItem> &clips)
{
    QJsonArray array;
    for (const ClipItem &clip : clips)
        array.append(toJson(clip));
    return array;
}

std::optional<RecordsRead<QList<ClipItem>>> readableClipsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    RecordsRead<QList<ClipItem>> read;
    read.value.reserve(array.size());
    for (const QJsonValue &entry : array) {
        // Of three entries whose second has the kind "video", the first and third are kept in
        // order and whole becomes false. An entry that is not an object counts as unreadable too.
        if (std::optional<ClipItem> clip = entry.isObject() ? clipFromJson(entry.toObject()) : std::nullopt)
            read.value.append(std::move(*clip));
        else
            read.whole = false;
    }
    return read;
}

std::optional<QList<ClipItem>> clipsFromJson(const QJsonValue &value)
{
    std::optional<RecordsRead<QList<ClipItem>>> read = readableClipsFromJson(value);
    if (!read || !read->whole)
        return std::nullopt;
    return std::move(read->value);
}

} // namespace rv
