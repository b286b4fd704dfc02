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
    // Taken back in from its folder after the index had lost its record, or renamed or replaced
    // there by the user: nothing ties a date to it, so retention leaves it alone until the user
    // moves it.
    bool recovered = false;
    // What kind of entry the item is under `fileName`: a file, a folder, or anything else (a pipe,
    // a socket, a device or a link, which only the user puts there). An entry of another kind under
    // that name is the user's, not the item's, and the shelf never deletes it. None in records
    // written before the kind was kept: whatever is there counts as the item.
    enum class Kind { file, folder, other };
    std::optional<Kind> kind = std::nullopt;

    QString folderName() const;
    bool operator==(const PeldaItem &) const = default;
};

QJsonObject toJson(const PeldaItem &item);
// "recovered" is written only when set, "kind" ("file", "folder" or "other") only when known.
// None when "id", "fileName" or "addedAt" is missing or malformed, when "stack", "recovered" or
// "kind" is there with another type or value than its own (null included), or when the file name
// is not a single path component (an index must never point outside the item's own folder). A
// size of any other form reads as 0: it costs no file.
std::optional<PeldaItem> peldaItemFromJson(const QJsonValue &value);

} // namespace rv
