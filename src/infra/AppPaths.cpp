#include "infra/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace rv::paths {

namespace {
QString ensurePrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (!QDir().mkpath(path))
        return {};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
} // namespace

QString programFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/RodudoVirer");
}

QString makerFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tesmar");
}

QString preferencesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/RodudoVirer/prefs.json");
}

QString setAsideRecordFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/RodudoVirer/set-aside-copies.json");
}

QString privateRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString folder = ensurePrivateFolder(runtime + QStringLiteral("/RodudoVirer"));
        if (!folder.isEmpty())
            return folder;
    }
    return ensurePrivateFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                               + QStringLiteral("/RodudoVirer/private"));
}

QString exportsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/RodudoVirer/Exports");
}

} // namespace rv::paths
