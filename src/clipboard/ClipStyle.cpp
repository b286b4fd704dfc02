/*
 * Words a clip's age and tells how long that wording holds, so a clock can wait until the next
 * change; the limits in both functions must agree.
 */
#include "clipboard/ClipStyle.h"

#include "l10n/L10n.h"

namespace rv::ClipStyle {

QString relativeTime(const QDateTime &date, const QDateTime &now)
{
    // Whole seconds, cut toward zero.
    const qint64 seconds = date.msecsTo(now) / 1000;
    if (seconds < 5)
        return L10n::t(QStringLiteral("agora"));
    if (seconds < 60)
        return QString::number(seconds) + QLatin1String("s");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1String("min");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QLatin1String("h");
    return QString::number(seconds / 86400) + QLatin1String("d");
}

double secondsUntilChange(const QDateTime &date, const QDateTime &now)
{
    const qint64 elapsed = date.msecsTo(now);
    // Future dates fall here too: 3 s ahead gives 8 s, since "agora" lasts until the age is 5 s.
    if (elapsed < 5000)
        return double(5000 - elapsed) / 1000.0;
    const qint64 unit = elapsed < 60'000 ? 1000 : elapsed < 3'600'000 ? 60'000 : elapsed < 86'400'000 ? 3'600'000 : 86'400'000;
    // Time left to the next whole unit, above zero even on a boundary: an age of 75,400 ms reads
    // "1min", the next step is at 120,000 ms, so 44.6 s remain.
    return double((elapsed / unit + 1) * unit - elapsed) / 1000.0;
}

} // namespace rv::ClipStyle
