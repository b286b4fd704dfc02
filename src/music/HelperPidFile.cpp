#include "music/HelperPidFile.h"

#include "platform/ProcessSignals.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace rv::HelperPidFile {

namespace {

QByteArray readSmallFile(const QString &path, qint64 limit)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(limit) : QByteArray();
}

} // namespace

bool isOurHelper(qint64 pid, const QString &program, const QStringList &arguments)
{
    if (pid <= 0)
        return false;
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != ::getuid())
        return false;

    const QString running = QFileInfo(folder + QStringLiteral("/exe")).canonicalFilePath();
    if (running.isEmpty() || running != QFileInfo(program).canonicalFilePath())
        return false;

    QByteArray expected = QFile::encodeName(program) + '\0';
    for (const QString &argument : arguments)
        expected += QFile::encodeName(argument) + '\0';
    return ProcessSignals::identityOf(qint32(pid)).commandLine == expected;
}

void remember(const QString &pidFile, qint64 pid)
{
    QSaveFile file(pidFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QByteArray::number(pid) + '\n');
    file.commit();
}

void forget(const QString &pidFile)
{
    QFile::remove(pidFile);
}

void reap(const QString &pidFile, const QString &program, const QStringList &arguments)
{
    bool valid = false;
    const qint32 pid = readSmallFile(pidFile, 32).trimmed().toInt(&valid);
    forget(pidFile);
    if (!valid)
        return;
    // Identified before the checks, so a pid reused meanwhile is never signalled.
    const ProcessIdentity identity = ProcessSignals::identityOf(pid);
    if (isOurHelper(pid, program, arguments))
        ProcessSignals::send(pid, identity, SIGTERM);
}

} // namespace rv::HelperPidFile
