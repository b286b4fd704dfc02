#pragma once
#include <QDateTime>
#include <QObject>
#include <functional>

namespace rv {

// Time and delayed work for stores, models and view models. The running program uses
// `Scheduler::system()`; tests hand in a ManualScheduler and move time forward themselves, so no
// test ever sleeps.
class Scheduler
{
public:
    using TaskId = quint64;

    virtual ~Scheduler() = default;

    // Monotonic seconds since an arbitrary start: for every timeout, delay and duration.
    virtual double now() const = 0;
    // The wall clock: for dates that are stored or shown.
    virtual QDateTime wallNow() const = 0;
    // Runs `work` once on the main thread after `seconds`. `context` bounds its lifetime: the
    // work is dropped when the context is destroyed first.
    virtual TaskId after(double seconds, QObject *context, std::function<void()> work) = 0;
    // Drops a task that has not run yet; unknown or finished ids are ignored.
    virtual void cancel(TaskId id) = 0;

    static Scheduler &system();
};

} // namespace rv
