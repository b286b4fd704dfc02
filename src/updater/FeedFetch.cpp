/*
 * Runs one GET and turns its outcome into a single completion call. The timer, the size checks and
 * network errors all end in the reply's finished signal, whose handler judges the result. A feed
 * that is not https is answered before fetchFeed returns, so a caller must be ready for the
 * completion inside its own call.
 */
#include "updater/FeedFetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace rv {

namespace {

constexpr int wholeRequestMilliseconds = 15000;

// Made on the first fetch and reused after it. The application object owns it, so that object must
// exist by then.
QNetworkAccessManager &manager()
{
    static auto *made = [] {
        auto *network = new QNetworkAccessManager(QCoreApplication::instance());
        // Without a cookie jar, nothing a server sets in one check is sent back in the next.
        network->setCookieJar(nullptr);
        return network;
    }();
    return *made;
}

} // namespace

void fetchFeed(const QUrl &feed, UpdateController::FetchCompletion completion)
{
    if (feed.scheme() != QLatin1String("https")) {
        completion(std::nullopt);
        return;
    }
    QNetworkRequest request(feed);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(wholeRequestMilliseconds);
    QNetworkReply *reply = manager().get(request);

    // The transfer timeout above only counts time without progress, so a reply that trickles in
    // could outlast it. This timer bounds the whole request and goes away with the reply.
    auto *wholeRequest = new QTimer(reply);
    wholeRequest->setSingleShot(true);
    QObject::connect(wholeRequest, &QTimer::timeout, reply, &QNetworkReply::abort);
    wholeRequest->start(wholeRequestMilliseconds);

    auto tooLarge = std::make_shared<bool>(false);
    const auto dropIfTooLarge = [reply, tooLarge](qint64 size) {
        // The flag is set before the abort because abort can emit further signals before it
        // returns.
        if (size > updateFeed::maximumReplyBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    };
    // A declared length is checked before the body is in. A missing one reads as 0 and passes,
    // which leaves the count of received bytes to catch it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, dropIfTooLarge] {
        dropIfTooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [dropIfTooLarge](qint64 received, qint64) { dropIfTooLarge(received); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLarge, completion = std::move(completion)] {
        reply->deleteLater();
        // After redirects url() is the final address, so this tests where the reply really came
        // from.
        const bool ok = reply->error() == QNetworkReply::NoError && !*tooLarge
                        && reply->url().scheme() == QLatin1String("https")
                        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        if (!ok) {
            completion(std::nullopt);
            return;
        }
        completion(reply->readAll());
    });
}

} // namespace rv
