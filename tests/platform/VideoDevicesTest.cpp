/*
 * Checks VideoDevices against a temporary folder in place of the device folder, where plain files
 * act as camera nodes. Listeners only count their calls, and each file operation is followed by a
 * pass of the event loop before a count is read.
 */
#include "platform/VideoDevices.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// inotify queues its events while the file operation runs, so one pass of the event loop
// delivers them.
void deliverEvents()
{
    QCoreApplication::processEvents();
}

TEST(VideoDevices, ReportsOpensOfAFollowedNodeAndNewNodesInTheDeviceFolder)
{
    test::TempFolder dev;
    dev.write(QStringLiteral("video0"), QByteArray());
    VideoDevices cameras(dev.path());

    int used = 0;
    int listed = 0;
    const auto useListener = cameras.addListener(DeviceProperty::CameraRunning, 0, [&] { ++used; });
    ASSERT_TRUE(useListener.has_value());
    ASSERT_TRUE(cameras.addListener(DeviceProperty::CameraList, 0, [&] { ++listed; }).has_value());
    // The folder holds video0 alone, so there is no node 5 to follow.
    EXPECT_FALSE(cameras.addListener(DeviceProperty::CameraRunning, 5, [] {}).has_value());

    EXPECT_EQ(dev.read(QStringLiteral("video0")), QByteArray()); // opens and closes the node
    deliverEvents();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(listed, 0);

    dev.write(QStringLiteral("notes.txt"), "x");
    deliverEvents();
    EXPECT_EQ(listed, 0);
    // The name decides: notes.txt left the count at 0, video3 takes it to 1.
    dev.write(QStringLiteral("video3"), QByteArray());
    deliverEvents();
    EXPECT_EQ(listed, 1);

    cameras.removeListener(*useListener);
    dev.read(QStringLiteral("video0"));
    deliverEvents();
    EXPECT_EQ(used, 1);
}

} // namespace
