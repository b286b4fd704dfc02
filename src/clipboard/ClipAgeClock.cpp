#include "clipboard/ClipAgeClock.h"

#include "clipboard/ClipStyle.h"
#include "infra/WireValues.h"

#include <algorithm>

namespace rv {

ClipAgeClock::ClipAgeClock(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

void ClipAgeClock::follow(const QList<ClipItem> &shown)
{
    m_shown = shown;
    if (m_refresh) {
        m_scheduler.cancel(*m_refresh);
        m_refresh.reset();
    }
    const QDateTime now = m_scheduler.wallNow();
    std::optional<double> soonest;
    for (const ClipItem &clip : m_shown) {
        const double wait = ClipStyle::secondsUntilChange(clip.createdAt, now);
        soonest = soonest ? std::min(*soonest, wait) : wait;
    }
    if (!soonest)
        return;
    m_refresh = m_scheduler.after(*soonest, this, [this] {
        m_refresh.reset();
        Q_EMIT changed();
        follow(m_shown);
    });
}

QVariantMap ClipAgeClock::ages() const
{
    const QDateTime now = m_scheduler.wallNow();
    QVariantMap ages;
    for (const ClipItem &clip : m_shown)
        ages.insert(uuidText(clip.id), ClipStyle::relativeTime(clip.createdAt, now));
    return ages;
}

} // namespace rv
