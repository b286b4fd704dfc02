#pragma once
#include "agenda/MeetingLink.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

// One calendar event as the island shows it. `id` is new at every fetch.
struct AgendaEvent
{
    QUuid id;
    QString title;
    QDateTime start;
    bool allDay = false;
    std::optional<MeetingLink> meeting;

    friend bool operator==(const AgendaEvent &, const AgendaEvent &) = default;
};

} // namespace rv
