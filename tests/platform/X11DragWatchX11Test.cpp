#include "platform/X11DragWatch.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "support/SecondX11Client.h"

// Xlib's macros last, after every header that could use those names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace rv;

namespace {

struct DragEnd
{
    const char *name;
    // Ends the drag that `source` started while holding the first button down.
    std::function<void(Display *, Window source)> end;
};

// The second client plays a drag source: it holds the first button down and takes the
// XdndSelection with a window of its own, as a program does when one of its drags starts.
class DragSource : public test::SecondX11Client
{
protected:
    void TearDown() override
    {
        if (m_other) {
            XTestFakeButtonEvent(m_other, 1, False, CurrentTime);
            XSync(m_other, False);
        }
        SecondX11Client::TearDown();
    }

    Window startDrag()
    {
        const Window source = XCreateSimpleWindow(m_other, DefaultRootWindow(m_other), 0, 0, 1, 1, 0, 0, 0);
        XTestFakeButtonEvent(m_other, 1, True, CurrentTime);
        XSetSelectionOwner(m_other, XInternAtom(m_other, "XdndSelection", False), source, CurrentTime);
        XSync(m_other, False);
        return source;
    }

    void takeSelection(Window owner)
    {
        XSetSelectionOwner(m_other, XInternAtom(m_other, "XdndSelection", False), owner, CurrentTime);
        XSync(m_other, False);
    }
};

class X11DragWatchTest : public DragSource, public ::testing::WithParamInterface<DragEnd>
{
};

TEST_P(X11DragWatchTest, ADragLastsFromTheSourceTakingTheSelectionUntilItEnds)
{
    X11DragWatch watch;
    QSignalSpy changes(&watch, &X11DragWatch::draggingChanged);
    EXPECT_FALSE(watch.dragging());

    const Window source = startDrag();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.dragging(); }));

    GetParam().end(m_other, source);
    XSync(m_other, False);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.dragging(); }));
    EXPECT_EQ(changes.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, X11DragWatchTest,
    ::testing::Values(DragEnd{"TheButtonIsReleased",
                              [](Display *display, Window) { XTestFakeButtonEvent(display, 1, False, CurrentTime); }},
                      DragEnd{"TheSourceGivesTheSelectionUp",
                              [](Display *display, Window) {
                                  XSetSelectionOwner(display, XInternAtom(display, "XdndSelection", False), None,
                                                     CurrentTime);
                              }},
                      DragEnd{"TheSourceWindowGoes", [](Display *display, Window source) { XDestroyWindow(display, source); }}),
    [](const ::testing::TestParamInfo<DragEnd> &info) { return std::string(info.param.name); });

struct OtherButton
{
    const char *name;
    unsigned int button;
    friend void PrintTo(const OtherButton &b, std::ostream *os) { *os << b.name; }
};

class X11DragWatchOtherButton : public DragSource, public ::testing::WithParamInterface<OtherButton>
{
};

TEST_P(X11DragWatchOtherButton, PressedAndReleasedWhileTheFirstHoldsTheDragDoesNotEndIt)
{
    X11DragWatch watch;
    QList<bool> seen;
    QObject::connect(&watch, &X11DragWatch::draggingChanged, [&] { seen.append(watch.dragging()); });
    startDrag();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.dragging(); }));

    XTestFakeButtonEvent(m_other, GetParam().button, True, CurrentTime);
    XSync(m_other, False);
    XTestFakeButtonEvent(m_other, GetParam().button, False, CurrentTime);
    XSync(m_other, False);
    // The source takes the selection again with another window: nothing to tell a watch still in
    // the drag, a new start for one that took the release for the drag's end. Each step is done
    // by the server before the next is asked of it, so the watch reads the release, this and the
    // end below in that order.
    takeSelection(XCreateSimpleWindow(m_other, DefaultRootWindow(m_other), 0, 0, 1, 1, 0, 0, 0));
    takeSelection(None);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.dragging(); }));
    EXPECT_EQ(seen, (QList<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, X11DragWatchOtherButton,
                         ::testing::Values(OtherButton{"Middle", 2}, OtherButton{"Right", 3}, OtherButton{"Wheel", 4}),
                         [](const ::testing::TestParamInfo<OtherButton> &info) { return std::string(info.param.name); });

} // namespace
