#pragma once
#include <QRectF>
#include <optional>

namespace rv {

// The conditions under which the now-playing card stands over the locked screen.
struct LockScreenMusicPolicy
{
    bool locked = false;
    bool awake = true;
    // On a local seat, this user's session, and the active one.
    bool onConsole = true;
    // Playback was seen while the base conditions held: keeps the card up while paused.
    bool retainedPlayback = false;

    // Whether the card should be shown. The base conditions are: the feature enabled, the screen
    // locked, the session on the console and media present. Playback under them is retained; a
    // failed base condition forgets it.
    bool decide(bool enabled, bool mediaPresent, bool playing);

    // The card's frame on a screen: at most 440 wide and 184 high, centred, or none when the
    // screen is narrower than 384 or too low for the card's band.
    static std::optional<QRectF> frame(const QRectF &screen);
};

} // namespace rv
