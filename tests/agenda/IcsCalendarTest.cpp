#include "agenda/IcsCalendar.h"
#include "AgendaFixtures.h"

#include <gtest/gtest.h>

using namespace rv;
using test::utc;

namespace {

const QTimeZone newYork("America/New_York");

QStringList describe(QList<CalendarOccurrence> occurrences)
{
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const auto &a, const auto &b) { return a.start < b.start; });
    QStringList lines;
    for (const CalendarOccurrence &o : occurrences)
        lines << o.title + QLatin1Char(' ') + o.start.toUTC().toString(Qt::ISODate) + QLatin1Char(' ')
                     + o.end.toUTC().toString(Qt::ISODate);
    return lines;
}

TEST(IcsCalendar, WeeklySeriesSkipsTheExceptionMovesTheOverrideAndFollowsDaylightSaving)
{
    const auto occurrences = IcsCalendar::occurrences(test::agendaFixture(QStringLiteral("weekly.ics")),
                                                      utc(2026, 2, 1, 0), utc(2026, 5, 1, 0), newYork);
    // The calendar's own zone moves to daylight time on 8 March: 14:00 UTC becomes 13:00 UTC.
    EXPECT_EQ(describe(occurrences), (QStringList{
                                         "Weekly sync 2026-02-23T14:00:00Z 2026-02-23T14:30:00Z",
                                         "Weekly sync 2026-03-02T14:00:00Z 2026-03-02T14:30:00Z",
                                         "Weekly sync 2026-03-16T13:00:00Z 2026-03-16T13:30:00Z",
                                         "Weekly sync (moved) 2026-03-24T14:00:00Z 2026-03-24T14:30:00Z",
                                         "Weekly sync 2026-03-30T13:00:00Z 2026-03-30T13:30:00Z",
                                         "Weekly sync 2026-04-06T13:00:00Z 2026-04-06T13:30:00Z",
                                     }));
    ASSERT_FALSE(occurrences.isEmpty());
    EXPECT_EQ(occurrences.first().url, QUrl(QStringLiteral("https://acme.webex.com/meet/sync")));
}

TEST(IcsCalendar, GivesOnlyOccurrencesOverlappingTheSpan)
{
    // The 16 March occurrence runs 13:00 to 13:30: it overlaps a span that starts at 13:10,
    // but not one that starts as it ends.
    const QByteArray ics = test::agendaFixture(QStringLiteral("weekly.ics"));
    EXPECT_EQ(describe(IcsCalendar::occurrences(ics, utc(2026, 3, 16, 13, 10), utc(2026, 3, 24, 14), newYork)),
              QStringList{"Weekly sync 2026-03-16T13:00:00Z 2026-03-16T13:30:00Z"});
    EXPECT_TRUE(IcsCalendar::occurrences(ics, utc(2026, 3, 16, 13, 30), utc(2026, 3, 24, 14), newYork).isEmpty());
}

TEST(IcsCalendar, AllDayEventsRunFromLocalMidnightToMidnight)
{
    const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                           "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260302\r\nSUMMARY:Two days\r\n"
                           "DTEND;VALUE=DATE:20260304\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20260308\r\nSUMMARY:No end\r\n"
                           "RRULE:FREQ=DAILY;COUNT=2\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20260305T090000\r\nDTEND:20260305T100000\r\n"
                           "SUMMARY:Floating\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const auto occurrences = IcsCalendar::occurrences(ics, utc(2026, 3, 1, 0), utc(2026, 3, 31, 0), newYork);
    ASSERT_EQ(occurrences.size(), 4);
    EXPECT_TRUE(occurrences[0].allDay);
    EXPECT_EQ(occurrences[0].start, QDateTime(QDate(2026, 3, 2), QTime(0, 0), newYork));
    EXPECT_EQ(occurrences[0].end, QDateTime(QDate(2026, 3, 4), QTime(0, 0), newYork));
    // A day without an end lasts one day, and 8 March is 23 hours long in New York.
    EXPECT_EQ(occurrences[1].start, QDateTime(QDate(2026, 3, 8), QTime(0, 0), newYork));
    EXPECT_EQ(occurrences[1].end, QDateTime(QDate(2026, 3, 9), QTime(0, 0), newYork));
    EXPECT_EQ(occurrences[1].start.secsTo(occurrences[1].end), 23 * 3600);
    EXPECT_EQ(occurrences[2].start, QDateTime(QDate(2026, 3, 9), QTime(0, 0), newYork));
    // A time without a zone is the user's wall-clock time.
    EXPECT_FALSE(occurrences[3].allDay);
    EXPECT_EQ(occurrences[3].start, utc(2026, 3, 5, 14));
}

TEST(IcsCalendar, DataThatDoesNotParseGivesNothing)
{
    EXPECT_TRUE(IcsCalendar::occurrences("not a calendar", utc(2026, 1, 1, 0), utc(2027, 1, 1, 0), newYork).isEmpty());
    EXPECT_TRUE(IcsCalendar::occurrences({}, utc(2026, 1, 1, 0), utc(2027, 1, 1, 0), newYork).isEmpty());
}

} // namespace
