#include "dockusage/UsageNetwork.h"

#include "dockusage/ProviderUsageParser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace rv::UsageNetwork {

QNetworkAccessManager &ManagerOnFirstUse::operator()() const
{
    if (!*m_manager) {
        m_manager->reset(new QNetworkAccessManager);
        (*m_manager)->setCookieJar(nullptr);
    }
    return **m_manager;
}

void ManagerOnFirstUse::DeleteLater::operator()(QNetworkAccessManager *manager) const
{
    manager->deleteLater();
}

bool carriesSignIn(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void keepPrivate(QNetworkRequest &request, int idleMilliseconds)
{
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(idleMilliseconds);
}

UsageFetchCancel read(QNetworkReply *reply, int wholeTransferMilliseconds, std::function<void(Answer)> completion)
{
    const QPointer<QNetworkReply> watched(reply);
    auto *wholeRequest = new QTimer(reply);
    wholeRequest->setSingleShot(true);
    QObject::connect(wholeRequest, &QTimer::timeout, reply, &QNetworkReply::abort);
    wholeRequest->start(wholeTransferMilliseconds);

    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    const auto status = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, tooLarge, status] {
        const QByteArray chunk = reply->readAll();
        if (status().toInt() != 200)
            return;
        if (body->size() + chunk.size() > ProviderUsageParser::maximumReplyBytes) {
            *tooLarge = true;
            body->clear();
            reply->abort();
            return;
        }
        body->append(chunk);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge, status] {
        if (status().toInt() == 200
            && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > ProviderUsageParser::maximumReplyBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, tooLarge, status, completion] {
        reply->deleteLater();
        Answer answer;
        answer.bodyTooLarge = *tooLarge;
        // Qt flags 4xx and 5xx answers as errors too; only errors below the HTTP layer (the
        // connection, TLS, a transfer aborted half-way) mean that no answer came.
        if (status().isValid() && (*tooLarge || reply->error() == QNetworkReply::NoError
                                   || reply->error() > QNetworkReply::UnknownProxyError)) {
            answer.status = status().toInt();
            if (reply->hasRawHeader("Retry-After"))
                answer.retryAfter = QString::fromLatin1(reply->rawHeader("Retry-After"));
            if (answer.status == 200 && !*tooLarge)
                answer.body = *body + reply->readAll();
        } else {
            answer.failure = reply->errorString();
        }
        completion(std::move(answer));
    });
    return [watched] {
        if (watched) {
            watched->disconnect();
            watched->abort();
            watched->deleteLater();
        }
    };
}

} // namespace rv::UsageNetwork
