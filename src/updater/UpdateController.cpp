/*
 * Decides when the feed is fetched and what follows from the reply, around a saved state and one
 * planned task. Starting, changing the setting and each check all replan through
 * scheduleAutomatic, whose task runs check. That stores the time, starts the fetch and passes the
 * reply to finish, which parses it, picks a release and notifies. m_checking is true from check to
 * finish and keeps two checks from overlapping.
 */
#include "updater/UpdateController.h"

#include "infra/Scheduler.h"
#include "infra/StoreFile.h"
#include "infra/StoreWrites.h"

#include "infra/PrivateFiles.h"
#include <QPointer>

namespace rv {

UpdateController::UpdateController(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
    const StoreFile::Content content = StoreFile::read(statePath());
    // Any status but Read leaves the defaults in place; only Unreadable also blocks later saves.
    m_readOnly = content.status == StoreFile::Content::Status::Unreadable;
    if (content.status != StoreFile::Content::Status::Read)
        return;
    if (std::optional<UpdaterState> state = updaterState::decode(content.bytes))
        m_state = *state;
    else
        m_readOnly = !StoreFile::setAside(statePath()); // the defaults hold, and the next write starts afresh
}

UpdateController::~UpdateController()
{
    if (m_automaticTask)
        m_setup.scheduler.cancel(*m_automaticTask);
}

QString UpdateController::statePath() const
{
    return m_setup.stateFolder + QStringLiteral("/state.json");
}

void UpdateController::start()
{
    scheduleAutomatic();
}

void UpdateController::setAutomaticChecks(bool on)
{
    if (on == m_state.automaticChecks)
        return;
    m_state.automaticChecks = on;
    save();
    scheduleAutomatic();
    Q_EMIT automaticChecksChanged();
}

void UpdateController::checkNow()
{
    check();
}

void UpdateController::scheduleAutomatic()
{
    // The earlier task is cancelled first, so at most one automatic check is planned however often
    // this runs.
    if (m_automaticTask) {
        m_setup.scheduler.cancel(*m_automaticTask);
        m_automaticTask.reset();
    }
    if (!m_state.automaticChecks)
        return;
    // Without a last check the wait stays 0. A check 20 hours ago gives 86400 - 72000 = 14400
    // seconds; one 30 hours ago gives a negative number, raised to 0, so the check is due at once.
    double wait = 0;
    if (m_state.lastCheck) {
        const double since = double(m_state.lastCheck->msecsTo(m_setup.scheduler.wallNow())) / 1000.0;
        // A last check dated in the future (the clock was set back) waits one interval at most.
        wait = qBound(0.0, checkIntervalSeconds - since, checkIntervalSeconds);
    }
    m_automaticTask = m_setup.scheduler.after(wait, this, [this] {
        // The task has already fired, so its id is dropped before check replans and would try to
        // cancel it.
        m_automaticTask.reset();
        check();
    });
}

void UpdateController::check()
{
    if (m_checking)
        return;
    m_checking = true;
    Q_EMIT canCheckChanged();
    // Stored before the fetch, so a check that fails also counts and the next automatic one waits
    // the full interval.
    m_state.lastCheck = m_setup.scheduler.wallNow();
    save();
    scheduleAutomatic();
    // The guarded pointer drops a reply that arrives after the controller is gone. The fetch may
    // also call back before it returns, which works because the flag, the time and the next task
    // are already set.
    m_setup.fetch(m_setup.feed, [self = QPointer(this)](std::optional<QByteArray> reply) {
        if (self)
            self->finish(reply);
    });
}

void UpdateController::finish(const std::optional<QByteArray> &reply)
{
    // Cleared ahead of the early returns, so a failed check does not block the next.
    m_checking = false;
    Q_EMIT canCheckChanged();
    // The size is tested here as well because the fetch is supplied from outside.
    if (!reply || reply->size() > updateFeed::maximumReplyBytes)
        return;
    const std::optional<QList<updateFeed::Release>> releases = updateFeed::parse(*reply);
    if (!releases)
        return;
    // Asked for once the reply is in, so a channel changed during the fetch already counts.
    // Without the callback only the default channel is offered.
    const QSet<QString> allowed = m_setup.allowedChannels ? m_setup.allowedChannels() : QSet<QString>();
    if (std::optional<updateFeed::Release> release =
            updateFeed::newestOffered(*releases, m_setup.runningVersion, allowed))
        m_setup.notify(*release);
}

void UpdateController::save()
{
    if (m_readOnly)
        return;
    if (!PrivateFiles::makeFolder(m_setup.stateFolder))
        return;
    StoreWrites::writeAtomically(statePath(), updaterState::encode(m_state));
}

} // namespace rv
