#include "agenda/MeetingLink.h"

#include <array>
#include <utility>

namespace rv {

namespace {

// The hosts each service publishes for its meetings: Zoom's commercial and government clouds,
// Google Meet, the business and consumer Teams services, and Webex.
constexpr std::array<std::pair<MeetingProvider, const char *>, 6> meetingDomains{{
    {MeetingProvider::Zoom, "zoom.us"},
    {MeetingProvider::Zoom, "zoomgov.com"},
    {MeetingProvider::Meet, "meet.google.com"},
    {MeetingProvider::Teams, "teams.microsoft.com"},
    {MeetingProvider::Teams, "teams.live.com"},
    {MeetingProvider::Webex, "webex.com"},
}};

} // namespace

QString rawValue(MeetingProvider provider)
{
    switch (provider) {
    case MeetingProvider::Zoom:
        return QStringLiteral("zoom");
    case MeetingProvider::Meet:
        return QStringLiteral("meet");
    case MeetingProvider::Teams:
        return QStringLiteral("teams");
    case MeetingProvider::Webex:
        return QStringLiteral("webex");
    }
    return {};
}

std::optional<MeetingProvider> matchMeetingHost(const QString &host)
{
    QString name = host.toLower();
    if (name.startsWith(QLatin1String("www.")))
        name.remove(0, 4);
    if (name.isEmpty())
        return std::nullopt;
    for (const auto &[provider, domain] : meetingDomains) {
        const QLatin1String accepted(domain);
        if (name == accepted)
            return provider;
        // The character before the suffix must be a dot: in "us02web.zoom.us" index 15 - 7 - 1 = 7
        // is one, while in "evilzoom.us" index 3 is "l". The size test keeps that index from going
        // negative.
        if (name.endsWith(accepted) && name.size() > accepted.size()
            && name.at(name.size() - accepted.size() - 1) == QLatin1Char('.'))
            return provider;
    }
    return std::nullopt;
}

} // namespace rv
