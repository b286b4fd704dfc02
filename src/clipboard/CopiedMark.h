#pragma once
#include "infra/Scheduler.h"

#include <QObject>
#include <QString>

namespace rv {

// The green mark of the clip (or snippet) copied last. Each mark clears itself after `seconds`,
// but only while it is still the one shown: a later mark moves it, and the earlier reset then
// leaves it alone. No reset is ever cancelled, so marking the same id again does not lengthen it.
class CopiedMark : public QObject
{
    Q_OBJECT
public:
    static constexpr double seconds = 1.1;

    explicit CopiedMark(Scheduler &scheduler, QObject *parent = nullptr);

    // Upper-case UUID text; empty when nothing is marked.
    QString id() const { return m_id; }
    void mark(const QString &id);

Q_SIGNALS:
    void changed();

private:
    void set(const QString &id);

    Scheduler &m_scheduler;
    QString m_id;
};

} // namespace rv
