/*
 * Finds new PDFs by comparing listings of the folder and hands each to Pelda once it is complete.
 * Folder events drive it: handle() records what an event says about a name, then scan() subtracts
 * the names known before from the current ones. A fresh PDF already marked complete goes straight
 * to take(); another waits in m_pending until a close event or checkSettled() releases it. Turning
 * the switch off drops this state, so the next start takes a new baseline.
 */
#include "pelda/DownloadsWatcher.h"

#include "automation/AutomationStore.h"
#include "pelda/PeldaStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rv {

namespace {

// "A.PDF" passes, while an unfinished "a.pdf.part" does not; its later rename to "a.pdf" makes a
// fresh name.
bool isPdfName(const QString &name)
{
    return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

// The stores and the scheduler are held by reference and must outlive the watcher.
DownloadsWatcher::DownloadsWatcher(PeldaStore &pelda, AutomationStore &automation, Scheduler &scheduler,
                                   QString folder, QObject *parent)
    : QObject(parent)
    , m_pelda(pelda)
    , m_automation(automation)
    , m_scheduler(scheduler)
    , m_folder(std::move(folder))
{
    connect(&m_events, &FolderEvents::changed, this, &DownloadsWatcher::handle);
}

DownloadsWatcher::DownloadsWatcher(PeldaStore &pelda, AutomationStore &automation, QObject *parent)
    : DownloadsWatcher(pelda, automation, Scheduler::system(),
                       QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), parent)
{
}

// Calling it again does not connect twice. The signal reports later changes only, so the present
// value is applied by hand.
void DownloadsWatcher::start()
{
    if (!m_started) {
        m_started = true;
        connect(&m_automation, &AutomationStore::pdfDownloadsToPeldaChanged, this, &DownloadsWatcher::follow);
    }
    follow(m_automation.pdfDownloadsToPelda());
}

void DownloadsWatcher::follow(bool on)
{
    if (on)
        beginWatching();
    else
        endWatching();
}

void DownloadsWatcher::beginWatching()
{
    // Listing again while watching would mark files as known before a scan had seen them as new.
    if (m_events.isWatching())
        return;
    // The listing comes before the watch, so a file arriving in between is missing from m_known
    // and still counts as new at the next scan.
    const std::optional<QSet<QString>> files = currentFiles();
    m_known = files.value_or(QSet<QString>());
    m_hasBaseline = files.has_value();
    m_events.watch(m_folder);
}

void DownloadsWatcher::endWatching()
{
    m_events.stop();
    m_known.clear();
    m_hasBaseline = false;
    m_complete.clear();
    m_pending.clear();
    m_untaken.clear();
}

void DownloadsWatcher::handle(const QString &name, FolderEvents::Kind kind)
{
    switch (kind) {
    case FolderEvents::Kind::MovedIn:
    case FolderEvents::Kind::WriteClosed:
        m_complete.insert(name);
        // A pending name is already in m_known, so scan() would not find it fresh; it has to be
        // taken here.
        if (m_pending.contains(name)) {
            take(name);
            return;
        }
        break;
    case FolderEvents::Kind::Removed:
        m_complete.remove(name);
        m_pending.remove(name);
        m_untaken.remove(name);
        break;
    case FolderEvents::Kind::Created:
        // A new file under this name is not finished yet, so a mark left by an earlier one must
        // go.
        m_complete.remove(name);
        break;
    }
    scan();
}

void DownloadsWatcher::scan()
{
    const std::optional<QSet<QString>> current = currentFiles();
    if (!current)
        return; // a failed listing says nothing about what is new
    // Known {a.pdf} and current {a.pdf, b.pdf} give {b.pdf}. Without a baseline nothing is fresh,
    // and this listing becomes the baseline.
    const QSet<QString> fresh = m_hasBaseline ? *current - m_known : QSet<QString>();
    m_known = *current;
    m_hasBaseline = true;
    if (!m_automation.pdfDownloadsToPelda())
        return;
    // take() may put a name back into m_untaken, so the loop runs over the old set while the
    // member starts empty.
    for (const QString &name : std::exchange(m_untaken, {}))
        take(name);
    for (const QString &name : fresh) {
        if (!isPdfName(name))
            continue;
        const QFileInfo entry(pathOf(name));
        if (entry.isSymLink() || !entry.exists())
            continue;
        if (entry.isDir() || m_complete.contains(name)) {
            take(name);
        } else {
            m_pending.insert(name, Pending{entry.size(), entry.lastModified()});
            m_scheduler.after(settleSeconds, this, [this, name] { checkSettled(name); });
        }
    }
}

// Compares the file with its last snapshot. With 4 MB at first, 6 MB after one second and 6 MB
// unchanged after two, it is taken at the second check. Timers are not cancelled: one that fires
// after the name was taken or removed finds no entry and stops.
void DownloadsWatcher::checkSettled(const QString &name)
{
    const auto pending = m_pending.find(name);
    if (pending == m_pending.end())
        return;
    const QFileInfo entry(pathOf(name));
    if (!entry.exists() || entry.isSymLink()) {
        m_pending.erase(pending);
        return;
    }
    if (entry.size() == pending->size && entry.lastModified() == pending->modified) {
        take(name);
        return;
    }
    *pending = Pending{entry.size(), entry.lastModified()};
    m_scheduler.after(settleSeconds, this, [this, name] { checkSettled(name); });
}

void DownloadsWatcher::take(const QString &name)
{
    m_pending.remove(name);
    m_complete.remove(name);
    if (!m_automation.pdfDownloadsToPelda())
        return;
    const QFileInfo entry(pathOf(name));
    if (entry.isSymLink() || !entry.exists())
        return;
    // A copy can fail for a while (no room, no free file handles): the next scan tries again.
    if (!m_pelda.add(entry.absoluteFilePath()))
        m_untaken.insert(name);
}

// No value means the folder could not be read, which differs from an empty set: an empty set would
// make every file look new at the next scan.
std::optional<QSet<QString>> DownloadsWatcher::currentFiles() const
{
    QDir dir(m_folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return QSet<QString>(names.cbegin(), names.cend());
}

} // namespace rv
