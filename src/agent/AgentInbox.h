#pragma once
#include "siblinglink/PeldaJexAnnouncement.h"
#include "siblinglink/PeldaJexListener.h"
#include "infra/Scheduler.h"

#include <QObject>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

class UserDefaults;
namespace platform {
class SiblingAppWatch;
class SleepWatch;
} // namespace platform

// The notices of the sibling app Jex on their way to the collapsed island. While the user's
// switch is on it keeps the notice socket listening (retrying 2, 6 and 15 s after failed starts,
// and again when Jex launches or the machine wakes). It shows one notice at a time, keeps up to
// five displaced ones to bring back newest first, and dismisses the shown one 9 s after it came
// up unless the pointer is over the island.
class AgentInbox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(qint64 waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(qint64 arrivalToken READ arrivalToken NOTIFY arrivalTokenChanged)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
public:
    using UrlOpener = std::function<void(const QUrl &)>;

    static constexpr double dismissSeconds = 9;
    static constexpr std::array<double, 3> retryDelays = {2, 6, 15};
    static constexpr int maxQueued = 5;

    // The running program: standard preferences, system clock, the default socket location, and
    // the desktop's URL handler.
    explicit AgentInbox(QObject *parent = nullptr);
    // An empty `socketPath` means the default location.
    AgentInbox(UserDefaults &defaults, Scheduler &scheduler, platform::SiblingAppWatch &jexWatch,
               platform::SleepWatch &sleep, QString socketPath, UrlOpener openUrl, QObject *parent = nullptr);
    ~AgentInbox() override;

    const std::optional<PeldaJexAnnouncement> &current() const { return m_current; }
    bool enabled() const { return m_enabled; }
    bool active() const { return m_enabled && m_current.has_value(); }
    bool listening() const { return m_listening; }
    qint64 waiting() const { return m_waiting; }
    qint64 arrivalToken() const { return m_arrivalToken; }
    bool hovering() const { return m_hovering; }
    // Sample mode (TESMAR_PELDA_SNAPSHOT present at construction): no observations, no socket.
    bool headless() const { return m_headless; }

    void start();
    // Stops observing and listening; every notice is cleared.
    void stop();
    void setHovering(bool hovering);
    void dismissCurrent();
    // Opens the current notice's action, if any, then dismisses it.
    void actOnCurrent();
    // (Re)arms the 9-second dismissal of the current notice, unless the pointer is over the island.
    void scheduleAutoDismiss();
    // A notice handed over by the listener, on the main thread.
    void accept(const PeldaJexAnnouncement &notice);
    // Shows one sample notice with a made-up count ("long", "title" or the short default).
    void loadPreview(qint64 waiting, const QString &variant = {});

Q_SIGNALS:
    void currentChanged();
    void enabledChanged(bool enabled);
    void activeChanged(bool active);
    void listeningChanged(bool listening);
    void waitingChanged(qint64 waiting);
    void arrivalTokenChanged(qint64 token);
    void hoveringChanged(bool hovering);

private:
    // Null watches are the running program's, made when the inbox starts.
    AgentInbox(UserDefaults &defaults, Scheduler &scheduler, platform::SiblingAppWatch *jexWatch,
               platform::SleepWatch *sleep, QString socketPath, UrlOpener openUrl, QObject *parent);

    void syncEnabled();
    void retryListening(const QString &reason);
    void startListening();
    void scheduleRetry();
    void stopListening();
    void cancelDismissal();
    void setCurrent(std::optional<PeldaJexAnnouncement> notice);
    void setWaiting(qint64 waiting);
    void setListening(bool listening);
    void log(const QString &line) const;
    bool storedEnabled() const;

    UserDefaults *m_defaults;
    Scheduler *m_scheduler;
    platform::SiblingAppWatch *m_jexWatch;
    platform::SleepWatch *m_sleep;
    QString m_socketPath;
    UrlOpener m_openUrl;

    std::optional<PeldaJexAnnouncement> m_current;
    qint64 m_waiting = 0;
    qint64 m_arrivalToken = 0;
    QList<PeldaJexAnnouncement> m_queue;
    std::unique_ptr<PeldaJexListener> m_listener;
    bool m_enabled;
    const bool m_headless;
    std::optional<Scheduler::TaskId> m_dismissWork;
    bool m_hovering = false;
    bool m_listening = false;
    int m_pendingRetries = 0;
    std::optional<Scheduler::TaskId> m_retryWork;
    QList<QMetaObject::Connection> m_observations;
};

} // namespace rv
