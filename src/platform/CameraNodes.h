#pragma once
#include <QList>
#include <QString>
#include <sys/types.h>

namespace rv::cameraNodes {

// The video-capture nodes among /sys/class/video4linux/videoN, as their numbers N, ascending.
// udev's record of a node ("<udevData>/c<major>:<minor>") tells capture nodes from metadata and
// output nodes; a node udev knows nothing about counts as a camera.
QList<quint32> captureNodes(const QString &sysClassRoot = QStringLiteral("/sys/class/video4linux"),
                            const QString &udevData = QStringLiteral("/run/udev/data"));

// "<devFolder>/videoN".
QString devicePath(quint32 node, const QString &devFolder = QStringLiteral("/dev"));

// Some process of user `uid` holds one of `devicePaths` open: a scan of <procRoot>/<pid>/fd.
bool anyHeldOpen(const QStringList &devicePaths, uid_t uid, const QString &procRoot = QStringLiteral("/proc"));

} // namespace rv::cameraNodes
