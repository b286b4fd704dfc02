#pragma once
#include "platform/ProcessSignals.h"

#include <QString>

namespace rv {

// One process listening on one TCP port.
struct PortEntry
{
    int port = 0;
    QString command;
    qint32 pid = 0;
    QString framework;
    QString icon = QStringLiteral("terminal.fill");
    bool isWeb = false;
    bool terminating = false;
    ProcessIdentity identity;

    // "3000-8421": the port, "-" and the pid.
    QString id() const { return QString::number(port) + QLatin1Char('-') + QString::number(pid); }
    // "http://localhost:3000"
    QString localAddress() const { return QStringLiteral("http://localhost:") + QString::number(port); }

    bool operator==(const PortEntry &other) const
    {
        return port == other.port && command == other.command && pid == other.pid && framework == other.framework
            && icon == other.icon && isWeb == other.isWeb && terminating == other.terminating;
    }
};

} // namespace rv
