#include "platform/SyntheticKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <optional>

// Xlib's macros (None, Bool, Status) last, after every header that could use those names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace rv {

namespace {

class XTestKeys final : public SyntheticKeys
{
public:
    explicit XTestKeys(Display *display)
        : m_display(display)
    {
    }

    // Asked of the display on first use: the question takes round trips to the X server, which
    // the island's first frame need not wait for.
    bool trusted() const override
    {
        if (!m_trusted) {
            int eventBase = 0, errorBase = 0, major = 0, minor = 0;
            m_trusted = m_display && XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor);
        }
        return *m_trusted;
    }

    bool post(Chord chord) override
    {
        if (!trusted())
            return false;
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode letter = XKeysymToKeycode(m_display, chord == Chord::Copy ? XK_c : XK_v);
        if (control == 0 || letter == 0)
            return false;
        bool sent = releaseHeldModifiers();
        if (sent && key(control, true)) {
            sent = key(letter, true) && key(letter, false);
            // Control goes up even when the letter failed, so that it is not left held.
            sent = key(control, false) && sent;
        } else {
            sent = false;
        }
        return XFlush(m_display) && sent;
    }

private:
    bool key(KeyCode code, bool press) { return XTestFakeKeyEvent(m_display, code, press, CurrentTime) != 0; }

    bool releaseHeldModifiers()
    {
        char down[32] = {};
        XQueryKeymap(m_display, down);
        XModifierKeymap *modifiers = XGetModifierMapping(m_display);
        if (!modifiers)
            return false;
        bool released = true;
        for (int index = 0; index < 8 * modifiers->max_keypermod; ++index) {
            const KeyCode code = modifiers->modifiermap[index];
            if (code != 0 && (down[code / 8] & (1 << (code % 8))))
                released = key(code, false) && released;
        }
        XFreeModifiermap(modifiers);
        return released;
    }

    Display *m_display;
    mutable std::optional<bool> m_trusted;
};

} // namespace

std::unique_ptr<SyntheticKeys> SyntheticKeys::forDisplay(_XDisplay *display)
{
    return std::make_unique<XTestKeys>(display);
}

SyntheticKeys &SyntheticKeys::system()
{
    static const std::unique_ptr<SyntheticKeys> keys = [] {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return forDisplay(x11 ? x11->display() : nullptr);
    }();
    return *keys;
}

} // namespace rv
