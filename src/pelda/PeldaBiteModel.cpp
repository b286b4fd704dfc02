/*
 * Plays a short bite once, when the model is first visible with motion allowed, and otherwise
 * shows the resting pose. Changes of input meet in inputsChanged(), which cuts a running bite
 * short and lets run() decide what follows. The bite is a chain of scheduled steps: playStep()
 * waits, shows a pose and calls itself for the next, with m_wait holding the wait to cancel.
 */
#include "pelda/PeldaBiteModel.h"

#include "infra/UserDefaults.h"

#include <array>

namespace rv {

PeldaBiteModel::PeldaBiteModel(QObject *parent)
    : PeldaBiteModel(Scheduler::system(), UserDefaults::standard(), parent)
{
}

PeldaBiteModel::PeldaBiteModel(Scheduler &scheduler, UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_prefs(QStringLiteral("pelda.smile"), defaults)
{
    connect(&defaults, &UserDefaults::changed, this, &PeldaBiteModel::inputsChanged);
}

// The scheduler is not owned, so a waiting step is cancelled before the model goes.
PeldaBiteModel::~PeldaBiteModel()
{
    cancelWait();
}

void PeldaBiteModel::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    inputsChanged();
}

void PeldaBiteModel::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    inputsChanged();
}

void PeldaBiteModel::setMotionSuppressed(bool on)
{
    if (m_motionSuppressed == on)
        return;
    m_motionSuppressed = on;
    inputsChanged();
}

void PeldaBiteModel::inputsChanged()
{
    Q_EMIT motionInputsChanged();
    const bool allowed = motionAllowed();
    // A defaults change that alters neither visibility nor permission must not cut a running bite.
    if (m_visible == m_lastVisible && allowed == m_lastAllowed)
        return;
    m_lastVisible = m_visible;
    m_lastAllowed = allowed;
    // A running bite is cut short by any change of what it depends on.
    if (m_wait) {
        cancelWait();
        settle();
    }
    run();
}

void PeldaBiteModel::run()
{
    if (!motionAllowed())
        settle();
    if (m_played || !m_visible)
        return;
    // Set even when motion is not allowed, so allowing it later does not start a late bite.
    m_played = true;
    if (!motionAllowed())
        return;
    show(1, false, false, 0, QEasingCurve::Linear);
    playStep(0);
}

// Waits add up: poses start 0.09, 0.27, 0.41 and 0.55 s after the bite begins, and the last one
// eases for 160 ms, ending near 0.71 s. Each wait is at least as long as the previous pose's
// easing.
void PeldaBiteModel::playStep(qsizetype index)
{
    static constexpr std::array<Step, 4> steps{{
        {0.09, 180, QEasingCurve::InQuad, 1, false, true},
        {0.18, 110, QEasingCurve::InOutQuad, 0.06, false, true},
        {0.14, 110, QEasingCurve::InOutQuad, 0.7, false, true},
        {0.14, 160, QEasingCurve::OutQuad, 0, true, true},
    }};
    if (index >= qsizetype(steps.size())) {
        // Clearing the handle marks the bite as finished, so a later input change does not treat
        // it as running.
        m_wait.reset();
        return;
    }
    const Step &step = steps[size_t(index)];
    m_wait = m_scheduler.after(step.wait, this, [this, index, step] {
        show(step.mouth, step.happy, step.swallowed, step.durationMs, step.easing);
        playStep(index + 1);
    });
}

void PeldaBiteModel::settle()
{
    show(0, true, true, 0, QEasingCurve::Linear);
}

void PeldaBiteModel::cancelWait()
{
    if (m_wait)
        m_scheduler.cancel(*m_wait);
    m_wait.reset();
}

// Stores the whole pose before the single signal, so a listener never reads a mix of old and new
// values.
void PeldaBiteModel::show(double mouth, bool happy, bool swallowed, int durationMs, QEasingCurve::Type easing)
{
    if (m_mouth == mouth && m_happy == happy && m_swallowed == swallowed && m_animationMs == durationMs
        && m_easing == easing)
        return;
    m_mouth = mouth;
    m_happy = happy;
    m_swallowed = swallowed;
    m_animationMs = durationMs;
    m_easing = easing;
    Q_EMIT stateChanged();
}

} // namespace rv
