#include "dockusage/AntigravityLocalUsage.h"

#include "dockusage/DockUsageProvider.h"
#include "dockusage/ProviderUsageParser.h"
#include "dockusage/UsageNetwork.h"
#include "platform/DesktopEntries.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QStringDecoder>
#include <memory>

namespace rv::AntigravityLocalUsage {

namespace {

using Problem = ProviderUsageProblem::Case;

constexpr double toolTimeoutSeconds = 3;
constexpr int idleTimeoutMilliseconds = 2000;
constexpr int requestTimeoutMilliseconds = 3000;
constexpr QLatin1String requestPath("/exa.language_server_pb.LanguageServerService/RetrieveUserQuotaSummary");

// The folder of the program that an Exec line starts, links resolved; none when it is not found.
std::optional<QString> programFolder(const QString &execLine, const QProcessEnvironment &environment)
{
    QString program = execLine.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (program.size() > 1 && program.startsWith(u'"') && program.endsWith(u'"'))
        program = program.mid(1, program.size() - 2);
    if (program.isEmpty())
        return std::nullopt;
    if (!program.startsWith(u'/')) {
        program = QStandardPaths::findExecutable(
            program, environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts));
    }
    const QString resolved = QFileInfo(program).canonicalFilePath();
    return resolved.isEmpty() ? std::nullopt : std::optional(QFileInfo(resolved).absolutePath());
}

std::optional<QString> utf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? std::nullopt : std::optional(text);
}

// One fetch, from the discovery to the last port asked. Completes once; its cancel handle stops
// whatever is in flight.
class FetchRun : public std::enable_shared_from_this<FetchRun>
{
public:
    FetchRun(Sources sources, UsageFetchCompletion completion)
        : m_sources(std::move(sources)), m_completion(std::move(completion))
    {
    }

    void start()
    {
        const QList<AntigravityLocalDiscovery::Candidate> found =
            AntigravityLocalDiscovery::candidates(m_sources.processListing(), m_sources.appPaths, m_sources.cliPaths);
        if (found.isEmpty())
            return finish(ProviderUsageProblem(Problem::antigravityClosed));
        m_candidate = found.first();
        const std::optional<QString> arguments = m_sources.commandLine(m_candidate.pid);
        if (!arguments)
            return finish(ProviderUsageProblem(Problem::antigravityClosed));
        m_token = AntigravityLocalDiscovery::csrfToken(*arguments);
        if (m_candidate.needsCSRF && !m_token)
            return finish(ProviderUsageProblem(Problem::antigravityClosed));
        const int step = ++m_stepsStarted;
        inFlight(step, m_sources.listSockets(m_candidate.pid, [self = shared_from_this()](UsageCommand::Result result) {
            self->socketsListed(std::move(result));
        }));
    }

    void cancel() { finish(UsageFetchCancelled{}); }

private:
    // Keeps the cancel handle of `step` while it is the one awaited: a source may answer within
    // the call, and the fetch may have moved on or ended before the handle comes back.
    void inFlight(int step, UsageFetchCancel cancel)
    {
        if (step == m_stepsStarted && m_stepsAnswered < step && !m_finished)
            m_inFlight = std::move(cancel);
    }

    void socketsListed(UsageCommand::Result result)
    {
        ++m_stepsAnswered;
        if (m_finished)
            return;
        if (auto *cancelled = std::get_if<UsageFetchCancelled>(&result))
            return finish(*cancelled);
        if (auto *problem = std::get_if<ProviderUsageProblem>(&result))
            return finish(*problem);
        const UsageCommand::Output &output = std::get<UsageCommand::Output>(result);
        const std::optional<QString> listing = utf8(output.data);
        if (output.status != 0 || !listing)
            return finish(ProviderUsageProblem(Problem::antigravityClosed));
        m_ports = AntigravityLocalDiscovery::ports(*listing).mid(0, portsAsked);
        // The pid may have gone and been given to another program since the listing.
        if (m_ports.isEmpty() || m_sources.executable(m_candidate.pid) != m_candidate.path)
            return finish(ProviderUsageProblem(Problem::antigravityClosed));
        askNextPort();
    }

    void askNextPort()
    {
        if (m_finished)
            return;
        if (m_nextPort >= m_ports.size())
            return finish(m_failure);
        const int port = m_ports.at(m_nextPort++);
        const int step = ++m_stepsStarted;
        inFlight(step, m_sources.transport(port, m_token, [self = shared_from_this()](PortAnswer answer) {
            self->portAnswered(std::move(answer));
        }));
    }

    void portAnswered(PortAnswer answer)
    {
        ++m_stepsAnswered;
        if (m_finished)
            return;
        if (!answer.status) {
            m_failure = ProviderUsageProblem(Problem::offline);
        } else if (*answer.status == 429) {
            return finish(ProviderUsageProblem::rateLimited(
                ProviderUsageParser::retryDate(answer.retryAfter, QDateTime::currentDateTimeUtc())));
        } else if (*answer.status != 200) {
            m_failure = ProviderUsageProblem::server(*answer.status);
        } else if (answer.bodyTooLarge) {
            m_failure = ProviderUsageProblem(Problem::invalidResponse);
        } else {
            try {
                return finish(ProviderUsageParser::parse(answer.body, DockUsageProvider::antigravity,
                                                         QDateTime::currentDateTimeUtc()));
            } catch (const ProviderUsageProblem &problem) {
                m_failure = problem;
            }
        }
        askNextPort();
    }

    void finish(UsageFetchOutcome outcome)
    {
        if (m_finished)
            return;
        m_finished = true;
        // The token and the transport (with its connections) go with the fetch.
        m_token.reset();
        const UsageFetchCancel inFlight = std::exchange(m_inFlight, {});
        const UsageFetchCompletion completion = std::exchange(m_completion, {});
        if (inFlight)
            inFlight();
        completion(std::move(outcome));
        m_sources = {};
    }

    Sources m_sources;
    UsageFetchCompletion m_completion;
    AntigravityLocalDiscovery::Candidate m_candidate;
    std::optional<QString> m_token;
    QList<int> m_ports;
    qsizetype m_nextPort = 0;
    ProviderUsageProblem m_failure{Problem::unavailable};
    UsageFetchCancel m_inFlight;
    int m_stepsStarted = 0;
    int m_stepsAnswered = 0;
    bool m_finished = false;
};

} // namespace

Sources Sources::ofThisMachine(const QString &home, const QProcessEnvironment &environment,
                               const QStringList &applicationFolders)
{
    Sources sources;
    for (const QString &id : dockUsageProvider::desktopIDs(DockUsageProvider::antigravity)) {
        const std::optional<QString> execLine = desktopEntries::exec(id, applicationFolders);
        if (const std::optional<QString> folder = execLine ? programFolder(*execLine, environment) : std::nullopt)
            sources.appPaths << *folder;
    }
    for (const QString &place : {home + QStringLiteral("/.local/bin/agy"), QStringLiteral("/opt/homebrew/bin/agy"),
                                 QStringLiteral("/usr/local/bin/agy")}) {
        const QFileInfo tool(place);
        if (tool.isFile() && tool.isExecutable())
            sources.cliPaths << tool.canonicalFilePath();
    }
    sources.processListing = [] { return AntigravityLocalDiscovery::processListing(); };
    sources.commandLine = [](qint32 pid) { return AntigravityLocalDiscovery::commandLine(pid); };
    sources.executable = [](qint32 pid) { return AntigravityLocalDiscovery::executable(pid); };
    const QString lsof = QStandardPaths::findExecutable(QStringLiteral("lsof"),
                                                        environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts));
    sources.listSockets = [lsof](qint32 pid, std::function<void(UsageCommand::Result)> completion) {
        if (lsof.isEmpty()) {
            completion(ProviderUsageProblem(Problem::commandFailed));
            return UsageFetchCancel([] {});
        }
        return UsageCommand::run(lsof,
                                 {QStringLiteral("-nP"), QStringLiteral("-a"), QStringLiteral("-p"), QString::number(pid),
                                  QStringLiteral("-iTCP"), QStringLiteral("-sTCP:LISTEN"), QStringLiteral("-Fn")},
                                 toolTimeoutSeconds, std::nullopt, std::move(completion));
    };
    sources.transport = loopbackTransport();
    return sources;
}

PortTransport loopbackTransport(const QString &host)
{
    // One manager for the fetch that holds the transport, dropped with it.
    const UsageNetwork::ManagerOnFirstUse manager;
    return [manager, host](int port, const std::optional<QString> &token, PortCompletion completion) -> UsageFetchCancel {
        QNetworkAccessManager &network = manager();
        network.setProxy(QNetworkProxy::NoProxy);
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(host);
        url.setPort(port);
        url.setPath(requestPath);
        QNetworkRequest request(url);
        UsageNetwork::keepPrivate(request, idleTimeoutMilliseconds);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("Connect-Protocol-Version", "1");
        if (token)
            request.setRawHeader("X-Codeium-Csrf-Token", token->toUtf8());
        QNetworkReply *reply = network.post(request, QByteArrayLiteral("{\"forceRefresh\":true}"));

        // The server's own certificate, issued to nobody in particular, is accepted on the
        // loopback address only.
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] {
            if (reply->request().url().host() == QLatin1String("127.0.0.1"))
                reply->ignoreSslErrors();
        });
        return UsageNetwork::read(reply, requestTimeoutMilliseconds, std::move(completion));
    };
}

UsageFetchCancel fetch(const Sources &sources, UsageFetchCompletion completion)
{
    const auto run = std::make_shared<FetchRun>(sources, std::move(completion));
    run->start();
    return [run] { run->cancel(); };
}

} // namespace rv::AntigravityLocalUsage
