#include "music/LockScreenMusicController.h"

#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"
#include "music/LockScreenMusicSpace.h"
#include "music/LockScreenMusicStatus.h"
#include "music/LockSessionSource.h"
#include "music/LogindLockSession.h"
#include "music/MusicController.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

namespace rv {

namespace {
// Refreshes after a transition, each delay counted from the previous refresh.
constexpr double repairDelays[] = {0.18, 0.45, 0.9};
} // namespace

LockScreenMusicController::LockScreenMusicController(MusicController &music, QObject *parent)
    : LockScreenMusicController(music, *new LogindLockSession, UserDefaults::standard(), Scheduler::system(),
                                parent)
{
    m_session->setParent(this);
}

LockScreenMusicController::LockScreenMusicController(MusicController &music, LockSessionSource &session,
                                                     UserDefaults &defaults, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_music(music)
    , m_session(&session)
    , m_defaults(defaults)
    , m_scheduler(scheduler)
{
}

template<typename Signal>
void LockScreenMusicController::observe(const typename QtPrivate::FunctionPointer<Signal>::Object *sender,
                                        Signal signal, std::function<void()> action)
{
    // One queued task per event: the action runs after the notifying call has returned, in order,
    // and only while started.
    m_connections.append(connect(sender, signal, this, [this, action = std::move(action)] {
        if (m_started)
            action();
    }, Qt::QueuedConnection));
}

void LockScreenMusicController::start()
{
    if (m_started)
        return;
    m_started = true;

    observe(m_session, &LockSessionSource::screenLocked, [this] { reconcileAfterTransition(); });
    observe(m_session, &LockSessionSource::screenUnlocked, [this] {
        cancelRepair();
        m_policy.locked = false;
        m_policy.retainedPlayback = false;
        hide();
    });
    observe(m_session, &LockSessionSource::screensSlept, [this] {
        cancelRepair();
        m_policy.awake = false;
        hide();
    });
    observe(m_session, &LockSessionSource::screensWoke, [this] { reconcileAfterTransition(); });
    observe(m_session, &LockSessionSource::sessionResigned, [this] {
        m_sessionActive = false;
        m_policy.onConsole = false;
        m_policy.retainedPlayback = false;
        cancelRepair();
        hide();
    });
    observe(m_session, &LockSessionSource::sessionActivated, [this] {
        m_sessionActive = true;
        reconcileAfterTransition();
    });
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        observe(application, &QGuiApplication::screenAdded, [this] {
            hide();
            reconcileAfterTransition();
        });
        m_connections.append(connect(application, &QGuiApplication::screenAdded, this,
                                     [this](QScreen *screen) { observeScreen(screen); }));
        observe(application, &QGuiApplication::screenRemoved, [this] {
            hide();
            reconcileAfterTransition();
        });
        observe(application, &QGuiApplication::primaryScreenChanged, [this] {
            hide();
            reconcileAfterTransition();
        });
        for (QScreen *screen : QGuiApplication::screens())
            observeScreen(screen);
    }
    observe(&m_defaults, &UserDefaults::changed, [this] { refresh(); });
    for (const auto signal : {&MusicController::playingChanged, &MusicController::hasMediaChanged,
                              &MusicController::unavailableChanged})
        m_connections.append(connect(&m_music, signal, this, &LockScreenMusicController::onMusicChanged));

    refresh();
    m_lastMusic.reset();
    onMusicChanged();
}

void LockScreenMusicController::observeScreen(QScreen *screen)
{
    observe(screen, &QScreen::geometryChanged, [this] {
        hide();
        reconcileAfterTransition();
    });
}

void LockScreenMusicController::stop()
{
    m_started = false;
    cancelRepair();
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    hide();
}

void LockScreenMusicController::onMusicChanged()
{
    // Only a change of playing, media or availability re-decides; position updates do not.
    const auto triple = std::make_tuple(m_music.playing(), m_music.hasMedia(), m_music.unavailable());
    if (m_lastMusic == triple)
        return;
    m_lastMusic = triple;
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

void LockScreenMusicController::reconcileAfterTransition()
{
    cancelRepair();
    refresh();
    scheduleRepair(0);
}

void LockScreenMusicController::scheduleRepair(int step)
{
    if (step >= int(std::size(repairDelays)))
        return;
    m_repair = m_scheduler.after(repairDelays[step], this, [this, step] {
        m_repair.reset();
        if (!m_started)
            return;
        refresh();
        scheduleRepair(step + 1);
    });
}

void LockScreenMusicController::cancelRepair()
{
    if (m_repair) {
        m_scheduler.cancel(*m_repair);
        m_repair.reset();
    }
}

void LockScreenMusicController::refresh()
{
    if (!m_started)
        return;
    const LockSessionSource::Session session = m_session->session();
    m_policy.locked = session.known && session.locked;
    m_policy.onConsole = session.known && m_sessionActive && session.onConsole;
    m_policy.awake = !m_session->displayAsleep();
    const bool mediaPresent = m_music.hasMedia() && !m_music.unavailable();
    if (m_policy.decide(enabled(), mediaPresent, m_music.playing()))
        showCard();
    else
        hide();
}

bool LockScreenMusicController::enabled() const
{
    return conversion::toBool(m_defaults.value(QLatin1String(enabledKey))).value_or(true);
}

void LockScreenMusicController::showCard()
{
    // Linux reports no camera housing on any screen, so the card goes to the primary screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !LockScreenMusicPolicy::frame(screen->geometry())) {
        hide();
        return;
    }
    m_cardWanted = true;
    if (!LockScreenMusicSpace::create())
        fail();
}

void LockScreenMusicController::hide()
{
    m_cardWanted = false;
}

void LockScreenMusicController::fail()
{
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG"))
        std::fputs("[lock-music] Não foi possível apresentar o player da tela bloqueada neste sistema.\n", stderr);
    LockScreenMusicStatus::shared().setFailed(true);
}

} // namespace rv
