#pragma once
#include "dockusage/ProviderUsageCredential.h"
#include "dockusage/UsageFetch.h"
#include "dockusage/UsageRequest.h"
#include "dockusage/UsageTransport.h"

#include <QDateTime>
#include <QObject>
#include <QThread>

namespace rv {

// What the usage client reads and sends through; the defaults are this user's and this machine's.
struct UsageClientSources
{
    // Throws ProviderUsageProblem. Runs on the thread pool and may block.
    using Credentials = std::function<ProviderUsageCredential(DockUsageProvider, bool interactive)>;
    // Runs on the client's worker thread; completes there, once, never after its cancel.
    using LocalFetch = std::function<UsageFetchCancel(DockUsageProvider, UsageFetchCompletion)>;

    // The sign-ins of this user: the process environment as it is at each call, the home folder
    // and the session keyring.
    Credentials credentials = userCredentials();
    // Empty: a session of the client's own, checking servers against `tls`.
    UsageTransport transport;
    // Antigravity's language server and the Muse tool of this machine.
    LocalFetch local = machineReaders();
    UsageRequest::Endpoints endpoints = UsageRequest::Endpoints::ofProviders();
    // None: the system's certificate authorities (loaded with the first request).
    std::optional<QSslConfiguration> tls;
    UsageSession::Limits limits;
    // The wall clock, for readings' dates and rate limits. Called on the worker thread.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

    static Credentials userCredentials();
    static LocalFetch machineReaders();
};

// Reads one provider's usage on request, off the main thread: Claude, Codex and Grok with one
// request to their endpoint carrying the sign-in that their own tools left (read afresh each
// time), Antigravity and Muse through the readers of this machine; ChatGPT has no quota to read.
// A provider that asked for a pause is not asked again before its moment.
//
// The client's own state lives in a worker thread of its own, started with the first fetch, whose
// event loop runs the requests and the local readers; the sign-in, which may wait on a keyring
// prompt, is read on the thread pool so that it holds up no other fetch. Results come back to the
// thread that made the client.
class ProviderUsageClient : public QObject
{
    Q_OBJECT
public:
    explicit ProviderUsageClient(UsageClientSources sources = {}, QObject *parent = nullptr);
    // Cancels every fetch in flight and ends the worker thread.
    ~ProviderUsageClient() override;

    // One reading of `provider`, as the usage model's fetch seam expects: the completion runs on
    // this object's thread, once, with a reading, a problem, or cancelled when the returned
    // function (to be called on that thread) ran first. `interactive` lets the keyring prompt.
    UsageFetchCancel fetch(DockUsageProvider provider, bool interactive, UsageFetchCompletion completion);
    // `fetch` as the seam; valid while the client lives.
    UsageFetch fetcher();

private:
    class Worker;

    UsageClientSources m_sources;
    QThread m_thread;
    Worker *m_worker = nullptr;
    quint64 m_lastFetch = 0;
};

} // namespace rv
