#pragma once
#include "infra/Scheduler.h"

#include <QObject>
#include <optional>

namespace rv {

// The once-a-second beat of the usage window's lines that change with the time alone (countdowns,
// fresh turning into saved, the next attempt): `ticked` every second while running.
class UsageSecondTicker : public QObject
{
    Q_OBJECT
public:
    explicit UsageSecondTicker(QObject *parent = nullptr);
    ~UsageSecondTicker() override;

    Scheduler &scheduler() const { return *m_scheduler; }
    // Time and the beat (the system's unless replaced); a running beat goes on with it.
    void setScheduler(Scheduler &scheduler);
    bool running() const { return m_running; }
    void setRunning(bool running);

Q_SIGNALS:
    void ticked();

private:
    void tick();
    void cancel();

    Scheduler *m_scheduler;
    bool m_running = false;
    std::optional<Scheduler::TaskId> m_next;
};

} // namespace rv
