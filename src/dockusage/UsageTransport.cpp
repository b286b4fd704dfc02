#include "dockusage/UsageTransport.h"

#include "dockusage/UsageNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace rv::UsageSession {

UsageTransport transport(const std::optional<QSslConfiguration> &tls, Limits limits)
{
    const UsageNetwork::ManagerOnFirstUse manager;
    return [manager, tls, limits](const QNetworkRequest &usageRequest, UsageTransportCompletion completion) {
        QNetworkRequest request(usageRequest);
        if (tls)
            request.setSslConfiguration(*tls);
        UsageNetwork::keepPrivate(request, limits.idleMilliseconds);
        QNetworkReply *reply = manager().get(request);
        return UsageNetwork::read(reply, limits.wholeTransferMilliseconds,
                                  [completion = std::move(completion)](UsageNetwork::Answer answer) {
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
