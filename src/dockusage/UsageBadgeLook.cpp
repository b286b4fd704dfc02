#include "dockusage/UsageBadgeLook.h"

#include "dockusage/CompactDockUsageBadge.h"
#include "l10n/L10n.h"

namespace rv::usageBadgeLook {

namespace {

// The number alone, as the badges print it.
QString percentNumber(double percent)
{
    return badgePercentText(percent).chopped(1);
}

} // namespace

QString badgeLabel()
{
    return L10n::t(QStringLiteral("Cota utilizada"));
}

QString liquidValue(double percent)
{
    return badgePercentText(percent);
}

QString compactValue(double percent, const std::optional<QString> &countdown, bool stale)
{
    QString value = badgePercentText(percent) + QStringLiteral(" · ");
    if (stale)
        value += L10n::t(QStringLiteral("Última leitura salva"));
    else if (countdown)
        value += L10n::t(QStringLiteral("Renova em %@"), *countdown);
    return value;
}

QString iconValue(std::optional<double> percent)
{
    if (!percent)
        return L10n::t(QStringLiteral("Sem dados"));
    return L10n::t(QStringLiteral("%@%% utilizado"), percentNumber(*percent));
}

QColor placeholderFill(DockUsageProvider provider)
{
    if (provider == DockUsageProvider::claude)
        return QColor::fromRgbF(0.82f, 0.44f, 0.33f);
    return QColor::fromRgbF(0.94f, 0.94f, 0.94f);
}

QColor markColour(DockUsageProvider provider)
{
    if (provider == DockUsageProvider::claude)
        return QColor(Qt::white);
    return QColor::fromRgbF(0.14f, 0.14f, 0.14f);
}

QString fallbackSymbol(DockUsageProvider provider)
{
    switch (provider) {
    case DockUsageProvider::muse:
        return QStringLiteral("m.circle.fill");
    case DockUsageProvider::grok:
        return QStringLiteral("g.circle.fill");
    case DockUsageProvider::claude:
    case DockUsageProvider::chatGPT:
    case DockUsageProvider::codex:
    case DockUsageProvider::antigravity:
        break;
    }
    return QStringLiteral("sparkles");
}

} // namespace rv::usageBadgeLook
