#include "screenshots/OcrCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rv::OcrCache {

QByteArray encode(const OcrCacheMap &cache)
{
    QJsonObject root;
    for (auto it = cache.cbegin(); it != cache.cend(); ++it)
        root.insert(it.key(), QJsonObject{{QStringLiteral("mtime"), it->mtime}, {QStringLiteral("text"), it->text}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<OcrCacheMap> decode(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    OcrCacheMap cache;
    cache.reserve(root.size());
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonValue mtime = entry.value(QStringLiteral("mtime"));
        const QJsonValue text = entry.value(QStringLiteral("text"));
        if (!it.value().isObject() || !mtime.isDouble() || !text.isString())
            return std::nullopt;
        cache.insert(it.key(), {mtime.toDouble(), text.toString()});
    }
    return cache;
}

std::optional<double> fileMTime(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return double(modified.toMSecsSinceEpoch()) / 1000.0;
}

bool isValid(const OcrCacheEntry &entry, std::optional<double> fileMTime)
{
    return fileMTime && std::abs(*fileMTime - entry.mtime) < validity;
}

void trim(OcrCacheMap &cache)
{
    if (cache.size() <= cap)
        return;
    std::vector<OcrCacheMap::const_iterator> entries;
    entries.reserve(cache.size());
    for (auto it = cache.cbegin(); it != cache.cend(); ++it)
        entries.push_back(it);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a->mtime > b->mtime; });
    OcrCacheMap kept;
    kept.reserve(cap);
    for (int i = 0; i < cap; ++i)
        kept.insert(entries[i].key(), entries[i].value());
    cache = std::move(kept);
}

} // namespace rv::OcrCache
