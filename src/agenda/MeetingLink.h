#pragma once
#include <QString>
#include <QUrl>
#include <optional>

namespace rv {

// The online-meeting services whose links the agenda recognises, in the order their hosts are
// tested.
enum class MeetingProvider { Zoom, Meet, Teams, Webex };

// "zoom", "meet", "teams", "webex".
QString rawValue(MeetingProvider provider);

// The provider whose meeting domains accept `host`: the domain itself or any subdomain of it,
// compared without case and with one leading "www." ignored. "evilzoom.us" is not "zoom.us".
std::optional<MeetingProvider> matchMeetingHost(const QString &host);

struct MeetingLink
{
    QUrl url;
    MeetingProvider provider = MeetingProvider::Zoom;

    friend bool operator==(const MeetingLink &, const MeetingLink &) = default;
};

} // namespace rv
