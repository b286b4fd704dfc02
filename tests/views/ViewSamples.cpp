#include "views/ViewSamples.h"

#include "ui/Theme.h"

namespace rv::test {

QVariantMap sampleProperties(const QString &viewName, QObject *owner)
{
    Q_UNUSED(owner)
    if (viewName == QLatin1String("AuroraBackground")) {
        return {{QStringLiteral("topColor"), Theme::violet()},
                {QStringLiteral("bottomColor"), Theme::cyan()},
                {QStringLiteral("topOpacity"), 0.28},
                {QStringLiteral("bottomOpacity"), 0.16},
                {QStringLiteral("topRadius"), 620},
                {QStringLiteral("bottomRadius"), 560}};
    }
    if (viewName == QLatin1String("OnboardingSymbol"))
        return {{QStringLiteral("name"), QStringLiteral("sparkles")}};
    if (viewName == QLatin1String("OnboardingButton"))
        return {{QStringLiteral("text"), QStringLiteral("Continuar")}, {QStringLiteral("prominent"), true}};
    return {};
}

} // namespace rv::test
