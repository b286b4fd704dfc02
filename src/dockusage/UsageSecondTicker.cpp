/*
 * Keeps a one-second beat going by chaining single tasks, with at most one pending in m_next.
 */
#include "dockusage/UsageSecondTicker.h"

namespace rv {

UsageSecondTicker::UsageSecondTicker(QObject *parent)
    : QObject(parent)
    , m_scheduler(&Scheduler::system())
{
}

UsageSecondTicker::~UsageSecondTicker()
{
    cancel();
}

void UsageSecondTicker::setScheduler(Scheduler &scheduler)
{
    cancel();
    m_scheduler = &scheduler;
    setRunning(m_running);
}

void UsageSecondTicker::setRunning(bool running)
{
    m_running = running;
    if (!m_running)
        cancel();
    else if (!m_next)
        m_next = m_scheduler->after(1.0, this, [this] { tick(); });
}

void UsageSecondTicker::tick()
{
    // Set before the signal, so a listener that stops the ticker from `ticked` finds the next task
    // in m_next and cancels it.
    m_next = m_scheduler->after(1.0, this, [this] { tick(); });
    Q_EMIT ticked();
}

void UsageSecondTicker::cancel()
{
    if (m_next) {
        m_scheduler->cancel(*m_next);
        m_next.reset();
    }
}

} // namespace rv
