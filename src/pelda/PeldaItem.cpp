#include "pelda/PeldaItem.h"

#include "infra/ReferenceDate.h"
#include "infra/WholeNumber.h"

#include <algorithm>

namespace rv {

namespace {

bool isSinglePathComponent(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

constexpr std::pair<PeldaItem::Kind, const char *> kindNames[] = {
    {PeldaItem::Kind::file, "file"},
    {PeldaItem::Kind::folder, "folder"},
    {PeldaItem::Kind::other, "other"},
};

QString kindName(PeldaItem::Kind kind)
{
    const auto named = std::find_if(std::cbegin(kindNames), std::cend(kindNames),
                                    [kind](const auto &entry) { return entry.first == kind; });
    return QLatin1String(named->second);
}

std::optional<PeldaItem::Kind> kindNamed(const QString &text)
{
    for (const auto &[kind, name] : kindNames) {
        if (text == QLatin1String(name))
            return kind;
    }
    return std::nullopt;
}

} // namespace

QString PeldaItem::folderName() const
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject toJson(const PeldaItem &item)
{
    QJsonObject object{
        {QStringLiteral("id"), item.folderName()},
        {QStringLiteral("fileName"), item.fileName},
        {QStringLiteral("addedAt"), ReferenceDate::toJson(item.addedAt)},
        {QStringLiteral("size"), double(item.size)},
    };
    if (item.stack)
        object.insert(QStringLiteral("stack"), *item.stack);
    if (item.recovered)
        object.insert(QStringLiteral("recovered"), true);
    if (item.kind)
        object.insert(QStringLiteral("kind"), kindName(*item.kind));
    return object;
}

std::optional<PeldaItem> peldaItemFromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QUuid id = QUuid::fromString(object.value(QStringLiteral("id")).toString());
    const QJsonValue fileName = object.value(QStringLiteral("fileName"));
    const std::optional<QDateTime> addedAt = ReferenceDate::fromJson(object.value(QStringLiteral("addedAt")));
    if (id.isNull() || !fileName.isString() || !addedAt || !isSinglePathComponent(fileName.toString()))
        return std::nullopt;
    PeldaItem item;
    item.id = id;
    item.fileName = fileName.toString();
    item.addedAt = *addedAt;
    // The writer leaves a loose item's stack and an unrecovered item's mark out. A stack or a mark
    // of another type, null included, says nothing of what the record meant: read as loose and not
    // recovered, the file would meet retention it may never have been due.
    const QJsonValue stack = object.value(QStringLiteral("stack"));
    if (stack.isString())
        item.stack = stack.toString();
    else if (!stack.isUndefined())
        return std::nullopt;
    const QJsonValue recovered = object.value(QStringLiteral("recovered"));
    if (recovered.isBool())
        item.recovered = recovered.toBool();
    else if (!recovered.isUndefined())
        return std::nullopt;
    // A kind that does not read could have been any: taken for the copy, a folder the user put in
    // its place would be deleted with it.
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    if (!kind.isUndefined()) {
        item.kind = kindNamed(kind.toString());
        if (!item.kind)
            return std::nullopt;
    }
    item.size = wholeNumber(object.value(QStringLiteral("size"))).value_or(0);
    return item;
}

} // namespace rv
