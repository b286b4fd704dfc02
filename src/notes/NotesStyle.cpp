#include "notes/NotesStyle.h"

#include "l10n/L10n.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

#include <algorithm>

namespace rv::NotesStyle {

namespace {

constexpr qint64 minute = 60'000;
constexpr qint64 hour = 3'600'000;
constexpr qint64 day = 86'400'000;

} // namespace

const QList<QColor> &colors()
{
    static const QList<QColor> palette{OnboardingStyle::lilac(), OnboardingStyle::mint(), Theme::cyan(),
                                       QColor::fromRgbF(1.0f, 0.67f, 0.48f), QColor::fromRgbF(1.0f, 0.58f, 0.72f)};
    return palette;
}

QColor tint(const QString &folder)
{
    quint64 sum = 0;
    for (const char32_t point : folder.toUcs4())
        sum += point;
    return colors().at(int(sum % quint64(colors().size())));
}

QString relativeTime(const QDateTime &date, const QDateTime &now)
{
    if (!date.isValid() || !now.isValid())
        return L10n::t(QStringLiteral("agora"));
    // Whole seconds, cut toward zero.
    const qint64 seconds = date.msecsTo(now) / 1000;
    if (seconds < 60)
        return L10n::t(QStringLiteral("agora"));
    if (seconds < 3600)
        return L10n::t(QStringLiteral("há %d min"), seconds / 60);
    if (seconds < 86400)
        return L10n::t(QStringLiteral("há %d h"), seconds / 3600);
    return L10n::t(QStringLiteral("há %d d"), seconds / 86400);
}

double secondsUntilChange(const QDateTime &date, const QDateTime &now)
{
    if (!date.isValid() || !now.isValid())
        return double(day) / 1000.0;
    const qint64 elapsed = date.msecsTo(now);
    // A date ahead of now reads "agora" until a minute past it; waits beyond a day are cut to a
    // day (a timer cannot wait a damaged file's centuries).
    const qint64 unit = elapsed < hour ? minute : elapsed < day ? hour : day;
    const qint64 next = elapsed < minute ? minute : (elapsed / unit + 1) * unit;
    return double(std::min(next - elapsed, day)) / 1000.0;
}

} // namespace rv::NotesStyle
