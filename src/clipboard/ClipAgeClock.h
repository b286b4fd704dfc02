#pragma once
#include "clipboard/ClipItem.h"
#include "infra/Scheduler.h"

#include <QObject>
#include <QUuid>
#include <QVariantMap>
#include <limits>
#include <optional>
#include <utility>

namespace rv {

// Keeps the ages shown on cards true to the clock. Each shown card's age text is kept with the
// moment it next changes. The labels turn only on whole seconds of the monotonic clock: one task is
// armed for the first whole second at or after the soonest of those moments, and none while nothing
// is shown. When it runs, only the cards whose moment has come are read again, and only those whose
// text did change are announced. So cards copied at different fractions of a second turn together,
// each at most a second after its own moment and never before it: a dozen young cards cost the
// views one frame a second, not a dozen, and a card's minute turns in the same frame as the
// seconds of the others. Clocks over one scheduler share its seconds, so the window's cards and the
// island tab's turn together too.
// Ages are published apart from the cards, so a new age never rebuilds a card (its hover, scroll
// place and picture stay). Clip cards read their ages by ClipStyle; other cards (the notes tab's)
// bring their own rule.
class ClipAgeClock : public QObject
{
    Q_OBJECT
public:
    // How an age reads at `now`, and how long that reading lasts.
    struct Rule
    {
        QString (*text)(const QDateTime &date, const QDateTime &now);
        double (*secondsUntilChange)(const QDateTime &date, const QDateTime &now);
    };
    using Dated = std::pair<QUuid, QDateTime>;

    explicit ClipAgeClock(Scheduler &scheduler, QObject *parent = nullptr);
    ClipAgeClock(Scheduler &scheduler, Rule rule, QObject *parent = nullptr);

    // The cards now shown; an empty list stops the clock. Every age is read afresh.
    void follow(const QList<ClipItem> &shown);
    // Each shown card's id and the date its age counts from.
    void follow(const QList<Dated> &shown);
    // The age text of the card at `index` of the list followed.
    const QString &text(qsizetype index) const { return m_shown.at(index).text; }
    // Each shown card's age text by its id (upper-case UUID text).
    QVariantMap ages() const;

Q_SIGNALS:
    // The places, in the list followed and in order, of the cards whose age text has changed.
    void changed(const QList<int> &indices);

private:
    struct Shown
    {
        QUuid id;
        QDateTime date;
        QString text;
        // Milliseconds since the epoch at which `text` stops being true.
        qint64 changesAt = 0;
    };

    // The cards whose moment has come (or all of them, after a wall clock set back), or every card.
    enum class Reading { Due, Every };

    void read(Shown &shown, const QDateTime &now) const;
    void tick(double second);
    void readAgain(Reading reading);
    void arm(const QDateTime &now);

    Scheduler &m_scheduler;
    Rule m_rule;
    QList<Shown> m_shown;
    // When the ages were last read: a wall clock set back since then makes every age stale.
    QDateTime m_readAt;
    std::optional<Scheduler::TaskId> m_refresh;
    // The whole second of the monotonic clock the last task was armed for, once it has run: the next
    // task is armed for a later one, even when a timer comes a hair before its second.
    double m_servedSecond = -std::numeric_limits<double>::infinity();
};

} // namespace rv
