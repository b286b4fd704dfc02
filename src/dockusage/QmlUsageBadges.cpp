#include "dockusage/QmlUsageBadges.h"

#include "dockusage/CompactDockUsageBadge.h"
#include "dockusage/UsageBadgeLook.h"

namespace rv {

namespace {

std::optional<QString> countdownOf(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

DockUsageProvider providerOf(const QString &raw)
{
    return dockUsageProvider::fromRawValue(raw).value_or(DockUsageProvider::claude);
}

} // namespace

QString QmlUsageBadges::badgeLabel() const
{
    return usageBadgeLook::badgeLabel();
}

QString QmlUsageBadges::liquidValue(double percent) const
{
    return usageBadgeLook::liquidValue(percent);
}

QString QmlUsageBadges::compactValue(double percent, const QString &countdown, bool stale) const
{
    return usageBadgeLook::compactValue(percent, countdownOf(countdown), stale);
}

QString QmlUsageBadges::iconValue(const QVariant &percent) const
{
    return usageBadgeLook::iconValue(percent.isValid() && !percent.isNull() ? std::optional(percent.toDouble())
                                                                            : std::nullopt);
}

QVariantList QmlUsageBadges::labelRuns(double percent, const QString &countdown, bool stale, double side) const
{
    CompactDockUsageBadge badge;
    badge.percent = percent;
    badge.countdown = countdownOf(countdown);
    badge.stale = stale;
    QVariantList runs;
    for (const CompactDockUsageBadge::Run &run : badge.label(side)) {
        runs.append(QVariantMap{{QStringLiteral("text"), run.text},
                                {QStringLiteral("symbol"), run.symbol},
                                {QStringLiteral("size"), run.size},
                                {QStringLiteral("weight"), int(run.weight)},
                                {QStringLiteral("rounded"), run.design == CompactDockUsageBadge::Run::Design::rounded},
                                {QStringLiteral("color"), run.colour},
                                {QStringLiteral("opacity"), run.opacity}});
    }
    return runs;
}

QColor QmlUsageBadges::tint(const QString &provider) const
{
    return dockUsageProvider::tint(providerOf(provider));
}

QString QmlUsageBadges::displayName(const QString &provider) const
{
    return dockUsageProvider::displayName(providerOf(provider));
}

} // namespace rv
