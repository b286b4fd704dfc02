#include "platform/X11WindowHints.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rv::x11WindowHints {

void showOnAllDesktops(QWindow &window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || !window.handle())
        return;
    Display *display = x11->display();
    const Atom desktop = XInternAtom(display, "_NET_WM_DESKTOP", False);
    // 0xFFFFFFFF is the desktop number that means "all of them".
    const long allDesktops = 0xFFFFFFFF;
    XChangeProperty(display, Window(window.winId()), desktop, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&allDesktops), 1);
    XFlush(display);
}

} // namespace rv::x11WindowHints
