#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace rv {

// One remembered recognition: the picture's modification time when it was recognised (seconds
// since 1970, with fraction) and its text.
struct OcrCacheEntry
{
    double mtime = 0;
    QString text;

    bool operator==(const OcrCacheEntry &) const = default;
};

// Picture path -> entry: the content of "ocr-cache.json".
using OcrCacheMap = QHash<QString, OcrCacheEntry>;

namespace OcrCache {

constexpr int cap = 500;
// A remembered text counts while the picture's modification time is less than this far from
// the remembered one.
constexpr double validity = 1.0;

// {"<path>":{"mtime":<seconds>,"text":"…"},…}, compact.
QByteArray encode(const OcrCacheMap &cache);
// All or nothing: an entry without a numeric "mtime" or a string "text" makes the whole file
// unreadable. Other members are ignored.
std::optional<OcrCacheMap> decode(const QByteArray &bytes);

// The file's modification time in seconds since 1970; none when it cannot be read.
std::optional<double> fileMTime(const QString &path);
bool isValid(const OcrCacheEntry &entry, std::optional<double> fileMTime);
// Over `cap` entries: keeps the `cap` newest by mtime.
void trim(OcrCacheMap &cache);

} // namespace OcrCache

} // namespace rv
