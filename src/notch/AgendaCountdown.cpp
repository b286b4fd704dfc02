#include "notch/AgendaCountdown.h"

#include "notch/CollapsedPills.h"

namespace rv {

namespace {

constexpr double refreshSeconds = 60;

} // namespace

AgendaCountdown::AgendaCountdown(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
    tick();
}

void AgendaCountdown::setStart(const QDateTime &start)
{
    if (m_start == start)
        return;
    m_start = start;
    refreshText();
    Q_EMIT startChanged();
}

void AgendaCountdown::tick()
{
    m_moment = m_scheduler.wallNow();
    refreshText();
    m_scheduler.after(refreshSeconds, this, [this] { tick(); });
}

void AgendaCountdown::refreshText()
{
    const QString text = m_start.isValid()
        ? collapsedPills::countdown(double(m_moment.msecsTo(m_start)) / 1000.0)
        : QString();
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

} // namespace rv
