#pragma once
#include "infra/SerialFileWriter.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

// How often and how lately each search document was used from the search tab, in
// "Search/frecency.json": {"<document id>":{"count":N,"last":<seconds since 1970>},…}. Read once,
// on first use; rewritten whole after every recorded use. A use weighs e^(-days/14). Main thread.
class FrecencyStore
{
public:
    static constexpr int maxEntries = 500;
    static constexpr int keptAfterPrune = 400;
    static constexpr double decayDays = 14.0;

    struct Entry
    {
        qint64 count = 0;
        double last = 0;

        bool operator==(const Entry &) const = default;
    };

    // Writes a whole file; the running program writes on a worker thread.
    using FileWrite = std::function<void(const QString &path, const QByteArray &bytes)>;

    struct Options
    {
        // The folder of the file; by default the program folder's "Search".
        std::optional<QString> folder;
        FileWrite writeFile;
    };

    explicit FrecencyStore(Options options = {});

    QString filePath() const { return m_path; }

    // One more use of `id` at `now` (seconds since 1970); over 500 entries, the 400 best at
    // `now` stay.
    void record(const QString &id, double now);
    // count × e^(-days/14) since the last use (a last use after `now` counts as now); 0 for an
    // unknown id.
    double score(const QString &id, double now);

    static double score(const Entry &entry, double now);
    static QByteArray encode(const QHash<QString, Entry> &entries);
    // All or nothing: an entry without an integer "count" or a numeric "last" spoils the file.
    static std::optional<QHash<QString, Entry>> decode(const QByteArray &bytes);

private:
    void ensureLoaded();
    void prune(double now);

    const bool m_headless;
    const QString m_path;
    std::unique_ptr<SerialFileWriter> m_writer;
    FileWrite m_writeFile;
    QHash<QString, Entry> m_entries;
    bool m_loaded = false;
    // The file exists but could not be opened: it is never written over.
    bool m_readOnly = false;
};

} // namespace rv
