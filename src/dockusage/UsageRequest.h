#pragma once
#include "dockusage/DockUsageProvider.h"
#include "dockusage/ProviderUsageCredential.h"

#include <QNetworkRequest>
#include <QUrl>
#include <optional>

// The one request that reads the usage of Claude, Codex or Grok from the provider's endpoint.
namespace rv::UsageRequest {

// Where the endpoints live: scheme, host and port of each provider's usage endpoint.
struct Endpoints
{
    QUrl claude;
    QUrl codex;
    QUrl grok;

    // The providers' own hosts over HTTPS.
    static Endpoints ofProviders();
};

// The GET request of `provider`'s usage with the sign-in's token; none for a provider that has
// no usage endpoint, and none for an endpoint the token may not travel to (anything but HTTPS).
std::optional<QNetworkRequest> make(DockUsageProvider provider, const ProviderUsageCredential &credential,
                                    const Endpoints &endpoints);

} // namespace rv::UsageRequest
