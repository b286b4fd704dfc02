#include "storage/SchemaStore.h"

#include "infra/PrivateFiles.h"
#include "infra/StoreWrites.h"

#include <QFile>
#include <QFileInfo>

namespace rv::SchemaStore {

QString backupPath(const QString &path, int version)
{
    return path + QStringLiteral(".v") + QString::number(version) + QStringLiteral(".bak");
}

void keepBackupCopy(const QString &path, int version)
{
    const QString copy = backupPath(path, version);
    const QFileInfo existing(copy);
    if (existing.exists() || existing.isSymLink() || !QFileInfo::exists(path))
        return;
    PrivateFiles::copy(path, copy);
}

std::optional<QByteArray> readContent(const QString &path, const std::optional<SecretBox> &secret)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (secret) {
        if (std::optional<QByteArray> opened = secret->open(bytes))
            return opened;
    }
    return bytes;
}

bool write(const QString &path, int schema, const QJsonValue &payload, const std::optional<SecretBox> &secret)
{
    QByteArray bytes = toJson(SchemaEnvelope{schema, payload});
    if (secret) {
        std::optional<QByteArray> sealed = secret->seal(bytes);
        if (!sealed)
            return false;
        bytes = std::move(*sealed);
    }
    return StoreWrites::writeAtomically(path, bytes);
}

} // namespace rv::SchemaStore
