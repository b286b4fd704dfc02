#pragma once
#include "focus/FocusModel.h"

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the collapsed island's notice, next-meeting, call and focus pills show.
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

// A round control of a pill, left of the notch: its symbol in `tint` at `pointSize`, and, while it
// is enabled, a button named `accessibilityLabel` with a circle of `hoverFill` behind it. A control
// that is not enabled is a bare symbol: no button, no name, no circle.
struct PillControl
{
    QString icon;
    double pointSize = 0;
    QColor tint;
    bool enabled = false;
    QString accessibilityLabel;
    QColor hoverFill;

    QVariantMap toMap() const;
};

// The call pill's microphone: mutes or unmutes; a button only where the input can be muted.
PillControl muteControl(bool muted, bool canMute, bool hovering);
// The call pill's camera mirror, shown while a camera is in use.
PillControl mirrorControl(bool hovering);
// The call pill's text is magenta while muted.
QColor callLabelColor(bool muted);

// The focus pill's left slot: the phase's symbol, or, while the pointer is over the island or the
// timer is paused, the pause or resume button.
PillControl focusLeading(FocusModel::FocusPhase phase, bool running, bool suspended, bool hovering);

} // namespace rv::collapsedPills
