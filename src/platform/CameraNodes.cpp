#include "platform/CameraNodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <climits>
#include <optional>
#include <unistd.h>

namespace rv::cameraNodes {

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// From udev's record: true for a capture node, false for another kind, absent when unknown.
std::optional<bool> udevSaysCapture(const QString &udevData, const QByteArray &majorMinor)
{
    const QByteArray record = readSmallFile(udevData + QLatin1String("/c") + QString::fromLatin1(majorMinor));
    if (record.isEmpty())
        return std::nullopt;
    for (const QByteArray &line : record.split('\n')) {
        static const QByteArray key = QByteArrayLiteral("E:ID_V4L_CAPABILITIES=");
        if (line.startsWith(key))
            return line.mid(key.size()).contains(":capture:");
    }
    return std::nullopt;
}

} // namespace

QList<quint32> captureNodes(const QString &sysClassRoot, const QString &udevData)
{
    QList<quint32> nodes;
    const QStringList entries = QDir(sysClassRoot).entryList({QStringLiteral("video*")}, QDir::Dirs | QDir::System);
    for (const QString &entry : entries) {
        bool numeric = false;
        const uint number = entry.mid(5).toUInt(&numeric);
        if (!numeric)
            continue;
        const QByteArray majorMinor = readSmallFile(sysClassRoot + QLatin1Char('/') + entry + QLatin1String("/dev")).trimmed();
        if (!majorMinor.isEmpty() && !udevSaysCapture(udevData, majorMinor).value_or(true))
            continue;
        nodes.append(number);
    }
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

QString devicePath(quint32 node, const QString &devFolder)
{
    return devFolder + QStringLiteral("/video%1").arg(node);
}

bool anyHeldOpen(const QStringList &devicePaths, uid_t uid, const QString &procRoot)
{
    if (devicePaths.isEmpty())
        return false;
    QSet<QByteArray> wanted;
    for (const QString &path : devicePaths)
        wanted.insert(path.toUtf8());
    const QStringList processes = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        const QString processFolder = procRoot + QLatin1Char('/') + pid;
        if (QFileInfo(processFolder).ownerId() != uid)
            continue;
        const QString fdFolder = processFolder + QLatin1String("/fd");
        const QStringList fds = QDir(fdFolder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            char target[PATH_MAX];
            const QByteArray link = (fdFolder + QLatin1Char('/') + fd).toLocal8Bit();
            const ssize_t length = ::readlink(link.constData(), target, sizeof target);
            if (length > 0 && wanted.contains(QByteArray(target, int(length))))
                return true;
        }
    }
    return false;
}

} // namespace rv::cameraNodes
