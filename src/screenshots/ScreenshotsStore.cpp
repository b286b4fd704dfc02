#include "screenshots/ScreenshotsStore.h"

#include "automation/AutomationStore.h"
#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "infra/StoreFile.h"
#include "screenshots/OCR.h"
#include "screenshots/ScreenshotFolderQuery.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace rv {

namespace {

struct PreviewSample
{
    QColor start;
    QColor end;
    const char *text;
};

// A gradient at 55 degrees over the whole picture with two white lines of bold text.
QImage sampleImage(const QColor &start, const QColor &end, const QString &text)
{
    QImage image(520, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    const double angle = 55.0 * M_PI / 180.0;
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    const QPointF direction(std::cos(angle), -std::sin(angle));
    const double reach = std::abs(direction.x()) * image.width() / 2.0 + std::abs(direction.y()) * image.height() / 2.0;
    QLinearGradient gradient(centre - direction * reach, centre + direction * reach);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.fillRect(image.rect(), gradient);
    QFont font;
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(34, 60, 452, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.end();
    return image;
}

} // namespace

ScreenshotsStore::ScreenshotsStore(std::unique_ptr<ScreenshotQuery> query, TextRecognizer &recognizer,
                                   Scheduler &scheduler, Options options, QObject *parent)
    : QObject(parent)
    , m_query(std::move(query))
    , m_recognizer(recognizer)
    , m_scheduler(scheduler)
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
    , m_folder(options.baseOverride.value_or(paths::programFolder() + QStringLiteral("/Screenshots")))
    , m_cachePath(m_folder + QStringLiteral("/ocr-cache.json"))
    , m_writeFile(std::move(options.writeFile))
{
    PrivateFiles::makeFolder(m_folder);
    if (!m_writeFile) {
        m_writer = std::make_unique<SerialFileWriter>();
        m_writeFile = [writer = m_writer.get()](const QString &path, const QByteArray &bytes) {
            writer->write(path, bytes);
        };
    }
    connect(m_query.get(), &ScreenshotQuery::gathered, this, &ScreenshotsStore::refresh);
    connect(m_query.get(), &ScreenshotQuery::updated, this, &ScreenshotsStore::refresh);
}

ScreenshotsStore::ScreenshotsStore(QObject *parent)
    : ScreenshotsStore(std::make_unique<ScreenshotFolderQuery>(), OCR::shared(), Scheduler::system(), {}, parent)
{
}

ScreenshotsStore::~ScreenshotsStore() = default;

void ScreenshotsStore::setAutomation(AutomationStore *automation)
{
    m_automation = automation;
}

void ScreenshotsStore::open()
{
    if (m_headless)
        return;
    loadCacheIfNeeded();
    if (m_consumers++ == 0)
        m_query->start();
}

void ScreenshotsStore::close()
{
    if (m_headless)
        return;
    m_consumers = qMax(m_consumers - 1, 0);
    if (m_consumers > 0)
        return;
    m_query->stop();
    cancelPendingPersist();
    persistCache();
}

void ScreenshotsStore::refresh()
{
    const QStringList list = m_query->results().mid(0, maxShots);
    setShots(list);
    fillFromCache(list);
    runAutoOCR(list);
}

void ScreenshotsStore::fillFromCache(const QStringList &list)
{
    for (const QString &shot : list) {
        if (m_ocr.contains(shot))
            continue;
        if (const std::optional<QString> text = cachedText(shot))
            setOcrText(shot, *text);
    }
}

void ScreenshotsStore::runAutoOCR(const QStringList &list)
{
    if (!m_automation || !m_automation->autoOCRScreenshots())
        return;
    for (const QString &shot : list) {
        if (!m_ocr.contains(shot) && !m_inFlight.contains(shot))
            recognize(shot);
    }
}

std::optional<QString> ScreenshotsStore::text(const QString &shot) const
{
    const auto it = m_ocr.constFind(shot);
    if (it == m_ocr.constEnd())
        return std::nullopt;
    return *it;
}

void ScreenshotsStore::ensureOCR(const QString &shot)
{
    if (m_ocr.contains(shot) || m_inFlight.contains(shot))
        return;
    if (const std::optional<QString> cached = cachedText(shot)) {
        setOcrText(shot, *cached);
        return;
    }
    recognize(shot);
}

void ScreenshotsStore::indexAll()
{
    QStringList pending;
    for (const QString &shot : std::as_const(m_shots)) {
        if (!m_ocr.contains(shot) && !m_inFlight.contains(shot))
            pending.append(shot);
    }
    if (pending.isEmpty() || m_indexing)
        return;
    setIndexing(true);
    setIndexProgress(0);
    setIndexTotal(int(pending.size()));
    for (const QString &shot : std::as_const(pending)) {
        recognize(shot, [this] {
            setIndexProgress(m_indexProgress + 1);
            if (m_indexProgress >= m_indexTotal)
                setIndexing(false);
        });
    }
}

QList<ScreenshotText> ScreenshotsStore::indexableOCR()
{
    if (m_headless)
        return {};
    loadCacheIfNeeded();
    QList<ScreenshotText> texts;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
        if (!it->text.isEmpty() && QFileInfo::exists(it.key()))
            texts.append({it.key(), it->text});
    }
    return texts;
}

std::optional<QString> ScreenshotsStore::cachedText(const QString &shot) const
{
    const auto it = m_cache.constFind(shot);
    if (it == m_cache.constEnd() || !OcrCache::isValid(*it, OcrCache::fileMTime(shot)))
        return std::nullopt;
    return it->text;
}

void ScreenshotsStore::recognize(const QString &shot, std::function<void()> afterResult)
{
    m_inFlight.insert(shot);
    m_recognizer.recognizeText(shot, this, [this, shot, afterResult = std::move(afterResult)](std::optional<QString> text) {
        setOCR(shot, text);
        if (afterResult)
            afterResult();
    });
}

void ScreenshotsStore::setOCR(const QString &shot, const std::optional<QString> &text)
{
    m_inFlight.remove(shot);
    setOcrText(shot, text.value_or(QString()));
    // A picture that cannot be read has no text until its file changes. A readable one that gave
    // no result met a recogniser that could not run (no language data): no finding to remember.
    if (!text && QImageReader(shot).canRead())
        return;
    const std::optional<double> mtime = OcrCache::fileMTime(shot);
    if (!mtime)
        return;
    loadCacheIfNeeded();
    m_cache.insert(shot, {*mtime, text.value_or(QString())});
    persistCacheSoon();
}

void ScreenshotsStore::setOcrText(const QString &shot, const QString &text)
{
    const auto it = m_ocr.constFind(shot);
    if (it != m_ocr.constEnd() && *it == text)
        return;
    m_ocr.insert(shot, text);
    Q_EMIT ocrChanged(shot);
}

void ScreenshotsStore::loadCacheIfNeeded()
{
    if (m_cacheLoaded)
        return;
    m_cacheLoaded = true;
    const StoreFile::Content content = StoreFile::read(m_cachePath);
    m_cacheReadOnly = content.status == StoreFile::Content::Status::Unreadable;
    if (content.status != StoreFile::Content::Status::Read)
        return;
    const std::optional<OcrCacheMap> decoded = OcrCache::decode(content.bytes);
    if (!decoded) {
        // The next save starts the cache afresh.
        m_cacheReadOnly = !StoreFile::setAside(m_cachePath);
        return;
    }
    for (auto it = decoded->cbegin(); it != decoded->cend(); ++it) {
        if (QFileInfo::exists(it.key()))
            m_cache.insert(it.key(), *it);
    }
}

void ScreenshotsStore::persistCacheSoon()
{
    if (m_headless)
        return;
    cancelPendingPersist();
    m_persistPending = m_scheduler.after(persistDelay, this, [this] {
        m_persistPending.reset();
        persistCache();
    });
}

void ScreenshotsStore::persistCache()
{
    // An unread cache file would be replaced by whatever little is in memory.
    if (m_headless || !m_cacheLoaded || m_cacheReadOnly)
        return;
    OcrCache::trim(m_cache);
    m_writeFile(m_cachePath, OcrCache::encode(m_cache));
}

void ScreenshotsStore::cancelPendingPersist()
{
    if (m_persistPending)
        m_scheduler.cancel(*m_persistPending);
    m_persistPending.reset();
}

void ScreenshotsStore::loadPreview()
{
    static const PreviewSample samples[] = {
        {QColor(175, 82, 222), QColor(0, 122, 255), "Faturamento de março\nR$ 48.250,00"},
        {QColor(255, 59, 48), QColor(255, 149, 0), "error: use of undeclared\nidentifier 'notchHeight'"},
        {QColor(48, 176, 199), QColor(52, 199, 89), "Conseguiu entregar\no relatório até sexta?"},
        {QColor(88, 86, 214), QColor(255, 45, 85), "Notch: raio de 12 pt\ne sombra mais suave"},
        {QColor(0, 0, 0), QColor(142, 142, 147), "cmake --build build\n--config Release"},
        {QColor(52, 199, 89), QColor(255, 204, 0), "Rua Augusta, 1500\nConsolação, São Paulo"},
    };
    const QString folder = paths::privateRuntimeFolder() + QStringLiteral("/RodudoVirerShotPreview");
    PrivateFiles::makeFolder(folder);
    QStringList list;
    int n = 0;
    for (const PreviewSample &sample : samples) {
        const QString path = folder + QStringLiteral("/preview-shot-%1.png").arg(n++);
        const QString text = QString::fromUtf8(sample.text);
        sampleImage(sample.start, sample.end, text).save(path, "PNG");
        setOcrText(path, text);
        list.append(path);
    }
    setShots(list);
}

void ScreenshotsStore::setShots(QStringList shots)
{
    if (shots == m_shots)
        return;
    m_shots = std::move(shots);
    Q_EMIT shotsChanged();
}

void ScreenshotsStore::setIndexing(bool indexing)
{
    if (indexing == m_indexing)
        return;
    m_indexing = indexing;
    Q_EMIT indexingChanged(indexing);
}

void ScreenshotsStore::setIndexProgress(int progress)
{
    if (progress == m_indexProgress)
        return;
    m_indexProgress = progress;
    Q_EMIT indexProgressChanged(progress);
}

void ScreenshotsStore::setIndexTotal(int total)
{
    if (total == m_indexTotal)
        return;
    m_indexTotal = total;
    Q_EMIT indexTotalChanged(total);
}

} // namespace rv
