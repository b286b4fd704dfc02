#pragma once

class QRegion;
class QWindow;

namespace rv::x11WindowShape {

// Limits where the window takes the pointer to `region` (window coordinates) with the X Shape
// extension's input shape, leaving what it draws untouched; an empty region takes nothing. Needs
// the window's native handle. False when the window is not on X11 and nothing was set.
bool setInputRegion(QWindow &window, const QRegion &region);

} // namespace rv::x11WindowShape
