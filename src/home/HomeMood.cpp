#include "home/HomeMood.h"

#include "l10n/L10n.h"
#include "ui/OnboardingStyle.h"

namespace rv::homeMood {

namespace {

struct MoodRow
{
    HomeMood mood;
    const char *greeting;
    const char *detail;
    CompanionPerformance performance;
};

// Live and muted share their greeting: the user is on a call either way.
constexpr MoodRow rows[] = {
    {HomeMood::Ready, "Oi. Bora criar?", "Seu cantinho, bem aqui.", CompanionPerformance::Hello},
    {HomeMood::Music, "No seu ritmo.", "Sua trilha. Suas ideias.", CompanionPerformance::Dance},
    {HomeMood::Focus, "Um passo de cada vez.", "Um espaço para se concentrar.", CompanionPerformance::Calm},
    {HomeMood::Rest, "Respira. Faz parte.", "Uma pausa para a próxima ideia.", CompanionPerformance::Rest},
    {HomeMood::Live, "Por aqui, sem interromper.", "Seu microfone ou câmera está em uso.", CompanionPerformance::Calm},
    {HomeMood::Muted, "Por aqui, sem interromper.", "Microfone mudo. Você tem o controle.", CompanionPerformance::Calm},
};

const MoodRow &row(HomeMood mood)
{
    return rows[static_cast<int>(mood)];
}

} // namespace

QList<HomeMood> allCases()
{
    QList<HomeMood> moods;
    for (const MoodRow &r : rows)
        moods.append(r.mood);
    return moods;
}

QString greeting(HomeMood mood)
{
    return L10n::t(QString::fromUtf8(row(mood).greeting));
}

QString detail(HomeMood mood)
{
    return L10n::t(QString::fromUtf8(row(mood).detail));
}

QColor tint(HomeMood mood)
{
    switch (mood) {
    case HomeMood::Music:
    case HomeMood::Live:
        return OnboardingStyle::mint();
    case HomeMood::Rest:
        return QColor::fromRgbF(1.0, 0.76, 0.55);
    case HomeMood::Muted:
        // The camera mirror's tint while the microphone is muted.
        return QColor::fromRgbF(1.0, 0.64, 0.75);
    case HomeMood::Ready:
    case HomeMood::Focus:
        break;
    }
    return OnboardingStyle::lilac();
}

CompanionPerformance performance(HomeMood mood)
{
    return row(mood).performance;
}

} // namespace rv::homeMood
