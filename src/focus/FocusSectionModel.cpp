#include "focus/FocusSectionModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/Haptics.h"
#include "ui/Theme.h"

#include <algorithm>

namespace rv {

namespace {

QColor white(double opacity)
{
    return Theme::withOpacity(Qt::white, opacity);
}

} // namespace

FocusSectionModel::FocusSectionModel(QObject *parent)
    : FocusSectionModel(Scheduler::system(), parent)
{
}

FocusSectionModel::FocusSectionModel(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_setAside(new SetAsideNotice(this))
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &FocusSectionModel::changed);
}

FocusSectionModel::~FocusSectionModel()
{
    if (m_celebrationEnd)
        m_scheduler.cancel(*m_celebrationEnd);
}

void FocusSectionModel::setFocus(FocusModel *focus)
{
    if (m_focus == focus)
        return;
    if (m_focus)
        disconnect(m_focus, nullptr, this, nullptr);
    m_focus = focus;
    if (focus) {
        for (auto signal : {&FocusModel::phaseChanged, &FocusModel::labelChanged, &FocusModel::progressChanged,
                            &FocusModel::runningChanged, &FocusModel::suspendedChanged,
                            &FocusModel::sessionLabelChanged, &FocusModel::configChanged, &FocusModel::daysChanged,
                            &FocusModel::focusStreakChanged, &FocusModel::quietDuringFocusChanged,
                            &FocusModel::soundOnChanged, &FocusModel::hapticsOnChanged})
            connect(focus, signal, this, &FocusSectionModel::changed);
        connect(focus, &FocusModel::endedTokenChanged, this, &FocusSectionModel::phaseEnded);
        connect(focus, &FocusModel::endedTokenChanged, this, &FocusSectionModel::changed);
        m_seenEnd = focus->endedToken();
    }
    m_setAside->follow(focus);
    Q_EMIT focusChanged();
    Q_EMIT changed();
}

bool FocusSectionModel::inFocus() const
{
    return !m_focus || m_focus->phase() == FocusModel::FocusPhase::Focus;
}

QString FocusSectionModel::phaseName() const
{
    return phaseTitle().toUpper();
}

QString FocusSectionModel::phaseTitle() const
{
    if (!m_focus)
        return {};
    switch (m_focus->phase()) {
    case FocusModel::FocusPhase::Focus:
        return L10n::t(QStringLiteral("Foco"));
    case FocusModel::FocusPhase::ShortBreak:
        return L10n::t(QStringLiteral("Pausa"));
    case FocusModel::FocusPhase::LongBreak:
        return L10n::t(QStringLiteral("Pausa longa"));
    }
    return {};
}

QColor FocusSectionModel::ringGlow() const
{
    return inFocus() ? Theme::accent() : Theme::cyan();
}

QVariantList FocusSectionModel::ringColors() const
{
    if (inFocus())
        return {Theme::violet(), Theme::cyan(), Theme::violet()};
    return {Theme::cyan(), Theme::withOpacity(Theme::cyan(), 0.5), Theme::cyan()};
}

// The floor keeps a round dot at the top when nothing has elapsed.
double FocusSectionModel::trim() const
{
    return m_focus ? std::max(m_focus->progress(), minimumTrim) : minimumTrim;
}

QString FocusSectionModel::ringAccessibleText() const
{
    return m_focus ? phaseTitle() + QStringLiteral(", ") + m_focus->label() : QString();
}

bool FocusSectionModel::showsSessionLabel() const
{
    return m_focus && !m_focus->sessionLabel().isEmpty();
}

double FocusSectionModel::celebrationStiffness() const
{
    return springs::animationParameters(celebrationSpring).spring;
}

double FocusSectionModel::celebrationDamping() const
{
    return springs::animationParameters(celebrationSpring).damping;
}

QString FocusSectionModel::time() const
{
    return m_focus ? m_focus->label() : QString();
}

QString FocusSectionModel::sessionLabel() const
{
    return m_focus ? m_focus->sessionLabel() : QString();
}

void FocusSectionModel::setSessionLabel(const QString &label)
{
    if (m_focus)
        m_focus->setSessionLabel(label);
}

int FocusSectionModel::endedToken() const
{
    return m_focus ? m_focus->endedToken() : 0;
}

void FocusSectionModel::phaseEnded()
{
    if (m_focus->endedToken() == m_seenEnd)
        return;
    m_seenEnd = m_focus->endedToken();
    setCelebration(L10n::t(m_focus->endedPhase() == FocusModel::FocusPhase::Focus
                               ? QStringLiteral("Foco fechado! Pausa merecida.")
                               : QStringLiteral("Pausa feita. Você voltou.")));
}

// Each new line is shown for 2.2 s from the moment it comes.
void FocusSectionModel::setCelebration(const QString &line)
{
    if (m_celebrationEnd) {
        m_scheduler.cancel(*m_celebrationEnd);
        m_celebrationEnd.reset();
    }
    if (m_celebration != line) {
        m_celebration = line;
        Q_EMIT celebrationChanged();
        Q_EMIT changed();
    }
    if (!line.isEmpty()) {
        m_celebrationEnd = m_scheduler.after(celebrationSeconds, this, [this] {
            m_celebrationEnd.reset();
            setCelebration({});
        });
    }
}

QString FocusSectionModel::moodSymbol() const
{
    if (!m_celebration.isEmpty())
        return QStringLiteral("party.popper.fill");
    if (m_focus && m_focus->running())
        return QStringLiteral("bolt.fill");
    return inFocus() ? QStringLiteral("sparkles") : QStringLiteral("cup.and.saucer.fill");
}

QColor FocusSectionModel::moodSymbolColor() const
{
    return m_celebration.isEmpty() ? ringGlow() : Theme::magenta();
}

QString FocusSectionModel::moodText() const
{
    if (!m_celebration.isEmpty())
        return m_celebration;
    if (m_focus && m_focus->running())
        return L10n::t(QStringLiteral("Modo túnel ligado."));
    return inFocus() ? L10n::t(QStringLiteral("Bora domar essa tarefa?")) : L10n::t(QStringLiteral("Pausa sem culpa."));
}

QColor FocusSectionModel::moodTextColor() const
{
    return white(m_celebration.isEmpty() ? 0.62 : 0.92);
}

QColor FocusSectionModel::moodFill() const
{
    return m_celebration.isEmpty() ? white(0.045) : Theme::withOpacity(Theme::magenta(), 0.13);
}

QColor FocusSectionModel::moodBorder() const
{
    return m_celebration.isEmpty() ? white(0.07) : Theme::withOpacity(Theme::magenta(), 0.3);
}

// The count comes from the focus file, which may hold any number: past the cap every dot still
// reads as lit while its index is below the streak.
QVariantList FocusSectionModel::dots() const
{
    if (!m_focus)
        return {};
    const qint64 cycles = std::max<qint64>(m_focus->config().cyclesUntilLong, 1);
    const qint64 streak = m_focus->focusStreak() % cycles;
    QVariantList dots;
    for (qint64 index = 0; index < std::min<qint64>(cycles, maximumDots); ++index)
        dots.append(index < streak);
    return dots;
}

QString FocusSectionModel::totalsText() const
{
    const FocusDay today = m_focus ? m_focus->today() : FocusDay{};
    return L10n::t(QStringLiteral("%d hoje · %d min"), today.sessions, today.focusedSeconds / 60);
}

bool FocusSectionModel::showsPresets() const
{
    return m_focus && !m_focus->running() && inFocus();
}

QVariantList FocusSectionModel::presets() const
{
    QVariantList presets;
    for (const qint64 minutes : presetMinutes) {
        presets.append(QVariantMap{
            {QStringLiteral("minutes"), minutes},
            {QStringLiteral("selected"), m_focus && m_focus->config().focusMinutes == minutes},
            {QStringLiteral("accessibilityLabel"), L10n::t(QStringLiteral("%d minutos"), minutes)}});
    }
    return presets;
}

QString FocusSectionModel::primaryTitle() const
{
    return L10n::t(m_focus && m_focus->running() ? QStringLiteral("Pausar") : QStringLiteral("Iniciar"));
}

QVariantList FocusSectionModel::switches() const
{
    if (!m_focus)
        return {};
    const auto entry = [](const char *name, const QString &title, const QString &symbol, bool on,
                          bool available = true) {
        const bool shownOn = available && on;
        return QVariantMap{{QStringLiteral("name"), QLatin1String(name)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("symbol"), symbol},
                           {QStringLiteral("on"), shownOn},
                           {QStringLiteral("color"), shownOn ? Theme::cyan() : white(available ? 0.4 : 0.2)},
                           {QStringLiteral("available"), available}};
    };
    const bool sound = m_focus->soundOn();
    return {entry("quiet", L10n::t(QStringLiteral("Não perturbe")), QStringLiteral("moon.fill"),
                  m_focus->quietDuringFocus()),
            entry("sound", L10n::t(QStringLiteral("Som")),
                  sound ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.slash.fill"), sound),
            entry("haptics", L10n::t(QStringLiteral("Vibrar")), QStringLiteral("hand.tap.fill"), m_focus->hapticsOn(),
                  Haptics::available)};
}

QString FocusSectionModel::switchesNote() const
{
    if (!m_focus || Haptics::available)
        return {};
    return L10n::t(QStringLiteral("Vibrar não está disponível neste sistema."));
}

void FocusSectionModel::toggle()
{
    if (m_focus)
        m_focus->toggle();
}

void FocusSectionModel::skip()
{
    if (m_focus)
        m_focus->skip();
}

void FocusSectionModel::reset()
{
    if (m_focus)
        m_focus->reset();
}

void FocusSectionModel::choosePreset(int minutes)
{
    if (m_focus)
        m_focus->setFocusMinutes(minutes);
}

void FocusSectionModel::flip(const QString &name)
{
    if (!m_focus)
        return;
    if (name == QLatin1String("quiet"))
        m_focus->setQuietDuringFocus(!m_focus->quietDuringFocus());
    else if (name == QLatin1String("sound"))
        m_focus->setSoundOn(!m_focus->soundOn());
    else if (name == QLatin1String("haptics") && Haptics::available)
        m_focus->setHapticsOn(!m_focus->hapticsOn());
}

} // namespace rv
