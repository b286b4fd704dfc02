#pragma once
#include "dockusage/ProviderUsageProblem.h"
#include "dockusage/UsageFetch.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <functional>
#include <optional>
#include <variant>

namespace rv {

// A provider's HTTP answer to a usage request.
struct UsageHttpReply
{
    int status = 0;
    std::optional<QString> retryAfter;
    // Kept for status 200 only.
    QByteArray body;
};

// The answer; a usage problem of the transport's own, which the client passes on unchanged; or
// no answer at all (a failure in transport, which the client reports as offline).
using UsageTransportResult = std::variant<UsageHttpReply, ProviderUsageProblem, UsageFetchError>;
using UsageTransportCompletion = std::function<void(UsageTransportResult)>;
// Sends one usage request from the event loop of the calling thread and completes once, there,
// never after the returned function (which aborts the request) has run.
using UsageTransport = std::function<UsageFetchCancel(const QNetworkRequest &, UsageTransportCompletion)>;

namespace UsageSession {

struct Limits
{
    // A request that receives nothing for this long fails.
    int idleMilliseconds = 20000;
    // A request still without an answer after this long fails, however it trickles in.
    int wholeTransferMilliseconds = 25000;
};

// Sends through a network access manager of its own (made on the first request, in that
// request's thread) that keeps no cookie and no cache and never follows a redirect: a redirect
// is the answer. The servers are checked against `tls`, or against the system's certificate
// authorities without it. A 200 body over the reply limit is cut off as it comes in, as
// invalidResponse. A request to anything but HTTPS is not sent and answers unsupported.
UsageTransport transport(const std::optional<QSslConfiguration> &tls = std::nullopt, Limits limits = {});

} // namespace UsageSession

} // namespace rv
