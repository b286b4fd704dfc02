#include "infra/SystemLog.h"

#include <QMutex>
#include <syslog.h>

namespace rv {

void systemLog(const char *ident, LogLevel level, const QString &line)
{
    // openlog keeps one ident per process; holding the lock around open, write and close lets
    // each caller log under its own ident.
    static QMutex lock;
    const QMutexLocker locker(&lock);
    openlog(ident, LOG_PID, LOG_USER);
    syslog(level == LogLevel::error ? LOG_ERR : LOG_INFO, "%s", line.toUtf8().constData());
    closelog();
}

} // namespace rv
