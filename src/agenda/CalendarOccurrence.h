#pragma once
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace rv {

// One occurrence of a calendar event, as a calendar source gives it to the agenda.
struct CalendarOccurrence
{
    QString title; // empty when the event has none
    QDateTime start;
    QDateTime end;
    bool allDay = false;
    QUrl url;
    QString location;
    QString notes;
};

} // namespace rv
