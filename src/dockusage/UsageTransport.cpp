/*
 * Sends usage requests and turns each outcome into one of the three transport results. A copy of
 * the request gets the TLS settings and limits, goes out through the shared manager and is handed
 * to UsageNetwork::read, which reports back.
 */
#include "dockusage/UsageTransport.h"

#include "dockusage/UsageNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>
#include <utility>

namespace rv::UsageSession {

namespace {

// A request whose sign-in may not travel where it points is not sent: it is answered as
// unsupported, from the event loop like every answer, unless aborted first.
UsageFetchCancel refuse(UsageTransportCompletion completion)
{
    // Shared by the timer and the cancel function: whichever runs first empties it, so the
    // completion runs at most once and never after a cancel.
    auto pending = std::make_shared<UsageTransportCompletion>(std::move(completion));
    QTimer::singleShot(0, [pending] {
        if (*pending)
            std::exchange(*pending, {})(ProviderUsageProblem(ProviderUsageProblem::Case::unsupported));
    });
    return [pending] { *pending = {}; };
}

} // namespace

UsageTransport transport(const std::optional<QSslConfiguration> &tls, Limits limits)
{
    // Copies of the returned transport share this handle, and with it one network access manager.
    const UsageNetwork::ManagerOnFirstUse manager;
    return [manager, tls, limits](const QNetworkRequest &usageRequest, UsageTransportCompletion completion) {
        if (!UsageNetwork::carriesSignIn(usageRequest.url()))
            return refuse(std::move(completion));
        QNetworkRequest request(usageRequest);
        if (tls)
            request.setSslConfiguration(*tls);
        UsageNetwork::keepPrivate(request, limits.idleMilliseconds);
        QNetworkReply *reply = manager().get(request);
        return UsageNetwork::read(reply, limits.wholeTransferMilliseconds,
                                  [completion = std::move(completion)](UsageNetwork::Answer answer) {
                                      // The order matters: a body cut off at the limit also has a
                                      // status, so it must be caught before the plain reply.
                                      if (!answer.status)
                                          completion(UsageFetchError{answer.failure});
                                      else if (answer.bodyTooLarge)
                                          completion(ProviderUsageProblem(ProviderUsageProblem::Case::invalidResponse));
                                      else
                                          completion(UsageHttpReply{*answer.status, answer.retryAfter, answer.body});
                                  });
    };
}

} // namespace rv::UsageSession
