#pragma once
#include "call/CallWatcher.h"
#include "focus/FocusModel.h"
#include "home/HomeMood.h"
#include "infra/PrefsStore.h"
#include "music/MusicController.h"
#include "infra/Scheduler.h"
#include "ui/SetAsideNotice.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

class UserDefaults;

// What the home tab decides for itself, made afresh each time the tab is built: its mood from
// calls, focus and music, the motion switch it hands to its controls and its mascot, where the
// mascot looks as the pointer moves, how long it stays delighted after a pet or a finished focus
// phase, and the focus pill. Everything is put back to rest, without animation, when the tab can
// no longer be seen, loses its motion, or Reduce Motion comes on.
class HomeSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::MusicController *music READ music WRITE setMusic NOTIFY changed)
    Q_PROPERTY(rv::CallWatcher *call READ call WRITE setCall NOTIFY changed)
    Q_PROPERTY(rv::FocusModel *focus READ focus WRITE setFocus NOTIFY changed)
    // The tab can be seen (from HomeVisibility).
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY changed)
    // The island is not private.
    Q_PROPERTY(bool motionAllowed READ motionAllowed WRITE setMotionAllowed NOTIFY changed)
    // The pointer is over the island and the island is not private.
    Q_PROPERTY(bool interacting READ interacting WRITE setInteracting NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    // A HomeMood case, as its number.
    Q_PROPERTY(int mood READ moodValue NOTIFY changed)
    Q_PROPERTY(bool motionEnabled READ motionEnabled NOTIFY changed)
    Q_PROPERTY(bool showSmile READ showSmile NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    // x in -2...2, y in -1...1, whole numbers only.
    Q_PROPERTY(QPointF gaze READ gaze NOTIFY gazeChanged)
    Q_PROPERTY(int petToken READ petToken NOTIFY changed)
    Q_PROPERTY(bool delighted READ delighted NOTIFY changed)
    Q_PROPERTY(QString focusSymbol READ focusSymbol NOTIFY changed)
    Q_PROPERTY(QString focusText READ focusText NOTIFY changed)
    Q_PROPERTY(QString focusToolTip READ focusToolTip NOTIFY changed)
    // The shortcut tiles, row by row: each {section (raw value), symbol, title, tint}.
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY changed)
    // Where damaged preferences were kept: the tab the island opens on tells it, as each section
    // tells of its own files.
    Q_PROPERTY(rv::SetAsideNotice *setAside READ setAside CONSTANT)
public:
    static constexpr double delightSeconds = 2.2;

    explicit HomeSectionModel(QObject *parent = nullptr);
    // `defaults` holds the mascot switches "pelda.smile.visible" and "pelda.smile.reactions" (on
    // when absent).
    HomeSectionModel(Scheduler &scheduler, UserDefaults &defaults, QObject *parent = nullptr);
    // The tab goes: it settles and its delight ends with it.
    ~HomeSectionModel() override;

    MusicController *music() const { return m_music; }
    void setMusic(MusicController *music);
    CallWatcher *call() const { return m_call; }
    void setCall(CallWatcher *call);
    FocusModel *focus() const { return m_focus; }
    void setFocus(FocusModel *focus);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool motionAllowed() const { return m_motionAllowed; }
    void setMotionAllowed(bool allowed);
    bool interacting() const { return m_interacting; }
    void setInteracting(bool interacting);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);

    HomeMood mood() const;
    int moodValue() const { return static_cast<int>(mood()); }
    bool motionEnabled() const;
    bool showSmile() const;
    bool smileReactions() const;
    QString greeting() const;
    QString detail() const;
    QPointF gaze() const { return m_gaze; }
    int petToken() const { return m_petToken; }
    bool delighted() const { return m_delighted; }
    QString focusSymbol() const;
    QString focusText() const;
    QString focusToolTip() const;
    static QVariantList shortcuts();
    SetAsideNotice *setAside() const { return m_setAside; }

    // The pointer at (x, y) over an area of that size, in the area's coordinates.
    Q_INVOKABLE void pointerMoved(double x, double y, double width, double height);
    Q_INVOKABLE void pointerLeft();
    // The user tapped the mascot.
    Q_INVOKABLE void pet();
    // The focus pill: starts the timer, or pauses it while it runs.
    Q_INVOKABLE void toggleFocus();

    // The mascot's cell for the pointer at (nx, ny), each in -1...1 across the area.
    static QPointF gazeCell(double nx, double ny);

Q_SIGNALS:
    void changed();
    void gazeChanged();

private:
    bool followsPointer() const;
    void setGaze(QPointF gaze);
    void setPetToken(int token);
    void setDelighted(bool delighted);
    void phaseEnded();
    void settle();
    void cancelDelight();

    Scheduler &m_scheduler;
    PrefsStore m_prefs;
    SetAsideNotice *m_setAside;
    QPointer<MusicController> m_music;
    QPointer<CallWatcher> m_call;
    QPointer<FocusModel> m_focus;
    bool m_visible = false;
    bool m_motionAllowed = false;
    bool m_interacting = false;
    bool m_reduceMotion = false;
    QPointF m_gaze;
    int m_petToken = 0;
    bool m_delighted = false;
    std::optional<Scheduler::TaskId> m_delightEnd;
};

} // namespace rv
