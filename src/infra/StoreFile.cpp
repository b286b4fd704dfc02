#include "infra/StoreFile.h"

#include "infra/DamagedFiles.h"

#include <QFile>

namespace rv::StoreFile {

Content read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {Content::Status::Unreadable, {}};
    return {Content::Status::Read, file.readAll()};
}

std::optional<QString> setAside(const QString &path)
{
    return DamagedFiles::keepCopy(path, QStringLiteral(".damaged"));
}

} // namespace rv::StoreFile
