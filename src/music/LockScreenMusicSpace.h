#pragma once
#include <memory>

namespace rv {

// The window-server space that would carry the now-playing card over the locked screen. Linux
// screen lockers (the X screen saver, a compositor's lock surface) own the locked screen and
// draw nothing of other programs over it, so no such space can be made on this desktop.
class LockScreenMusicSpace
{
public:
    // Read by the settings page to tell the user that the card is unavailable.
    static bool isSupported() { return false; }
    // Always none here; the card controller then reports the failure.
    static std::unique_ptr<LockScreenMusicSpace> create() { return nullptr; }

private:
    LockScreenMusicSpace() = default;
};

} // namespace rv
