#include "platform/CompositorWatch.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/StandInCompositor.h"

// Xlib's macros last, after every header that could use those names.
#include <X11/Xlib.h>

using namespace rv;

namespace {

using CompositorWatchX11Test = test::StandInCompositor;

TEST_F(CompositorWatchX11Test, FollowsTheManagerStartingAndStopping)
{
    CompositorWatch watch;
    QSignalSpy changes(&watch, &CompositorWatch::activeChanged);
    EXPECT_FALSE(watch.active());

    startCompositor();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.active(); }));

    stopCompositor();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.active(); }));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(CompositorWatchX11Test, ManagerWhoseWindowGoesAwayIsGone)
{
    const Window owner = startCompositor();
    CompositorWatch watch;
    EXPECT_TRUE(watch.active());

    XDestroyWindow(m_other, owner);
    XSync(m_other, False);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.active(); }));
}

} // namespace
