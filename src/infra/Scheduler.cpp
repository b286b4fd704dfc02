#include "infra/Scheduler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace rv {

namespace {

class SystemScheduler final : public Scheduler
{
public:
    SystemScheduler() { m_clock.start(); }

    double now() const override { return double(m_clock.nsecsElapsed()) / 1e9; }
    QDateTime wallNow() const override { return QDateTime::currentDateTimeUtc(); }

    TaskId after(double seconds, QObject *context, std::function<void()> work) override
    {
        const TaskId id = ++m_lastId;
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, work = std::move(work)] {
            m_timers.remove(id);
            timer->deleteLater();
            work();
        });
        QObject::connect(timer, &QObject::destroyed, [this, id] { m_timers.remove(id); });
        m_timers.insert(id, timer);
        timer->start(int(qMax(0.0, seconds) * 1000.0 + 0.5));
        return id;
    }

    void cancel(TaskId id) override
    {
        if (QTimer *timer = m_timers.take(id)) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    QElapsedTimer m_clock;
    TaskId m_lastId = 0;
    QHash<TaskId, QPointer<QTimer>> m_timers;
};

} // namespace

Scheduler &Scheduler::system()
{
    static SystemScheduler instance;
    return instance;
}

} // namespace rv
