#include "infra/DamagedFiles.h"

#include "infra/PrivateFiles.h"
#include "infra/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace rv::DamagedFiles {

namespace {

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The copy of the series, if any, that holds exactly the bytes of `path`.
std::optional<QString> sameCopy(const QString &path, const QString &suffix)
{
    const QFileInfo original(path);
    std::optional<QByteArray> bytes;
    QString name = path + suffix;
    for (int n = 2; taken(name); ++n) {
        const QFileInfo copy(name);
        if (copy.isFile() && !copy.isSymLink() && copy.size() == original.size()) {
            if (!bytes)
                bytes = contents(path);
            if (contents(name) == *bytes)
                return name;
        }
        name = path + suffix + QLatin1Char('-') + QString::number(n);
    }
    return std::nullopt;
}

std::optional<QString> logged(const QString &path, const QString &copy, const Log &log)
{
    log(QStringLiteral("%1 could not be read whole; it is kept as %2").arg(path, copy));
    return copy;
}

} // namespace

Log systemLog()
{
    return [](const QString &line) { rv::systemLog("rodudovirer", LogLevel::error, line); };
}

QString freeName(const QString &path, const QString &suffix)
{
    QString name = path + suffix;
    for (int n = 2; taken(name); ++n)
        name = path + suffix + QLatin1Char('-') + QString::number(n);
    return name;
}

std::optional<QString> keepCopy(const QString &path, const QString &suffix, const Log &log)
{
    if (std::optional<QString> same = sameCopy(path, suffix))
        return same;
    // The copy refuses an existing target, so a name taken meanwhile fails instead of replacing.
    const QString copy = freeName(path, suffix);
    if (!PrivateFiles::copy(path, copy))
        return std::nullopt;
    return logged(path, copy, log);
}

std::optional<QString> moveAside(const QString &path, const QString &suffix, const Log &log)
{
    const QString moved = freeName(path, suffix);
    if (!QFile::rename(path, moved))
        return std::nullopt;
    return logged(path, moved, log);
}

void removeCopies(const QString &path, const QString &suffix)
{
    const QFileInfo original(path);
    // The names freeName gives: the suffix alone, then numbered from 2 on.
    const QRegularExpression copyName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(original.fileName() + suffix) + QStringLiteral("(-([2-9]|[1-9][0-9]+))?")));
    const QDir folder = original.absoluteDir();
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (copyName.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace rv::DamagedFiles
