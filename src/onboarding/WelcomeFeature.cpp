/*
 * Holds the fixed texts, symbols and ids of the playground's features in one table. The accessors
 * look up a row by enum value and translate its texts on each call, so the results follow the
 * current language; accents come from a switch instead.
 */
#include "onboarding/WelcomeFeature.h"

#include "l10n/L10n.h"
#include "ui/OnboardingStyle.h"

namespace rv::welcomeFeature {

namespace {

struct Row
{
    WelcomeFeature feature;
    const char *id;
    const char *chipTitle;
    const char *chipSymbol;
    const char *captionTitle;
    const char *captionDetail;
    // Empty: the hint is the Pelda shortcut, which reads the same in every language.
    const char *hint;
};

// Rows must stay in the enum's order, because `row` uses the enum value as an index: `Search` is 1
// and reads the second row. The same order decides the sequence of `allCases`.
constexpr Row rows[] = {
    {WelcomeFeature::Pelda, "pelda", "Guardar", "tray.full.fill", "Arquivos à mão",
     "Arraste arquivos para a notch. Eles ficam por perto até a próxima ideia.", ""},
    {WelcomeFeature::Search, "search", "Buscar", "magnifyingglass", "Ache seu caminho",
     "Notas, clipes, arquivos e capturas. Encontre tudo com ⌥Espaço.", "⌥ Espaço"},
    {WelcomeFeature::Focus, "focus", "Focar", "timer", "Entre no ritmo",
     "Um tempo para focar. Outro para respirar. Seu pomodoro mora aqui também.", "Foco + pausa"},
};

const Row &row(WelcomeFeature feature)
{
    return rows[int(feature)];
}

QString shown(const char *key)
{
    return L10n::t(QString::fromUtf8(key));
}

} // namespace

QList<WelcomeFeature> allCases()
{
    QList<WelcomeFeature> features;
    for (const Row &r : rows)
        features.append(r.feature);
    return features;
}

QString id(WelcomeFeature feature)
{
    return QString::fromLatin1(row(feature).id);
}

std::optional<WelcomeFeature> fromId(const QString &id)
{
    // The comparison is case-sensitive: "focus" finds a feature, "Focus" and the empty string do
    // not.
    for (const Row &r : rows) {
        if (id == QLatin1String(r.id))
            return r.feature;
    }
    return std::nullopt;
}

QColor accent(WelcomeFeature feature)
{
    switch (feature) {
    case WelcomeFeature::Pelda:
        return OnboardingStyle::lilac();
    case WelcomeFeature::Search:
        return OnboardingStyle::mint();
    case WelcomeFeature::Focus:
        // Focus leaves the switch for the peach below, which also gives the function a return
        // value on every path.
        break;
    }
    return QColor::fromRgbF(1.0f, 0.76f, 0.55f);
}

QString chipTitle(WelcomeFeature feature)
{
    return shown(row(feature).chipTitle);
}

QString chipSymbol(WelcomeFeature feature)
{
    return QString::fromLatin1(row(feature).chipSymbol);
}

QString captionTitle(WelcomeFeature feature)
{
    return shown(row(feature).captionTitle);
}

QString captionDetail(WelcomeFeature feature)
{
    return shown(row(feature).captionDetail);
}

QString hint(WelcomeFeature feature)
{
    // An empty hint is a marker for the shortcut, so it is tested before any translation.
    const char *key = row(feature).hint;
    // The Pelda shortcut as Linux keyboards label it (Option is Alt here); never translated.
    return *key ? shown(key) : QStringLiteral("Alt+Shift+S");
}

} // namespace rv::welcomeFeature
