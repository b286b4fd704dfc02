#pragma once
#include "infra/Scheduler.h"
#include "platform/FolderEvents.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <optional>

namespace rv {

class AutomationStore;
class PeldaStore;

// While the "downloaded PDFs to Pelda" switch is on, copies each new PDF of the Downloads folder
// into the Pelda. A PDF is taken once it is complete: when it is moved into the folder under its
// final name, when its writer closes it, or when its size has stayed the same for a second.
// A PDF that could not be copied is tried again at the next scan of the folder. Files already
// there when watching begins are never taken; the folder itself is never changed.
class DownloadsWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr double settleSeconds = 1.0;

    DownloadsWatcher(PeldaStore &pelda, AutomationStore &automation, Scheduler &scheduler,
                     QString folder, QObject *parent = nullptr);
    DownloadsWatcher(PeldaStore &pelda, AutomationStore &automation, QObject *parent = nullptr);

    void start();
    bool isWatching() const { return m_events.isWatching(); }

private:
    struct Pending
    {
        qint64 size = -1;
        QDateTime modified;
    };

    void follow(bool on);
    void beginWatching();
    void endWatching();
    void handle(const QString &name, FolderEvents::Kind kind);
    void scan();
    void take(const QString &name);
    void checkSettled(const QString &name);
    std::optional<QSet<QString>> currentFiles() const;
    QString pathOf(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    PeldaStore &m_pelda;
    AutomationStore &m_automation;
    Scheduler &m_scheduler;
    const QString m_folder;
    FolderEvents m_events;
    QSet<QString> m_known;
    bool m_hasBaseline = false;
    QSet<QString> m_complete;
    QHash<QString, Pending> m_pending;
    // Complete PDFs that Pelda could not take yet.
    QSet<QString> m_untaken;
    bool m_started = false;
};

} // namespace rv
