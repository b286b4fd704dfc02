#include "clipboard/CopiedMark.h"

namespace rv {

CopiedMark::CopiedMark(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

void CopiedMark::mark(const QString &id)
{
    set(id);
    m_scheduler.after(seconds, this, [this, id] {
        if (m_id == id)
            set(QString());
    });
}

void CopiedMark::set(const QString &id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT changed();
}

} // namespace rv
