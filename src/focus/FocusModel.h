#pragma once
#include "focus/FocusState.h"
#include "infra/AppPaths.h"
#include "infra/Scheduler.h"
#include "platform/SystemSounds.h"
#include "ui/Haptics.h"

#include <QObject>
#include <QTimeZone>
#include <optional>

namespace rv {

// The focus timer: focus phases and short and long breaks counted down once a second, a record
// per calendar day of the completed focus phases, and a cue when a phase runs out. Settings and
// day records live in "focus.json" in the program folder; the phase, the remaining time, the
// streak and the session label start afresh at every launch.
class FocusModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FocusPhase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(qint64 remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool suspended READ suspended NOTIFY suspendedChanged)
    Q_PROPERTY(QString sessionLabel READ sessionLabel WRITE setSessionLabel NOTIFY sessionLabelChanged)
    Q_PROPERTY(bool quietDuringFocus READ quietDuringFocus WRITE setQuietDuringFocus NOTIFY quietDuringFocusChanged)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY soundOnChanged)
    Q_PROPERTY(bool hapticsOn READ hapticsOn WRITE setHapticsOn NOTIFY hapticsOnChanged)
    Q_PROPERTY(int endedToken READ endedToken NOTIFY endedTokenChanged)
    Q_PROPERTY(FocusPhase endedPhase READ endedPhase NOTIFY endedPhaseChanged)
    Q_PROPERTY(int focusStreak READ focusStreak NOTIFY focusStreakChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool silencing READ silencing NOTIFY silencingChanged)
public:
    enum class FocusPhase { Focus, ShortBreak, LongBreak };
    Q_ENUM(FocusPhase)

    static constexpr auto fileName = "focus.json";
    static constexpr int schema = 1;
    static constexpr qsizetype keptDays = 90;
    // Freedesktop sound theme events for the end of a focus phase and of a break.
    static constexpr auto focusEndSound = "complete";
    static constexpr auto breakEndSound = "alarm-clock-elapsed";

    // `programFolder` holds "focus.json"; `hapticsPrefs` is the shared "rodudovirer" namespace
    // whose "hapticsOn" gates every haptic.
    explicit FocusModel(QString programFolder = paths::programFolder(),
                        SystemSounds &sounds = SystemSounds::standard(), PrefsStore &hapticsPrefs = Haptics::prefs(),
                        Scheduler &scheduler = Scheduler::system(),
                        QTimeZone localZone = QTimeZone::systemTimeZone(), QObject *parent = nullptr);

    FocusPhase phase() const { return m_phase; }
    qint64 remaining() const { return m_remaining; }
    bool running() const { return m_tick.has_value(); }
    bool suspended() const { return m_suspended; }
    QString sessionLabel() const { return m_sessionLabel; }
    const FocusConfig &config() const { return m_state.config; }
    bool quietDuringFocus() const { return m_state.quietDuringFocus; }
    bool soundOn() const { return m_state.soundOn; }
    bool hapticsOn() const { return m_hapticsOn; }
    int endedToken() const { return m_endedToken; }
    FocusPhase endedPhase() const { return m_endedPhase; }
    int focusStreak() const { return m_focusStreak; }
    const QMap<QString, FocusDay> &days() const { return m_state.days; }
    bool headless() const { return m_headless; }

    // The remaining time as "mm:ss" (three minute digits from 100 minutes on).
    QString label() const;
    // 1 − remaining ÷ the phase's full length; not clamped.
    double progress() const;
    // Quiet during focus is on and a focus phase is running: the island shows no toasts.
    bool silencing() const;
    // The record of the current day, or an empty one.
    FocusDay today() const;
    // The phase's full length in seconds under `config`.
    static qint64 fullLength(const FocusConfig &config, FocusPhase phase);
    // "yyyy-mm-dd" of the date in `zone`.
    static QString dayKey(const QDateTime &date, const QTimeZone &zone);

    void start();
    void pause();
    void toggle();
    void halt();
    // Moves on without crediting the phase.
    void skip();
    void reset();
    void advance(bool recordCompletion);

    void setFocusMinutes(qint64 minutes);
    void setConfig(const FocusConfig &config);
    void setSessionLabel(const QString &label);
    void setQuietDuringFocus(bool on);
    void setSoundOn(bool on);
    void setHapticsOn(bool on);

    // Sample state for previews and the developer harness; nothing is written.
    void loadPreview();

    // The copies of a focus file that could not be read, made since the last call: the focus
    // section tells the user where they are the next time it opens.
    QStringList takeSetAsideCopies();

Q_SIGNALS:
    void phaseChanged();
    void remainingChanged();
    void runningChanged();
    void suspendedChanged();
    void sessionLabelChanged();
    void configChanged();
    void quietDuringFocusChanged();
    void soundOnChanged();
    void hapticsOnChanged();
    void endedTokenChanged();
    void endedPhaseChanged();
    void focusStreakChanged();
    void daysChanged();
    void labelChanged();
    void progressChanged();
    void silencingChanged();
    void setAsideCopiesChanged();

private:
    void load();
    void save();
    void tick();
    void scheduleTick();
    void signalEnd();
    void credit(qint64 seconds);
    void setPhase(FocusPhase phase);
    void setRemaining(qint64 seconds);
    void setSuspended(bool suspended);
    void setFocusStreak(int streak);
    void publishDerived();

    QString m_filePath;
    SystemSounds &m_sounds;
    PrefsStore &m_hapticsPrefs;
    Scheduler &m_scheduler;
    QTimeZone m_zone;
    bool m_headless;
    // False while a file that could not be read is still in place with no copy of it kept.
    bool m_writable = true;
    QStringList m_setAsideCopies;

    FocusState m_state;
    FocusPhase m_phase = FocusPhase::Focus;
    qint64 m_remaining = 0;
    std::optional<Scheduler::TaskId> m_tick;
    bool m_suspended = false;
    QString m_sessionLabel;
    bool m_hapticsOn = false;
    int m_endedToken = 0;
    FocusPhase m_endedPhase = FocusPhase::Focus;
    int m_focusStreak = 0;

    QString m_publishedLabel;
    double m_publishedProgress = 0;
    bool m_publishedSilencing = false;
};

} // namespace rv
