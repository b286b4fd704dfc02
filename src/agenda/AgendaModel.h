#pragma once
#include "agenda/AgendaEvent.h"
#include "agenda/CalendarSource.h"
#include "infra/Scheduler.h"

#include <QList>
#include <QObject>
#include <QTimeZone>
#include <optional>

namespace rv {

// Today's remaining calendar events, the next event and whether it starts soon. Refreshed from
// outside (start, wake, the home section's agenda column); between refreshes one timer of its
// own, the imminence timer, keeps `imminent` current and fetches again when a meeting starts.
// Calendars are read off the main thread and the result is applied on it.
class AgendaModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool imminent READ imminent NOTIFY imminentChanged)
public:
    // What the imminence timer does next: wake when the next event enters the window, count
    // down to its start, or nothing.
    struct ImminencePlan
    {
        enum class Kind { WaitUntilShow, Countdown, Idle };
        Kind kind = Kind::Idle;
        QDateTime at; // the wake-up for WaitUntilShow, the event's start for Countdown

        friend bool operator==(const ImminencePlan &, const ImminencePlan &) = default;
    };

    // Seconds before its start during which an event counts as imminent.
    static constexpr double imminenceWindow = 1800;
    static constexpr int maximumEvents = 3;
    static constexpr int horizonDays = 14;

    explicit AgendaModel(CalendarSource source = CalendarSource::standard(), Scheduler &scheduler = Scheduler::system(),
                         QTimeZone localZone = QTimeZone::systemTimeZone(), QObject *parent = nullptr);

    // Up to three events of today that have not ended, by start.
    const QList<AgendaEvent> &events() const { return m_events; }
    // The first event within 14 days that starts after the moment of the last fetch.
    const std::optional<AgendaEvent> &next() const { return m_next; }
    bool available() const { return m_available; }
    bool imminent() const { return m_imminent; }
    bool headless() const { return m_headless; }

    // Checks that the calendars can be read and, when they can, fetches. Does nothing headless.
    void refresh();
    // Reads the calendars, publishes `events` and `next`, then plans the imminence timer.
    void fetch();
    // Plans the imminence timer for `next` from the current moment.
    void scheduleImminence();

    // The first event in list order that starts strictly after `now`.
    static std::optional<AgendaEvent> upcoming(const QList<AgendaEvent> &events, const QDateTime &now);
    static ImminencePlan imminencePlan(const std::optional<AgendaEvent> &next, const QDateTime &now);
    // The title a view shows: the stored one, but the title given to an event that had none in
    // the interface language.
    static QString shownTitle(const AgendaEvent &event);

    // Sample content for previews and the developer harness; the imminent one is a meeting
    // `secondsAhead` from now, already counting down.
    void loadPreview();
    void loadPreviewImminent(qint64 secondsAhead = 720);

Q_SIGNALS:
    void eventsChanged();
    void nextChanged();
    void availableChanged(bool available);
    void imminentChanged(bool imminent);

private:
    struct Reading;
    void read(bool checksAccess);
    void apply(const Reading &reading);
    void scheduleWork(double seconds, std::function<void()> work);
    void setEvents(const QList<AgendaEvent> &events);
    void setNext(const std::optional<AgendaEvent> &next);
    void setAvailable(bool available);
    void setImminent(bool imminent);

    CalendarSource m_source;
    Scheduler &m_scheduler;
    QTimeZone m_zone;
    bool m_headless;
    QList<AgendaEvent> m_events;
    std::optional<AgendaEvent> m_next;
    bool m_available = false;
    bool m_imminent = false;
    std::optional<Scheduler::TaskId> m_imminenceWork;
    quint64 m_readsStarted = 0;
    quint64 m_newestApplied = 0;
};

} // namespace rv
