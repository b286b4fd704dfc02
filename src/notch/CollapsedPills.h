#pragma once
#include <QString>
#include <optional>

// What the collapsed island's notice pill and next-meeting pill show.
namespace rv::collapsedPills {

// The notice of a drop onto the Pelda shows the swallowing Pelda mascot when no file failed;
// every other notice, a drop with failures included, shows its own symbol.
bool showsPeldaBite(bool hasDrop, int failed);

// The meeting countdown for the seconds left until the event starts (negative once under way):
// "agora" up to 30 s, then whole minutes rounded up, as hours and minutes from 60 minutes on.
QString countdown(double secondsToStart);
// How many seconds the countdown keeps its text as the start comes nearer; none once it says
// "agora", which it then says for good.
std::optional<double> secondsUntilCountdownChanges(double secondsToStart);

// "video.fill" for an event with a meeting link, "calendar" otherwise.
QString agendaSymbol(bool canJoin);
// The join button replaces the countdown while the pointer is over a joinable event.
bool showsJoinButton(bool hovering, bool canJoin);
QString joinLabel();
// The join button's accessible name, naming the meeting's provider (a provider case, as below).
QString joinAccessibilityLabel(const QString &provider);
// The name shown for a meeting provider case ("zoom", "meet", "teams", "webex"); empty otherwise.
QString meetingProviderName(const QString &provider);

} // namespace rv::collapsedPills
