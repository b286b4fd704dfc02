#include "ui/CompanionPlayer.h"

#include "infra/UserDefaults.h"

namespace rv {

namespace {

constexpr double leadIn = 0.18;

} // namespace

CompanionPlayer::CompanionPlayer(QObject *parent)
    : CompanionPlayer(Scheduler::system(), UserDefaults::standard(), parent)
{
}

CompanionPlayer::CompanionPlayer(Scheduler &scheduler, UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_reactions(QStringLiteral("pelda.smile"), defaults)
{
    m_pose = companionPerformance::heldPose(m_performance);
    m_lastCue = cue();
    m_published = drawingPose();
    m_publishedAnimate = animate();
    connect(&defaults, &UserDefaults::changed, this, &CompanionPlayer::inputsUpdated);
}

QString CompanionPlayer::performance() const
{
    return companionPerformance::rawValue(m_performance);
}

void CompanionPlayer::setPerformance(const QString &raw)
{
    if (const std::optional<CompanionPerformance> performance = companionPerformance::fromRawValue(raw))
        setInput(m_performance, *performance);
}

void CompanionPlayer::setTrigger(int trigger)
{
    setInput(m_trigger, trigger);
}

void CompanionPlayer::setActive(bool active)
{
    setInput(m_active, active);
}

void CompanionPlayer::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (shown)
        run();
    else
        stop();
    m_lastCue = cue();
    Q_EMIT inputsChanged();
}

void CompanionPlayer::setReduceMotion(bool reduceMotion)
{
    setInput(m_reduceMotion, reduceMotion);
}

void CompanionPlayer::setMotionSuppressed(bool suppressed)
{
    setInput(m_motionSuppressed, suppressed);
}

template <typename T>
void CompanionPlayer::setInput(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    inputsUpdated();
    Q_EMIT inputsChanged();
}

void CompanionPlayer::setGaze(const QPointF &gaze)
{
    if (m_gaze == gaze)
        return;
    m_gaze = gaze;
    publish(std::nullopt);
    Q_EMIT inputsChanged();
}

bool CompanionPlayer::animate() const
{
    return m_active && m_shown && m_reactions.boolean(QStringLiteral("reactions"), true)
        && !m_reduceMotion && !m_motionSuppressed;
}

CompanionPose CompanionPlayer::drawingPose() const
{
    return animate() ? m_pose : companionPerformance::heldPose(m_performance);
}

QPointF CompanionPlayer::drawingGaze() const
{
    return animate() ? m_gaze : QPointF();
}

CompanionPlayer::Cue CompanionPlayer::cue() const
{
    return {m_performance, m_trigger, animate()};
}

void CompanionPlayer::inputsUpdated()
{
    const Cue current = cue();
    if (current == m_lastCue) {
        publish(std::nullopt);
        return;
    }
    m_lastCue = current;
    if (m_shown)
        run();
    else
        settle();
}

// One run per cue: hold the pose at once, then, when the mascot may move, pause briefly and step
// through the beats, each eased over its own duration.
void CompanionPlayer::run()
{
    stop();
    if (!animate())
        return;
    m_pending = m_scheduler.after(leadIn, this, [this] {
        m_pending = 0;
        playBeat(0);
    });
}

void CompanionPlayer::stop()
{
    if (m_pending != 0) {
        m_scheduler.cancel(m_pending);
        m_pending = 0;
    }
    settle();
}

void CompanionPlayer::settle()
{
    setPose(companionPerformance::heldPose(m_performance), 0);
}

void CompanionPlayer::playBeat(qsizetype index)
{
    const QList<CompanionBeat> beats = companionPerformance::beats(m_performance);
    if (index >= beats.size())
        return;
    const CompanionBeat &beat = beats.at(index);
    setPose(beat.pose, beat.duration);
    m_pending = m_scheduler.after(beat.duration, this, [this, index] {
        m_pending = 0;
        playBeat(index + 1);
    });
}

void CompanionPlayer::setPose(const CompanionPose &pose, double seconds)
{
    m_pose = pose;
    publish(seconds);
}

void CompanionPlayer::publish(std::optional<double> seconds)
{
    const int milliseconds = seconds ? qRound(*seconds * 1000) : m_transitionMilliseconds;
    if (milliseconds != m_transitionMilliseconds) {
        m_transitionMilliseconds = milliseconds;
        Q_EMIT transitionChanged();
    }
    const bool animating = animate();
    if (animating != m_publishedAnimate) {
        m_publishedAnimate = animating;
        Q_EMIT animateChanged();
    }
    const CompanionPose pose = drawingPose();
    const QPointF gaze = drawingGaze();
    if (pose != m_published || gaze != m_publishedGaze) {
        m_published = pose;
        m_publishedGaze = gaze;
        Q_EMIT poseChanged();
    }
}

} // namespace rv
