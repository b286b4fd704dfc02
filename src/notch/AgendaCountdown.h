#pragma once
#include "infra/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <optional>

namespace rv {

// The next meeting pill's countdown text, counted from the scheduler's clock. It is taken again at
// the moment its text changes and when the interface language changes, and no more once it says
// "agora".
class AgendaCountdown : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit AgendaCountdown(Scheduler &scheduler, QObject *parent = nullptr);

    QDateTime start() const { return m_start; }
    void setStart(const QDateTime &start);
    QString text() const { return m_text; }

Q_SIGNALS:
    void startChanged();
    void textChanged();

private:
    void refresh();

    Scheduler &m_scheduler;
    QDateTime m_start;
    QString m_text;
    std::optional<Scheduler::TaskId> m_refresh;
};

} // namespace rv
