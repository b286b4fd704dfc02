/*
 * Runs the two-step introduction: `primary` moves from the welcome to the second step and then
 * asks to finish, while `back` returns. The permission cards belong to the adopted
 * `TrustCenterViewModel`, whose pending requests decide whether the primary action is enabled.
 * Permissions are read again on first appearance and whenever the application becomes active. A
 * language change re-announces both groups of texts.
 */
#include "onboarding/OnboardingViewModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "onboarding/TrustCenterViewModel.h"
#include "platform/A11ySettings.h"
#include "ui/Spring.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>

namespace rv {

namespace {

constexpr Spring stepSpring{0.5, 0.88};

} // namespace

OnboardingViewModel::OnboardingViewModel(int step, TrustCenterViewModel *trust, A11ySettings &a11y, QObject *parent)
    : QObject(parent)
    , m_step(step)
    , m_trust(trust)
    , m_a11y(a11y)
{
    m_trust->setParent(this);
    connect(&m_a11y, &A11ySettings::changed, this, &OnboardingViewModel::motionChanged);
    // `cardsChanged` also fires for new states and languages, so the result is compared first and
    // `primaryEnabledChanged` goes out just when the request list becomes empty or stops being so.
    connect(m_trust, &TrustCenterViewModel::cardsChanged, this, [this] {
        const bool enabled = m_trust->requesting().isEmpty();
        if (enabled == m_primaryEnabled)
            return;
        m_primaryEnabled = enabled;
        Q_EMIT primaryEnabledChanged();
    });
    // Coming back from the file manager or the desktop's settings shows what changed there.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refreshStatus();
    });
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT stepTextsChanged();
    });
}

int OnboardingViewModel::parseStep(const QString &text)
{
    // The pattern rejects what `toInt` alone would let through, such as surrounding spaces. "+1"
    // gives 1, "1a" gives 0, and "99999999999" matches but overflows an int, so it gives 0 too.
    static const QRegularExpression wholeNumber(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!wholeNumber.match(text).hasMatch())
        return 0;
    bool fits = false;
    const int step = text.toInt(&fits);
    return fits ? step : 0;
}

double OnboardingViewModel::minimumContentHeight(double height)
{
    // A window 672 high leaves 492 for the content; one lower than the chrome gives 0 instead of a
    // negative height.
    return std::max(0.0, height - chromeHeight);
}

void OnboardingViewModel::setWindowActive(bool active)
{
    if (active == m_windowActive)
        return;
    m_windowActive = active;
    Q_EMIT motionChanged();
}

bool OnboardingViewModel::animates() const
{
    return m_windowActive && !m_a11y.reduceMotion();
}

double OnboardingViewModel::springStiffness()
{
    // Stiffness and damping must come from the same `stepSpring`, or the pair would describe no
    // single motion.
    return springs::animationParameters(stepSpring).spring;
}

double OnboardingViewModel::springDamping()
{
    return springs::animationParameters(stepSpring).damping;
}

QString OnboardingViewModel::welcomeLabel() const
{
    return L10n::t(QStringLiteral("Boas-vindas"));
}

QString OnboardingViewModel::trustLabel() const
{
    return L10n::t(QStringLiteral("Do seu jeito"));
}

QString OnboardingViewModel::stepsAccessibleName() const
{
    return m_step == 0 ? L10n::t(QStringLiteral("Passo 1 de 2: Boas-vindas"))
                       : L10n::t(QStringLiteral("Passo 2 de 2: Do seu jeito"));
}

QString OnboardingViewModel::madeForText() const
{
    return L10n::t(QStringLiteral("Feito para o Mac. Feito para você."));
}

QString OnboardingViewModel::backText() const
{
    return L10n::t(QStringLiteral("Voltar"));
}

QString OnboardingViewModel::hint() const
{
    return m_step == 0 ? QString() : L10n::t(QStringLiteral("Passe o mouse na notch (ou no topo da tela) pra abrir."));
}

QString OnboardingViewModel::primaryText() const
{
    return m_step == 0 ? L10n::t(QStringLiteral("Deixar do meu jeito")) : L10n::t(QStringLiteral("Vamos nessa"));
}

bool OnboardingViewModel::primaryEnabled() const
{
    return m_primaryEnabled;
}

void OnboardingViewModel::appear()
{
    if (m_appeared)
        return;
    // Read before `appeared` is announced, so the content comes in with current states.
    refreshStatus();
    m_appeared = true;
    Q_EMIT appearedChanged();
}

void OnboardingViewModel::refreshStatus()
{
    m_trust->refresh();
}

void OnboardingViewModel::primary()
{
    if (!m_primaryEnabled)
        return;
    if (m_step == 0)
        changeStep(1);
    else
        Q_EMIT finishRequested();
}

void OnboardingViewModel::back()
{
    if (m_step != 0)
        changeStep(0);
}

void OnboardingViewModel::changeStep(int step)
{
    if (step != m_step) {
        m_step = step;
        Q_EMIT stepChanged();
        Q_EMIT stepTextsChanged();
    }
    // Sent even when the step stays the same, so asking for the current step still moves the focus
    // to its headline.
    Q_EMIT headingFocusRequested();
}

} // namespace rv
