#include "platform/CompositorWatch.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/SecondX11Client.h"

// Xlib's macros last, after every header that could use those names.
#include <X11/Xlib.h>

using namespace rv;

namespace {

// The second client plays the compositing manager: it owns _NET_WM_CM_S0 with a window of its own.
class CompositorWatchX11Test : public test::SecondX11Client
{
protected:
    void SetUp() override
    {
        SecondX11Client::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        selection = XInternAtom(m_other, "_NET_WM_CM_S0", False);
        ASSERT_EQ(XGetSelectionOwner(m_other, selection), None) << "the test display already runs a compositor";
    }

    Window takeSelection()
    {
        const Window owner = XCreateSimpleWindow(m_other, DefaultRootWindow(m_other), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_other, selection, owner, CurrentTime);
        XSync(m_other, False);
        return owner;
    }

    Atom selection = None;
};

TEST_F(CompositorWatchX11Test, FollowsTheManagerStartingAndStopping)
{
    CompositorWatch watch;
    QSignalSpy changes(&watch, &CompositorWatch::activeChanged);
    EXPECT_FALSE(watch.active());

    takeSelection();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.active(); }));

    XSetSelectionOwner(m_other, selection, None, CurrentTime);
    XSync(m_other, False);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.active(); }));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(CompositorWatchX11Test, ManagerWhoseWindowGoesAwayIsGone)
{
    const Window owner = takeSelection();
    CompositorWatch watch;
    EXPECT_TRUE(watch.active());

    XDestroyWindow(m_other, owner);
    XSync(m_other, False);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.active(); }));
}

} // namespace
