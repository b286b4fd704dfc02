#include "screenshots/ScreenshotFolderQuery.h"

#include "screenshots/ScreenshotNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace rv {

namespace {

struct Found
{
    QString path;
    qint64 created;
};

void collect(const QString &folder, QList<Found> &found)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (!ScreenshotNames::isScreenshot(info.fileName()))
            continue;
        const QDateTime birth = info.birthTime();
        const QDateTime created = birth.isValid() ? birth : info.lastModified();
        found.append({info.absoluteFilePath(), created.toMSecsSinceEpoch()});
    }
}

} // namespace

ScreenshotFolderQuery::ScreenshotFolderQuery(QString picturesFolder, Scheduler &scheduler, QObject *parent)
    : ScreenshotQuery(parent)
    , m_pictures(std::move(picturesFolder))
    , m_scheduler(scheduler)
{
    connect(&m_picturesEvents, &FolderEvents::changed, this,
            [this](const QString &name, FolderEvents::Kind) { folderChanged(name); });
    connect(&m_subfolderEvents, &FolderEvents::changed, this,
            [this](const QString &name, FolderEvents::Kind) { folderChanged(name); });
}

ScreenshotFolderQuery::ScreenshotFolderQuery(QObject *parent)
    : ScreenshotFolderQuery(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                            Scheduler::system(), parent)
{
}

QString ScreenshotFolderQuery::subfolder() const
{
    return m_pictures + QStringLiteral("/Screenshots");
}

bool ScreenshotFolderQuery::start()
{
    if (m_running)
        return true;
    if (!m_picturesEvents.watch(m_pictures))
        return false;
    m_running = true;
    watchSubfolder();
    rescan();
    Q_EMIT gathered();
    return true;
}

void ScreenshotFolderQuery::stop()
{
    m_running = false;
    m_picturesEvents.stop();
    m_subfolderEvents.stop();
    if (m_pendingScan)
        m_scheduler.cancel(*m_pendingScan);
    m_pendingScan.reset();
}

void ScreenshotFolderQuery::watchSubfolder()
{
    // A subfolder that went away loses its watch; it is watched again once it is back.
    if (!QFileInfo(subfolder()).isDir())
        m_subfolderEvents.stop();
    else if (!m_subfolderEvents.isWatching())
        m_subfolderEvents.watch(subfolder());
}

void ScreenshotFolderQuery::folderChanged(const QString &name)
{
    if (!ScreenshotNames::isScreenshot(name) && name != QStringLiteral("Screenshots"))
        return;
    if (m_pendingScan)
        m_scheduler.cancel(*m_pendingScan);
    m_pendingScan = m_scheduler.after(settleSeconds, this, [this] {
        m_pendingScan.reset();
        watchSubfolder();
        const QStringList before = m_results;
        rescan();
        if (m_results != before)
            Q_EMIT updated();
    });
}

void ScreenshotFolderQuery::rescan()
{
    QList<Found> found;
    collect(m_pictures, found);
    collect(subfolder(), found);
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.created > b.created; });
    m_results.clear();
    m_results.reserve(found.size());
    for (const Found &shot : found)
        m_results.append(shot.path);
}

} // namespace rv
