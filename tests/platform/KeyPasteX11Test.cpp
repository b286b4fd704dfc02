#include "platform/KeyPaste.h"
#include "platform/X11KeyGrabber.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <poll.h>

// Xlib's macros (None, Bool, Status) last, after every header that could use those names.
#include "support/SecondX11Client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace rv;

namespace {

constexpr unsigned int chordModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

// A window of another X client that holds the keyboard focus and notes the keys it receives.
class FocusedWindow
{
public:
    explicit FocusedWindow(Display *display)
        : m_display(display)
    {
        m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0, 0, 0);
        XSelectInput(display, m_window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(display, m_window);
        XEvent mapped;
        XWindowEvent(display, m_window, StructureNotifyMask, &mapped);
        while (mapped.type != MapNotify)
            XWindowEvent(display, m_window, StructureNotifyMask, &mapped);
        XSetInputFocus(display, m_window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }

    ~FocusedWindow() { XDestroyWindow(m_display, m_window); }

    // The presses received until the release of `lastKey`, or until nothing comes for a while.
    QList<XKeyEvent> pressesUntilRelease(KeyCode lastKey)
    {
        QList<XKeyEvent> presses;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == KeyPress)
                    presses.append(event.xkey);
                else if (event.type == KeyRelease && event.xkey.keycode == lastKey)
                    return presses;
            }
            if (poll(&connection, 1, 5000) <= 0)
                return presses;
        }
    }

    // The presses of `key` received until its release.
    QList<XKeyEvent> pressesOf(KeyCode key)
    {
        QList<XKeyEvent> presses = pressesUntilRelease(key);
        presses.removeIf([key](const XKeyEvent &press) { return press.keycode != key; });
        return presses;
    }

private:
    Display *m_display;
    Window m_window = 0;
};

bool keyIsDown(Display *display, KeySym symbol)
{
    char down[32] = {};
    XQueryKeymap(display, down);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    return down[code / 8] & (1 << (code % 8));
}

class KeyPasteOnX11 : public test::SecondX11Client
{
protected:
};

TEST_F(KeyPasteOnX11, TheFocusedWindowReceivesExactlyControlVWhileAltAndShiftAreHeld)
{
    FocusedWindow window(m_other);
    // The user still holds the hot key's Alt and Shift.
    XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, XK_Alt_L), True, CurrentTime);
    XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, XK_Shift_L), True, CurrentTime);
    XSync(m_other, False);

    ASSERT_TRUE(SyntheticKeys::system().trusted());
    EXPECT_TRUE(KeyPaste::paste());

    const QList<XKeyEvent> vPresses = window.pressesOf(XKeysymToKeycode(m_other, XK_v));
    ASSERT_EQ(vPresses.size(), 1);
    EXPECT_EQ(vPresses.first().state & chordModifiers, unsigned(ControlMask));
    EXPECT_FALSE(keyIsDown(m_other, XK_Alt_L));
    EXPECT_FALSE(keyIsDown(m_other, XK_Shift_L));
    EXPECT_FALSE(keyIsDown(m_other, XK_Control_L));
}

// A capture by hot key posts its copy while the user still holds the hot key: the window in front
// gets it, not the program that took the key.
TEST_F(KeyPasteOnX11, ACopyPostedForAHeldHotKeyReachesTheWindowInFront)
{
    FocusedWindow window(m_other);
    X11KeyGrabber *grabber = X11KeyGrabber::instance();
    ASSERT_NE(grabber, nullptr);
    constexpr quint32 quickNote = 7;
    ASSERT_TRUE(grabber->grab(quickNote, XK_n, Mod1Mask | ShiftMask));
    bool copied = false;
    grabber->onPressed = [&](quint32 id) { copied = id == quickNote && SyntheticKeys::system().post(SyntheticKeys::Chord::Copy); };

    const KeyCode n = XKeysymToKeycode(m_other, XK_n);
    XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, XK_Alt_L), True, CurrentTime);
    XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, XK_Shift_L), True, CurrentTime);
    XTestFakeKeyEvent(m_other, n, True, CurrentTime);
    XSync(m_other, False);
    const bool pressed = QTest::qWaitFor([&] { return copied; });
    XTestFakeKeyEvent(m_other, n, False, CurrentTime);
    XSync(m_other, False);
    grabber->onPressed = nullptr;
    grabber->release(quickNote);
    ASSERT_TRUE(pressed);

    const QList<XKeyEvent> cPresses = window.pressesOf(XKeysymToKeycode(m_other, XK_c));
    ASSERT_EQ(cPresses.size(), 1);
    EXPECT_EQ(cPresses.first().state & chordModifiers, unsigned(ControlMask));
}

TEST_F(KeyPasteOnX11, ADisplayWithoutXTestIsNotTrustedAndGetsNoKeys)
{
    // A second server started without the XTest extension; it names its display once it is ready.
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-extension"),
                                          QStringLiteral("XTEST"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("64x64x24")});
    ASSERT_TRUE(server.waitForReadyRead(10000));
    const QByteArray name = ':' + server.readLine().trimmed();
    Display *bare = XOpenDisplay(name.constData());
    ASSERT_NE(bare, nullptr);
    {
        FocusedWindow window(bare);
        const std::unique_ptr<SyntheticKeys> keys = SyntheticKeys::forDisplay(bare);
        EXPECT_FALSE(keys->trusted());
        EXPECT_FALSE(KeyPaste::paste(*keys));
        XSync(bare, False);
        EXPECT_EQ(XPending(bare), 0);
    }
    XCloseDisplay(bare);
    server.terminate();
    server.waitForFinished(5000);
}

} // namespace
