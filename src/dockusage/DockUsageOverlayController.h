#pragma once
#include "dockusage/DockUsageModel.h"
#include "infra/Scheduler.h"

#include <QDBusConnection>
#include <QObject>
#include <QUuid>
#include <QVariantMap>
#include <functional>
#include <map>
#include <set>

namespace rv {

class LockSessionSource;

// The Dock badges: while they are on, every installed provider application with a current reading
// carries its used percent as a count and a progress bar on its launcher. Docks and task managers
// that follow the LauncherEntry signal on the session bus show them; where none listens nothing
// shows. Tracking pauses while the machine sleeps, the session is switched away or the screen is
// locked, and resumes once all three are over.
class DockUsageOverlayController : public QObject
{
    Q_OBJECT
public:
    // Seconds between two passes while tracking.
    static constexpr double passSeconds = 1.0;

    struct Services
    {
        LockSessionSource &session;
        Scheduler &scheduler;
        QDBusConnection bus;
        // The desktop entry ids of a provider's desktop application, preferred first.
        std::function<QStringList(DockUsageProvider)> desktopIDs;
        // Where installed desktop entries are looked for.
        QStringList applicationFolders;
    };

    DockUsageOverlayController(DockUsageModel &model, Services services, QObject *parent = nullptr);
    ~DockUsageOverlayController() override;

    // The usage window's Dock button: switches the badges on or off, or says why it cannot (no
    // service connected, or none of the connected ones has a launcher on this computer).
    void toggle();
    // Starts tracking when the badges are on, the model is not suspended and nothing tracks yet.
    void startIfEnabled();
    // Ends tracking and clears every launcher it has shown figures on.
    void stop();

    bool tracking() const { return m_pass.has_value(); }
    // Replaced at every start and stop.
    QUuid generation() const { return m_generation; }

private:
    struct Target
    {
        DockUsageProvider provider;
        QString desktopID;
    };

    // The desktop ids of the provider's applications installed here, preferred first.
    QStringList installedLaunchers(DockUsageProvider provider) const;
    void pass();
    void send(const Target &target, const QVariantMap &properties);
    void setReason(const QString &reason, bool present);

    DockUsageModel &m_model;
    Services m_services;
    QUuid m_generation = QUuid::createUuid();
    std::optional<Scheduler::TaskId> m_pass;
    std::vector<Target> m_targets;
    struct Sent
    {
        Target target;
        QVariantMap properties;
    };
    // The last update sent for each desktop id.
    std::map<QString, Sent> m_sent;
    std::set<QString> m_suspendedReasons;
};

} // namespace rv
