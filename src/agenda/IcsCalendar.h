#pragma once
#include "agenda/CalendarOccurrence.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>

// Reading iCalendar data (RFC 5545) with libical.
namespace rv::IcsCalendar {

// Every occurrence of the events in `ics` that overlaps [from, to): recurrence rules and extra
// dates expanded, excluded dates and moved occurrences taken out, times with a time zone placed
// by that zone, floating times and all-day dates read in `localZone` (an all-day event runs
// from midnight to midnight). Events come in the order of the data, each one's occurrences in
// time order. Data that does not parse gives nothing.
QList<CalendarOccurrence> occurrences(const QByteArray &ics, const QDateTime &from, const QDateTime &to,
                                      const QTimeZone &localZone);

} // namespace rv::IcsCalendar
