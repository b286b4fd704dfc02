#include "platform/X11DragWatch.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>

namespace rv {

namespace {

// Asks for the raw button releases on the whole display, or for none.
void selectRawReleases(Display *display, bool on)
{
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on)
        XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, on ? int(sizeof(bits)) : 0, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // In force before anything else of the display happens: a release right after the drag
    // started is not missed.
    XSync(display, False);
}

} // namespace

X11DragWatch::X11DragWatch(QObject *parent)
    : QObject(parent)
{
    // The panel takes the pointer through X11 only when the program runs there.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int errorBase = 0;
    int eventBase = 0;
    int major = 2;
    int minor = 2;
    if (!XFixesQueryExtension(display, &m_xfixesEventBase, &errorBase)
        || !XQueryExtension(display, "XInputExtension", &m_xinputOpcode, &eventBase, &errorBase)
        || XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return;
    }
    m_display = display;
    m_selection = XInternAtom(display, "XdndSelection", False);
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), m_selection,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                   | XFixesSelectionClientCloseNotifyMask);
    XFlush(display);
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11DragWatch::readEvents);
}

X11DragWatch::~X11DragWatch()
{
    delete m_notifier;
    if (m_display)
        XCloseDisplay(static_cast<Display *>(m_display));
}

void X11DragWatch::readEvents()
{
    auto *display = static_cast<Display *>(m_display);
    // Every event that reached the connection, also those read while the pointer was asked about.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == m_xfixesEventBase + XFixesSelectionNotify) {
            const auto &notify = reinterpret_cast<const XFixesSelectionNotifyEvent &>(event);
            if (notify.selection == m_selection)
                setDragging(notify.subtype == XFixesSetSelectionOwnerNotify && notify.owner != None);
        } else if (event.type == GenericEvent && event.xcookie.extension == m_xinputOpcode) {
            // Releasing one button of several (or turning the wheel) does not end the drag.
            if (event.xcookie.evtype == XI_RawButtonRelease && buttonsUp())
                setDragging(false);
        }
    }
}

bool X11DragWatch::buttonsUp() const
{
    auto *display = static_cast<Display *>(m_display);
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int state = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &state);
    return (state & (Button1Mask | Button2Mask | Button3Mask)) == 0;
}

void X11DragWatch::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    selectRawReleases(static_cast<Display *>(m_display), dragging);
    // A drag is made with a button held down; one already let go ended before the releases
    // were watched.
    if (dragging && buttonsUp()) {
        selectRawReleases(static_cast<Display *>(m_display), false);
        return;
    }
    m_dragging = dragging;
    Q_EMIT draggingChanged();
}

} // namespace rv
