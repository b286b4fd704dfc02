#pragma once
#include "infra/Scheduler.h"

#include <QPointer>
#include <map>
#include <utility>

namespace rv::test {

// A scheduler whose time moves only when the test says so. advance() runs every task that falls
// due, in order of due time (then of scheduling), with now() set to each task's due time.
class ManualScheduler final : public Scheduler
{
public:
    explicit ManualScheduler(QDateTime wallStart = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC))
        : m_wallStart(std::move(wallStart))
    {
    }

    double now() const override { return m_now; }
    QDateTime wallNow() const override { return m_wallStart.addMSecs(qint64(m_now * 1000.0 + 0.5)); }

    TaskId after(double seconds, QObject *context, std::function<void()> work) override
    {
        const TaskId id = ++m_lastId;
        m_tasks.emplace(std::make_pair(m_now + qMax(0.0, seconds), id),
                        Task{QPointer<QObject>(context), context != nullptr, std::move(work)});
        return id;
    }

    void cancel(TaskId id) override
    {
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
            if (it->first.second == id) {
                m_tasks.erase(it);
                return;
            }
        }
    }

    void advance(double seconds)
    {
        const double target = m_now + seconds;
        while (!m_tasks.empty() && m_tasks.begin()->first.first <= target + 1e-9) {
            auto node = m_tasks.extract(m_tasks.begin());
            m_now = qMax(m_now, node.key().first);
            Task &task = node.mapped();
            if (!task.hadContext || task.context)
                task.work();
        }
        m_now = target;
    }

    void setWallStart(const QDateTime &start) { m_wallStart = start; }
    std::size_t pendingCount() const { return m_tasks.size(); }

private:
    struct Task
    {
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> work;
    };

    QDateTime m_wallStart;
    double m_now = 0;
    TaskId m_lastId = 0;
    std::map<std::pair<double, TaskId>, Task> m_tasks;
};

} // namespace rv::test
