#pragma once
#include "clipboard/ClipItem.h"
#include "infra/Scheduler.h"

#include <QObject>
#include <QVariantMap>
#include <optional>

namespace rv {

// Keeps the ages shown on clip cards true to the clock: one task, armed for the next moment any
// shown card's age text changes, and none while nothing is shown. Ages are published apart from
// the cards, so a new age never rebuilds a card (its hover, scroll place and picture stay).
class ClipAgeClock : public QObject
{
    Q_OBJECT
public:
    explicit ClipAgeClock(Scheduler &scheduler, QObject *parent = nullptr);

    // The cards now shown; an empty list stops the clock.
    void follow(const QList<ClipItem> &shown);
    // Each shown clip's age text by its id (upper-case UUID text).
    QVariantMap ages() const;

Q_SIGNALS:
    void changed();

private:
    Scheduler &m_scheduler;
    QList<ClipItem> m_shown;
    std::optional<Scheduler::TaskId> m_refresh;
};

} // namespace rv
