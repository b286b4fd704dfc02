/*
 * Joins the beta preference to an UpdateController that is made only when the setup names a feed.
 * The preference is read from the defaults each time it is needed, and the controller reaches it
 * through a callback, so a change needs no passing on. Changes to either setting come out as the
 * one changed signal.
 */
#include "updater/Updater.h"

#include "infra/AppPaths.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"
#include "updater/FeedFetch.h"
#include "updater/ReleaseNotification.h"

#include <QCoreApplication>

namespace rv {

Updater::Updater(Setup setup, QObject *parent)
    : QObject(parent)
    , m_defaults(setup.defaults)
{
    // The controller then stays null, which every user of m_controller has to allow for.
    if (setup.feed.isEmpty())
        return;
    // The controller is this object's child, so the captured this stays valid for as long as the
    // controller can use it.
    m_controller = new UpdateController({setup.feed, setup.runningVersion, std::move(setup.fetch),
                                         std::move(setup.notify), setup.scheduler, setup.stateFolder,
                                         [this] { return allowedChannels(); }},
                                        this);
    connect(m_controller, &UpdateController::automaticChecksChanged, this, &Updater::changed);
    m_controller->start();
}

Updater &Updater::shared()
{
    static Updater *updater = [] {
        // The feed only counts over https.
        const QUrl feed(QStringLiteral(RV_UPDATE_FEED), QUrl::StrictMode);
        // A feed with another scheme becomes an empty URL, which the constructor takes as no feed.
        return new Updater({UserDefaults::standard(), feed.scheme() == QLatin1String("https") ? feed : QUrl(),
                            QCoreApplication::applicationVersion(), &fetchFeed, &announceRelease, Scheduler::system(),
                            paths::programFolder() + QStringLiteral("/Updater")},
                           QCoreApplication::instance());
    }();
    return *updater;
}

bool Updater::betaChannelEnabled() const
{
    // A value that is missing or does not convert counts as off.
    return conversion::toBool(m_defaults.value(QString::fromLatin1(betaChannelKey))).value_or(false);
}

void Updater::setBetaChannelEnabled(bool on)
{
    m_defaults.setValue(QString::fromLatin1(betaChannelKey), on);
    Q_EMIT changed();
    // If a check is already running this request is ignored, but that check reads the channels
    // when its reply arrives and so includes beta anyway.
    if (on && m_controller)
        m_controller->checkNow();
}

QSet<QString> Updater::allowedChannels() const
{
    if (betaChannelEnabled())
        return {QStringLiteral("beta")};
    return {};
}

} // namespace rv
