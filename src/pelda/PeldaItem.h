#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

// One kept file: its copy lives at <Pelda folder>/<id as upper-case text>/<fileName>.
struct PeldaItem
{
    QUuid id;
    QString fileName;
    QDateTime addedAt;
    std::optional<QString> stack; // none: the item is loose
    qint64 size = 0;              // bytes of the copy, 0 when not known

    QString folderName() const;
    bool operator==(const PeldaItem &) const = default;
};

QJsonObject toJson(const PeldaItem &item);
// None when "id", "fileName" or "addedAt" is missing or malformed, or when the file name is not a
// single path component (an index must never point outside the item's own folder).
std::optional<PeldaItem> peldaItemFromJson(const QJsonValue &value);

} // namespace rv
