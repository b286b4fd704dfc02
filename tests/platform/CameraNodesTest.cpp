#include "platform/CameraNodes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace rv;

namespace {

class CameraNodesTest : public ::testing::Test
{
protected:
    void addNode(const QString &name, const QByteArray &majorMinor, const std::optional<QByteArray> &capabilities)
    {
        folder.write(QStringLiteral("sys/%1/dev").arg(name), majorMinor + '\n');
        if (capabilities) {
            folder.write(QStringLiteral("udev/c%1").arg(QString::fromLatin1(majorMinor)),
                         "I:123\nE:ID_V4L_VERSION=2\nE:ID_V4L_CAPABILITIES=" + *capabilities + "\nG:uaccess\n");
        }
    }

    void holdOpen(const QString &pid, int fd, const QString &target)
    {
        QDir().mkpath(folder.file(QStringLiteral("proc/%1/fd").arg(pid)));
        ASSERT_TRUE(QFile::link(target, folder.file(QStringLiteral("proc/%1/fd/%2").arg(pid).arg(fd))));
    }

    test::TempFolder folder;
};

TEST_F(CameraNodesTest, ListsCaptureNodesInNumericOrderAndSkipsOtherKinds)
{
    addNode(QStringLiteral("video10"), "81:10", QByteArray(":capture:"));
    addNode(QStringLiteral("video0"), "81:0", QByteArray(":capture:"));
    addNode(QStringLiteral("video1"), "81:1", QByteArray(":"));
    addNode(QStringLiteral("video3"), "81:3", QByteArray(":video_output:"));
    addNode(QStringLiteral("video2"), "81:2", std::nullopt); // unknown to udev: counts
    QDir().mkpath(folder.file(QStringLiteral("sys/videoX")));

    EXPECT_EQ(cameraNodes::captureNodes(folder.file(QStringLiteral("sys")), folder.file(QStringLiteral("udev"))),
              (QList<quint32>{0, 2, 10}));
    EXPECT_TRUE(cameraNodes::captureNodes(folder.file(QStringLiteral("missing")), folder.path()).isEmpty());
}

TEST_F(CameraNodesTest, ANodeIsInUseWhileAProcessOfTheUserHoldsItOpen)
{
    holdOpen(QStringLiteral("100"), 3, QStringLiteral("socket:[42]"));
    holdOpen(QStringLiteral("100"), 7, QStringLiteral("/dev/video0"));
    holdOpen(QStringLiteral("200"), 1, QStringLiteral("/dev/video12"));
    holdOpen(QStringLiteral("self"), 1, QStringLiteral("/dev/video4"));
    const QString proc = folder.file(QStringLiteral("proc"));

    EXPECT_EQ(cameraNodes::devicePath(0), QStringLiteral("/dev/video0"));
    EXPECT_TRUE(cameraNodes::anyHeldOpen({QStringLiteral("/dev/video1"), QStringLiteral("/dev/video0")}, ::getuid(), proc));
    EXPECT_FALSE(cameraNodes::anyHeldOpen({QStringLiteral("/dev/video1")}, ::getuid(), proc));
    EXPECT_FALSE(cameraNodes::anyHeldOpen({QStringLiteral("/dev/video4")}, ::getuid(), proc));
    EXPECT_FALSE(cameraNodes::anyHeldOpen({QStringLiteral("/dev/video0")}, ::getuid() + 1, proc));
    EXPECT_FALSE(cameraNodes::anyHeldOpen({}, ::getuid(), proc));
}

} // namespace
