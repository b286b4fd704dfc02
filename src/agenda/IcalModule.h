#pragma once
#include "agenda/CalendarOccurrence.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>

// The iCalendar module, the one part of the program that links libical: the calendar loads it
// the first time it reads a calendar file.
namespace rv::icalModule {

inline constexpr auto fileName = "rodudovirer-ical.so";
inline constexpr auto occurrencesSymbol = "rv_ical_occurrences";

} // namespace rv::icalModule

// Appends to `result` the occurrences of IcsCalendar::occurrences.
extern "C" Q_DECL_EXPORT void rv_ical_occurrences(const QByteArray &ics, const QDateTime &from, const QDateTime &to,
                                                  const QTimeZone &localZone, QList<rv::CalendarOccurrence> &result);
