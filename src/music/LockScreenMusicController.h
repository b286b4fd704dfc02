#pragma once
#include <QObject>
#include <QPointer>
#include <optional>
#include <tuple>

#include "infra/Scheduler.h"
#include "music/LockScreenMusicPolicy.h"

class QScreen;

namespace rv {

class LockSessionSource;
class MusicController;
class UserDefaults;

// Decides when the now-playing card belongs over the locked screen: the screen is locked, this
// session is the active local one, the display is awake, the feature is on ("pelda.music.lockScreen")
// and music plays, or played since the lock. It re-decides on every lock, unlock, sleep, wake,
// session switch, screen change, preference change and music change, and again 0.18, 0.63 and
// 1.53 s after a transition for sessions that report the lock late.
//
// Presenting the card needs a lock-screen space, which Linux desktops do not offer: every attempt
// fails and raises LockScreenMusicStatus::failed.
class LockScreenMusicController : public QObject
{
    Q_OBJECT
public:
    // The program's session (logind, the screen saver) and preferences.
    LockScreenMusicController(MusicController &music, QObject *parent = nullptr);
    LockScreenMusicController(MusicController &music, LockSessionSource &session, UserDefaults &defaults,
                              Scheduler &scheduler, QObject *parent = nullptr);

    static constexpr auto enabledKey = "pelda.music.lockScreen";

    void start();
    void stop();

    bool isStarted() const { return m_started; }
    LockScreenMusicPolicy policy() const { return m_policy; }
    // The conditions want the card on screen now, whatever came of presenting it.
    bool cardWanted() const { return m_cardWanted; }

private:
    template<typename Signal>
    void observe(const typename QtPrivate::FunctionPointer<Signal>::Object *sender, Signal signal,
                 std::function<void()> action);
    void observeScreen(QScreen *screen);
    void onMusicChanged();
    void reconcileAfterTransition();
    void scheduleRepair(int step);
    void cancelRepair();
    void refresh();
    void showCard();
    void hide();
    void fail();
    bool enabled() const;

    MusicController &m_music;
    LockSessionSource *m_session;
    UserDefaults &m_defaults;
    Scheduler &m_scheduler;

    LockScreenMusicPolicy m_policy;
    bool m_sessionActive = true;
    bool m_started = false;
    bool m_cardWanted = false;
    std::optional<Scheduler::TaskId> m_repair;
    std::optional<std::tuple<bool, bool, bool>> m_lastMusic;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace rv
