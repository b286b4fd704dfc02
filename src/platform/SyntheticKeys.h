#pragma once
#include <memory>

struct _XDisplay;

namespace rv {

// Keystrokes the program sends to the focused application of the X display, through the XTest
// extension: Control+C to copy its selection, Control+V to paste. A display with XTest is the
// "trusted for accessibility" of the desktop this runs on.
//
// A chord is sent while the user may still hold the modifiers of the hot key that asked for it,
// and XTest events mix with the keys held on the keyboard, so every modifier key that is down
// is released first: the application receives exactly Control and the letter.
class SyntheticKeys
{
public:
    enum class Chord { Copy, Paste };

    virtual ~SyntheticKeys() = default;

    // The display has the XTest extension.
    virtual bool trusted() const = 0;
    // Releases the held modifier keys, then presses and releases Control with the chord's letter.
    // False when not trusted or when an event could not be made or sent.
    virtual bool post(Chord chord) = 0;

    // Over the application's own X connection; never trusted when the application does not run
    // on an X display.
    static SyntheticKeys &system();
    // Over an open display, which must outlive the result; null counts as no display.
    static std::unique_ptr<SyntheticKeys> forDisplay(_XDisplay *display);
};

} // namespace rv
