#include "dockusage/ProviderUsageClient.h"

#include "dockusage/LocalProviderUsage.h"
#include "dockusage/ProviderUsageCredentials.h"
#include "dockusage/ProviderUsageParser.h"
#include "platform/DesktopEntries.h"

#include <QDir>
#include <QThreadPool>
#include <cstdio>
#include <map>
#include <mutex>

namespace rv {

namespace {

using Problem = ProviderUsageProblem::Case;
using SignIn = std::variant<ProviderUsageCredential, ProviderUsageProblem>;

// Says why a request got no answer, naming neither the request's headers nor its token.
void logNoAnswer(DockUsageProvider provider, const QString &reason)
{
    if (!qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG"))
        return;
    const QByteArray bytes = QByteArrayLiteral("[usage] ") + dockUsageProvider::rawValue(provider).toUtf8()
                             + ": no answer: " + reason.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

SignIn readSignIn(const UsageClientSources::Credentials &credentials, DockUsageProvider provider, bool interactive)
{
    try {
        return credentials(provider, interactive);
    } catch (const ProviderUsageProblem &problem) {
        return problem;
    }
}

} // namespace

// The client's state and its fetches in flight, on the worker thread only.
class ProviderUsageClient::Worker : public QObject
{
public:
    explicit Worker(UsageClientSources sources)
        : m_credentials(std::move(sources.credentials))
        , m_transport(sources.transport ? std::move(sources.transport) : UsageSession::transport(sources.tls, sources.limits))
        , m_local(std::move(sources.local))
        , m_endpoints(std::move(sources.endpoints))
        , m_now(std::move(sources.now))
    {
        m_mailbox->worker = this;
    }

    void start(quint64 id, DockUsageProvider provider, bool interactive, UsageFetchCompletion deliver)
    {
        if (provider == DockUsageProvider::chatGPT)
            return deliver(ProviderUsageProblem(Problem::unsupported));
        const auto retry = m_retryAfter.find(provider);
        if (retry != m_retryAfter.end() && retry->second > m_now())
            return deliver(ProviderUsageProblem::rateLimited(retry->second));
        m_fetches.emplace(id, Fetch{provider, std::move(deliver), {}});

        if (provider == DockUsageProvider::antigravity || provider == DockUsageProvider::muse) {
            inFlight(id, m_local(provider, [this, id](UsageFetchOutcome outcome) { localAnswered(id, std::move(outcome)); }));
            return;
        }
        QThreadPool::globalInstance()->start([credentials = m_credentials, mailbox = m_mailbox, id, provider, interactive] {
            const SignIn signIn = readSignIn(credentials, provider, interactive);
            const std::lock_guard lock(mailbox->mutex);
            if (Worker *worker = mailbox->worker) {
                QMetaObject::invokeMethod(
                    worker, [worker, id, signIn] { worker->signedIn(id, signIn); }, Qt::QueuedConnection);
            }
        });
    }

    void cancel(quint64 id)
    {
        const auto fetch = m_fetches.find(id);
        if (fetch == m_fetches.end())
            return;
        const UsageFetchCancel inFlight = std::move(fetch->second.inFlight);
        m_fetches.erase(fetch);
        if (inFlight)
            inFlight();
    }

    // Cancels every fetch and lets the session go, before the thread ends.
    void shutDown()
    {
        {
            const std::lock_guard lock(m_mailbox->mutex);
            m_mailbox->worker = nullptr;
        }
        while (!m_fetches.empty())
            cancel(m_fetches.begin()->first);
        m_transport = {};
        m_local = {};
    }

private:
    // Where the thread pool hands the sign-ins back, while the worker takes them.
    struct Mailbox
    {
        std::mutex mutex;
        Worker *worker = nullptr;
    };

    struct Fetch
    {
        DockUsageProvider provider;
        UsageFetchCompletion deliver;
        // Stops the request or the local reader under way.
        UsageFetchCancel inFlight;
    };

    // Keeps the cancel of the step just started, unless the step already ended the fetch.
    void inFlight(quint64 id, UsageFetchCancel cancel)
    {
        const auto fetch = m_fetches.find(id);
        if (fetch != m_fetches.end())
            fetch->second.inFlight = std::move(cancel);
    }

    void localAnswered(quint64 id, UsageFetchOutcome outcome)
    {
        const auto fetch = m_fetches.find(id);
        if (fetch == m_fetches.end())
            return;
        const auto *problem = std::get_if<ProviderUsageProblem>(&outcome);
        if (problem && problem->problemCase() == Problem::rateLimited)
            m_retryAfter.insert_or_assign(fetch->second.provider, problem->retryAt());
        finish(id, std::move(outcome));
    }

    void signedIn(quint64 id, const SignIn &signIn)
    {
        const auto fetch = m_fetches.find(id);
        if (fetch == m_fetches.end())
            return;
        if (const auto *problem = std::get_if<ProviderUsageProblem>(&signIn))
            return finish(id, *problem);
        const std::optional<QNetworkRequest> request =
            UsageRequest::make(fetch->second.provider, std::get<ProviderUsageCredential>(signIn), m_endpoints);
        if (!request)
            return finish(id, ProviderUsageProblem(Problem::unsupported));
        inFlight(id, m_transport(*request, [this, id](UsageTransportResult result) { answered(id, std::move(result)); }));
    }

    void answered(quint64 id, UsageTransportResult result)
    {
        const auto fetch = m_fetches.find(id);
        if (fetch == m_fetches.end())
            return;
        const DockUsageProvider provider = fetch->second.provider;
        if (const auto *problem = std::get_if<ProviderUsageProblem>(&result))
            return finish(id, *problem);
        if (const auto *error = std::get_if<UsageFetchError>(&result)) {
            logNoAnswer(provider, error->description);
            return finish(id, ProviderUsageProblem(Problem::offline));
        }
        const UsageHttpReply &reply = std::get<UsageHttpReply>(result);
        switch (reply.status) {
        case 200:
            try {
                return finish(id, ProviderUsageParser::parse(reply.body, provider, m_now()));
            } catch (const ProviderUsageProblem &problem) {
                return finish(id, problem);
            }
        case 401:
        case 403:
            return finish(id, ProviderUsageProblem(Problem::authorization));
        case 429: {
            const QDateTime retryAt = ProviderUsageParser::retryDate(reply.retryAfter, m_now());
            m_retryAfter.insert_or_assign(provider, retryAt);
            return finish(id, ProviderUsageProblem::rateLimited(retryAt));
        }
        default:
            return finish(id, ProviderUsageProblem::server(reply.status));
        }
    }

    void finish(quint64 id, UsageFetchOutcome outcome)
    {
        auto fetch = m_fetches.extract(id);
        fetch.mapped().deliver(std::move(outcome));
    }

    UsageClientSources::Credentials m_credentials;
    UsageTransport m_transport;
    UsageClientSources::LocalFetch m_local;
    UsageRequest::Endpoints m_endpoints;
    std::function<QDateTime()> m_now;
    // The moments before which a provider that asked for a pause is not asked again. Entries are
    // replaced, never removed: one whose moment has passed no longer blocks.
    std::map<DockUsageProvider, QDateTime> m_retryAfter;
    std::map<quint64, Fetch> m_fetches;
    const std::shared_ptr<Mailbox> m_mailbox = std::make_shared<Mailbox>();
};

ProviderUsageClient::ProviderUsageClient(UsageClientSources sources, QObject *parent)
    : QObject(parent), m_sources(std::move(sources))
{
    m_thread.setObjectName(QStringLiteral("usage client"));
}

ProviderUsageClient::~ProviderUsageClient()
{
    if (!m_worker)
        return;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->shutDown(); }, Qt::BlockingQueuedConnection);
    m_worker->deleteLater();
    m_thread.quit();
    m_thread.wait();
}

UsageFetchCancel ProviderUsageClient::fetch(DockUsageProvider provider, bool interactive, UsageFetchCompletion completion)
{
    if (!m_worker) {
        m_worker = new Worker(std::move(m_sources));
        m_worker->moveToThread(&m_thread);
        m_thread.start();
    }
    // Touched on this thread only: whichever comes first, the result or the cancel, takes it.
    auto pending = std::make_shared<UsageFetchCompletion>(std::move(completion));
    UsageFetchCompletion deliver = [this, pending](UsageFetchOutcome outcome) {
        QMetaObject::invokeMethod(
            this,
            [pending, outcome = std::move(outcome)]() mutable {
                if (const UsageFetchCompletion completion = std::exchange(*pending, {}))
                    completion(std::move(outcome));
            },
            Qt::QueuedConnection);
    };
    const quint64 id = ++m_lastFetch;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, id, provider, interactive, deliver = std::move(deliver)] { worker->start(id, provider, interactive, deliver); },
        Qt::QueuedConnection);
    return [worker, id, pending] {
        const UsageFetchCompletion completion = std::exchange(*pending, {});
        if (!completion)
            return;
        QMetaObject::invokeMethod(worker, [worker, id] { worker->cancel(id); }, Qt::QueuedConnection);
        completion(UsageFetchCancelled{});
    };
}

UsageFetch ProviderUsageClient::fetcher()
{
    return [this](DockUsageProvider provider, bool interactive, UsageFetchCompletion completion) {
        return fetch(provider, interactive, std::move(completion));
    };
}

UsageClientSources::Credentials UsageClientSources::userCredentials()
{
    return [keyring = keyring::Items::secretService()](DockUsageProvider provider, bool interactive) {
        return ProviderUsageCredentials::read(provider, interactive, QProcessEnvironment::systemEnvironment(),
                                              QDir::homePath(), keyring, QDateTime::currentDateTimeUtc());
    };
}

UsageClientSources::LocalFetch UsageClientSources::machineReaders()
{
    return [](DockUsageProvider provider, UsageFetchCompletion completion) {
        return LocalProviderUsage::fetch(provider, QDir::homePath(), QProcessEnvironment::systemEnvironment(),
                                         desktopEntries::applicationFolders(), std::move(completion));
    };
}

} // namespace rv
