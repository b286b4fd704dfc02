#pragma once

class QWindow;

namespace rv::x11WindowHints {

// Asks the window manager to show the window on every virtual desktop. Needs the window's native
// handle (call after create()); does nothing off X11.
void showOnAllDesktops(QWindow &window);

} // namespace rv::x11WindowHints
