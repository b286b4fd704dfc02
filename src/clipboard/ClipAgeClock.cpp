#include "clipboard/ClipAgeClock.h"

#include "clipboard/ClipStyle.h"
#include "infra/WireValues.h"
#include "l10n/LanguageWatch.h"

#include <algorithm>
#include <cmath>

namespace rv {

namespace {

constexpr double roundingError = 1e-6;

} // namespace

ClipAgeClock::ClipAgeClock(Scheduler &scheduler, QObject *parent)
    : ClipAgeClock(scheduler, Rule{&ClipStyle::relativeTime, &ClipStyle::secondsUntilChange}, parent)
{
}

ClipAgeClock::ClipAgeClock(Scheduler &scheduler, Rule rule, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_rule(rule)
{
    // An age reads in the interface language: a switch makes every shown text stale at once.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, [this] { readAgain(Reading::Every); });
}

void ClipAgeClock::follow(const QList<ClipItem> &shown)
{
    QList<Dated> dated;
    dated.reserve(shown.size());
    for (const ClipItem &clip : shown)
        dated.append({clip.id, clip.createdAt});
    follow(dated);
}

void ClipAgeClock::follow(const QList<Dated> &shown)
{
    const QDateTime now = m_scheduler.wallNow();
    m_shown.clear();
    m_shown.reserve(shown.size());
    for (const auto &[id, date] : shown) {
        m_shown.append({id, date, {}, 0});
        read(m_shown.last(), now);
    }
    m_readAt = now;
    arm(now);
}

QVariantMap ClipAgeClock::ages() const
{
    QVariantMap ages;
    for (const Shown &shown : m_shown)
        ages.insert(uuidText(shown.id), shown.text);
    return ages;
}

void ClipAgeClock::read(Shown &shown, const QDateTime &now) const
{
    shown.text = m_rule.text(shown.date, now);
    shown.changesAt = now.toMSecsSinceEpoch() + std::llround(m_rule.secondsUntilChange(shown.date, now) * 1000.0);
}

void ClipAgeClock::tick(double second)
{
    m_refresh.reset();
    m_servedSecond = second;
    readAgain(Reading::Due);
}

void ClipAgeClock::readAgain(Reading reading)
{
    const QDateTime now = m_scheduler.wallNow();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const bool every = reading == Reading::Every || now < m_readAt;
    QList<int> moved;
    for (qsizetype index = 0; index < m_shown.size(); ++index) {
        Shown &shown = m_shown[index];
        if (!every && shown.changesAt > nowMs)
            continue;
        const QString before = shown.text;
        read(shown, now);
        if (shown.text != before)
            moved.append(int(index));
    }
    m_readAt = now;
    arm(now);
    if (!moved.isEmpty())
        Q_EMIT changed(moved);
}

void ClipAgeClock::arm(const QDateTime &now)
{
    if (m_refresh) {
        m_scheduler.cancel(*m_refresh);
        m_refresh.reset();
    }
    if (m_shown.isEmpty())
        return;
    const auto soonest = std::min_element(m_shown.cbegin(), m_shown.cend(), [](const Shown &a, const Shown &b) {
        return a.changesAt < b.changesAt;
    });
    const double monotonicNow = m_scheduler.now();
    const double due = monotonicNow + double(std::max<qint64>(0, soonest->changesAt - now.toMSecsSinceEpoch())) / 1000.0;
    // A moment a rounding error past a whole second (a sum of fractions) turns on that second.
    const double second = std::max(std::ceil(due - roundingError), m_servedSecond + 1);
    m_refresh = m_scheduler.after(second - monotonicNow, this, [this, second] { tick(second); });
}

} // namespace rv
