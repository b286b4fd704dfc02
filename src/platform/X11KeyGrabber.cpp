#include "platform/X11KeyGrabber.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xproto.h>

namespace rv {
namespace {

// The modifiers a combination is told apart by; lock keys and the rest are ignored on presses.
constexpr unsigned int significantModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

bool grabRefused = false;

int noteRefusal(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess || error->error_code == BadValue)
        grabRefused = true;
    return 0;
}

// The modifier bit that Num Lock sets on this display (0 when it has none).
unsigned int numLockMask(Display *display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    if (numLock == 0)
        return 0;
    unsigned int mask = 0;
    XModifierKeymap *map = XGetModifierMapping(display);
    if (!map)
        return 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int index = 0; index < map->max_keypermod; ++index) {
            if (map->modifiermap[modifier * map->max_keypermod + index] == numLock)
                mask = 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

} // namespace

X11KeyGrabber *X11KeyGrabber::instance()
{
    static X11KeyGrabber *grabber = [] () -> X11KeyGrabber * {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->display())
            return nullptr;
        Display *display = x11->display();
        auto *created = new X11KeyGrabber(display, DefaultRootWindow(display));
        QCoreApplication::instance()->installNativeEventFilter(created);
        return created;
    }();
    return grabber;
}

X11KeyGrabber::X11KeyGrabber(void *display, unsigned long root)
    : m_display(display)
    , m_root(root)
{
}

QList<unsigned int> X11KeyGrabber::lockVariants() const
{
    const unsigned int numLock = numLockMask(static_cast<Display *>(m_display));
    QList<unsigned int> variants{0, LockMask};
    if (numLock != 0)
        variants << numLock << (numLock | LockMask);
    return variants;
}

bool X11KeyGrabber::grab(quint32 id, unsigned long keySymbol, unsigned int modifiers)
{
    auto *display = static_cast<Display *>(m_display);
    const KeyCode keyCode = XKeysymToKeycode(display, keySymbol);
    if (keyCode == 0)
        return false;
    const Grab grab{keyCode, modifiers & significantModifiers};
    // X lets a client grab its own combination again; a second registration would never fire.
    for (const Grab &held : std::as_const(m_grabs)) {
        if (held.keyCode == grab.keyCode && held.modifiers == grab.modifiers)
            return false;
    }

    // Grab errors come back asynchronously; a sync under our own handler turns them into an
    // answer for this one registration.
    XSync(display, False);
    grabRefused = false;
    const XErrorHandler previous = XSetErrorHandler(noteRefusal);
    for (const unsigned int variant : lockVariants())
        XGrabKey(display, grab.keyCode, grab.modifiers | variant, m_root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (grabRefused) {
        ungrab(grab);
        return false;
    }
    m_grabs.insert(id, grab);
    return true;
}

void X11KeyGrabber::release(quint32 id)
{
    const auto found = m_grabs.constFind(id);
    if (found == m_grabs.constEnd())
        return;
    const Grab grab = *found;
    m_grabs.erase(found);
    ungrab(grab);
}

void X11KeyGrabber::ungrab(const Grab &grab)
{
    auto *display = static_cast<Display *>(m_display);
    const XErrorHandler previous = XSetErrorHandler(noteRefusal);
    for (const unsigned int variant : lockVariants())
        XUngrabKey(display, grab.keyCode, grab.modifiers | variant, m_root);
    XSync(display, False);
    XSetErrorHandler(previous);
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    if (press->event != m_root)
        return false;
    const unsigned int modifiers = press->state & significantModifiers;
    for (auto it = m_grabs.constBegin(); it != m_grabs.constEnd(); ++it) {
        if (it->keyCode == press->detail && it->modifiers == modifiers) {
            // The press made the passive grab an active one that lasts until the key comes up,
            // and every key typed meanwhile, the copy a capture posts for the window in front
            // among them, would come to us instead.
            XUngrabKeyboard(static_cast<Display *>(m_display), CurrentTime);
            XFlush(static_cast<Display *>(m_display));
            if (onPressed)
                onPressed(it.key());
            return true;
        }
    }
    return false;
}

} // namespace rv
