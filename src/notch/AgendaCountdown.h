#pragma once
#include "infra/Scheduler.h"

#include <QDateTime>
#include <QObject>

namespace rv {

// The next meeting pill's countdown text. It takes the time once when made and again every 60
// seconds after; between those moments the text stays as it was (it may lag by up to a minute),
// and a new start is counted from the last moment taken.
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
    void tick();
    void refreshText();

    Scheduler &m_scheduler;
    QDateTime m_start;
    QDateTime m_moment;
    QString m_text;
};

} // namespace rv
