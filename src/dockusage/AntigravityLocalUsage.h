#pragma once
#include "dockusage/AntigravityLocalDiscovery.h"
#include "dockusage/UsageCommand.h"
#include "dockusage/UsageFetch.h"
#include "dockusage/UsageNetwork.h"

#include <QProcessEnvironment>

// Antigravity's quotas, asked of the language server that its application or its command-line
// tool runs on this machine, over HTTPS on the loopback address.
namespace rv::AntigravityLocalUsage {

// The answer of one port.
using PortAnswer = UsageNetwork::Answer;
using PortCompletion = std::function<void(PortAnswer)>;
// Asks the quota summary of the server on `port` of the loopback address, with the token when
// there is one.
using PortTransport = std::function<UsageFetchCancel(int port, const std::optional<QString> &token, PortCompletion)>;

// Everything the fetch learns from outside, replaceable in tests.
struct Sources
{
    // The folders holding the application's programs, and the command-line tool's paths.
    QStringList appPaths;
    QStringList cliPaths;
    std::function<QString()> processListing;
    std::function<std::optional<QString>(qint32 pid)> commandLine;
    std::function<std::optional<QString>(qint32 pid)> executable;
    // The process's listening TCP sockets, as lsof's "-Fn" listing.
    std::function<UsageFetchCancel(qint32 pid, std::function<void(UsageCommand::Result)>)> listSockets;
    PortTransport transport;

    // This machine: /proc, lsof on PATH, the Antigravity desktop entries in `applicationFolders`,
    // the tool's places in `home`, and requests through `loopbackTransport`.
    static Sources ofThisMachine(const QString &home, const QProcessEnvironment &environment,
                                 const QStringList &applicationFolders);
};

// The quota request to 127.0.0.1 over HTTPS; the server's own certificate is accepted there
// and nowhere else. `host` is replaceable only so that tests can aim it elsewhere.
PortTransport loopbackTransport(const QString &host = QStringLiteral("127.0.0.1"));

// Asks at most this many ports, the lowest first.
inline constexpr int portsAsked = 5;

// Finds the server and asks its ports in turn; completes with the first reading, or with
// antigravityClosed when no server is found, rateLimited at once when a port asks for a pause,
// else the problem of the last port asked.
UsageFetchCancel fetch(const Sources &sources, UsageFetchCompletion completion);

} // namespace rv::AntigravityLocalUsage
