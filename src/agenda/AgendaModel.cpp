#include "agenda/AgendaModel.h"

#include "agenda/MeetingLinkDetector.h"
#include "l10n/L10n.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace rv {

namespace {

// Stored as it stands, untranslated: it is the event's title, not an interface text. Only what
// the views show of it follows the language (shownTitle).
const QString untitled = QStringLiteral("Sem título");

double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

// Events that have not ended by `now`, by start (ties keep the calendars' order), as the island
// shows them.
QList<AgendaEvent> toAgendaEvents(QList<CalendarOccurrence> occurrences, const QDateTime &now)
{
    occurrences.removeIf([&now](const CalendarOccurrence &occurrence) { return occurrence.end <= now; });
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const CalendarOccurrence &a, const CalendarOccurrence &b) { return a.start < b.start; });
    QList<AgendaEvent> events;
    events.reserve(occurrences.size());
    for (const CalendarOccurrence &occurrence : occurrences) {
        events.append(AgendaEvent{QUuid::createUuid(), occurrence.title.isEmpty() ? untitled : occurrence.title,
                                  occurrence.start, occurrence.allDay,
                                  MeetingLinkDetector::detect(occurrence.url, occurrence.location, occurrence.notes)});
    }
    return events;
}

} // namespace

QString AgendaModel::shownTitle(const AgendaEvent &event)
{
    return event.title == untitled ? L10n::t(untitled) : event.title;
}

struct AgendaModel::Reading
{
    quint64 number = 0;
    bool checksAccess = false;
    bool readable = false;
    QDateTime now;
    QDateTime startOfTomorrow;
    QList<AgendaEvent> events; // every event up to the horizon that has not ended
};

AgendaModel::AgendaModel(CalendarSource source, Scheduler &scheduler, QTimeZone localZone, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_scheduler(scheduler)
    , m_zone(std::move(localZone))
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
{
}

void AgendaModel::refresh()
{
    if (m_headless)
        return;
    read(true);
}

void AgendaModel::fetch()
{
    read(false);
}

void AgendaModel::read(bool checksAccess)
{
    Reading reading;
    reading.number = ++m_readsStarted;
    reading.checksAccess = checksAccess;
    reading.now = m_scheduler.wallNow();
    const QDate today = reading.now.toTimeZone(m_zone).date();
    const QDateTime startOfToday = today.startOfDay(m_zone);
    reading.startOfTomorrow = today.addDays(1).startOfDay(m_zone);
    const QDateTime horizon = today.addDays(horizonDays).startOfDay(m_zone);
    if (!startOfToday.isValid() || !reading.startOfTomorrow.isValid() || !horizon.isValid())
        return;

    auto *watcher = new QFutureWatcher<Reading>(this);
    connect(watcher, &QFutureWatcher<Reading>::finished, this, [this, watcher] {
        apply(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([source = m_source, zone = m_zone, horizon, reading]() mutable {
        reading.readable = source.readable();
        if (reading.readable)
            reading.events = toAgendaEvents(source.occurrences(reading.now, horizon, zone), reading.now);
        return reading;
    }));
}

void AgendaModel::apply(const Reading &reading)
{
    // Readings may finish out of order; an older one never replaces a newer one.
    if (reading.number < m_newestApplied)
        return;
    m_newestApplied = reading.number;
    if (reading.checksAccess) {
        setAvailable(reading.readable);
        if (!reading.readable) {
            setEvents({});
            return;
        }
    }
    QList<AgendaEvent> today;
    for (const AgendaEvent &event : reading.events) {
        if (today.size() == maximumEvents || event.start >= reading.startOfTomorrow)
            break;
        today.append(event);
    }
    setEvents(today);
    setNext(upcoming(reading.events, reading.now));
    scheduleImminence();
}

std::optional<AgendaEvent> AgendaModel::upcoming(const QList<AgendaEvent> &events, const QDateTime &now)
{
    const auto found = std::find_if(events.begin(), events.end(), [&now](const AgendaEvent &event) { return event.start > now; });
    return found == events.end() ? std::nullopt : std::optional<AgendaEvent>(*found);
}

AgendaModel::ImminencePlan AgendaModel::imminencePlan(const std::optional<AgendaEvent> &next, const QDateTime &now)
{
    if (!next || now >= next->start)
        return {};
    const QDateTime show = next->start.addMSecs(qint64(-imminenceWindow * 1000));
    if (now >= show)
        return {ImminencePlan::Kind::Countdown, next->start};
    return {ImminencePlan::Kind::WaitUntilShow, show};
}

void AgendaModel::scheduleImminence()
{
    if (m_imminenceWork) {
        m_scheduler.cancel(*m_imminenceWork);
        m_imminenceWork.reset();
    }
    const QDateTime now = m_scheduler.wallNow();
    const ImminencePlan plan = imminencePlan(m_next, now);
    switch (plan.kind) {
    case ImminencePlan::Kind::Idle:
        setImminent(false);
        break;
    case ImminencePlan::Kind::Countdown:
        setImminent(true);
        scheduleWork(secondsBetween(now, plan.at), [this] {
            setImminent(false);
            fetch();
        });
        break;
    case ImminencePlan::Kind::WaitUntilShow:
        setImminent(false);
        scheduleWork(secondsBetween(now, plan.at), [this] { scheduleImminence(); });
        break;
    }
}

void AgendaModel::scheduleWork(double seconds, std::function<void()> work)
{
    if (m_imminenceWork)
        m_scheduler.cancel(*m_imminenceWork);
    m_imminenceWork = m_scheduler.after(std::max(seconds, 0.0), this, [this, work = std::move(work)] {
        m_imminenceWork.reset();
        work();
    });
}

void AgendaModel::loadPreview()
{
    const QDate today = m_scheduler.wallNow().toTimeZone(m_zone).date();
    const auto at = [&](int hour) {
        const QDateTime time(today, QTime(hour, 0), m_zone);
        return time.isValid() ? time : today.startOfDay(m_zone);
    };
    const QList<AgendaEvent> sample{
        {QUuid::createUuid(), QStringLiteral("Stage 0 review"), at(15), false,
         MeetingLinkDetector::detect(QUrl(QStringLiteral("https://zoom.us/j/5550100200")), {}, {})},
        {QUuid::createUuid(), QStringLiteral("Team 1:1"), at(17), false, std::nullopt},
    };
    setAvailable(true);
    setEvents(sample);
    setNext(sample.first());
}

void AgendaModel::loadPreviewImminent(qint64 secondsAhead)
{
    const AgendaEvent daily{QUuid::createUuid(), QStringLiteral("Daily"), m_scheduler.wallNow().addSecs(secondsAhead), false,
                            MeetingLinkDetector::detect(QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij")), {}, {})};
    setEvents({daily});
    setNext(daily);
    setImminent(true);
}

void AgendaModel::setEvents(const QList<AgendaEvent> &events)
{
    if (m_events == events)
        return;
    m_events = events;
    Q_EMIT eventsChanged();
}

void AgendaModel::setNext(const std::optional<AgendaEvent> &next)
{
    if (m_next == next)
        return;
    m_next = next;
    Q_EMIT nextChanged();
}

void AgendaModel::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    Q_EMIT availableChanged(available);
}

void AgendaModel::setImminent(bool imminent)
{
    if (m_imminent == imminent)
        return;
    m_imminent = imminent;
    Q_EMIT imminentChanged(imminent);
}

} // namespace rv
