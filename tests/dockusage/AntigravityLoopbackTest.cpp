#include "dockusage/AntigravityLocalUsage.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv;
using Case = ProviderUsageProblem::Case;

// The Antigravity fetch end to end on this machine: a stand-in language server, started from a
// made-up application folder, found through /proc and lsof and asked over TLS on 127.0.0.1.

namespace {

const QByteArray quotaSummary =
    R"({"groups":[{"displayName":"Gemini","buckets":[{"bucketId":"pro","window":"weekly","remainingFraction":0.25}]}]})";
const QString token = QStringLiteral("tok-5f3a9c");

class AntigravityLoopback : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("lsof")).isEmpty())
            GTEST_SKIP() << "lsof is not installed";
        const test::SelfSignedCertificate certificate = test::SelfSignedCertificate::forLoopback();
        folder.write(QStringLiteral("key.pem"), certificate.keyPem);
        folder.write(QStringLiteral("certificate.pem"), certificate.certificatePem);
        folder.write(QStringLiteral("reply.json"), quotaSummary);
        // The application: a desktop entry whose program lies in the folder the server runs in.
        folder.write(QStringLiteral("app/antigravity"), "#!/bin/sh\n");
        QFile::setPermissions(folder.file(QStringLiteral("app/antigravity")), QFile::ReadOwner | QFile::ExeOwner);
        folder.write(QStringLiteral("applications/antigravity.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Antigravity\nExec=" +
                         folder.file(QStringLiteral("app/antigravity")).toUtf8() + " %U\n");
        QDir().mkpath(folder.file(QStringLiteral("app/bin")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RV_LOOPBACK_SERVER), serverPath()));
    }

    void TearDown() override
    {
        server.kill();
        server.waitForFinished();
    }

    QString serverPath() const { return folder.file(QStringLiteral("app/bin/language_server_test")); }

    // The server's port once it listens.
    int startServer(const QStringList &extra = {})
    {
        server.start(serverPath(), QStringList{QStringLiteral("--csrf_token=") + token,
                                               folder.file(QStringLiteral("certificate.pem")),
                                               folder.file(QStringLiteral("key.pem")), folder.file(QStringLiteral("reply.json")),
                                               folder.file(QStringLiteral("requests")), folder.file(QStringLiteral("ready"))} +
                                       extra);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !folder.read(QStringLiteral("ready")).isEmpty(); }, 20000));
        return folder.read(QStringLiteral("ready")).toInt();
    }

    UsageFetchOutcome fetch()
    {
        std::optional<UsageFetchOutcome> outcome;
        const auto sources = AntigravityLocalUsage::Sources::ofThisMachine(
            folder.file(QStringLiteral("home")), QProcessEnvironment::systemEnvironment(),
            {folder.file(QStringLiteral("applications"))});
        AntigravityLocalUsage::fetch(sources, [&](UsageFetchOutcome result) { outcome = std::move(result); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        return outcome.value_or(UsageFetchError{QStringLiteral("no answer")});
    }

    test::TempFolder folder;
    QProcess server;
};

TEST_F(AntigravityLoopback, FindsTheServerAndReadsItsQuotas)
{
    startServer();
    const UsageFetchOutcome outcome = fetch();
    ASSERT_TRUE(std::holds_alternative<ProviderUsageSnapshot>(outcome));
    const ProviderUsageSnapshot snapshot = std::get<ProviderUsageSnapshot>(outcome);
    ASSERT_EQ(snapshot.windows.size(), 1);
    EXPECT_EQ(snapshot.windows.first().id, QStringLiteral("pro"));

    const QByteArray request = folder.read(QStringLiteral("requests"));
    EXPECT_TRUE(request.startsWith("POST /exa.language_server_pb.LanguageServerService/RetrieveUserQuotaSummary HTTP/1.1\r\n"));
    const QByteArray lowered = request.toLower();
    EXPECT_TRUE(lowered.contains("\r\nx-codeium-csrf-token: " + token.toUtf8() + "\r\n"));
    EXPECT_EQ(request.count(token.toUtf8()), 1);
    EXPECT_TRUE(lowered.contains("\r\nconnect-protocol-version: 1\r\n"));
    EXPECT_TRUE(request.contains("\r\n\r\n{\"forceRefresh\":true}\n--\n"));
}

TEST_F(AntigravityLoopback, TheServersCertificateCountsOnlyOnTheLoopbackAddress)
{
    const int port = startServer();
    std::optional<AntigravityLocalUsage::PortAnswer> answer;
    const AntigravityLocalUsage::PortTransport transport = AntigravityLocalUsage::loopbackTransport(QStringLiteral("localhost"));
    transport(port, token, [&](AntigravityLocalUsage::PortAnswer result) { answer = std::move(result); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    EXPECT_EQ(answer->status, std::nullopt);
    // The server was reached, and its certificate refused before anything was sent.
    EXPECT_TRUE(folder.read(QStringLiteral("requests.connections")).startsWith("connection\n"));
    EXPECT_TRUE(folder.read(QStringLiteral("requests")).isEmpty());
}

TEST_F(AntigravityLoopback, AnEndlessReplyIsCutOffAsInvalid)
{
    startServer({QStringLiteral("endless")});
    const UsageFetchOutcome outcome = fetch();
    ASSERT_TRUE(std::holds_alternative<ProviderUsageProblem>(outcome));
    EXPECT_EQ(std::get<ProviderUsageProblem>(outcome).problemCase(), Case::invalidResponse);
}

} // namespace
