#include "agenda/IcalModule.h"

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

// The fields of `time` read as a UTC date and time, for plain wall-clock arithmetic.
QDateTime wallClock(const icaltimetype &time)
{
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second), Qt::UTC);
}

// `time` with its fields set to `date` and, unless it is a date, `clock`.
icaltimetype withWallClock(icaltimetype time, const QDate &date, const QTime &clock)
{
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    if (!time.is_date) {
        time.hour = clock.hour();
        time.minute = clock.minute();
        time.second = clock.second();
    }
    return time;
}

// `moment` as a time of the same kind as `like`: a date in the user's zone, a wall-clock time
// in the zone of `like`, or a floating wall-clock time in the user's zone.
icaltimetype inFrameOf(const icaltimetype &like, const QDateTime &moment, const QTimeZone &localZone)
{
    if (like.zone && !like.is_date)
        return icaltime_from_timet_with_zone(time_t(moment.toSecsSinceEpoch()), 0, like.zone);
    const QDateTime local = moment.toTimeZone(localZone);
    return withWallClock(like, local.date(), local.time());
}

// The length of one step of a rule whose steps all last the same wall-clock time; 0 for months
// and years.
qint64 stepSeconds(const icalrecurrencetype &rule)
{
    const qint64 interval = std::max<qint64>(1, rule.interval);
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return interval;
    case ICAL_MINUTELY_RECURRENCE:
        return interval * 60;
    case ICAL_HOURLY_RECURRENCE:
        return interval * 3600;
    case ICAL_DAILY_RECURRENCE:
        return interval * 86400;
    case ICAL_WEEKLY_RECURRENCE:
        return interval * 7 * 86400;
    default:
        return 0;
    }
}

bool isSet(const short *parts)
{
    return parts[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

// The longest wait, in seconds, that the limiting parts of a rule stepping by the second,
// minute or hour can put between two of its occurrences; 0 when nothing limits it. (A part
// finer than the step, such as BYMINUTE of an hourly rule, adds occurrences instead.)
qint64 longestLimitedGap(const icalrecurrencetype &rule)
{
    constexpr qint64 day = 86400;
    const bool anyOrdinalDay = std::any_of(rule.by_day, rule.by_day + ICAL_BY_DAY_SIZE, [](short part) {
        return part != ICAL_RECURRENCE_ARRAY_MAX && icalrecurrencetype_day_position(part) != 0;
    });
    if (isSet(rule.by_month) || isSet(rule.by_week_no) || isSet(rule.by_year_day) || anyOrdinalDay)
        return 366 * day;
    if (isSet(rule.by_month_day))
        return 62 * day;
    if (isSet(rule.by_day))
        return 7 * day;
    if (isSet(rule.by_hour))
        return day;
    if (rule.freq != ICAL_HOURLY_RECURRENCE && isSet(rule.by_minute))
        return 3600;
    if (rule.freq == ICAL_SECONDLY_RECURRENCE && isSet(rule.by_second))
        return 60;
    return 0;
}

// libical 3.0 looks for a rule's next occurrence one step at a time, within one call that
// cannot be interrupted: a rule that steps by the second and keeps only February takes minutes
// to find each occurrence. A rule below a day whose limits would make the walk through
// `spanSeconds` (and the longest gap of its limits on either side) take more than this many
// steps is not expanded.
constexpr qint64 maximumWalkSteps = 50000;

bool walksQuickly(const icalrecurrencetype &rule, qint64 spanSeconds)
{
    if (rule.freq > ICAL_HOURLY_RECURRENCE)
        return true;
    const qint64 gap = longestLimitedGap(rule);
    return gap == 0 || (spanSeconds + 2 * gap) / stepSeconds(rule) <= maximumWalkSteps;
}

// An iterator over the rule's occurrences that yields every one starting at or after
// `earliest`, beginning as close before it as the rule allows rather than at DTSTART: an event
// that began centuries ago costs no more than one that began today. A rule with COUNT is
// counted from DTSTART, so it is iterated from there.
RecurrenceIterator iteratorFrom(const icalrecurrencetype &rule, const icaltimetype &dtstart, const icaltimetype &earliest)
{
    const qint64 step = stepSeconds(rule);
    const qint64 elapsed = wallClock(dtstart).secsTo(wallClock(earliest));
    if (rule.count > 0 || elapsed <= 0)
        return RecurrenceIterator(icalrecur_iterator_new(rule, dtstart));
    if (step == 0) {
        RecurrenceIterator iterator(icalrecur_iterator_new(rule, dtstart));
        if (iterator)
            icalrecur_iterator_set_start(iterator.get(), earliest);
        return iterator;
    }
    // libical 3.0's set_start loses the interval's phase below a day and yields nothing for
    // SECONDLY; a rule restarted a whole number of steps after DTSTART gives the same
    // occurrences from there on. (libical's own icaltime_adjust miscounts days across
    // centuries, so the restart is counted here.)
    const QDateTime restart = wallClock(dtstart).addSecs(elapsed / step * step);
    return RecurrenceIterator(icalrecur_iterator_new(rule, withWallClock(dtstart, restart.date(), restart.time())));
}

bool sameDay(const icaltimetype &a, const icaltimetype &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Whether the rule is yearly and its first thirteen occurrences span a year or more.
bool isYearlyAtMostMonthly(const icalrecurrencetype &rule, const icaltimetype &dtstart)
{
    if (rule.freq != ICAL_YEARLY_RECURRENCE)
        return false;
    const RecurrenceIterator iterator(icalrecur_iterator_new(rule, dtstart));
    if (!iterator)
        return false;
    const icaltimetype first = icalrecur_iterator_next(iterator.get());
    icaltimetype thirteenth = first;
    for (int i = 1; i < 13 && !icaltime_is_null_time(thirteenth); ++i)
        thirteenth = icalrecur_iterator_next(iterator.get());
    return icaltime_is_null_time(thirteenth)
        || wallClock(first).daysTo(wallClock(thirteenth)) >= 365;
}

// libical expands a time zone's rules from their first year up to the year asked for, keeping
// every change: an observance that repeats every second would fill the memory. A zone changes
// a few times a year; an observance rule that is not yearly, or changes more than twelve times
// within a year, is dropped (the observance then holds from its DTSTART on).
void dropRunawayZoneRules(icalcomponent *root)
{
    std::vector<icalcomponent *> observances;
    const auto collect = [&observances](auto &self, icalcomponent *component) -> void {
        const bool isZone = icalcomponent_isa(component) == ICAL_VTIMEZONE_COMPONENT;
        for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
            if (isZone)
                observances.push_back(child);
            else
                self(self, child);
        }
    };
    collect(collect, root);
    for (icalcomponent *observance : observances) {
        icalproperty *start = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
        std::vector<icalproperty *> runaway;
        for (icalproperty *property = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); property;
             property = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            if (!start || !isYearlyAtMostMonthly(icalproperty_get_rrule(property), icalproperty_get_dtstart(start)))
                runaway.push_back(property);
        }
        for (icalproperty *property : runaway) {
            icalcomponent_remove_property(observance, property);
            icalproperty_free(property);
        }
    }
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

        // The first start whose occurrence can still reach into the span.
        const QDateTime earliest = allDay ? m_from.addDays(-days) : m_from.addSecs(-seconds);

        const std::vector<icaltimetype> excluded = datesOf(m_event, ICAL_EXDATE_PROPERTY);
        std::vector<std::pair<QDateTime, icaltimetype>> starts;
        for (const icaltimetype &start : occurrenceStarts(dtstart, earliest))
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
    // rule's occurrences from `earliest` up to the end of the span, and the extra dates. The
    // rules take at most maximumRuleSteps steps in all.
    std::vector<icaltimetype> occurrenceStarts(const icaltimetype &dtstart, const QDateTime &earliest) const
    {
        std::vector<icaltimetype> starts{dtstart};
        const icaltimetype earliestInFrame = inFrameOf(dtstart, earliest, m_zone);
        int steps = 0;
        for (icalproperty *property = icalcomponent_get_first_property(m_event, ICAL_RRULE_PROPERTY); property;
             property = icalcomponent_get_next_property(m_event, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(property);
            if (!walksQuickly(rule, earliest.secsTo(m_to)))
                continue;
            const RecurrenceIterator iterator = iteratorFrom(rule, dtstart, earliestInFrame);
            if (!iterator)
                continue;
            for (icaltimetype next = icalrecur_iterator_next(iterator.get());
                 !icaltime_is_null_time(next) && steps < maximumRuleSteps;
                 next = icalrecur_iterator_next(iterator.get()), ++steps) {
                const QDateTime start = toDateTime(next, m_zone);
                if (!start.isValid() || start >= m_to)
                    break;
                if (start >= earliest)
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

} // namespace rv::IcsCalendar

void rv_ical_occurrences(const QByteArray &ics, const QDateTime &from, const QDateTime &to, const QTimeZone &localZone,
                         QList<rv::CalendarOccurrence> &result)
{
    using namespace rv::IcsCalendar;
    const Component root(icalparser_parse_string(ics.constData()));
    if (!root)
        return;
    dropRunawayZoneRules(root.get());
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
}
