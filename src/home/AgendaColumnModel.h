#pragma once
#include "agenda/AgendaModel.h"
#include "infra/Scheduler.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace rv {

class Workspace;

// Makes the calendar model known to the views.
struct AgendaModelForeign
{
    Q_GADGET
    QML_FOREIGN(rv::AgendaModel)
    QML_NAMED_ELEMENT(AgendaModel)
    QML_UNCREATABLE("The calendar model is made once by the program")
};

// The home's calendar tile: the month, the days of this week with today marked, and today's next
// two events, else the next one to come, else a quiet line; online meetings get a join button.
// Dates are written in the interface language, the week starts on the user's first weekday, and
// the tile asks the calendar to refresh once when it is built.
class AgendaColumnModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::AgendaModel *agenda READ agenda WRITE setAgenda NOTIFY changed)
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY changed)
    // Each {letter, day, today}.
    Q_PROPERTY(QVariantList weekDays READ weekDays NOTIFY changed)
    // "PRÓXIMO" over the next event to come; empty over today's events.
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // Each {id, title, subtitle, meetingUrl ("" without a meeting), joinToolTip, joinLabel}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // Shown when there are no rows.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
public:
    struct WeekDay
    {
        QString letter;
        int day = 0;
        bool today = false;

        friend bool operator==(const WeekDay &, const WeekDay &) = default;
    };

    struct Row
    {
        AgendaEvent event;
        QString subtitle;
    };

    // What the list under the week shows: rows (with the heading of the next event), or the
    // empty line.
    struct Listing
    {
        QString heading;
        QList<Row> rows;
        QString emptyText;
    };

    // The system clock, time zone and first weekday; links open in their default application.
    explicit AgendaColumnModel(QObject *parent = nullptr);
    AgendaColumnModel(Scheduler &scheduler, QTimeZone zone, QLocale userLocale, Workspace &workspace,
                      QObject *parent = nullptr);

    AgendaModel *agenda() const { return m_agenda; }
    // The first agenda given is refreshed.
    void setAgenda(AgendaModel *agenda);

    QString monthLabel() const;
    QVariantList weekDays() const;
    QString heading() const;
    QVariantList rows() const;
    QString emptyText() const;

    // Opens a meeting's link, one of the rows'.
    Q_INVOKABLE void join(const QString &meetingUrl);

    static QString monthLabel(QDate today, const QLocale &locale);
    // The week holding `today` from `firstDay`; the cell of `present` is today's.
    static QList<WeekDay> week(QDate today, QDate present, Qt::DayOfWeek firstDay, const QLocale &locale);
    // "hoje 09:05", "amanhã 09:05", else the short weekday: "sáb 14:30".
    static QString relativeLabel(const QDateTime &start, QDate today, const QLocale &locale, const QTimeZone &zone);
    static Listing listing(const QList<AgendaEvent> &events, const std::optional<AgendaEvent> &next, bool available,
                           QDate today, const QLocale &locale, const QTimeZone &zone);

Q_SIGNALS:
    void changed();

private:
    QDate today() const;
    Listing currentListing() const;

    Scheduler &m_scheduler;
    QTimeZone m_zone;
    QLocale m_userLocale;
    Workspace &m_workspace;
    QPointer<AgendaModel> m_agenda;
    bool m_refreshed = false;
};

} // namespace rv
