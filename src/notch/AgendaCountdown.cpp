#include "notch/AgendaCountdown.h"

#include "l10n/LanguageWatch.h"
#include "notch/CollapsedPills.h"

namespace rv {

AgendaCountdown::AgendaCountdown(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &AgendaCountdown::refresh);
}

void AgendaCountdown::setStart(const QDateTime &start)
{
    if (m_start == start)
        return;
    m_start = start;
    refresh();
    Q_EMIT startChanged();
}

void AgendaCountdown::refresh()
{
    if (m_refresh) {
        m_scheduler.cancel(*m_refresh);
        m_refresh.reset();
    }
    QString text;
    if (m_start.isValid()) {
        const double secondsToStart = double(m_scheduler.wallNow().msecsTo(m_start)) / 1000.0;
        text = collapsedPills::countdown(secondsToStart);
        if (const std::optional<double> wait = collapsedPills::secondsUntilCountdownChanges(secondsToStart)) {
            m_refresh = m_scheduler.after(*wait, this, [this] {
                m_refresh.reset();
                refresh();
            });
        }
    }
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

} // namespace rv
