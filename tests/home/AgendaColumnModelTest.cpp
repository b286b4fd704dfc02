#include "home/AgendaColumnModel.h"
#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace rv;

// Wednesday 1 May 2024, 10:00.
const QDate today(2024, 5, 1);

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute), QTimeZone::utc());
}

AgendaEvent event(const char *title, QDateTime start, bool allDay = false,
                  std::optional<MeetingLink> meeting = std::nullopt)
{
    return AgendaEvent{QUuid::createUuid(), QString::fromUtf8(title), std::move(start), allDay, std::move(meeting)};
}

QLocale portuguese()
{
    return QLocale(QStringLiteral("pt_BR"));
}

QStringList subtitles(const AgendaColumnModel::Listing &listing)
{
    QStringList texts;
    for (const AgendaColumnModel::Row &row : listing.rows)
        texts.append(row.event.title + QLatin1Char('|') + row.subtitle);
    return texts;
}

struct ListingCase
{
    const char *name;
    QList<AgendaEvent> events;
    std::optional<AgendaEvent> next;
    bool available;
    const char *heading;
    QStringList rows;
    const char *emptyText;
};

class AgendaColumnListing : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(AgendaColumnListing, ListsTodayElseTheNextElseAQuietLine)
{
    test::InLanguage language("pt");
    const ListingCase &c = GetParam();
    const AgendaColumnModel::Listing listing =
        AgendaColumnModel::listing(c.events, c.next, c.available, today, portuguese(), QTimeZone::utc());
    EXPECT_EQ(listing.heading, QString::fromUtf8(c.heading));
    EXPECT_EQ(subtitles(listing), c.rows);
    EXPECT_EQ(listing.emptyText, QString::fromUtf8(c.emptyText));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgendaColumnListing,
    ::testing::Values(
        ListingCase{"ThreeLeftTodayListTwo",
                    {event("Daily", at(1, 11)), event("Almoço", at(1, 12, 30)), event("Review", at(1, 16))},
                    event("Daily", at(1, 11)),
                    true,
                    "",
                    {QStringLiteral("Daily|11:00"), QStringLiteral("Almoço|12:30")},
                    ""},
        ListingCase{"AllDayToday",
                    {event("Feriado", at(1, 0), true)},
                    std::nullopt,
                    true,
                    "",
                    {QStringLiteral("Feriado|Dia todo")},
                    ""},
        ListingCase{"MeetingTomorrow", {}, event("1:1", at(2, 9, 5)), true, "PRÓXIMO",
                    {QStringLiteral("1:1|amanhã 09:05")}, ""},
        ListingCase{"LaterToday", {}, event("Tarde", at(1, 18)), true, "PRÓXIMO", {QStringLiteral("Tarde|hoje 18:00")},
                    ""},
        ListingCase{"SaturdayWithoutFullStop", {}, event("Feira", at(4, 14, 30)), true, "PRÓXIMO",
                    {QStringLiteral("Feira|sáb 14:30")}, ""},
        ListingCase{"AllDayNextShowsMidnight", {}, event("Viagem", at(3, 0), true), true, "PRÓXIMO",
                    {QStringLiteral("Viagem|sex 00:00")}, ""},
        ListingCase{"NoAccessNoNext", {}, std::nullopt, false, "", {}, "Agenda indisponível"},
        ListingCase{"NothingWithinTwoWeeks", {}, std::nullopt, true, "", {}, "Uma brecha para criar."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgendaColumnDates, TheNextDayInEnglishIsShortWithoutStops)
{
    test::InLanguage english("en");
    EXPECT_EQ(AgendaColumnModel::relativeLabel(at(4, 14, 30), today, L10n::locale(),
                                               QTimeZone::utc()),
              QStringLiteral("Sat 14:30"));
    EXPECT_EQ(AgendaColumnModel::relativeLabel(at(2, 9, 5), today, L10n::locale(), QTimeZone::utc()),
              QStringLiteral("tomorrow 09:05"));
}

TEST(AgendaColumnDates, TheMonthIsUpperCasedInTheInterfaceLanguage)
{
    {
        test::InLanguage language("pt");
        EXPECT_EQ(AgendaColumnModel::monthLabel(today, L10n::locale()), QStringLiteral("MAIO 2024"));
    }
    test::InLanguage language("en");
    EXPECT_EQ(AgendaColumnModel::monthLabel(today, L10n::locale()), QStringLiteral("MAY 2024"));
}

QString letters(const QList<AgendaColumnModel::WeekDay> &week)
{
    QString text;
    for (const AgendaColumnModel::WeekDay &day : week)
        text += day.letter;
    return text;
}

QList<int> days(const QList<AgendaColumnModel::WeekDay> &week)
{
    QList<int> numbers;
    for (const AgendaColumnModel::WeekDay &day : week)
        numbers.append(day.day);
    return numbers;
}

TEST(AgendaColumnDates, TheWeekStartsOnTheUsersFirstWeekday)
{
    const QList<AgendaColumnModel::WeekDay> sundayFirst = AgendaColumnModel::week(today, today, Qt::Sunday, portuguese());
    EXPECT_EQ(letters(sundayFirst), QStringLiteral("DSTQQSS"));
    EXPECT_EQ(days(sundayFirst), (QList<int>{28, 29, 30, 1, 2, 3, 4}));

    const QList<AgendaColumnModel::WeekDay> mondayFirst = AgendaColumnModel::week(today, today, Qt::Monday, portuguese());
    EXPECT_EQ(letters(mondayFirst), QStringLiteral("STQQSSD"));
    EXPECT_EQ(days(mondayFirst), (QList<int>{29, 30, 1, 2, 3, 4, 5}));

    EXPECT_EQ(letters(AgendaColumnModel::week(today, today, Qt::Sunday, QLocale(QStringLiteral("en_US")))),
              QStringLiteral("SMTWTFS"));
}

TEST(AgendaColumnDates, OnlyThePresentDayIsMarked)
{
    const QList<AgendaColumnModel::WeekDay> week = AgendaColumnModel::week(today, today.addDays(1), Qt::Sunday, portuguese());
    QList<bool> marked;
    for (const AgendaColumnModel::WeekDay &day : week)
        marked.append(day.today);
    EXPECT_EQ(marked, (QList<bool>{false, false, false, false, true, false, false}));
}

// The tile over a calendar folder with one meeting.
class AgendaColumnTile : public ::testing::Test
{
protected:
    AgendaColumnTile() { scheduler.setWallStart(at(1, 10)); }

    void writeCalendar(const QByteArray &events)
    {
        calendars.write(QStringLiteral("work.ics"),
                        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n");
    }

    test::TempFolder calendars;
    test::TempFolder evolution;
    test::ManualScheduler scheduler;
    test::FakeWorkspace workspace;
    AgendaModel agenda{CalendarSource(calendars.path(), evolution.path()), scheduler, QTimeZone::utc()};
    AgendaColumnModel tile{scheduler, QTimeZone::utc(), QLocale(QStringLiteral("pt_BR")), workspace};
};

TEST_F(AgendaColumnTile, BuildingItRefreshesTheCalendarAndAMeetingCanBeJoined)
{
    test::InLanguage language("pt");
    writeCalendar("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240501T150000Z\r\nDTEND:20240501T160000Z\r\nSUMMARY:Sync\r\n"
                  "LOCATION:https://meet.google.com/abc-defg-hij\r\nEND:VEVENT\r\n");
    EXPECT_EQ(tile.emptyText(), QStringLiteral("Agenda indisponível"));
    tile.setAgenda(&agenda);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !agenda.events().isEmpty(); }));

    const QVariantList rows = tile.rows();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap row = rows.first().toMap();
    EXPECT_EQ(row.value(QStringLiteral("subtitle")), QStringLiteral("15:00"));
    EXPECT_EQ(row.value(QStringLiteral("joinLabel")), QStringLiteral("Entrar na reunião pelo Google Meet"));
    EXPECT_EQ(row.value(QStringLiteral("joinToolTip")), QStringLiteral("Entrar"));
    EXPECT_EQ(tile.monthLabel(), QStringLiteral("MAIO 2024"));
    EXPECT_EQ(tile.weekDays().size(), 7);

    tile.join(row.value(QStringLiteral("meetingUrl")).toString());
    EXPECT_EQ(workspace.opened, (QList<QUrl>{QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))}));
    tile.join(QStringLiteral("https://elsewhere.example"));
    EXPECT_EQ(workspace.opened.size(), 1);
}

TEST_F(AgendaColumnTile, AnEventWithoutMeetingHasNoJoinButton)
{
    writeCalendar("BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20240501T150000Z\r\nDTEND:20240501T160000Z\r\nSUMMARY:Foco\r\n"
                  "END:VEVENT\r\n");
    tile.setAgenda(&agenda);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !agenda.events().isEmpty(); }));
    EXPECT_EQ(tile.rows().first().toMap().value(QStringLiteral("meetingUrl")), QString());
}

struct UntitledCase
{
    const char *language;
    const char *shown;
};

class AgendaColumnUntitled : public AgendaColumnTile, public ::testing::WithParamInterface<UntitledCase>
{
};

// An event without a title is shown with the interface language's word for none; a title of its
// own is shown as written, whatever the language.
TEST_P(AgendaColumnUntitled, ShowsTheLanguagesWordForNoTitle)
{
    const test::InLanguage language(GetParam().language);
    writeCalendar("BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20240501T150000Z\r\nDTEND:20240501T160000Z\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20240501T170000Z\r\nDTEND:20240501T180000Z\r\nSUMMARY:Sync\r\n"
                  "END:VEVENT\r\n");
    tile.setAgenda(&agenda);
    ASSERT_TRUE(QTest::qWaitFor([&] { return agenda.events().size() == 2; }));
    // The stored title stays the same in every language.
    EXPECT_EQ(agenda.events().first().title, QStringLiteral("Sem título"));
    const QVariantList rows = tile.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().toMap().value(QStringLiteral("title")), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(rows.last().toMap().value(QStringLiteral("title")), QStringLiteral("Sync"));
}

INSTANTIATE_TEST_SUITE_P(Languages, AgendaColumnUntitled,
                         ::testing::Values(UntitledCase{"pt", "Sem título"}, UntitledCase{"en", "Untitled"}),
                         [](const auto &info) { return std::string(info.param.language); });

} // namespace
