#include "agenda/IcsCalendar.h"

#include <QHash>
#include <algorithm>
#include <libical/ical.h>
#include <memory>
#include <vector>

namespace rv::IcsCalendar {

namespace {

struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct RecurrenceIteratorFree
{
    void operator()(icalrecur_iterator *iterator) const { icalrecur_iterator_free(iterator); }
};
using RecurrenceIterator = std::unique_ptr<icalrecur_iterator, RecurrenceIteratorFree>;

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// A time with a zone is placed by that zone (the calendar's own VTIMEZONE, or the system's
// zone of that name); a date is a whole day, and a time without a zone is wall-clock time,
// both in the user's zone.
QDateTime toDateTime(const icaltimetype &time, const QTimeZone &localZone)
{
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
        return {};
    const QDate date(time.year, time.month, time.day);
    if (time.is_date)
        return date.startOfDay(localZone);
    if (time.zone)
        return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(time, time.zone)), QTimeZone::utc());
    return QDateTime(date, QTime(time.hour, time.minute, time.second), localZone);
}

bool sameDay(const icaltimetype &a, const icaltimetype &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::vector<icalcomponent *> eventsIn(icalcomponent *root)
{
    std::vector<icalcomponent *> events;
    const auto collect = [&events](auto &self, icalcomponent *component) -> void {
        if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
            events.push_back(component);
            return;
        }
        for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            self(self, child);
    };
    collect(collect, root);
    return events;
}

std::vector<icaltimetype> datesOf(icalcomponent *event, icalproperty_kind kind)
{
    std::vector<icaltimetype> dates;
    for (icalproperty *property = icalcomponent_get_first_property(event, kind); property;
         property = icalcomponent_get_next_property(event, kind)) {
        const icaltimetype time = icalproperty_get_datetime_with_component(property, event);
        if (!icaltime_is_null_time(time))
            dates.push_back(time);
    }
    return dates;
}

class EventExpansion
{
public:
    EventExpansion(icalcomponent *event, const QDateTime &from, const QDateTime &to, const QTimeZone &localZone)
        : m_event(event)
        , m_from(from)
        , m_to(to)
        , m_zone(localZone)
    {
    }

    // `moved`: the original starts of occurrences that other components of the same event
    // replace.
    void appendTo(QList<CalendarOccurrence> &out, const QList<QDateTime> &moved) const
    {
        const icaltimetype dtstart = icalcomponent_get_dtstart(m_event);
        const QDateTime firstStart = toDateTime(dtstart, m_zone);
        if (!firstStart.isValid())
            return;
        const bool allDay = dtstart.is_date;
        const bool hasEnd = icalcomponent_get_first_property(m_event, ICAL_DTEND_PROPERTY)
                            || icalcomponent_get_first_property(m_event, ICAL_DURATION_PROPERTY);
        const QDateTime firstEnd = hasEnd ? toDateTime(icalcomponent_get_dtend(m_event), m_zone) : QDateTime();
        // All-day occurrences last whole days whatever the clock changes in between; timed ones
        // keep the first occurrence's span.
        const qint64 days = firstEnd.isValid() ? std::max<qint64>(1, firstStart.date().daysTo(firstEnd.date())) : 1;
        const qint64 seconds = firstEnd.isValid() ? std::max<qint64>(0, firstStart.secsTo(firstEnd)) : 0;

        const std::vector<icaltimetype> excluded = datesOf(m_event, ICAL_EXDATE_PROPERTY);
        std::vector<std::pair<QDateTime, icaltimetype>> starts;
        for (const icaltimetype &start : occurrenceStarts(dtstart))
            starts.emplace_back(toDateTime(start, m_zone), start);
        std::stable_sort(starts.begin(), starts.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });

        const CalendarOccurrence pattern{text(icalcomponent_get_summary(m_event)), {}, {}, allDay, eventUrl(),
                                         text(icalcomponent_get_location(m_event)),
                                         text(icalcomponent_get_description(m_event))};
        QDateTime previous;
        // Named, not a structured binding: Debian's clang 14 cannot capture those in a lambda.
        for (const auto &startAndTime : starts) {
            const QDateTime &start = startAndTime.first;
            const icaltimetype &time = startAndTime.second;
            if (!start.isValid() || start == previous)
                continue;
            previous = start;
            const bool isExcluded = std::any_of(excluded.begin(), excluded.end(), [&](const icaltimetype &date) {
                return date.is_date ? sameDay(date, time) : toDateTime(date, m_zone) == start;
            });
            if (isExcluded || moved.contains(start))
                continue;
            const QDateTime end = allDay ? start.date().addDays(days).startOfDay(m_zone) : start.addSecs(seconds);
            if (start >= m_to || end <= m_from)
                continue;
            CalendarOccurrence occurrence = pattern;
            occurrence.start = start;
            occurrence.end = end;
            out.append(occurrence);
        }
    }

private:
    // DTSTART (always the first occurrence, even when the rule would not produce it), every
    // rule's occurrences up to the end of the span, and the extra dates.
    std::vector<icaltimetype> occurrenceStarts(const icaltimetype &dtstart) const
    {
        std::vector<icaltimetype> starts{dtstart};
        for (icalproperty *property = icalcomponent_get_first_property(m_event, ICAL_RRULE_PROPERTY); property;
             property = icalcomponent_get_next_property(m_event, ICAL_RRULE_PROPERTY)) {
            const RecurrenceIterator iterator(icalrecur_iterator_new(icalproperty_get_rrule(property), dtstart));
            if (!iterator)
                continue;
            for (icaltimetype next = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(next);
                 next = icalrecur_iterator_next(iterator.get())) {
                const QDateTime start = toDateTime(next, m_zone);
                if (!start.isValid() || start >= m_to)
                    break;
                starts.push_back(next);
            }
        }
        const std::vector<icaltimetype> extra = datesOf(m_event, ICAL_RDATE_PROPERTY);
        starts.insert(starts.end(), extra.begin(), extra.end());
        return starts;
    }

    QUrl eventUrl() const
    {
        icalproperty *property = icalcomponent_get_first_property(m_event, ICAL_URL_PROPERTY);
        return property ? QUrl(text(icalproperty_get_url(property)), QUrl::TolerantMode) : QUrl();
    }

    icalcomponent *m_event;
    QDateTime m_from;
    QDateTime m_to;
    QTimeZone m_zone;
};

} // namespace

QList<CalendarOccurrence> occurrences(const QByteArray &ics, const QDateTime &from, const QDateTime &to,
                                      const QTimeZone &localZone)
{
    QList<CalendarOccurrence> result;
    const Component root(icalparser_parse_string(ics.constData()));
    if (!root)
        return result;
    const std::vector<icalcomponent *> events = eventsIn(root.get());

    // Occurrences moved or changed one by one are components of their own with a RECURRENCE-ID;
    // the series leaves those starts out.
    QHash<QString, QList<QDateTime>> movedByUid;
    for (icalcomponent *event : events) {
        icalproperty *recurrenceId = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        if (recurrenceId)
            movedByUid[text(icalcomponent_get_uid(event))].append(
                toDateTime(icalproperty_get_datetime_with_component(recurrenceId, event), localZone));
    }
    for (icalcomponent *event : events) {
        const bool isSeries = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) == nullptr;
        const QList<QDateTime> moved = isSeries ? movedByUid.value(text(icalcomponent_get_uid(event))) : QList<QDateTime>();
        EventExpansion(event, from, to, localZone).appendTo(result, moved);
    }
    return result;
}

} // namespace rv::IcsCalendar
