/*
 * Supplies the wording of a join button, with the provider's display name placed into the
 * translated accessible name.
 */
#include "agenda/MeetingJoin.h"

#include "l10n/L10n.h"

namespace rv::meetingJoin {

QString label()
{
    return L10n::t(QStringLiteral("Entrar"));
}

QString accessibilityLabel(const QString &provider)
{
    return L10n::t(QStringLiteral("Entrar na reunião pelo %@"), providerName(provider));
}

QString providerName(const QString &provider)
{
    if (provider == QLatin1String("zoom"))
        return QStringLiteral("Zoom");
    if (provider == QLatin1String("meet"))
        return QStringLiteral("Google Meet");
    if (provider == QLatin1String("teams"))
        return QStringLiteral("Teams");
    if (provider == QLatin1String("webex"))
        return QStringLiteral("Webex");
    // An unknown provider gives a null string, which accessibilityLabel() would put into its
    // sentence as an empty name.
    return {};
}

} // namespace rv::meetingJoin
