#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace rv {

// The text conversions offered by the clip menus, in menu order.
enum class ClipTransform { JsonPretty, Base64Encode, Base64Decode, Slugify };

namespace clipTransform {

QList<ClipTransform> allCases();
QString rawValue(ClipTransform transform);
// The menu entry's text, localised.
QString label(ClipTransform transform);
// The transform's result for a text; none means the menu entry is disabled.
std::optional<QString> apply(ClipTransform transform, const QString &text);

// An object or array re-written over several lines: two-space indent, `"key" : value`, keys
// sorted, "/" unescaped. None for a bare scalar or anything that is not JSON.
std::optional<QString> jsonPretty(const QString &text);
// Standard Base64 of the UTF-8 bytes, one line.
QString base64Encode(const QString &text);
// Skips every character outside the Base64 alphabet; none unless the bytes are UTF-8 text.
std::optional<QString> base64Decode(const QString &text);
// Diacritics folded, letters and numbers in lower case, every other run one "-".
QString slugify(const QString &text);

} // namespace clipTransform
} // namespace rv
