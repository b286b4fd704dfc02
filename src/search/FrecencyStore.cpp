#include "search/FrecencyStore.h"

#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "infra/StoreFile.h"
#include "infra/WholeNumber.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rv {

FrecencyStore::FrecencyStore(Options options)
    : m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
    , m_path(options.folder.value_or(paths::programFolder() + QStringLiteral("/Search")) + QStringLiteral("/frecency.json"))
    , m_writeFile(std::move(options.writeFile))
{
    PrivateFiles::makeFolder(QFileInfo(m_path).absolutePath());
    if (!m_writeFile) {
        m_writer = std::make_unique<SerialFileWriter>();
        m_writeFile = [writer = m_writer.get()](const QString &path, const QByteArray &bytes) {
            writer->write(path, bytes);
        };
    }
}

void FrecencyStore::record(const QString &id, double now)
{
    ensureLoaded();
    Entry &entry = m_entries[id];
    entry.count += 1;
    entry.last = now;
    prune(now);
    if (m_headless || m_readOnly)
        return;
    m_writeFile(m_path, encode(m_entries));
}

double FrecencyStore::score(const QString &id, double now)
{
    ensureLoaded();
    const auto it = m_entries.constFind(id);
    return it == m_entries.constEnd() ? 0.0 : score(*it, now);
}

double FrecencyStore::score(const Entry &entry, double now)
{
    const double days = (now - entry.last) / 86400.0;
    const double factor = days >= 0 ? std::exp(-days / decayDays) : 1.0;
    return double(entry.count) * factor;
}

void FrecencyStore::prune(double now)
{
    if (m_entries.size() <= maxEntries)
        return;
    std::vector<std::pair<double, QString>> ranked;
    ranked.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        ranked.emplace_back(score(*it, now), it.key());
    std::nth_element(ranked.begin(), ranked.begin() + keptAfterPrune, ranked.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (auto it = ranked.begin() + keptAfterPrune; it != ranked.end(); ++it)
        m_entries.remove(it->second);
}

void FrecencyStore::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_headless)
        return;
    const StoreFile::Content content = StoreFile::read(m_path);
    m_readOnly = content.status == StoreFile::Content::Status::Unreadable;
    if (content.status != StoreFile::Content::Status::Read)
        return;
    if (std::optional<QHash<QString, Entry>> entries = decode(content.bytes))
        m_entries = std::move(*entries);
    else
        m_readOnly = !StoreFile::setAside(m_path); // the next use starts the file afresh
}

QByteArray FrecencyStore::encode(const QHash<QString, Entry> &entries)
{
    QJsonObject root;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        root.insert(it.key(), QJsonObject{{QStringLiteral("count"), it->count}, {QStringLiteral("last"), it->last}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<QHash<QString, FrecencyStore::Entry>> FrecencyStore::decode(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    QHash<QString, Entry> entries;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const std::optional<qint64> count = wholeNumber(entry.value(QStringLiteral("count")));
        const QJsonValue last = entry.value(QStringLiteral("last"));
        if (!it.value().isObject() || !count || !last.isDouble())
            return std::nullopt;
        entries.insert(it.key(), {*count, last.toDouble()});
    }
    return entries;
}

} // namespace rv
