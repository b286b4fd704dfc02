#pragma once
#include "dockusage/UsageFetch.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// What the usage requests share, to the providers' usage endpoints and to Antigravity's local
// server alike: a network access manager that keeps nothing, requests that neither use a cache
// nor follow a redirect, and replies read with a limit.
namespace rv::UsageNetwork {

// A network access manager without a cookie jar, made on first use in the thread that asks
// (which must then be the only one) and deleted later, since a request may end inside one of its
// replies' signals, when the last copy of the handle goes.
class ManagerOnFirstUse
{
public:
    QNetworkAccessManager &operator()() const;

private:
    struct DeleteLater
    {
        void operator()(QNetworkAccessManager *manager) const;
    };
    std::shared_ptr<std::unique_ptr<QNetworkAccessManager, DeleteLater>> m_manager =
        std::make_shared<std::unique_ptr<QNetworkAccessManager, DeleteLater>>();
};

// Whether a sign-in may travel to `url`: only over TLS to a named host. Plain HTTP is refused
// even on the loopback address, where any local program may be the one listening.
bool carriesSignIn(const QUrl &url);

// Sets `request` to bypass any cache and cookie, to answer a redirect with the redirect itself,
// and to give up after `idleMilliseconds` without a byte.
void keepPrivate(QNetworkRequest &request, int idleMilliseconds);

struct Answer
{
    // None when no HTTP reply came (refused, timed out, a TLS failure, a reply cut short).
    std::optional<int> status;
    std::optional<QString> retryAfter;
    // Kept for status 200 only.
    QByteArray body;
    // A 200 body that passed the reply limit: the request was aborted as it came in.
    bool bodyTooLarge = false;
    // Why no reply came, in Qt's words, for diagnostics; empty when one came.
    QString failure;
};

// Whoever answers may send without end, so a body is kept only up to the reply limit, and only
// for status 200: no other answer needs more than its headers.
// Watches `reply` (which it deletes once done) and calls `completion` once when it ends; a
// request still running after `wholeTransferMilliseconds` is aborted, as no answer. The
// returned function aborts the request and drops the completion; it does nothing once the
// reply is done.
UsageFetchCancel read(QNetworkReply *reply, int wholeTransferMilliseconds, std::function<void(Answer)> completion);

} // namespace rv::UsageNetwork
