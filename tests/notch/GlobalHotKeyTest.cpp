#include "notch/GlobalHotKey.h"

#include <QGuiApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include "support/SecondX11Client.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace rv;

namespace {

constexpr quint32 space = 49;
constexpr quint32 letterV = 9;
constexpr quint32 letterN = 45;
constexpr quint32 option = GlobalHotKey::optionModifier;
constexpr quint32 optionShift = GlobalHotKey::optionModifier | GlobalHotKey::shiftModifier;

// A second X client on the test display: it types with XTest and can hold grabs of its own.
class GlobalHotKeyOnX11 : public test::SecondX11Client
{
protected:
    KeyCode code(KeySym symbol) const { return XKeysymToKeycode(m_other, symbol); }

    void type(KeySym key, bool shift, KeySym modifier = XK_Alt_L)
    {
        XTestFakeKeyEvent(m_other, code(modifier), True, 0);
        if (shift)
            XTestFakeKeyEvent(m_other, code(XK_Shift_L), True, 0);
        XTestFakeKeyEvent(m_other, code(key), True, 0);
        XTestFakeKeyEvent(m_other, code(key), False, 0);
        if (shift)
            XTestFakeKeyEvent(m_other, code(XK_Shift_L), False, 0);
        XTestFakeKeyEvent(m_other, code(modifier), False, 0);
        XSync(m_other, False);
    }

    void grabElsewhere(KeySym key, unsigned int modifiers)
    {
        XGrabKey(m_other, code(key), modifiers, DefaultRootWindow(m_other), False, GrabModeAsync, GrabModeAsync);
        XSync(m_other, False);
    }

};

// Presses reach the program through the X server, so the test waits for the handler's effect.
bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

TEST_F(GlobalHotKeyOnX11, EachPressRunsOnlyItsOwnHandler)
{
    int spaceCount = 0;
    int vCount = 0;
    auto search = GlobalHotKey::create(space, option, [&] { ++spaceCount; });
    auto paste = GlobalHotKey::create(letterV, optionShift, [&] { ++vCount; });
    ASSERT_TRUE(search);
    ASSERT_TRUE(paste);
    // Registrations are numbered in order for the whole process, from 1: earlier tests took some.
    EXPECT_GE(search->id(), 1u);
    EXPECT_EQ(paste->id(), search->id() + 1);

    type(XK_space, false);
    ASSERT_TRUE(waitFor([&] { return spaceCount == 1; }));
    EXPECT_EQ(vCount, 0);

    type(XK_v, true);
    ASSERT_TRUE(waitFor([&] { return vCount == 1; }));
    EXPECT_EQ(spaceCount, 1);
}

TEST_F(GlobalHotKeyOnX11, CombinationHeldByAnotherClientIsRefusedAndTheNextStillWorks)
{
    grabElsewhere(XK_n, Mod1Mask | ShiftMask);
    auto probe = GlobalHotKey::create(space, option, [] {});
    ASSERT_TRUE(probe);
    const quint32 before = probe->id();
    probe.reset();

    int refusedCount = 0;
    auto refused = GlobalHotKey::create(letterN, optionShift, [&] { ++refusedCount; });
    EXPECT_FALSE(refused);

    int nextCount = 0;
    auto next = GlobalHotKey::create(letterV, optionShift, [&] { ++nextCount; });
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id(), before + 2);
    type(XK_n, true);
    type(XK_v, true);
    ASSERT_TRUE(waitFor([&] { return nextCount == 1; }));
    EXPECT_EQ(refusedCount, 0);
    XUngrabKey(m_other, code(XK_n), Mod1Mask | ShiftMask, DefaultRootWindow(m_other));
}

TEST_F(GlobalHotKeyOnX11, ReleasedRegistrationNoLongerFiresAndItsCombinationIsFree)
{
    int releasedCount = 0;
    int keptCount = 0;
    auto released = GlobalHotKey::create(letterN, optionShift, [&] { ++releasedCount; });
    auto kept = GlobalHotKey::create(letterV, optionShift, [&] { ++keptCount; });
    ASSERT_TRUE(released);
    ASSERT_TRUE(kept);
    released.reset();

    // X delivers in order: once the later press has arrived, the earlier one would have too.
    type(XK_n, true);
    type(XK_v, true);
    ASSERT_TRUE(waitFor([&] { return keptCount == 1; }));
    EXPECT_EQ(releasedCount, 0);

    auto again = GlobalHotKey::create(letterN, optionShift, [] {});
    EXPECT_TRUE(again);
}

TEST_F(GlobalHotKeyOnX11, SameCombinationTwiceIsRefusedTheSecondTime)
{
    int firstCount = 0;
    auto first = GlobalHotKey::create(letterV, optionShift, [&] { ++firstCount; });
    ASSERT_TRUE(first);
    EXPECT_FALSE(GlobalHotKey::create(letterV, optionShift, [] {}));
    type(XK_v, true);
    EXPECT_TRUE(waitFor([&] { return firstCount == 1; }));
}

TEST_F(GlobalHotKeyOnX11, ACommandShortcutIsPressedWithCtrl)
{
    int count = 0;
    int markerCount = 0;
    auto shortcut = GlobalHotKey::create(letterN, GlobalHotKey::commandModifier, [&] { ++count; });
    auto marker = GlobalHotKey::create(letterV, optionShift, [&] { ++markerCount; });
    ASSERT_TRUE(shortcut);
    ASSERT_TRUE(marker);
    // X delivers in order: once the later press has arrived, the Super one would have too.
    type(XK_n, false, XK_Super_L);
    type(XK_v, true);
    ASSERT_TRUE(waitFor([&] { return markerCount == 1; }));
    EXPECT_EQ(count, 0);
    type(XK_n, false, XK_Control_L);
    EXPECT_TRUE(waitFor([&] { return count == 1; }));
}

TEST_F(GlobalHotKeyOnX11, PressesWorkWithCapsLockOn)
{
    int count = 0;
    auto search = GlobalHotKey::create(space, option, [&] { ++count; });
    ASSERT_TRUE(search);
    XTestFakeKeyEvent(m_other, code(XK_Caps_Lock), True, 0);
    XTestFakeKeyEvent(m_other, code(XK_Caps_Lock), False, 0);
    type(XK_space, false);
    XTestFakeKeyEvent(m_other, code(XK_Caps_Lock), True, 0);
    XTestFakeKeyEvent(m_other, code(XK_Caps_Lock), False, 0);
    XSync(m_other, False);
    EXPECT_TRUE(waitFor([&] { return count == 1; }));
}

} // namespace
