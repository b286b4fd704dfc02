/*
 * Builds the authorised GET request for a provider's usage. The provider picks a base address and
 * a fixed path, the resulting address is checked, and only then does the token go into a header.
 * An empty result means there is nothing to send.
 */
#include "dockusage/UsageRequest.h"

#include "dockusage/UsageConstants.h"
#include "dockusage/UsageNetwork.h"

namespace rv::UsageRequest {

namespace {

QUrl https(QLatin1String host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    return url;
}

// Works on a copy, so the base keeps its scheme, host and port while the path is replaced. An
// empty `query` leaves the URL's query as it was.
QUrl endpoint(const QUrl &base, const QString &path, const QString &query = {})
{
    QUrl url(base);
    url.setPath(path);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

} // namespace

Endpoints Endpoints::ofProviders()
{
    // The order must match the fields of Endpoints: claude, codex, grok.
    return {https(usageConstants::claudeUsageHost), https(usageConstants::codexUsageHost),
            https(usageConstants::grokUsageHost)};
}

std::optional<QNetworkRequest> make(DockUsageProvider provider, const ProviderUsageCredential &credential,
                                    const Endpoints &endpoints)
{
    QUrl url;
    switch (provider) {
    case DockUsageProvider::claude:
        url = endpoint(endpoints.claude, QStringLiteral("/api/oauth/usage"));
        break;
    case DockUsageProvider::codex:
        url = endpoint(endpoints.codex, QStringLiteral("/backend-api/wham/usage"));
        break;
    case DockUsageProvider::grok:
        url = endpoint(endpoints.grok, QStringLiteral("/v1/billing"), QStringLiteral("format=credits"));
        break;
    case DockUsageProvider::chatGPT:
    case DockUsageProvider::antigravity:
    case DockUsageProvider::muse:
        return std::nullopt;
    }
    // Must stay ahead of the Authorization header: an address that fails here never gets the
    // token.
    if (!UsageNetwork::carriesSignIn(url))
        return std::nullopt;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + credential.accessToken.toUtf8());
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("User-Agent", "RodudoVirer");
    if (provider == DockUsageProvider::claude)
        request.setRawHeader("anthropic-beta", "oauth-2025-04-20");
    else if (provider == DockUsageProvider::codex && credential.accountID)
        request.setRawHeader("ChatGPT-Account-Id", credential.accountID->toUtf8());
    else if (provider == DockUsageProvider::grok)
        request.setRawHeader("x-grok-client-mode", "cli");
    return request;
}

} // namespace rv::UsageRequest
