/*
 * Turns the state of an IslandModel and of its call, agent, focus, music and agenda objects into
 * the values the island view binds to. setIsland() makes the connections; most source signals end
 * in refresh(), which compares a few derived values with those it saw last and then emits
 * changed(). The getters compute their answer from the model on each read, so only the spring, the
 * glow and the last seen values are stored here. The getters accept a missing island, while the
 * slots that react to a source count on one being set, because setIsland() connects them only
 * then.
 */
#include "notch/IslandViewModel.h"

#include "agenda/AgendaModel.h"
#include "agenda/MeetingJoin.h"
#include "agent/AgentInbox.h"
#include "call/CallWatcher.h"
#include "focus/FocusModel.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "music/MusicController.h"
#include "ui/OnboardingStyle.h"
#include "ui/Haptics.h"
#include "ui/Theme.h"

#include <QDesktopServices>

namespace rv {

// An instance declared in QML is made through this constructor, so it reads the music's position
// with the system clock.
IslandViewModel::IslandViewModel(QObject *parent)
    : IslandViewModel(Scheduler::system(), parent)
{
}

// The scheduler is kept by reference and must outlive this object.
IslandViewModel::IslandViewModel(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &IslandViewModel::changed);
}

// Swaps the model in three steps: cut the old connections, make the new ones, then record the
// current state and announce everything.
void IslandViewModel::setIsland(IslandModel *island)
{
    if (m_island == island)
        return;
    // Disconnecting each source from this object also removes the lambda connections below, since
    // they use this object as their context. Without it a former island would go on driving
    // refresh() and the springs. The language connection from the constructor is not in the list
    // and stays.
    if (m_island) {
        for (QObject *source : std::initializer_list<QObject *>{m_island, &m_island->call(), &m_island->agent(),
                                                                &m_island->focus(), &m_island->music(),
                                                                &m_island->agenda()})
            disconnect(source, nullptr, this, nullptr);
    }
    m_island = island;
    if (island) {
        const auto refreshOn = [this](auto *source, auto... signals) {
            (connect(source, signals, this, &IslandViewModel::refresh), ...);
        };
        // These are connected before the springs below, and Qt calls the slots of one signal in
        // the order they were connected. On a shared signal refresh() therefore runs first and the
        // spring tied to that signal is set after it.
        refreshOn(island, &IslandModel::expandedChanged, &IslandModel::toastChanged, &IslandModel::liveStatesChanged,
                  &IslandModel::liveFocusKindChanged, &IslandModel::discreetChanged, &IslandModel::hoveringChanged,
                  &IslandModel::collapsedSizeChanged, &IslandModel::showsActivityPickerChanged,
                  &IslandModel::agendaCountdownChanged, &IslandModel::topInsetChanged,
                  &IslandModel::compositingChanged);
        refreshOn(&island->call(), &CallWatcher::mutedChanged, &CallWatcher::cameraActiveChanged,
                  &CallWatcher::appsChanged, &CallWatcher::micActiveChanged, &CallWatcher::indicatorEnabledChanged);
        refreshOn(&island->agent(), &AgentInbox::currentChanged);
        refreshOn(&island->focus(), &FocusModel::labelChanged, &FocusModel::runningChanged, &FocusModel::phaseChanged);
        refreshOn(&island->music(), &MusicController::unavailableChanged, &MusicController::playingChanged,
                  &MusicController::titleChanged, &MusicController::durationChanged,
                  &MusicController::rimColorsChanged);
        refreshOn(&island->agenda(), &AgendaModel::nextChanged);

        // The model announces a new size before this view model hears of the change behind it;
        // passing the size on a moment later lets the spring of that change drive it.
        connect(island, &IslandModel::islandSizeChanged, this, &IslandViewModel::sizeChanged, Qt::QueuedConnection);
        connect(island, &IslandModel::liveStatesChanged, this, &IslandViewModel::dropInactivePick);
        connect(&island->focus(), &FocusModel::endedTokenChanged, this, [this] { triggerBloom(QColor()); });
        connect(&island->agent(), &AgentInbox::arrivalTokenChanged, this, &IslandViewModel::agentArrived);

        // The spring given here overrides one that refresh() chose for the same signal. When
        // hovering starts and the visible kind changes with it, refresh() picks liveSpring and
        // then hoverSpring replaces it.
        const auto springOn = [this](auto *source, auto signal, Spring spring) {
            connect(source, signal, this, [this, spring] { follow(spring); });
        };
        springOn(island, &IslandModel::expandedChanged, expandSpring);
        springOn(&island->music(), &MusicController::playingChanged, activitySpring);
        springOn(&island->focus(), &FocusModel::runningChanged, activitySpring);
        springOn(&island->agent(), &AgentInbox::activeChanged, agentSpring);
        springOn(island, &IslandModel::liveStatesChanged, liveSpring);
        springOn(island, &IslandModel::sectionChanged, sectionSpring);
        springOn(island, &IslandModel::hoveringChanged, hoverSpring);
        // Starting from the state the island already has keeps the first refresh() from taking it
        // for a change and switching the spring.
        m_lastVisible = visible();
        m_lastCallOn = island->callCollapsed();
    }
    // Done without an island too, where it gives an empty string, so that a later island is
    // compared with the right value.
    m_lastCollapsedView = collapsedView();
    // Everything read through the island may differ now, so all the signals tied to it are sent
    // without comparing old and new values.
    Q_EMIT islandChanged();
    Q_EMIT sizeChanged();
    Q_EMIT collapsedViewChanged();
    Q_EMIT changed();
}

void IslandViewModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

// The tallest of the three wins, with 37 as the floor: a collapsed height of 32 and an inset of 28
// give 37, a collapsed height of 44 gives 44.
double IslandViewModel::headerHeight() const
{
    if (!m_island)
        return 0;
    return std::max({37.0, m_island->collapsedSize().height(), m_island->topInset()});
}

std::optional<LiveKind> IslandViewModel::visible() const
{
    return m_island ? m_island->visibleLiveKind() : std::nullopt;
}

// The call and the visible kind are watched as derived values: their spring applies only when
// they really change.
void IslandViewModel::refresh()
{
    // Both checks call follow() before changed() is emitted, so bindings that update on changed()
    // already find the spring chosen here.
    const bool callOn = m_island->callCollapsed();
    if (callOn != m_lastCallOn) {
        m_lastCallOn = callOn;
        follow(activitySpring);
    }
    // Checked after the call, so when both change at once liveSpring is the one that stays.
    const std::optional<LiveKind> shown = visible();
    if (shown != m_lastVisible) {
        m_lastVisible = shown;
        follow(liveSpring);
    }
    // collapsedView has a signal of its own, sent only when the name differs, so a new title or
    // countdown does not make the view switch again.
    const QString collapsed = collapsedView();
    if (collapsed != m_lastCollapsedView) {
        m_lastCollapsedView = collapsed;
        Q_EMIT collapsedViewChanged();
    }
    Q_EMIT changed();
}

// Exact comparison is enough because the values are copies of the constants in the header.
// Following the same spring twice emits nothing.
void IslandViewModel::follow(Spring spring)
{
    if (m_spring.response == spring.response && m_spring.dampingFraction == spring.dampingFraction)
        return;
    m_spring = spring;
    Q_EMIT springChanged();
}

// Runs on every change of the live activities. A pick that is still among them is kept; otherwise
// it is cleared and the model chooses the visible kind without it.
void IslandViewModel::dropInactivePick()
{
    const std::optional<LiveKind> pick = m_island->liveFocusKind();
    if (pick && !m_island->liveStates().contains(*pick))
        m_island->setLiveFocusKind(std::nullopt);
}

// Replaces whatever the user had picked with the agent. The haptic is outside triggerBloom(), so
// it is also performed when Reduce Motion suppresses the glow.
void IslandViewModel::agentArrived()
{
    m_island->setLiveFocusKind(LiveKind::Agent);
    triggerBloom(OnboardingStyle::lilac());
    Haptics::perform();
}

// With Reduce Motion on, neither the tint nor the token changes, so nothing is left to flare when
// the setting is turned off.
void IslandViewModel::triggerBloom(const QColor &tint)
{
    if (m_reduceMotion || !m_island)
        return;
    // The end of a focus phase arrives here with an invalid colour. The colour then depends on the
    // phase that ended: the accent for a focus phase, cyan for the others.
    if (tint.isValid())
        m_bloomTint = tint;
    else
        m_bloomTint = m_island->focus().endedPhase() == FocusModel::FocusPhase::Focus ? Theme::accent() : Theme::cyan();
    // The token goes up with each flare, so two in a row with the same tint can still be told
    // apart.
    ++m_bloomToken;
    Q_EMIT bloomChanged();
}

// A toast hides any live activity. The agenda needs an event to show, so without a next one the
// result is empty even though the agenda is the visible kind.
QString IslandViewModel::collapsedView() const
{
    if (!m_island || m_island->expanded())
        return {};
    if (m_island->toast())
        return QStringLiteral("toast");
    const std::optional<LiveKind> kind = visible();
    if (!kind || (*kind == LiveKind::Agenda && !m_island->agenda().next()))
        return {};
    return liveKind::rawValue(*kind);
}

// An empty visible() never equals Agent, so no kind means no card. In discreet mode the card is
// held back while collapsedView() still names the agent.
bool IslandViewModel::showsAgentCard() const
{
    return m_island && !m_island->expanded() && !m_island->toast() && visible() == LiveKind::Agent
           && !m_island->discreet();
}

// The opened island and the notice card share the larger radius, 22; every other state gets 12.
double IslandViewModel::bottomRadius() const
{
    return (m_island && m_island->expanded()) || showsAgentCard() ? 22 : 12;
}

QString IslandViewModel::toastIcon() const
{
    return m_island && m_island->toast() ? m_island->toast()->icon : QString();
}

QString IslandViewModel::toastText() const
{
    return m_island && m_island->toast() ? m_island->toast()->text : QString();
}

QColor IslandViewModel::toastTint() const
{
    return m_island && m_island->toast() ? m_island->toast()->tint : QColor(Qt::white);
}

bool IslandViewModel::toastHasDrop() const
{
    return m_island && m_island->toast() && m_island->toast()->peldaDrop;
}

QString IslandViewModel::toastDropId() const
{
    return toastHasDrop() ? m_island->toast()->peldaDrop->id.toString(QUuid::WithoutBraces) : QString();
}

// Zero means either that nothing failed or that the toast reports no drop; toastHasDrop() tells
// the two apart.
int IslandViewModel::toastDropFailed() const
{
    return toastHasDrop() ? m_island->toast()->peldaDrop->failed : 0;
}

QString IslandViewModel::agendaCountdown() const
{
    return m_island ? m_island->agendaCountdown() : QString();
}

// Both joinMeeting() and the accessible name dereference the event and its meeting on the strength
// of this check, so it has to keep testing both.
bool IslandViewModel::agendaCanJoin() const
{
    return m_island && m_island->agenda().next() && m_island->agenda().next()->meeting;
}

QString IslandViewModel::agendaJoinLabel() const
{
    return meetingJoin::label();
}

QString IslandViewModel::agendaJoinAccessibleName() const
{
    return agendaCanJoin() ? meetingJoin::accessibilityLabel(rawValue(m_island->agenda().next()->meeting->provider))
                           : QString();
}

void IslandViewModel::openHome()
{
    if (!m_island)
        return;
    // The section is set before the island expands, so it opens on the home tab instead of
    // switching to it while open.
    m_island->setSection(IslandSection::Home);
    m_island->setExpanded(true);
}

void IslandViewModel::joinMeeting()
{
    if (agendaCanJoin())
        QDesktopServices::openUrl(m_island->agenda().next()->meeting->url);
}

// Entries follow the order of liveStates(). The kind travels as an int, and pick() takes the same
// int back.
QVariantList IslandViewModel::pickerEntries() const
{
    QVariantList entries;
    if (!m_island)
        return entries;
    const std::optional<LiveKind> shown = visible();
    for (const LiveKind kind : m_island->liveStates()) {
        QString symbol;
        QString name;
        switch (kind) {
        case LiveKind::Call:
            symbol = QStringLiteral("mic.fill");
            name = L10n::t(QStringLiteral("Chamada"));
            break;
        case LiveKind::Agent:
            symbol = QStringLiteral("bubble.left.fill");
            name = QStringLiteral("Jex");
            break;
        case LiveKind::Focus:
            symbol = QStringLiteral("timer");
            name = L10n::t(QStringLiteral("Foco"));
            break;
        case LiveKind::Agenda:
            symbol = QStringLiteral("calendar");
            name = L10n::t(QStringLiteral("Agenda"));
            break;
        case LiveKind::Music:
            symbol = QStringLiteral("music.note");
            name = L10n::t(QStringLiteral("Música"));
            break;
        }
        // With nothing visible the comparison fails for each kind and no entry is selected.
        const bool selected = kind == shown;
        entries.append(QVariantMap{{QStringLiteral("kind"), int(kind)},
                                   {QStringLiteral("symbol"), symbol},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("selected"), selected},
                                   {QStringLiteral("foreground"), selected ? OnboardingStyle::lilac()
                                                                           : Theme::withOpacity(Qt::white, 0.5)}});
    }
    return entries;
}

QString IslandViewModel::pickerLabel() const
{
    return L10n::t(QStringLiteral("Atividades em andamento"));
}

// The number comes from QML, so anything outside 0 to size - 1 is ignored. The cast relies on the
// LiveKind values running from 0 without gaps. A kind that is not live is accepted and stays until
// the next change of the live states drops it.
void IslandViewModel::pick(int kind)
{
    if (m_island && kind >= 0 && kind < liveKind::allCases().size())
        m_island->setLiveFocusKind(static_cast<LiveKind>(kind));
}

void IslandViewModel::tap()
{
    if (m_island && !m_island->expanded() && !showsAgentCard())
        m_island->setExpanded(true);
}

// Only a running focus timer or playing music has a meter. Music also needs a duration above zero,
// because without a length there is no fraction to show.
bool IslandViewModel::showsMeter() const
{
    if (!m_island || m_island->expanded() || m_island->toast())
        return false;
    const std::optional<LiveKind> shown = visible();
    if (shown == LiveKind::Focus)
        return m_island->focus().running();
    if (shown == LiveKind::Music)
        return m_island->music().playing() && m_island->music().duration() > 0;
    return false;
}

QVariantList IslandViewModel::meterColors() const
{
    if (!showsMeter())
        return {};
    if (visible() == LiveKind::Focus) {
        if (m_island->focus().phase() == FocusModel::FocusPhase::Focus)
            return {Theme::violet(), Theme::cyan()};
        return {Theme::withOpacity(Theme::cyan(), 0.6), Theme::cyan()};
    }
    // Colours come from the artwork when there are any; an empty list falls back to the same pair
    // a focus phase uses.
    const QVariantList artwork = m_island->music().rimColors();
    return artwork.isEmpty() ? QVariantList{Theme::violet(), Theme::cyan()} : artwork;
}

// Music progress is worked out for the scheduler's current time, so the result moves on between
// signals and has to be read again to stay current.
double IslandViewModel::meterProgress() const
{
    if (!showsMeter())
        return 0;
    if (visible() == LiveKind::Focus)
        return m_island->focus().progress();
    return m_island->music().liveProgress(m_scheduler.now());
}

// Stiffness and damping both derive from m_spring, so one springChanged() updates the pair
// together.
double IslandViewModel::springStiffness() const
{
    return springs::animationParameters(m_spring).spring;
}

double IslandViewModel::springDamping() const
{
    return springs::animationParameters(m_spring).damping;
}

QString IslandViewModel::expandedLabel()
{
    return QStringLiteral("Ilha Tesmar Pelda, aberta");
}

QString IslandViewModel::accessibilityLabel() const
{
    if (!m_island)
        return {};
    return m_island->expanded() ? expandedLabel() : collapsedLabel();
}

// Muting replaces the whole text, app name included, while the camera only adds to it. A muted
// call with the camera on reads "microfone mudo, câmera em uso" in Portuguese, whichever app holds
// the microphone. Of several apps only the first is named.
QString IslandViewModel::callLabel() const
{
    const CallWatcher &call = m_island->call();
    QString label = call.apps().isEmpty() ? L10n::t(QStringLiteral("Microfone em uso"))
                                          : L10n::t(QStringLiteral("%@ está usando seu microfone"), call.apps().first());
    if (call.muted())
        label = L10n::t(QStringLiteral("microfone mudo"));
    if (call.cameraActive())
        label += QStringLiteral(", ") + L10n::t(QStringLiteral("câmera em uso"));
    return label;
}

// The first rule that applies, read from the top; the texts without an English form stay in
// Portuguese in both languages.
QString IslandViewModel::collapsedLabel() const
{
    if (!m_island)
        return {};
    if (m_island->toast())
        return m_island->toast()->text;
    const std::optional<LiveKind> shown = visible();
    const std::optional<PeldaJexAnnouncement> &notice = m_island->agent().current();
    if (shown == LiveKind::Call)
        return callLabel();
    // An agent kind without a current notice has no title to read, so it falls through to the
    // rules below.
    if (shown == LiveKind::Agent && notice) {
        return m_island->discreet() ? L10n::t(QStringLiteral("Jex tem um aviso"))
                                    : L10n::t(QStringLiteral("Jex: %@"), notice->title);
    }
    if (shown == LiveKind::Focus)
        return QStringLiteral("Foco, ") + m_island->focus().label();
    const MusicController &music = m_island->music();
    // Tested whatever kind is shown, so unavailable music is announced ahead of the next meeting
    // and of the plain name at the end, but after a call, a notice or the focus timer.
    if (music.unavailable())
        return QStringLiteral("Música indisponível");
    if (shown == LiveKind::Agenda && m_island->agenda().next())
        return QStringLiteral("Próxima reunião: ") + m_island->agenda().next()->title;
    if (shown == LiveKind::Music)
        return L10n::t(music.playing() ? QStringLiteral("Tocando: %@") : QStringLiteral("Pausado: %@"), music.title());
    return QStringLiteral("Tesmar Pelda");
}

} // namespace rv
