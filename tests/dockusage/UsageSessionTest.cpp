#include "dockusage/ProviderUsageClient.h"
#include "dockusage/ProviderUsageParser.h"
#include "dockusage/UsageTransport.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempFolder.h"

#include <QNetworkRequest>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace rv;
using Case = ProviderUsageProblem::Case;

// The client's own session against HTTPS servers on 127.0.0.1 that the test made and trusts.

namespace {

const QByteArray claudeBody = R"({"five_hour":{"utilization":42}})";

// An HTTPS server on 127.0.0.1: it keeps the head of each request and hands the connection to
// the test's answer.
class LoopbackServer
{
public:
    using Answer = std::function<void(QSslSocket *)>;

    LoopbackServer(const test::SelfSignedCertificate &certificate, Answer answer) : m_answer(std::move(answer))
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificate.certificatePem));
        configuration.setPrivateKey(QSslKey(certificate.keyPem, QSsl::Ec));
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server, [this] { ++handshakes; });
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            while (m_server.hasPendingConnections())
                serve(static_cast<QSslSocket *>(m_server.nextPendingConnection()));
        });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    QUrl base() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort())); }

    int handshakes = 0;
    // Connections that passed the handshake.
    int connections = 0;
    QList<QByteArray> heads;

private:
    void serve(QSslSocket *socket)
    {
        ++connections;
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0 || heads.size() == connections)
                return;
            heads.append(request->left(end));
            m_answer(socket);
        });
    }

    QSslServer m_server;
    Answer m_answer;
};

LoopbackServer::Answer replying(const QByteArray &response)
{
    return [response](QSslSocket *socket) {
        socket->write(response);
        socket->disconnectFromHost();
    };
}

// A 200 that keeps sending, 64 KiB at a time, whatever its head announced; counts what it sent.
LoopbackServer::Answer sendingWithoutEnd(const QByteArray &head, const std::shared_ptr<qint64> &sent,
                                         const std::shared_ptr<bool> &cutOff)
{
    return [head, sent, cutOff](QSslSocket *socket) {
        const QByteArray chunk(65536, ' ');
        QObject::connect(socket, &QSslSocket::disconnected, socket, [cutOff] { *cutOff = true; });
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket, chunk, sent] {
            if (socket->encryptedBytesToWrite() < 4 * chunk.size()) {
                socket->write(chunk);
                *sent += chunk.size();
            }
        });
        socket->write(head + "{\"five_hour\":{\"utilization\":42},\"padding\":\"");
        socket->write(chunk);
        *sent += chunk.size();
    };
}

class OwnSession : public testing::Test
{
protected:
    std::unique_ptr<ProviderUsageClient> makeClient(const QUrl &endpoint)
    {
        UsageClientSources sources;
        sources.credentials = [this](DockUsageProvider, bool) { return ProviderUsageCredential{token, std::nullopt}; };
        sources.endpoints = {endpoint, endpoint, endpoint};
        sources.tls = QSslConfiguration::defaultConfiguration();
        sources.tls->setCaCertificates({QSslCertificate(certificate.certificatePem)});
        sources.limits = limits;
        return std::make_unique<ProviderUsageClient>(std::move(sources));
    }

    UsageFetchOutcome fetch(const QUrl &endpoint)
    {
        const auto client = makeClient(endpoint);
        std::optional<UsageFetchOutcome> outcome;
        client->fetch(DockUsageProvider::claude, false, [&](UsageFetchOutcome result) { outcome = std::move(result); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(UsageFetchError{QStringLiteral("no answer")});
    }

    static std::optional<ProviderUsageProblem> problemOf(const UsageFetchOutcome &outcome)
    {
        const auto *problem = std::get_if<ProviderUsageProblem>(&outcome);
        return problem ? std::optional(*problem) : std::nullopt;
    }

    test::SelfSignedCertificate certificate = test::SelfSignedCertificate::forLoopback();
    QString token = QStringLiteral("tok-e1d9");
    UsageSession::Limits limits;
};

TEST_F(OwnSession, ReadsAServerItTrustsWithTheSignInAndKeepsNoCookie)
{
    LoopbackServer server(certificate, replying("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nSet-Cookie: id=1\r\n"
                                                "Content-Length: " + QByteArray::number(claudeBody.size()) + "\r\n\r\n" + claudeBody));
    const auto client = makeClient(server.base());
    for (int round = 0; round < 2; ++round) {
        std::optional<UsageFetchOutcome> outcome;
        client->fetch(DockUsageProvider::claude, false, [&](UsageFetchOutcome result) { outcome = std::move(result); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
        ASSERT_TRUE(std::holds_alternative<ProviderUsageSnapshot>(*outcome)) << round;
        EXPECT_EQ(std::get<ProviderUsageSnapshot>(*outcome).windows.first().usedPercent, 42);
    }
    ASSERT_EQ(server.heads.size(), 2);
    for (const QByteArray &head : server.heads) {
        EXPECT_TRUE(head.startsWith("GET /api/oauth/usage HTTP/1.1\r\n"));
        EXPECT_TRUE(head.contains("\r\nAuthorization: Bearer " + token.toUtf8() + "\r\n"));
        EXPECT_TRUE(head.contains("\r\nUser-Agent: RodudoVirer\r\n"));
        EXPECT_FALSE(head.toLower().contains("\r\ncookie:"));
    }
}

TEST_F(OwnSession, AServerItDoesNotTrustGetsNoRequest)
{
    LoopbackServer server(certificate, replying("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"));
    const auto client = std::make_unique<ProviderUsageClient>([&] {
        UsageClientSources sources;
        sources.credentials = [this](DockUsageProvider, bool) { return ProviderUsageCredential{token, std::nullopt}; };
        sources.endpoints = {server.base(), server.base(), server.base()};
        return sources;
    }());
    std::optional<UsageFetchOutcome> outcome;
    client->fetch(DockUsageProvider::claude, false, [&](UsageFetchOutcome result) { outcome = std::move(result); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(problemOf(*outcome), ProviderUsageProblem(Case::offline));
    EXPECT_EQ(server.handshakes, 1);
    EXPECT_TRUE(server.heads.isEmpty());
}

TEST_F(OwnSession, ARedirectIsTheAnswerAndItsTargetIsNotAsked)
{
    LoopbackServer target(certificate, replying("HTTP/1.1 200 OK\r\nContent-Length: " +
                                                QByteArray::number(claudeBody.size()) + "\r\n\r\n" + claudeBody));
    LoopbackServer server(certificate, replying("HTTP/1.1 302 Found\r\nLocation: " + target.base().toEncoded() +
                                                "/api/oauth/usage\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_EQ(problemOf(fetch(server.base())), ProviderUsageProblem::server(302));
    EXPECT_EQ(server.heads.size(), 1);
    EXPECT_EQ(target.handshakes, 0);
}

TEST_F(OwnSession, StatusesComeFromTheHeadAndAPauseFromRetryAfter)
{
    const std::pair<QByteArray, ProviderUsageProblem> rows[] = {
        {"401 Unauthorized\r\nContent-Length: 5\r\n\r\nnope!", ProviderUsageProblem(Case::authorization)},
        {"503 Service Unavailable\r\nContent-Length: 0\r\n\r\n", ProviderUsageProblem::server(503)},
    };
    for (const auto &[response, problem] : rows) {
        LoopbackServer server(certificate, replying("HTTP/1.1 " + response));
        EXPECT_EQ(problemOf(fetch(server.base())), problem) << response.constData();
    }
    LoopbackServer server(certificate, replying("HTTP/1.1 429 Too Many Requests\r\nRetry-After: 3600\r\nContent-Length: 0\r\n\r\n"));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const std::optional<ProviderUsageProblem> paused = problemOf(fetch(server.base()));
    ASSERT_TRUE(paused.has_value());
    ASSERT_EQ(paused->problemCase(), Case::rateLimited);
    EXPECT_GE(paused->retryAt(), before.addSecs(3600));
    EXPECT_LE(paused->retryAt(), QDateTime::currentDateTimeUtc().addSecs(3600));
}

TEST_F(OwnSession, AServerThatNeverAnswersIsOfflineAfterTheIdleLimit)
{
    // Longer than the test waits: only the idle limit can end the request.
    limits = {200, 60000};
    LoopbackServer server(certificate, [](QSslSocket *) {});
    EXPECT_EQ(problemOf(fetch(server.base())), ProviderUsageProblem(Case::offline));
    EXPECT_EQ(server.heads.size(), 1);
}

TEST_F(OwnSession, AnAnswerThatTricklesIsOfflineAfterTheWholeTransferLimit)
{
    // Longer than the test waits: only the whole transfer's limit can end the request.
    limits = {60000, 500};
    // A head, then a byte of the body every 50 ms, never done.
    LoopbackServer server(certificate, [](QSslSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
        auto *trickle = new QTimer(socket);
        QObject::connect(trickle, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        trickle->start(50);
    });
    EXPECT_EQ(problemOf(fetch(server.base())), ProviderUsageProblem(Case::offline));
}

TEST_F(OwnSession, AReplyOverTheLimitIsCutOffAsItComesIn)
{
    const QByteArray heads[] = {
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 3000000\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n",
    };
    for (const QByteArray &head : heads) {
        SCOPED_TRACE(head.constData());
        auto sent = std::make_shared<qint64>(0);
        auto cutOff = std::make_shared<bool>(false);
        LoopbackServer server(certificate, sendingWithoutEnd(head, sent, cutOff));
        EXPECT_EQ(problemOf(fetch(server.base())), ProviderUsageProblem(Case::invalidResponse));
        ASSERT_TRUE(QTest::qWaitFor([&] { return *cutOff; }, 20000));
        EXPECT_LT(*sent, 3000000);
    }
}

// Standard output and error, sent to a file while it lives.
class CapturedOutput
{
public:
    explicit CapturedOutput(const QString &path)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = ::dup(STDOUT_FILENO);
        m_savedError = ::dup(STDERR_FILENO);
        m_file = std::fopen(path.toUtf8().constData(), "w");
        ::dup2(::fileno(m_file), STDOUT_FILENO);
        ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~CapturedOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_savedOut, STDOUT_FILENO);
        ::dup2(m_savedError, STDERR_FILENO);
        ::close(m_savedOut);
        ::close(m_savedError);
        std::fclose(m_file);
    }

private:
    int m_savedOut = -1;
    int m_savedError = -1;
    std::FILE *m_file = nullptr;
};

TEST_F(OwnSession, TheTokenLeavesNoTraceInTheDiagnostics)
{
    token = QStringLiteral("MARKER-4c1f0b7e");
    test::TempFolder folder;
    qputenv("TESMAR_PELDA_DEBUG", "1");
    {
        const CapturedOutput captured(folder.file(QStringLiteral("output")));
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        const QUrl nobody(QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
        EXPECT_EQ(problemOf(fetch(nobody)), ProviderUsageProblem(Case::offline));

        LoopbackServer server(certificate, replying("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"));
        EXPECT_EQ(problemOf(fetch(server.base())), ProviderUsageProblem::server(500));
        ASSERT_EQ(server.heads.size(), 1);
        EXPECT_TRUE(server.heads.front().contains(token.toUtf8()));
    }
    qunsetenv("TESMAR_PELDA_DEBUG");
    const QByteArray output = folder.read(QStringLiteral("output"));
    EXPECT_TRUE(output.contains("[usage] claude: no answer: ")) << output.constData();
    EXPECT_FALSE(output.contains("MARKER")) << output.constData();
}

// A plain TCP server on the loopback address that answers any request as a usage endpoint would,
// and counts the connections it was offered.
class PlainLoopbackServer
{
public:
    PlainLoopbackServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(claudeBody.size()) +
                                  "\r\n\r\n" + claudeBody);
                    socket->disconnectFromHost();
                });
            }
        });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    quint16 port() const { return m_server.serverPort(); }

    int connections = 0;

private:
    QTcpServer m_server;
};

// Endpoints a sign-in must not travel to, each with the loopback server's port in place of %1.
class EndpointsWithoutTls : public OwnSession, public testing::WithParamInterface<const char *>
{
protected:
    QUrl endpoint(const PlainLoopbackServer &server) const
    {
        return QUrl(QString::fromLatin1(GetParam()).arg(server.port()));
    }
};

TEST_P(EndpointsWithoutTls, TheClientSendsNoRequestThere)
{
    PlainLoopbackServer server;
    EXPECT_EQ(problemOf(fetch(endpoint(server))), ProviderUsageProblem(Case::unsupported));
    EXPECT_EQ(server.connections, 0);
}

TEST_P(EndpointsWithoutTls, TheTransportRefusesARequestMadeByHand)
{
    PlainLoopbackServer server;
    QNetworkRequest request(endpoint(server));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    std::optional<UsageTransportResult> result;
    const UsageTransport transport = UsageSession::transport();
    transport(request, [&](UsageTransportResult answer) { result = std::move(answer); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    const auto *problem = std::get_if<ProviderUsageProblem>(&*result);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(*problem, ProviderUsageProblem(Case::unsupported));
    EXPECT_EQ(server.connections, 0);
}

TEST_F(OwnSession, ARefusedRequestAbortedAtOnceNeverAnswers)
{
    const UsageTransport transport = UsageSession::transport();
    const QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:9/")));
    int abortedAnswers = 0;
    const UsageFetchCancel abort = transport(request, [&](UsageTransportResult) { ++abortedAnswers; });
    abort();
    // Answers come in the order of the requests: once the later one has its answer, the aborted
    // one has had its turn.
    bool laterAnswered = false;
    transport(request, [&](UsageTransportResult) { laterAnswered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterAnswered; }, 20000));
    EXPECT_EQ(abortedAnswers, 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, EndpointsWithoutTls,
                         testing::Values("http://127.0.0.1:%1", "http://localhost:%1", "http://[::1]:%1",
                                         "HTTP://127.0.0.1:%1", "ftp://127.0.0.1:%1", "ws://127.0.0.1:%1",
                                         "file:///tmp/usage-%1", "https:///usage-%1"));

} // namespace
