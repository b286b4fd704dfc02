#pragma once
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"
#include "ui/CompanionPerformance.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

class UserDefaults;

// Plays the companion's performances: the view sets the inputs, and the player steps the pose
// through the performance's beats. Each pose change carries how long the view should ease into
// it (0: at once). The mascot moves only while `animate` holds: active, shown to the user, the
// user's reactions switch "pelda.smile.reactions" on (true when absent), Reduce Motion off and
// motion not suppressed by the host. Otherwise it holds its performance's pose, ignores the gaze,
// and shows no cheeks or particles.
class CompanionPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A performance's raw value ("hello", "rest", ...); other names are ignored.
    Q_PROPERTY(QString performance READ performance WRITE setPerformance NOTIFY inputsChanged)
    // Any change replays the performance.
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY inputsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputsChanged)
    // The view is on screen; a player that is not shown plays nothing.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    Q_PROPERTY(bool motionSuppressed READ motionSuppressed WRITE setMotionSuppressed NOTIFY inputsChanged)
    Q_PROPERTY(QPointF gaze READ gaze WRITE setGaze NOTIFY inputsChanged)
    Q_PROPERTY(bool animate READ animate NOTIFY animateChanged)
    // Raised before the pose that it applies to.
    Q_PROPERTY(int transitionMilliseconds READ transitionMilliseconds NOTIFY transitionChanged)
    Q_PROPERTY(double eyes READ eyes NOTIFY poseChanged)
    Q_PROPERTY(double smile READ smile NOTIFY poseChanged)
    Q_PROPERTY(double mouth READ mouth NOTIFY poseChanged)
    Q_PROPERTY(double bounce READ bounce NOTIFY poseChanged)
    Q_PROPERTY(double tilt READ tilt NOTIFY poseChanged)
    Q_PROPERTY(double travel READ travel NOTIFY poseChanged)
    Q_PROPERTY(double wink READ wink NOTIFY poseChanged)
    Q_PROPERTY(double stretch READ stretch NOTIFY poseChanged)
    Q_PROPERTY(double joy READ joy NOTIFY poseChanged)
    // The gaze the face follows: the input while animating, else none.
    Q_PROPERTY(QPointF drawingGaze READ drawingGaze NOTIFY poseChanged)
public:
    explicit CompanionPlayer(QObject *parent = nullptr);
    CompanionPlayer(Scheduler &scheduler, UserDefaults &defaults, QObject *parent = nullptr);

    QString performance() const;
    void setPerformance(const QString &raw);
    int trigger() const { return m_trigger; }
    void setTrigger(int trigger);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    bool motionSuppressed() const { return m_motionSuppressed; }
    void setMotionSuppressed(bool suppressed);
    QPointF gaze() const { return m_gaze; }
    void setGaze(const QPointF &gaze);

    bool animate() const;
    // The pose to draw: the played pose while animating, else the performance's held pose.
    CompanionPose drawingPose() const;
    QPointF drawingGaze() const;
    int transitionMilliseconds() const { return m_transitionMilliseconds; }

    double eyes() const { return drawingPose().eyes; }
    double smile() const { return drawingPose().smile; }
    double mouth() const { return drawingPose().mouth; }
    double bounce() const { return drawingPose().bounce; }
    double tilt() const { return drawingPose().tilt; }
    double travel() const { return drawingPose().travel; }
    double wink() const { return drawingPose().wink; }
    double stretch() const { return drawingPose().stretch; }
    double joy() const { return drawingPose().joy; }

Q_SIGNALS:
    void inputsChanged();
    void animateChanged();
    void transitionChanged();
    void poseChanged();

private:
    struct Cue
    {
        CompanionPerformance performance;
        int trigger;
        bool animate;
        bool operator==(const Cue &) const = default;
    };

    Cue cue() const;
    template <typename T>
    void setInput(T &field, const T &value);
    // Called after every input change: replays when the cue changed while shown.
    void inputsUpdated();
    void run();
    void stop();
    void settle();
    void playBeat(qsizetype index);
    void setPose(const CompanionPose &pose, double seconds);
    // Announces what changed; `seconds` is the easing of a new pose, none when only the inputs
    // moved.
    void publish(std::optional<double> seconds);

    Scheduler &m_scheduler;
    PrefsStore m_reactions;
    CompanionPerformance m_performance = CompanionPerformance::Calm;
    int m_trigger = 0;
    bool m_active = true;
    bool m_shown = false;
    bool m_reduceMotion = false;
    bool m_motionSuppressed = false;
    QPointF m_gaze;
    CompanionPose m_pose;
    Cue m_lastCue;
    Scheduler::TaskId m_pending = 0;
    int m_transitionMilliseconds = 0;
    CompanionPose m_published;
    QPointF m_publishedGaze;
    bool m_publishedAnimate = false;
};

} // namespace rv
