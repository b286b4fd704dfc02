#include "agenda/IcsCalendar.h"
#include "AgendaFixtures.h"
#include "agenda/AgendaModel.h"
#include "agenda/IcalModule.h"
#include "infra/FeatureModule.h"
#include "support/TempFolder.h"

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

// A calendar file and a span in which it has events.
struct CalendarCase
{
    const char *name;
    const char *fixture;
    QDateTime from;
    QDateTime to;
};

class IcsCalendarWithoutTheModule : public ::testing::TestWithParam<CalendarCase>
{
protected:
    void TearDown() override
    {
        IcsCalendar::useModule(FeatureModule::besideProgram(QLatin1String(icalModule::fileName)));
    }

    test::TempFolder empty;
};

// Without libical's module a calendar reads as one without events, and the module, once back,
// reads them.
TEST_P(IcsCalendarWithoutTheModule, GivesNoEvents)
{
    const QByteArray ics = test::agendaFixture(QString::fromLatin1(GetParam().fixture));
    IcsCalendar::useModule(empty.file(QLatin1String(icalModule::fileName)));
    EXPECT_TRUE(IcsCalendar::occurrences(ics, GetParam().from, GetParam().to, newYork).isEmpty());

    IcsCalendar::useModule(FeatureModule::besideProgram(QLatin1String(icalModule::fileName)));
    EXPECT_FALSE(IcsCalendar::occurrences(ics, GetParam().from, GetParam().to, newYork).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, IcsCalendarWithoutTheModule,
    ::testing::Values(CalendarCase{"WeeklySeries", "weekly.ics", utc(2026, 2, 1, 0), utc(2026, 5, 1, 0)},
                      CalendarCase{"OneDay", "today.ics", utc(2026, 3, 2, 0), utc(2026, 3, 3, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

// An event that began long ago, repeats often or is hard to step through, read for the
// agenda's window.
struct CostlyRuleCase
{
    const char *name;
    const char *lines; // DTSTART, its span and RRULE
    qsizetype count;
    QDateTime first;
    QDateTime last;
};

class IcsCalendarCostlyRule : public testing::TestWithParam<CostlyRuleCase> {};

const QDateTime windowStart = utc(2026, 3, 10, 12);

// Reading them must cost what the window holds, not what the centuries before it held nor
// what libical would walk through to find the next occurrence: each would take minutes, and
// some gigabytes, if the rule were iterated from its first occurrence or walked blindly.
TEST_P(IcsCalendarCostlyRule, GivesTheWindowsOccurrencesQuickly)
{
    const QByteArray ics = QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:long\r\n") + GetParam().lines
                           + "SUMMARY:Long\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

    const auto occurrences = IcsCalendar::occurrences(
        ics, windowStart, windowStart.date().addDays(AgendaModel::horizonDays).startOfDay(QTimeZone::utc()),
        QTimeZone::utc());

    ASSERT_EQ(occurrences.size(), GetParam().count);
    EXPECT_EQ(occurrences.first().start, GetParam().first) << occurrences.first().start.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(occurrences.last().start, GetParam().last) << occurrences.last().start.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IcsCalendarCostlyRule,
    testing::Values(
        CostlyRuleCase{"DailyFromYearOne", "DTSTART:00010101T090000\r\nDTEND:00010101T100000\r\nRRULE:FREQ=DAILY\r\n",
                       13, utc(2026, 3, 11, 9), utc(2026, 3, 23, 9)},
        // Occurrences without a length: the one that starts as the window starts is not in it.
        CostlyRuleCase{"HourlyFrom1601", "DTSTART:16010101T000000Z\r\nRRULE:FREQ=HOURLY\r\n", 14 * 24 - 13,
                       utc(2026, 3, 10, 13), utc(2026, 3, 23, 23)},
        // The interval keeps its phase from 1601, not from the window.
        CostlyRuleCase{"EveryFiveHoursFrom1601", "DTSTART:16010101T000000Z\r\nRRULE:FREQ=HOURLY;INTERVAL=5\r\n", 64,
                       utc(2026, 3, 10, 16), utc(2026, 3, 23, 19)},
        // Too many to keep: those of the rule's first steps from the window on.
        CostlyRuleCase{"MinutelyFrom1900", "DTSTART:19000101T000000Z\r\nRRULE:FREQ=MINUTELY\r\n",
                       IcsCalendar::maximumRuleSteps - 1, windowStart.addSecs(60),
                       windowStart.addSecs(60 * (IcsCalendar::maximumRuleSteps - 1))},
        CostlyRuleCase{"SecondlyFrom1970", "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n",
                       IcsCalendar::maximumRuleSteps - 1, windowStart.addSecs(1),
                       windowStart.addSecs(IcsCalendar::maximumRuleSteps - 1)},
        // An occurrence that began before the window and is still running is in it.
        CostlyRuleCase{"ThreeDaysEveryWeekFrom1601",
                       "DTSTART:16010101T000000Z\r\nDURATION:P3D\r\nRRULE:FREQ=WEEKLY\r\n", 3, utc(2026, 3, 9, 0),
                       utc(2026, 3, 23, 0)},
        CostlyRuleCase{"MonthlyFrom1900", "DTSTART:19000115T090000Z\r\nRRULE:FREQ=MONTHLY\r\n", 1,
                       utc(2026, 3, 15, 9), utc(2026, 3, 15, 9)},
        // A counted rule is counted from its first occurrence.
        CostlyRuleCase{"CountedDailyFrom2000", "DTSTART:20000101T090000Z\r\nRRULE:FREQ=DAILY;COUNT=9576\r\n", 10,
                       utc(2026, 3, 11, 9), utc(2026, 3, 20, 9)},
        // Limits that a short walk gets past are kept.
        CostlyRuleCase{"EveryMinuteOfMondaysFrom1900", "DTSTART:19000101T000000Z\r\nRRULE:FREQ=MINUTELY;BYDAY=MO\r\n",
                       2 * 24 * 60, utc(2026, 3, 16, 0), utc(2026, 3, 23, 23, 59)},
        // libical would walk second by second to the next February, for minutes on end: such a
        // rule is left out, and the event keeps its first occurrence.
        CostlyRuleCase{"EverySecondOfFebruary", "DTSTART:20260310T130000Z\r\nRRULE:FREQ=SECONDLY;BYMONTH=2\r\n", 1,
                       utc(2026, 3, 10, 13), utc(2026, 3, 10, 13)}),
    [](const testing::TestParamInfo<CostlyRuleCase> &info) { return std::string(info.param.name); });

// libical keeps every change of a zone from its first year to the year asked for.
TEST(IcsCalendar, AZoneRuleThatRepeatsEverySecondIsLeftOut)
{
    const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                           "BEGIN:VTIMEZONE\r\nTZID:Runaway\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\n"
                           "RRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
                           "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:z\r\nDTSTART;TZID=Runaway:20260310T090000\r\n"
                           "DTEND;TZID=Runaway:20260310T100000\r\nSUMMARY:Zoned\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

    EXPECT_EQ(describe(IcsCalendar::occurrences(ics, utc(2026, 3, 10, 0), utc(2026, 3, 11, 0), newYork)),
              QStringList{"Zoned 2026-03-10T14:00:00Z 2026-03-10T15:00:00Z"});
}

} // namespace
