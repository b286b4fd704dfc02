#include "home/AgendaColumnModel.h"

#include "agenda/MeetingJoin.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "platform/Workspace.h"

namespace rv {

namespace {

constexpr int shownEvents = 2;

QString timeLabel(const QDateTime &start, const QTimeZone &zone)
{
    return start.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
}

} // namespace

AgendaColumnModel::AgendaColumnModel(QObject *parent)
    : AgendaColumnModel(Scheduler::system(), QTimeZone::systemTimeZone(), QLocale::system(), Workspace::system(), parent)
{
}

AgendaColumnModel::AgendaColumnModel(Scheduler &scheduler, QTimeZone zone, QLocale userLocale, Workspace &workspace,
                                     QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_zone(std::move(zone))
    , m_userLocale(std::move(userLocale))
    , m_workspace(workspace)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &AgendaColumnModel::changed);
}

void AgendaColumnModel::setAgenda(AgendaModel *agenda)
{
    if (m_agenda == agenda)
        return;
    if (m_agenda)
        disconnect(m_agenda, nullptr, this, nullptr);
    m_agenda = agenda;
    if (agenda) {
        connect(agenda, &AgendaModel::eventsChanged, this, &AgendaColumnModel::changed);
        connect(agenda, &AgendaModel::nextChanged, this, &AgendaColumnModel::changed);
        connect(agenda, &AgendaModel::availableChanged, this, &AgendaColumnModel::changed);
        if (!m_refreshed) {
            m_refreshed = true;
            agenda->refresh();
        }
    }
    Q_EMIT changed();
}

QDate AgendaColumnModel::today() const
{
    return m_scheduler.wallNow().toTimeZone(m_zone).date();
}

QString AgendaColumnModel::monthLabel(QDate today, const QLocale &locale)
{
    return locale.toString(today, QStringLiteral("MMMM yyyy")).toUpper();
}

QList<AgendaColumnModel::WeekDay> AgendaColumnModel::week(QDate today, QDate present, Qt::DayOfWeek firstDay,
                                                          const QLocale &locale)
{
    const QDate start = today.addDays(-((today.dayOfWeek() - int(firstDay) + 7) % 7));
    QList<WeekDay> days;
    for (int offset = 0; offset < 7; ++offset) {
        const QDate date = start.addDays(offset);
        days.append({locale.dayName(date.dayOfWeek(), QLocale::NarrowFormat).toUpper(), date.day(), date == present});
    }
    return days;
}

QString AgendaColumnModel::relativeLabel(const QDateTime &start, QDate today, const QLocale &locale,
                                         const QTimeZone &zone)
{
    const QDate date = start.toTimeZone(zone).date();
    QString day;
    if (date == today)
        day = L10n::t(QStringLiteral("hoje"));
    else if (date == today.addDays(1))
        day = L10n::t(QStringLiteral("amanhã"));
    else
        day = locale.toString(date, QStringLiteral("ddd")).remove(QLatin1Char('.'));
    return day + QLatin1Char(' ') + timeLabel(start, zone);
}

AgendaColumnModel::Listing AgendaColumnModel::listing(const QList<AgendaEvent> &events,
                                                      const std::optional<AgendaEvent> &next, bool available,
                                                      QDate today, const QLocale &locale, const QTimeZone &zone)
{
    Listing listing;
    if (!events.isEmpty()) {
        for (const AgendaEvent &event : events.first(std::min<qsizetype>(events.size(), shownEvents)))
            listing.rows.append({event, event.allDay ? L10n::t(QStringLiteral("Dia todo")) : timeLabel(event.start, zone)});
    } else if (next) {
        listing.heading = L10n::t(QStringLiteral("Próximo")).toUpper();
        listing.rows.append({*next, relativeLabel(next->start, today, locale, zone)});
    } else {
        listing.emptyText = L10n::t(available ? QStringLiteral("Uma brecha para criar.") : QStringLiteral("Agenda indisponível"));
    }
    return listing;
}

AgendaColumnModel::Listing AgendaColumnModel::currentListing() const
{
    if (!m_agenda)
        return listing({}, std::nullopt, false, today(), L10n::locale(), m_zone);
    return listing(m_agenda->events(), m_agenda->next(), m_agenda->available(), today(), L10n::locale(), m_zone);
}

QString AgendaColumnModel::monthLabel() const
{
    return monthLabel(today(), L10n::locale());
}

QVariantList AgendaColumnModel::weekDays() const
{
    QVariantList days;
    const QDate present = today();
    for (const WeekDay &day : week(present, present, m_userLocale.firstDayOfWeek(), L10n::locale()))
        days.append(QVariantMap{{QStringLiteral("letter"), day.letter},
                                {QStringLiteral("day"), day.day},
                                {QStringLiteral("today"), day.today}});
    return days;
}

QString AgendaColumnModel::heading() const
{
    return currentListing().heading;
}

QVariantList AgendaColumnModel::rows() const
{
    QVariantList rows;
    for (const Row &row : currentListing().rows) {
        const std::optional<MeetingLink> &meeting = row.event.meeting;
        rows.append(QVariantMap{
            {QStringLiteral("id"), row.event.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), AgendaModel::shownTitle(row.event)},
            {QStringLiteral("subtitle"), row.subtitle},
            {QStringLiteral("meetingUrl"), meeting ? meeting->url.toString() : QString()},
            {QStringLiteral("joinToolTip"), meetingJoin::label()},
            {QStringLiteral("joinLabel"),
             meeting ? meetingJoin::accessibilityLabel(rawValue(meeting->provider)) : QString()},
        });
    }
    return rows;
}

QString AgendaColumnModel::emptyText() const
{
    return currentListing().emptyText;
}

void AgendaColumnModel::join(const QString &meetingUrl)
{
    if (meetingUrl.isEmpty())
        return;
    for (const Row &row : currentListing().rows) {
        if (row.event.meeting && row.event.meeting->url.toString() == meetingUrl) {
            m_workspace.open(row.event.meeting->url);
            return;
        }
    }
}

} // namespace rv
