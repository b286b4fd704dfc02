#pragma once
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The timeline of the small mascot that swallows a dropped file: the mouth opens, a document
// flies in, the face chews and closes into a smile. It plays at most once per instance, only while
// the mascot can be seen and motion is allowed; any change of those two settles it at once.
// The view animates each change with the duration and easing given here (0 = no animation).
class PeldaBiteModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY motionInputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY motionInputsChanged)
    Q_PROPERTY(bool motionSuppressed READ motionSuppressed WRITE setMotionSuppressed NOTIFY motionInputsChanged)
    Q_PROPERTY(double mouth READ mouth NOTIFY stateChanged)
    Q_PROPERTY(bool happy READ happy NOTIFY stateChanged)
    Q_PROPERTY(bool swallowed READ swallowed NOTIFY stateChanged)
    Q_PROPERTY(bool documentShown READ documentShown NOTIFY stateChanged)
    Q_PROPERTY(int animationDuration READ animationDuration NOTIFY stateChanged)
    Q_PROPERTY(int animationEasing READ animationEasing NOTIFY stateChanged)
public:
    explicit PeldaBiteModel(QObject *parent = nullptr);
    // `defaults` holds the mascot reactions switch "pelda.smile.reactions" (on when absent).
    PeldaBiteModel(Scheduler &scheduler, UserDefaults &defaults, QObject *parent = nullptr);
    ~PeldaBiteModel() override;

    bool visible() const { return m_visible; }
    bool reactions() const { return m_prefs.boolean(QStringLiteral("reactions"), true); }
    bool reduceMotion() const { return m_reduceMotion; }
    bool motionSuppressed() const { return m_motionSuppressed; }
    void setVisible(bool visible);
    void setReduceMotion(bool on);
    void setMotionSuppressed(bool on);

    bool motionAllowed() const { return m_visible && reactions() && !m_reduceMotion && !m_motionSuppressed; }
    double mouth() const { return m_mouth; }
    bool happy() const { return m_happy; }
    bool swallowed() const { return m_swallowed; }
    bool played() const { return m_played; }
    bool documentShown() const { return m_played && !m_happy; }
    int animationDuration() const { return m_animationMs; }
    int animationEasing() const { return m_easing; }

Q_SIGNALS:
    void motionInputsChanged();
    void stateChanged();

private:
    struct Step
    {
        double wait;
        int durationMs;
        QEasingCurve::Type easing;
        double mouth;
        bool happy;
        bool swallowed;
    };

    void inputsChanged();
    void run();
    void playStep(qsizetype index);
    void settle();
    void cancelWait();
    void show(double mouth, bool happy, bool swallowed, int durationMs, QEasingCurve::Type easing);

    Scheduler &m_scheduler;
    PrefsStore m_prefs;
    bool m_visible = false;
    bool m_reduceMotion = false;
    bool m_motionSuppressed = false;
    bool m_lastVisible = false;
    bool m_lastAllowed = false;
    bool m_played = false;
    double m_mouth = 0;
    bool m_happy = true;
    bool m_swallowed = false;
    int m_animationMs = 0;
    int m_easing = QEasingCurve::Linear;
    std::optional<Scheduler::TaskId> m_wait;
};

} // namespace rv
