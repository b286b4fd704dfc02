/*
 * Keeps the island's state and works out from it, together with the live sources, which activities
 * are on, whether the picker shows and how large the island is. A setter stores a changed value
 * and emits its signal; the signals that bear on those three results lead to refreshDerived, which
 * compares each with the last one announced and emits where it differs. The getters compute afresh
 * on each call, so the m_last fields serve comparison alone. A size comes from the section when
 * expanded; when collapsed, a notice goes before the visible activity, and that before the bare
 * pill.
 */
#include "notch/IslandModel.h"

#include "agenda/AgendaModel.h"
#include "agent/AgentInbox.h"
#include "call/CallWatcher.h"
#include "clipboard/ClipboardStore.h"
#include "focus/FocusModel.h"
#include "l10n/LanguageWatch.h"
#include "music/MusicController.h"
#include "notch/IslandHosts.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "screenshots/ScreenshotsStore.h"
#include "search/SearchEngine.h"

#include <QMetaMethod>
#include <algorithm>
#include <cmath>

namespace rv {

namespace {

// The room a collapsed pill's text takes on its side of the notch beyond the text itself: the
// text's inset from the pill's outer edge, as its view draws it, and some air towards the notch.
constexpr double toastTextPadding = 17 + 7;
constexpr double agendaTextPadding = 16 + 4;
// The agenda pill's side beside the notch; its countdown is drawn 16 in from the outer edge.
constexpr double agendaSide = 85;
constexpr double agendaTextInset = 16;
// A label pill grows by at most 150 on each side of the notch. Beyond that a notice's text takes
// a second line and the call's label elides.
constexpr double labelPillGrowth = 300;

} // namespace

// The two hosts get a reference to the island while the members declared after them are still
// uninitialised, so their constructors must not read the island's state.
IslandModel::IslandModel(Stores stores, QSizeF collapsedSize, QSizeF expandedSize, Scheduler &scheduler,
                         TextMeasurer measurer, QObject *parent)
    : QObject(parent)
    , m_stores(stores)
    , m_search(std::make_unique<SearchEngine>(scheduler))
    , m_scheduler(scheduler)
    , m_measurer(std::move(measurer))
    , m_agendaCountdown(scheduler)
    , m_peldaHost(new IslandPeldaHost(*this))
    , m_searchHost(new IslandSearchHost(*this))
    , m_collapsedSize(collapsedSize)
    , m_expandedSize(expandedSize)
{
    // Connected before followChanges wires the same signal to refreshDerived. Direct connections
    // run in the order they were made, so the countdown already belongs to the new meeting when
    // the pill is measured.
    connect(&stores.agenda, &AgendaModel::nextChanged, this, &IslandModel::followNextMeeting);
    // The signal tells of later changes; a meeting that is already known has to be picked up here.
    followNextMeeting();
    connect(&m_agendaCountdown, &AgendaCountdown::textChanged, this, &IslandModel::agendaCountdownChanged);
    // These are the five sources that liveStates asks. A new kind of activity needs its source
    // here too, or the island won't notice it starting or ending.
    for (QObject *source : std::initializer_list<QObject *>{&stores.music, &stores.call, &stores.focus, &stores.agenda,
                                                            &stores.agent})
        followChanges(*source);
    // The island's own inputs to the derived values. Pin, mirror and drag state are left out
    // because no derived value reads them; a new input to islandSize or showsActivityPicker
    // belongs in this list.
    for (auto signal : {&IslandModel::expandedChanged, &IslandModel::hoveringChanged, &IslandModel::discreetChanged,
                        &IslandModel::collapsedSizeChanged, &IslandModel::topInsetChanged, &IslandModel::toastChanged,
                        &IslandModel::sectionChanged, &IslandModel::liveFocusKindChanged,
                        &IslandModel::agendaCountdownChanged})
        connect(this, signal, this, &IslandModel::refreshDerived);
    // The call pill is as wide as its label, which reads in the interface language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &IslandModel::refreshDerived);
    // The starting values count as announced, so the first refresh emits only for what has changed
    // since construction.
    m_lastLiveStates = liveStates();
    m_lastShowsPicker = showsActivityPicker();
    m_lastIslandSize = currentIslandSize();
}

// Any change announced by a live-activity source can change what the island shows and how large
// it is; its signals carry no more than "look again".
void IslandModel::followChanges(QObject &source)
{
    const QMetaObject *meta = source.metaObject();
    // The slot is looked up by its exact signature at run time. If it is renamed or moved out of
    // the slots section, the lookup yields an invalid method and the connections fail without a
    // compile error.
    const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("refreshDerived()"));
    // Method indices count inherited methods first, so starting at QObject's own count skips its
    // signals. Among them is destroyed, which would otherwise have the island read a source that
    // is going away.
    for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        // The slot takes no arguments, so it fits a signal with whatever parameters.
        if (method.methodType() == QMetaMethod::Signal)
            connect(&source, method, this, refresh);
    }
}

// Each value is computed after the previous signal has gone out, so a listener's changes are taken
// in. Example: music plays alone in a collapsed island and a focus timer starts; the list becomes
// Focus, Music, the picker turns on and the height grows by 34, so all three signals fire.
void IslandModel::refreshDerived()
{
    const QList<LiveKind> states = liveStates();
    if (states != m_lastLiveStates) {
        // Stored before the signal goes out: a listener that causes another refresh then compares
        // with the new list and doesn't announce it twice. The picker and the size follow the same
        // order.
        m_lastLiveStates = states;
        Q_EMIT liveStatesChanged();
    }
    const bool picker = showsActivityPicker();
    if (picker != m_lastShowsPicker) {
        m_lastShowsPicker = picker;
        Q_EMIT showsActivityPickerChanged();
    }
    const QSizeF size = currentIslandSize();
    if (size != m_lastIslandSize) {
        m_lastIslandSize = size;
        Q_EMIT islandSizeChanged();
    }
}

void IslandModel::setExpanded(bool expanded)
{
    if (m_expanded != expanded) {
        m_expanded = expanded;
        Q_EMIT expandedChanged();
    }
    // Runs after expandedChanged, so listeners to that signal still see the old pin and mirror;
    // their own signals follow.
    if (!expanded) {
        setMirrorOn(false);
        setPinned(false);
    }
}

void IslandModel::setPinned(bool pinned)
{
    if (m_pinned == pinned)
        return;
    m_pinned = pinned;
    Q_EMIT pinnedChanged();
}

void IslandModel::setMirrorOn(bool on)
{
    if (m_mirrorOn == on)
        return;
    m_mirrorOn = on;
    Q_EMIT mirrorOnChanged();
}

// Of the derived values only the size depends on hovering, and there only for the collapsed music
// pill, which widens from 120 to 208 beyond the notch.
void IslandModel::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    Q_EMIT hoveringChanged();
}

void IslandModel::setDiscreet(bool discreet)
{
    if (m_discreet == discreet)
        return;
    m_discreet = discreet;
    Q_EMIT discreetChanged();
}

// QSizeF compares approximately, so a mere rounding difference is neither stored nor announced.
void IslandModel::setCollapsedSize(const QSizeF &size)
{
    if (m_collapsedSize == size)
        return;
    m_collapsedSize = size;
    Q_EMIT collapsedSizeChanged();
}

void IslandModel::setTopInset(qreal inset)
{
    if (m_topInset == inset)
        return;
    m_topInset = inset;
    Q_EMIT topInsetChanged();
}

void IslandModel::setCompositing(bool compositing)
{
    if (m_compositing == compositing)
        return;
    m_compositing = compositing;
    Q_EMIT compositingChanged();
}

void IslandModel::setDropActive(bool active)
{
    if (m_dropActive == active)
        return;
    m_dropActive = active;
    Q_EMIT dropActiveChanged();
}

void IslandModel::setPeldaEating(bool eating)
{
    if (m_peldaEating == eating)
        return;
    m_peldaEating = eating;
    Q_EMIT peldaEatingChanged();
}

void IslandModel::setPeldaDragProgress(const QPointF &progress)
{
    if (m_peldaDragProgress == progress)
        return;
    m_peldaDragProgress = progress;
    Q_EMIT peldaDragProgressChanged();
}

void IslandModel::setPeldaDropResult(const std::optional<PeldaDropResult> &result)
{
    if (m_peldaDropResult == result)
        return;
    m_peldaDropResult = result;
    Q_EMIT peldaDropResultChanged();
}

// Without a notice the result is an invalid QVariant, which QML reads as undefined.
QVariant IslandModel::toastValue() const
{
    return m_toast ? QVariant::fromValue(*m_toast) : QVariant();
}

void IslandModel::setSection(IslandSection section)
{
    if (m_section == section)
        return;
    m_section = section;
    Q_EMIT sectionChanged();
}

// The pick isn't checked against the activities that are on. One whose activity has ended stays
// stored, is passed over by resolveVisible, and counts again when that activity returns.
void IslandModel::setLiveFocusKind(std::optional<LiveKind> kind)
{
    if (m_liveFocusKind == kind)
        return;
    m_liveFocusKind = kind;
    Q_EMIT liveFocusKindChanged();
}

QVariant IslandModel::liveFocusKindValue() const
{
    return m_liveFocusKind ? QVariant::fromValue(*m_liveFocusKind) : QVariant();
}

// An invalid or null value clears the pick. A number within the range of the kinds sets it, and
// anything else, such as -1 or a word, leaves the present pick alone.
void IslandModel::setLiveFocusKindValue(const QVariant &kind)
{
    if (!kind.isValid() || kind.isNull()) {
        setLiveFocusKind(std::nullopt);
        return;
    }
    bool isNumber = false;
    const int number = kind.toInt(&isNumber);
    // The bound is a count, so the enum's values must run from 0 without gaps for the cast to be
    // valid.
    if (isNumber && number >= 0 && number < liveKind::allCases().size())
        setLiveFocusKind(static_cast<LiveKind>(number));
}

void IslandModel::setToast(std::optional<IslandToast> toast)
{
    // Comes before the equality test so that a repeated notice also loses its old timer. Otherwise
    // the clear left by an earlier flash would take away a notice set after it.
    if (m_toastClear) {
        m_scheduler.cancel(*m_toastClear);
        m_toastClear.reset();
    }
    if (m_toast == toast)
        return;
    m_toast = std::move(toast);
    Q_EMIT toastChanged();
}

// While silenced, a notice already on show stays and keeps its timer. Example of a repeat: flashes
// at 0 s and 2 s cancel the clear due at 2.2 s, and the notice leaves at 4.2 s.
void IslandModel::flash(const IslandToast &toast)
{
    if (m_stores.focus.silencing())
        return;
    setToast(toast);
    // Scheduled after setToast, which would cancel it if it were already pending.
    m_toastClear = m_scheduler.after(toastDuration, this, [this] {
        // The task is running now, so its id is dropped first; setToast would otherwise try to
        // cancel it.
        m_toastClear.reset();
        setToast(std::nullopt);
    });
}

void IslandModel::openMirror()
{
    // The section is set before expanding so that the island opens straight at Home's size,
    // without first announcing the size of the tab shown last.
    setSection(IslandSection::Home);
    setExpanded(true);
    setMirrorOn(true);
}

void IslandModel::toggleSearch()
{
    // An island open on another tab doesn't collapse; it moves to search.
    if (m_expanded && m_section == IslandSection::Search) {
        setExpanded(false);
        return;
    }
    setSection(IslandSection::Search);
    setExpanded(true);
    raiseSearchFocusToken();
}

// Defined here because destroying the unique_ptr needs the complete SearchEngine, which the header
// only declares.
IslandModel::~IslandModel() = default;

// A counter makes each request a change of value, so asking again while search is already open is
// still noticed.
void IslandModel::raiseSearchFocusToken()
{
    ++m_searchFocusToken;
    Q_EMIT searchFocusTokenChanged();
}

void IslandModel::rebuildSearchIndex()
{
    // Notes and Pelda items are asked to load before their lists are read; clips and screenshot
    // texts are taken as they stand.
    m_stores.notes.ensureLoaded();
    m_stores.pelda.ensureLoaded();
    m_search->rebuild(m_stores.clipboard.items(), m_stores.notes.notes(), m_stores.pelda.items(),
                      m_stores.screenshots.indexableOCR());
}

// An active microphone is required; a camera in use doesn't bring up the pill by itself.
bool IslandModel::callCollapsed() const
{
    return m_stores.call.indicatorEnabled() && m_stores.call.micActive();
}

bool IslandModel::focusCollapsed() const
{
    return m_stores.focus.running() || m_stores.focus.suspended();
}

// Media paused by the user keeps its pill; media that is neither playing nor paused by the user
// has none.
bool IslandModel::musicCollapsed() const
{
    const MusicController &music = m_stores.music;
    return music.hasMedia() && (music.playing() || music.userPaused());
}

QList<LiveKind> IslandModel::liveStates() const
{
    // The order of these tests is the priority: without a valid pick, resolveVisible shows the
    // first entry.
    QList<LiveKind> states;
    if (callCollapsed())
        states.append(LiveKind::Call);
    if (m_stores.agent.active())
        states.append(LiveKind::Agent);
    if (focusCollapsed())
        states.append(LiveKind::Focus);
    if (m_stores.agenda.imminent() && m_stores.agenda.next())
        states.append(LiveKind::Agenda);
    if (musicCollapsed())
        states.append(LiveKind::Music);
    return states;
}

QVariantList IslandModel::liveStatesValue() const
{
    QVariantList values;
    for (const LiveKind kind : liveStates())
        values.append(QVariant::fromValue(kind));
    return values;
}

// Example: a pick of Music with Call and Music on gives Music; once the music stops, the same pick
// gives Call.
std::optional<LiveKind> IslandModel::resolveVisible(std::optional<LiveKind> pick, const QList<LiveKind> &active)
{
    if (pick && active.contains(*pick))
        return pick;
    if (active.isEmpty())
        return std::nullopt;
    return active.first();
}

std::optional<LiveKind> IslandModel::visibleLiveKind() const
{
    return resolveVisible(m_liveFocusKind, liveStates());
}

bool IslandModel::showsActivityPicker() const
{
    return !m_expanded && !m_toast && !m_discreet && liveStates().size() >= 2;
}

// A null start stands for no next meeting and empties the countdown.
void IslandModel::followNextMeeting()
{
    const std::optional<AgendaEvent> &next = m_stores.agenda.next();
    m_agendaCountdown.setStart(next ? next->start : QDateTime());
}

// The text sits on one side, but both sides grow alike so that the notch stays in the middle.
// Example: a collapsed width of 200, text 50.3 wide and padding 24 give a side of 51 + 24 = 75 and
// a pill of 350.
double IslandModel::labelPillWidth(const QString &text, double padding, double minimumSide) const
{
    const double side = std::max(std::ceil(m_measurer(text)) + padding, minimumSide);
    return m_collapsedSize.width() + 2 * side;
}

// Text up to 126 wide fits on one line, as 126 + 24 reaches the 150 allowed per side.
double IslandModel::toastCollapsedWidth(const IslandToast &toast) const
{
    return std::min(labelPillWidth(toast.text, toastTextPadding, toast.peldaDrop ? 56.0 : 0.0),
                    m_collapsedSize.width() + labelPillGrowth);
}

double IslandModel::agendaPillWidth() const
{
    // The countdown keeps the pill at its own width wherever the font draws it in the room that
    // width gives; only a countdown too wide for that room widens the pill to hold it.
    const QString &countdown = m_agendaCountdown.text();
    // The room is 85 - 16 = 69. A countdown 69 wide keeps the pill at 170 beyond the notch; one 70
    // wide needs a side of 70 + 20 = 90, thus 180.
    if (std::ceil(m_measurer(countdown)) <= agendaSide - agendaTextInset)
        return m_collapsedSize.width() + 2 * agendaSide;
    return labelPillWidth(countdown, agendaTextPadding, agendaSide);
}

// Example: a label 30 wide needs a side of 54, which beats the minimum of 42 and adds 108; with
// the camera on, the minimum of 68 wins and adds 136.
double IslandModel::callPillWidth() const
{
    const CallWatcher &call = m_stores.call;
    const QString label = CallWatcher::label(call.apps(), call.muted(), m_discreet);
    return std::min(labelPillWidth(label, toastTextPadding, call.cameraActive() ? 68.0 : 42.0),
                    m_collapsedSize.width() + labelPillGrowth);
}

QSizeF IslandModel::islandSize(bool expanded) const
{
    if (expanded) {
        // A section without a case here would drop out of the switch and get a collapsed size.
        switch (m_section) {
        case IslandSection::Home:
            return {700, m_topInset + 268};
        case IslandSection::Pelda:
            // 30 more than the notes' and screenshots' height: under the tab's header, a stack's
            // card shows its first row whole, its files' names and sizes with it, rather than cut
            // through the names by the footer.
            return {540, m_topInset + 298};
        case IslandSection::Notes:
        case IslandSection::Screenshots:
            return {540, m_topInset + 268};
        case IslandSection::Clipboard:
            return {540, m_topInset + 360};
        case IslandSection::Music:
            return {540, 132};
        case IslandSection::Search:
        case IslandSection::Focus:
        case IslandSection::Ports:
            return {540, 240};
        }
    }

    const QSizeF cs = m_collapsedSize;
    // Notices and activity pills are at least 37 high, whereas the idle island keeps its exact
    // collapsed size. With a collapsed height of 32, a notice is 37 high and the idle island 32.
    const double base = std::max(37.0, cs.height());
    if (m_toast)
        return {toastCollapsedWidth(*m_toast), base};
    const std::optional<LiveKind> visible = visibleLiveKind();
    if (!visible)
        return cs;

    QSizeF size(cs.width(), base);
    switch (*visible) {
    case LiveKind::Call:
        size.setWidth(callPillWidth());
        break;
    case LiveKind::Agent:
        if (m_discreet) {
            size.setWidth(cs.width() + 180);
        } else {
            // Up to a collapsed width of 360 the floor of 540 decides; beyond that the pill is 180
            // wider than the notch.
            size.setWidth(std::max(cs.width() + 180, 540.0));
            size.setHeight(std::max({37.0, cs.height(), m_topInset}) + 124);
        }
        break;
    case LiveKind::Focus:
        size.setWidth(cs.width() + 120);
        break;
    case LiveKind::Agenda:
        size.setWidth(agendaPillWidth());
        break;
    case LiveKind::Music:
        size.setWidth(cs.width() + (m_hovering ? 208 : 120));
        break;
    }
    if (showsActivityPicker())
        size.setHeight(size.height() + 34);
    return size;
}

} // namespace rv
