#pragma once
#include "focus/FocusModel.h"
#include "infra/Scheduler.h"
#include "music/MusicController.h"
#include "notch/IslandModel.h"
#include "notch/NotchGeometry.h"
#include "ui/Spring.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

// Everything the island view decides: which collapsed view shows, the outline's radii, the
// activity picker, the rim meter, the glow, the spring of the current change and the island's
// accessible name. It also reacts to the live activities as the view must: a pick that went
// inactive is dropped, a finished focus phase glows, an important Jex notice takes the pill and
// glows lilac.
class IslandViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::IslandModel *island READ island WRITE setIsland NOTIFY islandChanged)
    // The focus timer, for its collapsed pill.
    Q_PROPERTY(rv::FocusModel *focus READ focus NOTIFY islandChanged)
    // The system's Reduce Motion: no glow, and the view animates nothing.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // "toast", "call", "agent", "focus", "agenda", "music", or empty: the collapsed island shows
    // nothing (also while expanded).
    // The island's size now (IslandModel::islandSize for its current state).
    Q_PROPERTY(QSizeF size READ size NOTIFY sizeChanged)
    Q_PROPERTY(QString collapsedView READ collapsedView NOTIFY collapsedViewChanged)
    Q_PROPERTY(bool showsAgentCard READ showsAgentCard NOTIFY changed)
    Q_PROPERTY(double topRadius READ topRadius CONSTANT)
    Q_PROPERTY(double bottomRadius READ bottomRadius NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(bool hovering READ hovering NOTIFY changed)
    Q_PROPERTY(rv::MusicController *music READ music NOTIFY islandChanged)
    // The Jex notices, for the collapsed notice.
    Q_PROPERTY(rv::AgentInbox *agent READ agent NOTIFY islandChanged)
    Q_PROPERTY(bool discreet READ discreet NOTIFY changed)
    // The width of the notch, which the collapsed pills leave empty.
    Q_PROPERTY(double notchGap READ notchGap NOTIFY changed)
    // The band level with the notch that the collapsed notice's header fills.
    Q_PROPERTY(double headerHeight READ headerHeight NOTIFY changed)
    Q_PROPERTY(bool showsPicker READ showsPicker NOTIFY changed)
    // The notice on show: its symbol, text and tint, and the drop onto the Pelda it reports.
    Q_PROPERTY(QString toastIcon READ toastIcon NOTIFY changed)
    Q_PROPERTY(QString toastText READ toastText NOTIFY changed)
    Q_PROPERTY(QColor toastTint READ toastTint NOTIFY changed)
    Q_PROPERTY(bool toastHasDrop READ toastHasDrop NOTIFY changed)
    Q_PROPERTY(QString toastDropId READ toastDropId NOTIFY changed)
    Q_PROPERTY(int toastDropFailed READ toastDropFailed NOTIFY changed)
    Q_PROPERTY(QString agendaCountdown READ agendaCountdown NOTIFY changed)
    Q_PROPERTY(bool agendaCanJoin READ agendaCanJoin NOTIFY changed)
    // The join button's words, and its accessible name naming the meeting's provider.
    Q_PROPERTY(QString agendaJoinLabel READ agendaJoinLabel NOTIFY changed)
    Q_PROPERTY(QString agendaJoinAccessibleName READ agendaJoinAccessibleName NOTIFY changed)
    // One entry per live activity: {kind (int), symbol, name, selected, foreground}.
    Q_PROPERTY(QVariantList pickerEntries READ pickerEntries NOTIFY changed)
    Q_PROPERTY(QString pickerLabel READ pickerLabel NOTIFY changed)
    Q_PROPERTY(bool showsMeter READ showsMeter NOTIFY changed)
    Q_PROPERTY(QVariantList meterColors READ meterColors NOTIFY changed)
    // Whether the rim meter's glow may reach past the island's outline: only where a compositor
    // blends it with the desktop. Without one it would lie on black, a dark band around the
    // island, so it stays inside the outline.
    Q_PROPERTY(bool meterGlowsOutside READ meterGlowsOutside NOTIFY changed)
    Q_PROPERTY(int bloomToken READ bloomToken NOTIFY bloomChanged)
    Q_PROPERTY(QColor bloomTint READ bloomTint NOTIFY bloomChanged)
    // SpringAnimation's spring and damping for the change being shown.
    Q_PROPERTY(double springStiffness READ springStiffness NOTIFY springChanged)
    Q_PROPERTY(double springDamping READ springDamping NOTIFY springChanged)
    Q_PROPERTY(double springRestingDistance READ springRestingDistance CONSTANT)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
    Q_PROPERTY(int bloomMilliseconds READ bloomMilliseconds CONSTANT)
    Q_PROPERTY(int meterRefreshMilliseconds READ meterRefreshMilliseconds CONSTANT)
    Q_PROPERTY(double shadowOffset READ shadowOffset CONSTANT)
    Q_PROPERTY(double shadowRadius READ shadowRadius CONSTANT)
public:
    static constexpr Spring expandSpring{0.55, 0.62};
    static constexpr Spring activitySpring{0.5, 0.72};
    static constexpr Spring agentSpring{0.52, 0.68};
    static constexpr Spring liveSpring{0.4, 0.85};
    static constexpr Spring sectionSpring{0.45, 0.82};
    static constexpr Spring hoverSpring{0.34, 0.6};
    // A spring on a length (points) comes to rest, on its target, once it is this near it and
    // slower than this many points a second. Qt's default, a hundredth, kept each of the island's
    // springs running about a third of a second longer (some 20 of a notice's 85 frames, each as
    // costly as any other) while the outline's edges moved by less than a quarter of a pixel.
    static constexpr double springRestingDistance() { return 0.25; }
    // The glow fades out over this time after it flares up.
    static constexpr int bloomMilliseconds() { return 1100; }
    // The rim meter reads its progress twice a second while it shows.
    static constexpr int meterRefreshMilliseconds() { return 500; }
    // The stage leaves room for this shadow around the island.
    static constexpr double shadowOffset() { return notchLayout::shadowOffset; }
    static constexpr double shadowRadius() { return notchLayout::shadowRadius; }

    explicit IslandViewModel(QObject *parent = nullptr);
    // `scheduler` is the clock the music's position is extrapolated with.
    explicit IslandViewModel(Scheduler &scheduler, QObject *parent = nullptr);

    IslandModel *island() const { return m_island; }
    void setIsland(IslandModel *island);
    FocusModel *focus() const { return m_island ? &m_island->focus() : nullptr; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);

    QSizeF size() const { return m_island ? m_island->currentIslandSize() : QSizeF(); }
    QString collapsedView() const;
    bool showsAgentCard() const;
    double topRadius() const { return 10; }
    double bottomRadius() const;
    bool expanded() const { return m_island && m_island->expanded(); }
    bool hovering() const { return m_island && m_island->hovering(); }
    MusicController *music() const { return m_island ? &m_island->music() : nullptr; }
    bool discreet() const { return m_island && m_island->discreet(); }
    double notchGap() const { return m_island ? m_island->collapsedSize().width() : 0; }
    double headerHeight() const;
    AgentInbox *agent() const { return m_island ? &m_island->agent() : nullptr; }
    bool showsPicker() const { return m_island && m_island->showsActivityPicker(); }
    QString toastIcon() const;
    QString toastText() const;
    QColor toastTint() const;
    bool toastHasDrop() const;
    QString toastDropId() const;
    int toastDropFailed() const;
    QString agendaCountdown() const;
    bool agendaCanJoin() const;
    QString agendaJoinLabel() const;
    QString agendaJoinAccessibleName() const;
    QVariantList pickerEntries() const;
    QString pickerLabel() const;
    bool showsMeter() const;
    QVariantList meterColors() const;
    bool meterGlowsOutside() const { return !m_island || m_island->compositing(); }
    int bloomToken() const { return m_bloomToken; }
    QColor bloomTint() const { return m_bloomTint; }
    Spring spring() const { return m_spring; }
    double springStiffness() const;
    double springDamping() const;
    QString accessibilityLabel() const;
    QString collapsedLabel() const;
    static QString expandedLabel();

    // The rim meter's fraction now (0...1 before the meter clamps it).
    Q_INVOKABLE double meterProgress() const;
    // A click on the collapsed island expands it, except over the Jex notice card.
    Q_INVOKABLE void tap();
    Q_INVOKABLE void pick(int kind);
    Q_INVOKABLE void joinMeeting();
    // The home tab in the opened island ("Início" of the collapsed Jex notice).
    Q_INVOKABLE void openHome();
    // Flares the glow in `tint`, or in the finished focus phase's colour for an invalid one.
    void triggerBloom(const QColor &tint);

Q_SIGNALS:
    void islandChanged();
    void reduceMotionChanged();
    void changed();
    void sizeChanged();
    void collapsedViewChanged();
    void bloomChanged();
    void springChanged();

private:
    std::optional<LiveKind> visible() const;
    QString callLabel() const;
    void refresh();
    void follow(Spring spring);
    void dropInactivePick();
    void agentArrived();

    Scheduler &m_scheduler;
    QPointer<IslandModel> m_island;
    bool m_reduceMotion = false;
    int m_bloomToken = 0;
    QColor m_bloomTint;
    Spring m_spring = expandSpring;
    std::optional<LiveKind> m_lastVisible;
    bool m_lastCallOn = false;
    QString m_lastCollapsedView;
};

} // namespace rv
