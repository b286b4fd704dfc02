/*
 * Turns the notes, the pet count and the motion flags into values for the view, and runs the
 * confetti as a chain of scheduled steps. Taps and reactions meet in pet(), and changes of
 * visibility or motion settings in setMotion(); both lead to restartBurst(), which cancels the
 * pending step before it starts another. Getters compute their texts and maps on each call, so a
 * change reaches the view only if the matching signal is emitted after the state is updated.
 */
#include "whatsnew/WhatsNewViewModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/OnboardingStyle.h"

#include <QVariantMap>
#include <cmath>
#include <numbers>

namespace rv {

namespace {

// The label is both the Portuguese text and the key passed to L10n::t. It is read as UTF-8 because
// of letters such as the ç in "Dançar"; the other two fields are plain ASCII.
struct Reaction
{
    const char *label;
    const char *symbol;
    const char *performance;
};

constexpr Reaction reactionList[] = {
    {"Dar oi", "hand.wave", "hello"},
    {"Fazer rir", "face.smiling", "giggle"},
    {"Dançar", "music.note", "dance"},
};

// Cycles through three colours, so index 3 is lilac again. Cards and confetti share the cycle.
QColor accent(int index)
{
    switch (index % 3) {
    case 0:
        return OnboardingStyle::lilac();
    case 1:
        return OnboardingStyle::mint();
    default:
        return WhatsNewViewModel::peach();
    }
}

} // namespace

// m_notes is initialised by calling m_source, so m_source must stay declared before it in the
// class. The parameter `notes` has already been moved from by then.
WhatsNewViewModel::WhatsNewViewModel(NotesSource notes, QString version, bool reactionsOn, Scheduler &scheduler,
                                     QObject *parent)
    : QObject(parent)
    , m_source(std::move(notes))
    , m_notes(m_source().value_or(WhatsNewNotes()))
    , m_version(std::move(version))
    , m_reactionsOn(reactionsOn)
    , m_scheduler(scheduler)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, [this] {
        if (std::optional<WhatsNewNotes> notes = m_source())
            m_notes = std::move(*notes);
        // Emitted even when the source gave nothing and the old notes stay, because the pill and
        // reaction labels are translated in their getters.
        Q_EMIT cardsChanged();
        Q_EMIT textsChanged();
    });
}

QColor WhatsNewViewModel::peach()
{
    return QColor::fromRgbF(1.0f, 0.77f, 0.55f);
}

QColor WhatsNewViewModel::ink()
{
    return QColor::fromRgbF(0.055f, 0.05f, 0.075f);
}

QColor WhatsNewViewModel::paper()
{
    return QColor::fromRgbF(0.94f, 0.92f, 1.0f);
}

QString WhatsNewViewModel::pillText() const
{
    return m_version.isEmpty() ? L10n::t(QStringLiteral("Novidades")) : QLatin1Char('v') + m_version;
}

QString WhatsNewViewModel::pillAccessibleText() const
{
    return m_version.isEmpty() ? L10n::t(QStringLiteral("Novidades")) : L10n::t(QStringLiteral("Versão %@"), m_version);
}

QString WhatsNewViewModel::count() const
{
    // Pads to two digits: 3 cards give "03", 12 give "12". It counts the cards shown, so bullets
    // count when there are no highlights.
    return QStringLiteral("%1").arg(m_notes.cards().size(), 2, 10, QLatin1Char('0'));
}

void WhatsNewViewModel::setIncreasedContrast(bool on)
{
    if (on == m_increasedContrast)
        return;
    m_increasedContrast = on;
    // The border opacity is part of each card's map, so the whole list has to be read again.
    Q_EMIT cardsChanged();
}

QVariantList WhatsNewViewModel::cards() const
{
    QVariantList cards;
    const QList<WhatsNewNotes::Highlight> highlights = m_notes.cards();
    for (int i = 0; i < highlights.size(); ++i) {
        const WhatsNewNotes::Highlight &card = highlights[i];
        cards.append(QVariantMap{{QStringLiteral("title"), card.title},
                                 {QStringLiteral("body"), card.body},
                                 {QStringLiteral("symbol"), card.symbol},
                                 {QStringLiteral("accent"), accent(i)},
                                 {QStringLiteral("showsTitle"), !card.title.isEmpty()},
                                 {QStringLiteral("borderOpacity"), m_increasedContrast ? 0.6 : 0.09}});
    }
    return cards;
}

QString WhatsNewViewModel::bubble() const
{
    if (m_petCount <= 0)
        return m_notes.mascotLine.value_or(L10n::t(QStringLiteral("Eu que fiz.\nMentira, ajudei.")));
    static const char *const lines[] = {"Isso conta como\nfeedback positivo.", "Mais um carinho\ne eu ronrono.",
                                        "Pronto.\nGanhei o dia."};
    return L10n::t(QString::fromUtf8(lines[(m_petCount - 1) % 3]));
}

QVariantList WhatsNewViewModel::reactions() const
{
    QVariantList reactions;
    for (const Reaction &reaction : reactionList) {
        // Selection follows the last performance, which starts as "hello", so "Dar oi" is selected
        // before any pet. A tap on the mascot selects "Fazer rir", since both play "giggle".
        const QString performance = QString::fromLatin1(reaction.performance);
        reactions.append(QVariantMap{{QStringLiteral("label"), L10n::t(QString::fromUtf8(reaction.label))},
                                     {QStringLiteral("symbol"), QString::fromLatin1(reaction.symbol)},
                                     {QStringLiteral("performance"), performance},
                                     {QStringLiteral("selected"), performance == m_performance}});
    }
    return reactions;
}

QVariantList WhatsNewViewModel::confettiPieces()
{
    QVariantList pieces;
    for (int i = 0; i < confettiPieceCount; ++i) {
        const int ring = i % 3;
        // The conversion to double matters: integer division would give 0 for every piece and
        // stack them at one angle. The 14 pieces stand about 25.7 degrees apart at radii 72, 84
        // and 96. Piece 0 lands at (72, -8), as all are raised by 8.
        const double angle = double(i) / confettiPieceCount * 2 * std::numbers::pi;
        const double radius = 72 + 12 * ring;
        pieces.append(QVariantMap{{QStringLiteral("color"), accent(i)},
                                  {QStringLiteral("width"), 5},
                                  {QStringLiteral("height"), ring == 0 ? 5 : 9},
                                  {QStringLiteral("radius"), ring == 0 ? 3 : 1},
                                  {QStringLiteral("rotation"), i * 37},
                                  {QStringLiteral("x"), radius * std::cos(angle)},
                                  {QStringLiteral("y"), radius * std::sin(angle) - 8}});
    }
    return pieces;
}

void WhatsNewViewModel::tapMascot()
{
    pet(QStringLiteral("giggle"));
}

void WhatsNewViewModel::react(const QString &performance)
{
    // A name outside the list is ignored: no count, no signal, no confetti.
    for (const Reaction &reaction : reactionList) {
        if (performance == QLatin1String(reaction.performance))
            return pet(performance);
    }
}

void WhatsNewViewModel::pet(const QString &performance)
{
    // State is updated before the signals so that listeners read the new values. petted() covers
    // the count and the performance, textsChanged() the bubble and the selected reaction.
    // Repeating a performance still counts as a pet.
    m_performance = performance;
    ++m_petCount;
    Q_EMIT petted();
    Q_EMIT textsChanged();
    restartBurst();
}

bool WhatsNewViewModel::animate() const
{
    return m_visible && m_reactionsOn && !m_reduceMotion && !m_motionSuppressed;
}

void WhatsNewViewModel::setVisible(bool visible)
{
    setMotion(m_visible, visible);
}

void WhatsNewViewModel::setReduceMotion(bool on)
{
    setMotion(m_reduceMotion, on);
}

void WhatsNewViewModel::setMotionSuppressed(bool on)
{
    setMotion(m_motionSuppressed, on);
}

void WhatsNewViewModel::setMotion(bool &flag, bool value)
{
    if (flag == value)
        return;
    // Must be read before the assignment, since `flag` refers to one of the members animate()
    // tests. The burst restarts only if the result flips: turning reduced motion on while the
    // window is hidden leaves it alone.
    const bool animated = animate();
    flag = value;
    Q_EMIT animateChanged();
    if (animate() != animated)
        restartBurst();
}

void WhatsNewViewModel::restartBurst()
{
    if (m_burstStep)
        m_scheduler.cancel(*std::exchange(m_burstStep, std::nullopt));
    setConfetti(false, false);
    if (!animate())
        return;
    // Delays are in seconds and add up: pieces appear at 0.26, spread at 0.29 and vanish at 1.49.
    // Each step stores the id of the next one, so m_burstStep names the pending step and a restart
    // can cancel the chain at any stage.
    m_burstStep = m_scheduler.after(confettiBeat, this, [this] {
        setConfetti(true, false);
        m_burstStep = m_scheduler.after(confettiGathered, this, [this] {
            setConfetti(true, true);
            m_burstStep = m_scheduler.after(confettiFlight, this, [this] {
                // This step has run, so its id must not be left for a later restart to cancel.
                m_burstStep.reset();
                // The pieces stay spread, unseen, until the next burst gathers them.
                setConfetti(false, true);
            });
        });
    });
}

void WhatsNewViewModel::setConfetti(bool present, bool spread)
{
    if (present == m_confettiPresent && spread == m_confettiSpread)
        return;
    // Both flags are stored before the single signal, so a listener never sees one new and one
    // old.
    m_confettiPresent = present;
    m_confettiSpread = spread;
    Q_EMIT confettiChanged();
}

} // namespace rv
