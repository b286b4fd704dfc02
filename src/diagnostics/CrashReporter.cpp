#include "diagnostics/CrashReporter.h"

#include "infra/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace rv {

QString CrashReporter::crashPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Diagnostics/last-crash.txt");
}

CrashReporter::CrashReporter(QString programFolder)
    : m_path(crashPath(programFolder))
{
}

CrashReporter::~CrashReporter()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void CrashReporter::consumePending()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray report = file.readAll();
    file.close();
    if (report.isEmpty())
        return;
    m_pending = QString::fromUtf8(report);
    QFile::remove(m_path);
}

bool CrashReporter::openForThisRun()
{
    PrivateFiles::makeFolder(QFileInfo(m_path).absolutePath());
    const int descriptor = ::open(QFile::encodeName(m_path).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = descriptor;
    return true;
}

} // namespace rv
