/*
 * Supplies the introduction column's texts for the step in view and tells bindings when to read
 * them again. A setter stores its value and emits the signal of its group (texts, layout or
 * motion); the getters then compute their answer from the current flags and cache nothing. Texts
 * are looked up at each read, so a language switch needs just one textsChanged to refresh them.
 * The entrance runs one way: appear() raises a flag that is never lowered.
 */
#include "onboarding/WelcomeStepModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

namespace rv {

namespace {

struct Benefit
{
    const char *symbol;
    const char *title;
    const char *detail;
};

constexpr Benefit benefitList[] = {
    {"tray.full", "Menos procura. Mais fluxo.", "Arquivos, clipboard, notas e capturas juntos."},
    {"sparkles", "Uma mãozinha, se quiser.", "Música, foco e agenda no seu ritmo."},
    {"lock", "Seu espaço continua seu.", "Sem conta, sem login, sem telemetria."},
};

// The Portuguese text is itself the lookup key, so editing a literal changes the key. Its accents
// need the UTF-8 conversion.
QString shown(const char *key)
{
    return L10n::t(QString::fromUtf8(key));
}

} // namespace

WelcomeStepModel::WelcomeStepModel(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &WelcomeStepModel::textsChanged);
}

// `change` points to the signal to emit. The flag is written first so that slots reading the
// getter see the new value; an unchanged value emits nothing, which spares the bindings a needless
// run.
void WelcomeStepModel::setFlag(bool &flag, bool on, Change change)
{
    if (flag == on)
        return;
    flag = on;
    Q_EMIT(this->*change)();
}

void WelcomeStepModel::setSecondStep(bool on)
{
    setFlag(m_secondStep, on, &WelcomeStepModel::textsChanged);
}

void WelcomeStepModel::setWide(bool on)
{
    setFlag(m_wide, on, &WelcomeStepModel::layoutChanged);
}

void WelcomeStepModel::setAvailableWidth(double width)
{
    // The comparison is relative, so rounding noise during a resize does not trigger a new layout.
    if (qFuzzyCompare(m_availableWidth, width))
        return;
    m_availableWidth = width;
    Q_EMIT layoutChanged();
}

void WelcomeStepModel::setReduceMotion(bool on)
{
    setFlag(m_reduceMotion, on, &WelcomeStepModel::motionChanged);
}

void WelcomeStepModel::setWindowActive(bool active)
{
    setFlag(m_windowActive, active, &WelcomeStepModel::motionChanged);
}

double WelcomeStepModel::springStiffness() const
{
    return springs::animationParameters(spring).spring;
}

double WelcomeStepModel::springDamping() const
{
    return springs::animationParameters(spring).damping;
}

QString WelcomeStepModel::eyebrow() const
{
    return shown(m_secondStep ? "SEU MAC. SUAS ESCOLHAS." : "UM NOVO CANTINHO NO SEU MAC");
}

QString WelcomeStepModel::eyebrowSymbol() const
{
    return m_secondStep ? QStringLiteral("lock.shield") : QStringLiteral("sparkle");
}

QString WelcomeStepModel::headlineFirst() const
{
    return shown(m_secondStep ? "Pode entrar." : "Pequena notch.");
}

QString WelcomeStepModel::headlineSecond() const
{
    return shown(m_secondStep ? "Você tem\na chave." : "Grandes ideias.");
}

// headlineSecond() returns a fresh string, so replace() alters a temporary and the visible
// headline keeps its line break. On the second step the untranslated parts give "Pode entrar. Você
// tem a chave."
QString WelcomeStepModel::headlineAccessible() const
{
    return headlineFirst() + QLatin1Char(' ') + headlineSecond().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString WelcomeStepModel::lead() const
{
    return shown(m_secondStep ? "O Pelda pede licença. E você decide o que faz sentido para a sua rotina."
                              : "Um lugar para o que você copia, cria e quer ter por perto. Bem ali, no topo da tela.");
}

QVariantList WelcomeStepModel::benefits() const
{
    QVariantList list;
    if (m_secondStep)
        return list;
    // Symbols are plain ASCII names and stay untranslated, unlike title and detail.
    for (const Benefit &benefit : benefitList)
        list.append(QVariantMap{{QStringLiteral("symbol"), QString::fromLatin1(benefit.symbol)},
                                {QStringLiteral("title"), shown(benefit.title)},
                                {QStringLiteral("detail"), shown(benefit.detail)}});
    return list;
}

QVariantMap WelcomeStepModel::privacyCard() const
{
    return {{QStringLiteral("heading"), shown("Privado por construção")},
            {QStringLiteral("symbol"), QStringLiteral("lock.shield.fill")},
            {QStringLiteral("body"), shown("Seus clipes ficam cifrados no seu Mac, e as notas que você bloqueia também. Seus dados nunca saem sozinhos.")},
            {QStringLiteral("note"), shown("A checagem de atualização é opcional. Compartilhar arquivos e abrir links são ações suas.")}};
}

void WelcomeStepModel::appear()
{
    setFlag(m_appeared, true, &WelcomeStepModel::motionChanged);
}

} // namespace rv
