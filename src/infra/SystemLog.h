#pragma once
#include <QString>

// Lines for the system journal (through syslog), kept whether or not any debug variable is set.
namespace rv {

enum class LogLevel { info, error };

void systemLog(const char *ident, LogLevel level, const QString &line);

} // namespace rv
