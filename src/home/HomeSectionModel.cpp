#include "home/HomeSectionModel.h"

#include "call/CallWatcher.h"
#include "focus/FocusModel.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "music/MusicController.h"
#include "ui/OnboardingStyle.h"
#include "ui/IslandSection.h"

#include <algorithm>
#include <cmath>

namespace rv {

HomeSectionModel::HomeSectionModel(QObject *parent)
    : HomeSectionModel(Scheduler::system(), UserDefaults::standard(), parent)
{
}

HomeSectionModel::HomeSectionModel(Scheduler &scheduler, UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_prefs(QStringLiteral("pelda.smile"), defaults)
    , m_setAside(new SetAsideNotice(this))
{
    m_setAside->follow(&defaults);
    connect(&defaults, &UserDefaults::changed, this, &HomeSectionModel::changed);
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &HomeSectionModel::changed);
}

HomeSectionModel::~HomeSectionModel()
{
    cancelDelight();
}

namespace {

// Follows every change of `source` with `changed`, after dropping the previous source.
template <typename Model, typename... Signals>
void follow(HomeSectionModel *home, QPointer<Model> &field, Model *source, Signals... signals)
{
    if (field)
        QObject::disconnect(field, nullptr, home, nullptr);
    field = source;
    if (source)
        (QObject::connect(source, signals, home, &HomeSectionModel::changed), ...);
}

} // namespace

void HomeSectionModel::setMusic(MusicController *music)
{
    if (m_music == music)
        return;
    follow(this, m_music, music, &MusicController::playingChanged);
    Q_EMIT changed();
}

void HomeSectionModel::setCall(CallWatcher *call)
{
    if (m_call == call)
        return;
    follow(this, m_call, call, &CallWatcher::micActiveChanged, &CallWatcher::cameraActiveChanged,
           &CallWatcher::mutedChanged);
    Q_EMIT changed();
}

void HomeSectionModel::setFocus(FocusModel *focus)
{
    if (m_focus == focus)
        return;
    follow(this, m_focus, focus, &FocusModel::runningChanged, &FocusModel::suspendedChanged,
           &FocusModel::phaseChanged, &FocusModel::labelChanged);
    if (focus)
        connect(focus, &FocusModel::endedTokenChanged, this, &HomeSectionModel::phaseEnded);
    Q_EMIT changed();
}

void HomeSectionModel::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (!visible)
        settle();
    Q_EMIT changed();
}

void HomeSectionModel::setMotionAllowed(bool allowed)
{
    if (m_motionAllowed == allowed)
        return;
    m_motionAllowed = allowed;
    if (!allowed)
        settle();
    Q_EMIT changed();
}

void HomeSectionModel::setInteracting(bool interacting)
{
    if (m_interacting == interacting)
        return;
    m_interacting = interacting;
    Q_EMIT changed();
}

void HomeSectionModel::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    if (on)
        settle();
    Q_EMIT changed();
}

HomeMood HomeSectionModel::mood() const
{
    if (m_call && m_call->micActive() && m_call->muted())
        return HomeMood::Muted;
    if (m_call && (m_call->micActive() || m_call->cameraActive()))
        return HomeMood::Live;
    if (m_focus && (m_focus->running() || m_focus->suspended()))
        return m_focus->phase() == FocusModel::FocusPhase::Focus ? HomeMood::Focus : HomeMood::Rest;
    if (m_music && m_music->playing())
        return HomeMood::Music;
    return HomeMood::Ready;
}

// Calls and focus phases ask for calm.
bool HomeSectionModel::motionEnabled() const
{
    const HomeMood current = mood();
    return m_visible && m_motionAllowed && smileReactions() && current != HomeMood::Live
           && current != HomeMood::Muted && current != HomeMood::Focus;
}

bool HomeSectionModel::showSmile() const
{
    return m_prefs.boolean(QStringLiteral("visible"), true);
}

bool HomeSectionModel::smileReactions() const
{
    return m_prefs.boolean(QStringLiteral("reactions"), true);
}

QString HomeSectionModel::greeting() const
{
    return m_delighted ? L10n::t(QStringLiteral("Hehe. Oi pra você também.")) : homeMood::greeting(mood());
}

QString HomeSectionModel::detail() const
{
    return homeMood::detail(mood());
}

QString HomeSectionModel::focusSymbol() const
{
    return m_focus && m_focus->running() ? QStringLiteral("pause.fill") : QStringLiteral("timer");
}

QString HomeSectionModel::focusText() const
{
    if (m_focus && (m_focus->running() || m_focus->suspended()))
        return m_focus->label();
    return L10n::t(QStringLiteral("Focar"));
}

QString HomeSectionModel::focusToolTip() const
{
    return L10n::t(m_focus && m_focus->running() ? QStringLiteral("Pausar foco") : QStringLiteral("Iniciar foco"));
}

// Notes and clipboard above, the Pelda (in the rest mood's peach) and focus (in the muted mood's
// rose) below, each with its tab's symbol and title.
QVariantList HomeSectionModel::shortcuts()
{
    const QList<std::pair<IslandSection, QColor>> items{
        {IslandSection::Notes, OnboardingStyle::lilac()},
        {IslandSection::Clipboard, OnboardingStyle::mint()},
        {IslandSection::Pelda, homeMood::tint(HomeMood::Rest)},
        {IslandSection::Focus, homeMood::tint(HomeMood::Muted)},
    };
    QVariantList shortcuts;
    for (const auto &[section, tint] : items)
        shortcuts.append(QVariantMap{{QStringLiteral("section"), islandSection::rawValue(section)},
                                     {QStringLiteral("symbol"), islandSection::symbol(section)},
                                     {QStringLiteral("title"), islandSection::title(section)},
                                     {QStringLiteral("tint"), tint}});
    return shortcuts;
}

bool HomeSectionModel::followsPointer() const
{
    return m_interacting && motionEnabled() && !m_reduceMotion;
}

QPointF HomeSectionModel::gazeCell(double nx, double ny)
{
    // std::round takes halves away from zero.
    const double x = nx >= 1 ? 2 : std::round(2 * std::max(nx, -1.0));
    const double y = ny >= 1 ? 1 : std::round(std::max(ny, -1.0));
    return QPointF(x, y);
}

void HomeSectionModel::pointerMoved(double x, double y, double width, double height)
{
    if (!followsPointer() || width <= 0 || height <= 0)
        return;
    setGaze(gazeCell(2 * x / width - 1, 2 * y / height - 1));
}

void HomeSectionModel::pointerLeft()
{
    if (followsPointer())
        setGaze(QPointF());
}

void HomeSectionModel::setGaze(QPointF gaze)
{
    if (m_gaze == gaze)
        return;
    m_gaze = gaze;
    Q_EMIT gazeChanged();
}

void HomeSectionModel::pet()
{
    setPetToken(m_petToken + 1);
}

void HomeSectionModel::phaseEnded()
{
    if (m_visible)
        setPetToken(m_petToken + 1);
}

// Every count restarts the delight; only the latest one ends it.
void HomeSectionModel::setPetToken(int token)
{
    if (m_petToken == token)
        return;
    m_petToken = token;
    cancelDelight();
    if (token > 0 && m_visible) {
        setDelighted(true);
        m_delightEnd = m_scheduler.after(delightSeconds, this, [this, token] {
            m_delightEnd.reset();
            if (m_petToken == token)
                setDelighted(false);
        });
    }
    Q_EMIT changed();
}

void HomeSectionModel::setDelighted(bool delighted)
{
    if (m_delighted == delighted)
        return;
    m_delighted = delighted;
    Q_EMIT changed();
}

void HomeSectionModel::toggleFocus()
{
    if (m_focus)
        m_focus->toggle();
}

void HomeSectionModel::settle()
{
    setGaze(QPointF());
    setDelighted(false);
    setPetToken(0);
    cancelDelight();
}

void HomeSectionModel::cancelDelight()
{
    if (m_delightEnd)
        m_scheduler.cancel(*m_delightEnd);
    m_delightEnd.reset();
}

} // namespace rv
