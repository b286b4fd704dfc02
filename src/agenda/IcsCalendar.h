#pragma once
#include "agenda/CalendarOccurrence.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>

// Reading iCalendar data (RFC 5545) with libical, in the iCalendar module, loaded the first time a
// calendar is read. Any thread may call.
namespace rv::IcsCalendar {

inline constexpr int maximumRuleSteps = 10000;

// Every occurrence of the events in `ics` that overlaps [from, to): recurrence rules and extra
// dates expanded, excluded dates and moved occurrences taken out, times with a time zone placed
// by that zone, floating times and all-day dates read in `localZone` (an all-day event runs
// from midnight to midnight). Events come in the order of the data, each one's occurrences in
// time order. Data that does not parse gives nothing, as does any data when the module cannot be
// loaded.
//
// The cost follows the occurrences in the span, not the years before it: rules are iterated
// from just before `from` (a rule with COUNT from its DTSTART, as its count requires), and an
// event's rules take at most maximumRuleSteps steps, so an event that repeats every second
// gives its first occurrences of the span only. A rule that libical could only step through
// second by second to its next occurrence (every second of February) is left out, as is a
// time zone's rule that changes the zone more than monthly.
QList<CalendarOccurrence> occurrences(const QByteArray &ics, const QDateTime &from, const QDateTime &to,
                                      const QTimeZone &localZone);

// Tests: the module is read from `path` from now on.
void useModule(const QString &path);

} // namespace rv::IcsCalendar
