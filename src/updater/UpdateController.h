#pragma once
#include "updater/UpdateFeed.h"
#include "updater/UpdaterStateFile.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace rv {

class Scheduler;

// Checks the update feed: once a day on its own while automatic checks are on, and when the user
// asks. A release found is announced once per check with a desktop notification; nothing is
// downloaded or run. Its settings and the time of the last check live in its own file.
class UpdateController : public QObject
{
    Q_OBJECT
public:
    static constexpr double checkIntervalSeconds = 86400;

    // Calls back once with the reply's bytes, or none when the fetch failed.
    using FetchCompletion = std::function<void(std::optional<QByteArray>)>;
    using Fetch = std::function<void(const QUrl &feed, FetchCompletion)>;
    using Notify = std::function<void(const updateFeed::Release &)>;

    struct Setup
    {
        QUrl feed;
        QString runningVersion;
        Fetch fetch;
        Notify notify;
        Scheduler &scheduler;
        // Holds "state.json".
        QString stateFolder;
        // The channels besides the default one that the user accepts now.
        std::function<QSet<QString>()> allowedChannels;
    };

    explicit UpdateController(Setup setup, QObject *parent = nullptr);
    ~UpdateController() override;

    // Runs the automatic check when a day has passed since the last one, and plans the next.
    void start();

    bool automaticChecks() const { return m_state.automaticChecks; }
    void setAutomaticChecks(bool on);
    // False while a check runs.
    bool canCheck() const { return !m_checking; }
    // A check the user asked for; ignored while one runs.
    void checkNow();

Q_SIGNALS:
    void automaticChecksChanged();
    void canCheckChanged();

private:
    void scheduleAutomatic();
    void check();
    void finish(const std::optional<QByteArray> &reply);
    void save();
    QString statePath() const;

    Setup m_setup;
    UpdaterState m_state;
    // The file exists but could not be read: it is never written over.
    bool m_readOnly = false;
    bool m_checking = false;
    std::optional<quint64> m_automaticTask;
};

} // namespace rv
