#include "infra/StoreFile.h"

#include "infra/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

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

void setAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".damaged");
    if (!QFileInfo::exists(aside))
        PrivateFiles::copy(path, aside);
}

} // namespace rv::StoreFile
