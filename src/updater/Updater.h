#pragma once
#include "updater/UpdateController.h"

#include <QObject>
#include <QSet>

namespace rv {

class Scheduler;
class UserDefaults;

// The process's updater behind the settings' updates group. Whether this copy can update at all
// is fixed when it is made: only a build that names an update feed has a controller. The beta
// channel is the user's preference and only filters the feed's entries here.
class Updater : public QObject
{
    Q_OBJECT
public:
    static constexpr auto betaChannelKey = "pelda.updates.betaChannel";

    struct Setup
    {
        UserDefaults &defaults;
        // Empty: no controller for the whole run.
        QUrl feed;
        QString runningVersion;
        UpdateController::Fetch fetch;
        UpdateController::Notify notify;
        Scheduler &scheduler;
        QString stateFolder;
    };

    // Starts the controller's automatic checks at once when there is a feed.
    explicit Updater(Setup setup, QObject *parent = nullptr);

    // Made the first time a settings window is built, so a run that never opens the settings
    // checks nothing; it lives until the process ends.
    static Updater &shared();

    // Null when this build has no update feed.
    UpdateController *controller() const { return m_controller; }
    bool betaChannelEnabled() const;
    // Stores the preference; turning it on starts a check at once when there is a controller.
    void setBetaChannelEnabled(bool on);
    // The channels besides the default one whose releases are offered: {"beta"} while the beta
    // preference is on.
    QSet<QString> allowedChannels() const;

Q_SIGNALS:
    // The beta preference or the automatic checks changed.
    void changed();

private:
    UserDefaults &m_defaults;
    UpdateController *m_controller = nullptr;
};

} // namespace rv
