#pragma once
#include "infra/Scheduler.h"
#include "infra/SerialFileWriter.h"
#include "screenshots/OcrCache.h"
#include "screenshots/ScreenshotQuery.h"
#include "screenshots/ScreenshotText.h"
#include "screenshots/TextRecognizer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

class AutomationStore;

// The user's newest screenshots while a view holds the store, and their recognised texts:
// remembered in "ocr-cache.json" across launches (valid while the picture's modification time
// is unchanged), recognised automatically when the automation switch is on, on demand, or all at
// once with progress. Screenshots are named by their absolute paths. Main thread only.
class ScreenshotsStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList shots READ shots NOTIFY shotsChanged)
    Q_PROPERTY(bool indexing READ indexing NOTIFY indexingChanged)
    Q_PROPERTY(int indexProgress READ indexProgress NOTIFY indexProgressChanged)
    Q_PROPERTY(int indexTotal READ indexTotal NOTIFY indexTotalChanged)
public:
    static constexpr int maxShots = 60;
    static constexpr double persistDelay = 1.5;

    // Writes a whole file; the running program writes on a worker thread.
    using FileWrite = std::function<void(const QString &path, const QByteArray &bytes)>;

    struct Options
    {
        // The store's folder, used as it is; by default the program folder's "Screenshots".
        std::optional<QString> baseOverride;
        FileWrite writeFile;
    };

    ScreenshotsStore(std::unique_ptr<ScreenshotQuery> query, TextRecognizer &recognizer, Scheduler &scheduler,
                     Options options, QObject *parent = nullptr);
    // The Pictures folder, Tesseract and the program folder.
    explicit ScreenshotsStore(QObject *parent = nullptr);
    ~ScreenshotsStore() override;

    const QStringList &shots() const { return m_shots; }
    // Recognised text per screenshot; an empty text means nothing was found or the picture could
    // not be read. Entries stay for the life of the process.
    const QHash<QString, QString> &ocr() const { return m_ocr; }
    bool indexing() const { return m_indexing; }
    int indexProgress() const { return m_indexProgress; }
    int indexTotal() const { return m_indexTotal; }
    QString cachePath() const { return m_cachePath; }

    // Not owned; the switch is read at each refresh.
    void setAutomation(AutomationStore *automation);

    // Each view that shows screenshots holds the store between one open() and one close(); the
    // query runs while anybody holds it, and the last close() saves the cache at once.
    void open();
    void close();

    // None when there is no entry; an empty text is an entry.
    std::optional<QString> text(const QString &shot) const;
    // Makes sure this screenshot gets its text, whatever the automation switch says.
    void ensureOCR(const QString &shot);
    // Recognises every listed screenshot without text, publishing progress. Ignored while a run
    // is under way.
    void indexAll();
    // Every remembered non-empty text of a picture that still exists, listed or not.
    QList<ScreenshotText> indexableOCR();
    // The cached text of a screenshot while its entry is valid.
    std::optional<QString> cachedText(const QString &shot) const;

    // Sample screenshots for the snapshot harness: six pictures drawn into the private runtime
    // folder, listed with their texts; nothing is cached.
    void loadPreview();

Q_SIGNALS:
    void shotsChanged();
    // A screenshot's entry in ocr() was set.
    void ocrChanged(const QString &shot);
    void indexingChanged(bool indexing);
    void indexProgressChanged(int progress);
    void indexTotalChanged(int total);

private:
    void refresh();
    void fillFromCache(const QStringList &list);
    void runAutoOCR(const QStringList &list);
    void recognize(const QString &shot, std::function<void()> afterResult = {});
    void setOCR(const QString &shot, const std::optional<QString> &text);
    void setOcrText(const QString &shot, const QString &text);
    void loadCacheIfNeeded();
    void persistCacheSoon();
    void persistCache();
    void cancelPendingPersist();
    void setShots(QStringList shots);
    void setIndexing(bool indexing);
    void setIndexProgress(int progress);
    void setIndexTotal(int total);

    std::unique_ptr<ScreenshotQuery> m_query;
    TextRecognizer &m_recognizer;
    Scheduler &m_scheduler;
    QPointer<AutomationStore> m_automation;
    const bool m_headless;
    const QString m_folder;
    const QString m_cachePath;
    std::unique_ptr<SerialFileWriter> m_writer;
    FileWrite m_writeFile;

    QStringList m_shots;
    QHash<QString, QString> m_ocr;
    bool m_indexing = false;
    int m_indexProgress = 0;
    int m_indexTotal = 0;
    int m_consumers = 0;
    OcrCacheMap m_cache;
    bool m_cacheLoaded = false;
    // The cache file exists but could not be opened: it is never written over.
    bool m_cacheReadOnly = false;
    QSet<QString> m_inFlight;
    std::optional<Scheduler::TaskId> m_persistPending;
};

} // namespace rv
