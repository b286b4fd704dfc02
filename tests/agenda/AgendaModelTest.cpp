/*
 * Runs AgendaModel against calendar files in a temporary folder, with a hand-driven clock and the
 * real global thread pool. A test writes its calendars first, then builds and refreshes a model,
 * and moves time on through the scheduler. Reads happen in the background, so each refresh or
 * fetch needs settle() before its result is checked. Times are mostly given in UTC, while the
 * model works in São Paulo or New York time.
 */
#include "agenda/AgendaModel.h"
#include "AgendaFixtures.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace rv;
using test::utc;

namespace {

const QTimeZone saoPaulo("America/Sao_Paulo"); // UTC-3 all year
const QTimeZone newYork("America/New_York");

QStringList titles(const QList<AgendaEvent> &events)
{
    QStringList result;
    for (const AgendaEvent &event : events)
        result << event.title;
    return result;
}

// The placeholder lets a table row expect no event at all, and shows up readably in a failure.
QString title(const std::optional<AgendaEvent> &event)
{
    return event ? event->title : QStringLiteral("(none)");
}

class AgendaModelTest : public ::testing::Test
{
protected:
    // Neither this folder nor the Evolution one exists until a test writes a file into it.
    QString ownFolder() const { return folder.file(QStringLiteral("Calendars")); }
    QString evolutionFolder() const { return folder.file(QStringLiteral("evolution/calendar")); }

    // Builds the model without asking it to read. Each call replaces the scheduler and the model,
    // so references returned by an earlier call must not be used afterwards.
    AgendaModel &start(const QDateTime &wallNow, const QTimeZone &zone = saoPaulo)
    {
        scheduler = std::make_unique<test::ManualScheduler>(wallNow);
        model = std::make_unique<AgendaModel>(CalendarSource(ownFolder(), evolutionFolder()), *scheduler, zone);
        return *model;
    }

    // Lets the background read finish and its result reach the model.
    static void settle()
    {
        // The order matters: once the worker is done, its result still waits in this thread's
        // event queue, and processing events first could miss it.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    AgendaModel &refreshed(const QDateTime &wallNow, const QTimeZone &zone = saoPaulo)
    {
        start(wallNow, zone).refresh();
        settle();
        return *model;
    }

    // Members are destroyed in reverse order, so the model goes before the scheduler it was given
    // by reference, and the folder goes last.
    test::TempFolder folder;
    std::unique_ptr<test::ManualScheduler> scheduler;
    std::unique_ptr<AgendaModel> model;
};

// `now` is in UTC, three hours ahead of the model's São Paulo time. `name` becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct DayCase
{
    const char *name;
    QDateTime now;
    QStringList events;
    const char *next;
};

class AgendaDay : public AgendaModelTest, public ::testing::WithParamInterface<DayCase>
{
};

// today.ics, in São Paulo time on 2 March: the all-day "Carnaval"; "Ended standup" 08:00-08:30;
// "Pairing" 08:50-09:20; "Design review" and "Planning" both at 11:00; an untitled event at
// 14:00; "1:1" at 16:00; "Offsite" on 5 March and "Far away" on 20 March, both at 10:00.
TEST_P(AgendaDay, ListsTodaysRemainingEventsAndTheNextWithinFourteenDays)
{
    folder.write(QStringLiteral("Calendars/today.ics"), test::agendaFixture(QStringLiteral("today.ics")));
    const AgendaModel &agenda = refreshed(GetParam().now);
    EXPECT_TRUE(agenda.available());
    EXPECT_EQ(titles(agenda.events()), GetParam().events);
    EXPECT_EQ(title(agenda.next()), QString::fromUtf8(GetParam().next));
}

// "Morning" is 09:00 local: the standup is over, "Pairing" is in progress, and three of the six
// remaining events are listed. 02:59 UTC on 3 March is still 23:59 on the 2nd, and one minute
// later the all-day event is gone. The horizon counts calendar days with today as the first: from
// 7 March, 20 March is day fourteen, while from 5 March it is day sixteen.
INSTANTIATE_TEST_SUITE_P(
    TodayFixture, AgendaDay,
    ::testing::Values(
        // In progress counts for today but is never next; of two equal starts the first listed wins.
        DayCase{"Morning", utc(2026, 3, 2, 12), {"Carnaval", "Pairing", "Design review"}, "Design review"},
        DayCase{"Afternoon", utc(2026, 3, 2, 16, 30), {"Carnaval", "Sem título", "1:1"}, "Sem título"},
        DayCase{"LastMinuteOfTheDay", utc(2026, 3, 3, 2, 59), {"Carnaval"}, "Offsite"},
        DayCase{"AllDayEventEndsAtMidnight", utc(2026, 3, 3, 3), {}, "Offsite"},
        DayCase{"NothingWithinFourteenDays", utc(2026, 3, 5, 15), {}, "(none)"},
        DayCase{"FourteenthDay", utc(2026, 3, 7, 12), {}, "Far away"}),
    [](const ::testing::TestParamInfo<DayCase> &info) { return std::string(info.param.name); });

TEST_F(AgendaModelTest, EventsCarryTheirMeetingLinksAndNewIdsAtEveryFetch)
{
    folder.write(QStringLiteral("Calendars/today.ics"), test::agendaFixture(QStringLiteral("today.ics")));
    AgendaModel &agenda = refreshed(utc(2026, 3, 2, 12));
    ASSERT_TRUE(agenda.next().has_value());
    EXPECT_EQ(agenda.next()->meeting, (MeetingLink{QUrl(QStringLiteral("https://zoom.us/j/123")), MeetingProvider::Zoom}));
    EXPECT_TRUE(agenda.events().first().allDay);
    EXPECT_FALSE(agenda.events().first().meeting.has_value());
    // Copied before the next fetch replaces the events. File and clock stay the same, so a
    // different id can only come from fetching again; an id cannot be used to follow an event
    // across fetches.
    const QUuid firstId = agenda.next()->id;

    agenda.fetch();
    settle();
    ASSERT_TRUE(agenda.next().has_value());
    EXPECT_EQ(agenda.next()->title, QStringLiteral("Design review"));
    EXPECT_NE(agenda.next()->id, firstId);
}

TEST_F(AgendaModelTest, ImminentFromExactlyHalfAnHourBeforeUntilTheStartThenFetchesAgain)
{
    folder.write(QStringLiteral("Calendars/today.ics"), test::agendaFixture(QStringLiteral("today.ics")));
    // 12:00 UTC; "Design review" starts at 14:00 UTC and shows at 13:30 UTC, 5400 s from now.
    AgendaModel &agenda = refreshed(utc(2026, 3, 2, 12));
    EXPECT_FALSE(agenda.imminent());

    // The two steps stop one millisecond short of 5400 s and then land on it, which pins the
    // half-hour bound as inclusive.
    scheduler->advance(5399.999);
    EXPECT_FALSE(agenda.imminent());
    scheduler->advance(0.001);
    EXPECT_TRUE(agenda.imminent());
    EXPECT_EQ(title(agenda.next()), QStringLiteral("Design review"));

    // This reaches 7199.999 s, a millisecond before the start; the next step lands on 14:00 UTC,
    // where the meeting stops being imminent.
    scheduler->advance(1799.999);
    EXPECT_TRUE(agenda.imminent());
    scheduler->advance(0.001);
    // Checked before settle(): the flag drops at the start itself, without waiting for the
    // background read.
    EXPECT_FALSE(agenda.imminent());
    settle();
    // The fetch at the start moves on: the meeting is now in progress, "Planning" (same start)
    // has begun too, and the untitled 17:00 UTC event is next and not yet imminent.
    EXPECT_EQ(titles(agenda.events()), (QStringList{"Carnaval", "Design review", "Planning"}));
    EXPECT_EQ(title(agenda.next()), QStringLiteral("Sem título"));
    EXPECT_FALSE(agenda.imminent());
    // Exactly one task is left, so those used for the meeting that has begun do not pile up.
    EXPECT_EQ(scheduler->pendingCount(), 1u);
}

TEST_F(AgendaModelTest, WeeklySeriesFromEvolutionAppearsOnTheRightDays)
{
    // The calendar sits one folder down, in a directory of its own. The model's own folder is
    // never created here, so one readable source is enough to make the agenda available.
    folder.write(QStringLiteral("evolution/calendar/1234@host/calendar.ics"),
                 test::agendaFixture(QStringLiteral("weekly.ics")));

    const AgendaModel &monday = refreshed(utc(2026, 3, 2, 12), newYork);
    EXPECT_TRUE(monday.available());
    EXPECT_EQ(titles(monday.events()), QStringList{"Weekly sync"});
    ASSERT_TRUE(monday.next().has_value());
    // 14:00 UTC is 09:00 in New York, still on standard time, and two hours after `now`.
    EXPECT_EQ(monday.next()->start, utc(2026, 3, 2, 14));

    // The excepted Monday is empty and the next occurrence keeps 09:00 New York time after the
    // clocks change.
    const AgendaModel &excepted = refreshed(utc(2026, 3, 9, 12), newYork);
    EXPECT_TRUE(excepted.events().isEmpty());
    ASSERT_TRUE(excepted.next().has_value());
    EXPECT_EQ(excepted.next()->start, utc(2026, 3, 16, 13));

    const AgendaModel &moved = refreshed(utc(2026, 3, 23, 12), newYork);
    // The occurrence of Monday 23 March was moved to Tuesday. The empty Monday shows that the
    // override replaces the original instead of adding to it.
    EXPECT_TRUE(moved.events().isEmpty());
    EXPECT_EQ(title(moved.next()), QStringLiteral("Weekly sync (moved)"));
    EXPECT_EQ(moved.next()->start, utc(2026, 3, 24, 14));
}

TEST_F(AgendaModelTest, WithoutReadableCalendarsTheAgendaIsUnavailable)
{
    // No file was written, so neither folder exists. That must read as unavailable, not as an
    // agenda that happens to be empty.
    const AgendaModel &agenda = refreshed(utc(2026, 3, 2, 12));
    EXPECT_FALSE(agenda.available());
    EXPECT_TRUE(agenda.events().isEmpty());
    EXPECT_FALSE(agenda.next().has_value());
}

TEST_F(AgendaModelTest, LosingAccessEmptiesTheListButKeepsAnImminentMeetingUntilItStarts)
{
    folder.write(QStringLiteral("Calendars/today.ics"), test::agendaFixture(QStringLiteral("today.ics")));
    // 13:45 UTC is fifteen minutes before "Design review", inside the half-hour window.
    AgendaModel &agenda = refreshed(utc(2026, 3, 2, 13, 45));
    ASSERT_TRUE(agenda.imminent());

    // The Evolution folder never existed, so removing this one leaves no calendar to read.
    ASSERT_TRUE(QDir(ownFolder()).removeRecursively());
    agenda.refresh();
    settle();
    EXPECT_FALSE(agenda.available());
    EXPECT_TRUE(agenda.events().isEmpty());
    EXPECT_EQ(title(agenda.next()), QStringLiteral("Design review"));
    EXPECT_TRUE(agenda.imminent());

    // 900 s brings the clock to 14:00 UTC. With the meeting begun and nothing readable to replace
    // it, the next event is finally cleared.
    scheduler->advance(15 * 60);
    settle();
    EXPECT_FALSE(agenda.imminent());
    EXPECT_FALSE(agenda.next().has_value());
}

TEST_F(AgendaModelTest, HeadlessModelNeverReadsButShowsPreviews)
{
    folder.write(QStringLiteral("Calendars/today.ics"), test::agendaFixture(QStringLiteral("today.ics")));
    // The variable is set only while the model is built. The model stays headless after it is
    // unset, so the choice is made at construction, and later tests in the same process are not
    // affected.
    qputenv("TESMAR_PELDA_SNAPSHOT", "");
    AgendaModel &agenda = start(utc(2026, 3, 2, 12));
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    EXPECT_TRUE(agenda.headless());
    agenda.refresh();
    settle();
    // The calendar file is there, so being unavailable after a refresh shows that it was not read.
    EXPECT_FALSE(agenda.available());
    EXPECT_TRUE(agenda.events().isEmpty());

    agenda.loadPreview();
    EXPECT_TRUE(agenda.available());
    EXPECT_EQ(titles(agenda.events()), (QStringList{"Stage 0 review", "Team 1:1"}));
    // 15:00 in São Paulo is 18:00 UTC, six hours after `now`, which is why this preview is not
    // imminent.
    EXPECT_EQ(agenda.events().first().start, QDateTime(QDate(2026, 3, 2), QTime(15, 0), saoPaulo));
    ASSERT_TRUE(agenda.next().has_value());
    EXPECT_EQ(agenda.next()->meeting->provider, MeetingProvider::Zoom);
    EXPECT_FALSE(agenda.imminent());

    agenda.loadPreviewImminent();
    EXPECT_TRUE(agenda.imminent());
    EXPECT_EQ(titles(agenda.events()), QStringList{"Daily"});
    // Twelve minutes after `now`, so within the half hour that counts as imminent.
    EXPECT_EQ(agenda.next()->start, utc(2026, 3, 2, 12, 12));
    EXPECT_EQ(agenda.next()->meeting->provider, MeetingProvider::Meet);
    // Unlike a fetched agenda, the imminent preview leaves no task waiting, so it does not change
    // as time passes.
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

} // namespace
