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

enum class ClipKind { Text, Link, Image };

namespace clipKind {
QString rawValue(ClipKind kind);
// Exact raw values only: "text", "link", "image".
std::optional<ClipKind> fromRawValue(const QString &raw);
} // namespace clipKind

// One entry of the clipboard history: a copied text, link or image.
struct ClipItem
{
    // A copied text longer than this (in UTF-16 units, about a hundred pages) is not recorded
    // at all, like a password manager's: kept, it would be re-sealed with the whole history at
    // every later copy (hundreds of milliseconds each for a million units) and laid out in every
    // card that shows it. Nothing is cut short, so whatever the history gives back is what was
    // copied. A longer text read from a file is kept whole, and searched this far only.
    static constexpr qsizetype longestText = 262144;

    QUuid id;
    ClipKind kind = ClipKind::Text;
    std::optional<QString> text;
    // For image clips: "<ID>.png" inside the store's images folder.
    std::optional<QString> imageFile;
    QDateTime createdAt;
    // Absent and false both mean not pinned; unpinning stores false.
    std::optional<bool> pinned;

    bool isPinned() const { return pinned.value_or(false); }
    // The host of a link clip's text read as a URL; none for other kinds or hostless texts.
    std::optional<QString> host() const;

    bool operator==(const ClipItem &) const = default;
};

// Upper-case canonical UUID text without braces, as clip ids and image names are written.
QString uuidText(const QUuid &id);

QJsonObject toJson(const ClipItem &clip);
// None when "id", "kind" or "createdAt" is missing or invalid.
std::optional<ClipItem> clipFromJson(const QJsonObject &object);

QJsonArray toJson(const QList<ClipItem> &clips);
// The clips of an array that can be read; one that cannot is left out and makes the result not
// whole, so that one bad record never hides the rest of the history. None unless an array.
std::optional<RecordsRead<QList<ClipItem>>> readableClipsFromJson(const QJsonValue &value);
// All or nothing: one unreadable record makes the whole list unreadable.
std::optional<QList<ClipItem>> clipsFromJson(const QJsonValue &value);

} // namespace rv
