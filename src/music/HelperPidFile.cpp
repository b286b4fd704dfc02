#include "music/HelperPidFile.h"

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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(limit);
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

    QStringList expected{program};
    expected += arguments;
    QByteArray commandLine = readSmallFile(folder + QStringLiteral("/cmdline"), 64 * 1024);
    if (!commandLine.endsWith('\0'))
        return false;
    commandLine.chop(1);
    QStringList actual;
    for (const QByteArray &argument : commandLine.split('\0'))
        actual.append(QFile::decodeName(argument));
    return actual == expected;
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
    const qint64 pid = readSmallFile(pidFile, 32).trimmed().toInt(&valid);
    if (valid && pid != ::getpid() && isOurHelper(pid, program, arguments))
        ::kill(pid_t(pid), SIGTERM);
    forget(pidFile);
}

} // namespace rv::HelperPidFile
