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
    // Taken back in from its folder after the index had lost its record, or renamed there by the
    // user: nothing ties a date to it, so retention leaves it alone until the user moves it.
    bool recovered = false;

    QString folderName() const;
    bool operator==(const PeldaItem &) const = default;
};

QJsonObject toJson(const PeldaItem &item);
// "recovered" is written only when set. None when "id", "fileName" or "addedAt" is missing or
// malformed, when "stack" or "recovered" is there (and not null) with another type than its
// own, or when the file name is not a single path component (an index must never point outside
// the item's own folder). A size of any other form reads as 0: it costs no file.
std::optional<PeldaItem> peldaItemFromJson(const QJsonValue &value);

} // namespace rv
