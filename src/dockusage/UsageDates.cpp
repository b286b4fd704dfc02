#include "dockusage/UsageDates.h"

#include "l10n/L10n.h"

#include <QLocale>

namespace rv::usageDates {

namespace {

bool english()
{
    return L10n::language() == QLatin1String("en");
}

QString formatted(const QDateTime &date, const char *englishPattern, const char *portuguesePattern)
{
    return L10n::locale().toString(date.toLocalTime(), QString::fromLatin1(english() ? englishPattern : portuguesePattern));
}

} // namespace

QString longText(const QDateTime &date)
{
    return formatted(date, "MMM d, h:mm AP", "d 'de' MMM, HH:mm");
}

QString shortText(const QDateTime &date)
{
    return formatted(date, "h:mm AP", "HH:mm");
}

} // namespace rv::usageDates
