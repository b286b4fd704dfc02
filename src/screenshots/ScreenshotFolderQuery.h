#pragma once
#include "infra/Scheduler.h"
#include "platform/FolderEvents.h"
#include "screenshots/ScreenshotQuery.h"

#include <optional>

namespace rv {

// The screenshots in the Pictures folder and its "Screenshots" subfolder (the subfolder is
// picked up when it appears later), by file name, newest first by birth time (modification time
// where the file system keeps no birth time). A change in either folder is read only once the
// folders have been quiet for `settleSeconds`, so that a picture still being written is not
// listed before it is complete.
class ScreenshotFolderQuery final : public ScreenshotQuery
{
    Q_OBJECT
public:
    static constexpr double settleSeconds = 1.0;

    ScreenshotFolderQuery(QString picturesFolder, Scheduler &scheduler, QObject *parent = nullptr);
    // The user's Pictures folder and the system scheduler.
    explicit ScreenshotFolderQuery(QObject *parent = nullptr);

    bool start() override;
    void stop() override;
    QStringList results() const override { return m_results; }

private:
    void watchSubfolder();
    void folderChanged(const QString &name);
    void rescan();
    QString subfolder() const;

    const QString m_pictures;
    Scheduler &m_scheduler;
    FolderEvents m_picturesEvents;
    FolderEvents m_subfolderEvents;
    std::optional<Scheduler::TaskId> m_pendingScan;
    QStringList m_results;
    bool m_running = false;
};

} // namespace rv
