#pragma once
#include "agenda/MeetingLink.h"

#include <QString>
#include <QUrl>
#include <optional>

// Finds the online-meeting link of a calendar event.
namespace rv::MeetingLinkDetector {

// The event's own URL when it is a meeting link; otherwise the first meeting link written in the
// location, then in the notes. Empty arguments are skipped. Only http and https links count: an
// invitation must not pick which program the join button starts.
std::optional<MeetingLink> detect(const QUrl &url, const QString &location, const QString &notes);

} // namespace rv::MeetingLinkDetector
