#include "dockusage/DockUsageModel.h"
#include "dockusage/ProviderUsageClient.h"
#include "dockusage/ProviderUsageParser.h"
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>

using namespace rv;
using Case = ProviderUsageProblem::Case;

// The usage client with sign-ins, requests and local readers of the test's own: what it asks,
// what it sends, and how it maps each answer.

namespace {

const QDateTime start(QDate(2026, 3, 7), QTime(9, 0), Qt::UTC);
const QByteArray claudeBody = R"({"five_hour":{"utilization":42}})";

std::optional<ProviderUsageProblem> problemOf(const UsageFetchOutcome &outcome)
{
    const auto *problem = std::get_if<ProviderUsageProblem>(&outcome);
    return problem ? std::optional(*problem) : std::nullopt;
}

// The wall clock the client reads on its own thread; only the test moves it.
class TestClock
{
public:
    QDateTime now() const { return start.addMSecs(m_elapsed.load()); }
    void advance(double seconds) { m_elapsed += qint64(seconds * 1000); }

private:
    std::atomic<qint64> m_elapsed{0};
};

// Sees every request on the client's thread and answers it at once, or holds it while `holding`.
// Its cancel counts the aborts; with `answersAfterAbort` it then answers anyway, as a transport
// racing its abort might.
class FakeTransport
{
public:
    UsageTransport transport()
    {
        return [this](const QNetworkRequest &request, UsageTransportCompletion completion) -> UsageFetchCancel {
            UsageTransportResult answer = UsageFetchError{QStringLiteral("no answer set")};
            {
                const std::lock_guard lock(m_mutex);
                m_sent.push_back(request);
                m_threads.push_back(QThread::currentThread());
                answer = m_answer;
                if (m_holding) {
                    return [this, completion, answer] {
                        ++aborted;
                        if (m_answersAfterAbort)
                            completion(answer);
                    };
                }
            }
            completion(answer);
            ++answered;
            return [] {};
        };
    }

    void setAnswer(UsageTransportResult answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    void hold(bool answersAfterAbort)
    {
        const std::lock_guard lock(m_mutex);
        m_holding = true;
        m_answersAfterAbort = answersAfterAbort;
    }
    std::vector<QNetworkRequest> sent() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::vector<QThread *> threads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

    std::atomic<int> aborted{0};
    std::atomic<int> answered{0};

private:
    mutable std::mutex m_mutex;
    UsageTransportResult m_answer = UsageHttpReply{200, std::nullopt, claudeBody};
    bool m_holding = false;
    bool m_answersAfterAbort = false;
    std::vector<QNetworkRequest> m_sent;
    std::vector<QThread *> m_threads;
};

// The sign-ins of the test: a credential or a problem per provider; reads are counted.
class FakeSignIns
{
public:
    UsageClientSources::Credentials credentials()
    {
        return [this](DockUsageProvider provider, bool interactive) {
            std::function<void()> wait;
            std::variant<ProviderUsageCredential, ProviderUsageProblem> found = ProviderUsageCredential{QStringLiteral("tok"), std::nullopt};
            {
                const std::lock_guard lock(m_mutex);
                m_reads.push_back({provider, interactive, QThread::currentThread()});
                if (const auto entry = m_signIns.find(provider); entry != m_signIns.end())
                    found = entry->second;
                if (const auto gate = m_gates.find(provider); gate != m_gates.end())
                    wait = [future = gate->second] { future.wait(); };
            }
            if (wait)
                wait();
            if (const auto *problem = std::get_if<ProviderUsageProblem>(&found))
                throw *problem;
            return std::get<ProviderUsageCredential>(found);
        };
    }

    void set(DockUsageProvider provider, std::variant<ProviderUsageCredential, ProviderUsageProblem> signIn)
    {
        const std::lock_guard lock(m_mutex);
        m_signIns.insert_or_assign(provider, std::move(signIn));
    }
    // Reads of `provider` wait until the returned promise is kept.
    std::shared_ptr<std::promise<void>> gate(DockUsageProvider provider)
    {
        auto promise = std::make_shared<std::promise<void>>();
        const std::lock_guard lock(m_mutex);
        m_gates.insert_or_assign(provider, promise->get_future().share());
        return promise;
    }

    struct Read
    {
        DockUsageProvider provider;
        bool interactive;
        QThread *thread;
    };
    std::vector<Read> reads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_reads;
    }

private:
    mutable std::mutex m_mutex;
    std::map<DockUsageProvider, std::variant<ProviderUsageCredential, ProviderUsageProblem>> m_signIns;
    std::map<DockUsageProvider, std::shared_future<void>> m_gates;
    std::vector<Read> m_reads;
};

class UsageClient : public testing::Test
{
protected:
    std::unique_ptr<ProviderUsageClient> makeClient()
    {
        UsageClientSources sources;
        sources.credentials = signIns.credentials();
        sources.transport = transport.transport();
        sources.local = [this](DockUsageProvider provider, UsageFetchCompletion completion) {
            ++localReads;
            completion(localAnswers.at(provider));
            return UsageFetchCancel([] {});
        };
        sources.now = [this] { return clock.now(); };
        return std::make_unique<ProviderUsageClient>(std::move(sources));
    }

    UsageFetchOutcome fetch(DockUsageProvider provider, bool interactive = false)
    {
        std::optional<UsageFetchOutcome> outcome;
        client->fetch(provider, interactive, [&](UsageFetchOutcome result) { outcome = std::move(result); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(UsageFetchError{QStringLiteral("no answer")});
    }

    TestClock clock;
    FakeTransport transport;
    FakeSignIns signIns;
    std::map<DockUsageProvider, UsageFetchOutcome> localAnswers;
    std::atomic<int> localReads{0};
    std::unique_ptr<ProviderUsageClient> client = makeClient();
};

struct AnswerRow
{
    const char *name;
    UsageTransportResult answer;
    std::variant<ProviderUsageProblem, ProviderUsageSnapshot> expected;
};

class UsageClientAnswer : public UsageClient, public testing::WithParamInterface<AnswerRow>
{
};

TEST_P(UsageClientAnswer, MapsToAReadingOrOneProblem)
{
    transport.setAnswer(GetParam().answer);
    const UsageFetchOutcome outcome = fetch(DockUsageProvider::claude);
    if (const auto *snapshot = std::get_if<ProviderUsageSnapshot>(&GetParam().expected)) {
        ASSERT_TRUE(std::holds_alternative<ProviderUsageSnapshot>(outcome));
        EXPECT_EQ(std::get<ProviderUsageSnapshot>(outcome), *snapshot);
    } else {
        EXPECT_EQ(problemOf(outcome), std::get<ProviderUsageProblem>(GetParam().expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsageClientAnswer,
    testing::Values(
        AnswerRow{"Ok", UsageHttpReply{200, std::nullopt, claudeBody},
                  ProviderUsageParser::parse(claudeBody, DockUsageProvider::claude, start)},
        AnswerRow{"UnreadableBody", UsageHttpReply{200, std::nullopt, "{"}, ProviderUsageProblem(Case::invalidResponse)},
        AnswerRow{"NoContent", UsageHttpReply{204, std::nullopt, {}}, ProviderUsageProblem::server(204)},
        AnswerRow{"Redirect", UsageHttpReply{302, std::nullopt, {}}, ProviderUsageProblem::server(302)},
        AnswerRow{"NotFound", UsageHttpReply{404, std::nullopt, {}}, ProviderUsageProblem::server(404)},
        AnswerRow{"Unavailable", UsageHttpReply{503, QStringLiteral("120"), {}}, ProviderUsageProblem::server(503)},
        AnswerRow{"Unauthorized", UsageHttpReply{401, std::nullopt, {}}, ProviderUsageProblem(Case::authorization)},
        AnswerRow{"Forbidden", UsageHttpReply{403, std::nullopt, {}}, ProviderUsageProblem(Case::authorization)},
        AnswerRow{"PauseAsked", UsageHttpReply{429, QStringLiteral("120"), {}}, ProviderUsageProblem::rateLimited(start.addSecs(120))},
        AnswerRow{"PauseWithoutMoment", UsageHttpReply{429, std::nullopt, {}}, ProviderUsageProblem::rateLimited(start.addSecs(300))},
        AnswerRow{"NoAnswer", UsageFetchError{QStringLiteral("Connection refused")}, ProviderUsageProblem(Case::offline)},
        AnswerRow{"TransportsOwnProblem", ProviderUsageProblem(Case::invalidResponse), ProviderUsageProblem(Case::invalidResponse)}),
    [](const testing::TestParamInfo<AnswerRow> &info) { return info.param.name; });

struct RequestRow
{
    const char *name;
    DockUsageProvider provider;
    ProviderUsageCredential credential;
    QString url;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

class UsageClientRequest : public UsageClient, public testing::WithParamInterface<RequestRow>
{
};

TEST_P(UsageClientRequest, CarriesTheSignInAndTheProvidersHeaderLast)
{
    signIns.set(GetParam().provider, GetParam().credential);
    transport.setAnswer(UsageHttpReply{204, std::nullopt, {}});
    fetch(GetParam().provider);
    const std::vector<QNetworkRequest> sent = transport.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().url(), QUrl(GetParam().url));
    QList<std::pair<QByteArray, QByteArray>> headers;
    for (const QByteArray &name : sent.front().rawHeaderList())
        headers.append({name, sent.front().rawHeader(name)});
    EXPECT_EQ(headers, GetParam().headers);
}

const std::pair<QByteArray, QByteArray> accept{"Accept", "application/json"};
const std::pair<QByteArray, QByteArray> agent{"User-Agent", "RodudoVirer"};

INSTANTIATE_TEST_SUITE_P(
    Table, UsageClientRequest,
    testing::Values(
        RequestRow{"Claude", DockUsageProvider::claude, {QStringLiteral("c-tok"), std::nullopt},
                   QStringLiteral("https://api.anthropic.com/api/oauth/usage"),
                   {{"Authorization", "Bearer c-tok"}, accept, agent, {"anthropic-beta", "oauth-2025-04-20"}}},
        RequestRow{"CodexWithAccount", DockUsageProvider::codex, {QStringLiteral("x-tok"), QStringLiteral("acct-1")},
                   QStringLiteral("https://chatgpt.com/backend-api/wham/usage"),
                   {{"Authorization", "Bearer x-tok"}, accept, agent, {"ChatGPT-Account-Id", "acct-1"}}},
        RequestRow{"CodexWithoutAccount", DockUsageProvider::codex, {QStringLiteral("x-tok"), std::nullopt},
                   QStringLiteral("https://chatgpt.com/backend-api/wham/usage"),
                   {{"Authorization", "Bearer x-tok"}, accept, agent}},
        RequestRow{"Grok", DockUsageProvider::grok, {QStringLiteral("g-tok"), std::nullopt},
                   QStringLiteral("https://api.x.ai/v1/billing?format=credits"),
                   {{"Authorization", "Bearer g-tok"}, accept, agent, {"x-grok-client-mode", "cli"}}}),
    [](const testing::TestParamInfo<RequestRow> &info) { return info.param.name; });

TEST_F(UsageClient, RefusesChatGPTWithoutReadingASignIn)
{
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::chatGPT)), ProviderUsageProblem(Case::unsupported));
    EXPECT_TRUE(signIns.reads().empty());
    EXPECT_TRUE(transport.sent().empty());
    EXPECT_EQ(localReads, 0);
}

TEST_F(UsageClient, AProviderThatAskedForAPauseIsNotAskedBeforeItsMoment)
{
    transport.setAnswer(UsageHttpReply{429, QStringLiteral("120"), {}});
    const ProviderUsageProblem paused = ProviderUsageProblem::rateLimited(start.addSecs(120));
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::claude)), paused);

    clock.advance(119.9);
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::claude)), paused);
    EXPECT_EQ(transport.sent().size(), 1u);
    EXPECT_EQ(signIns.reads().size(), 1u);

    transport.setAnswer(UsageHttpReply{204, std::nullopt, {}});
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::codex)), ProviderUsageProblem::server(204));
    EXPECT_EQ(transport.sent().size(), 2u);

    clock.advance(0.1);
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::claude)), ProviderUsageProblem::server(204));
    EXPECT_EQ(transport.sent().size(), 3u);
}

TEST_F(UsageClient, ASignInFailurePassesUnchangedAndNothingIsSent)
{
    const std::pair<DockUsageProvider, ProviderUsageProblem> rows[] = {
        {DockUsageProvider::claude, ProviderUsageProblem(Case::keychainLocked)},
        {DockUsageProvider::codex, ProviderUsageProblem(Case::missingSession)},
        {DockUsageProvider::grok, ProviderUsageProblem(Case::grokAmbiguousSession)},
        {DockUsageProvider::grok, ProviderUsageProblem(Case::authorization)},
    };
    for (const auto &[provider, problem] : rows) {
        SCOPED_TRACE(dockUsageProvider::rawValue(provider).toStdString());
        signIns.set(provider, problem);
        EXPECT_EQ(problemOf(fetch(provider)), problem);
    }
    EXPECT_TRUE(transport.sent().empty());
}

TEST_F(UsageClient, OnlyTheSignInReaderLearnsWhetherTheUserAsked)
{
    fetch(DockUsageProvider::claude, true);
    fetch(DockUsageProvider::claude, false);
    const auto reads = signIns.reads();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_TRUE(reads[0].interactive);
    EXPECT_FALSE(reads[1].interactive);
}

TEST_F(UsageClient, WorksOffTheMainThreadAndAnswersOnIt)
{
    QThread *answeredOn = nullptr;
    bool done = false;
    client->fetch(DockUsageProvider::claude, false, [&](UsageFetchOutcome) {
        answeredOn = QThread::currentThread();
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    ASSERT_EQ(transport.threads().size(), 1u);
    ASSERT_EQ(signIns.reads().size(), 1u);
    QThread *requestThread = transport.threads().front();
    QThread *signInThread = signIns.reads().front().thread;
    EXPECT_NE(requestThread, answeredOn);
    // The sign-in, which may wait on a keyring prompt, holds up neither the client nor the caller.
    EXPECT_NE(signInThread, answeredOn);
    EXPECT_NE(signInThread, requestThread);
}

TEST_F(UsageClient, ASlowSignInHoldsUpNoOtherProvider)
{
    const auto release = signIns.gate(DockUsageProvider::claude);
    transport.setAnswer(UsageHttpReply{204, std::nullopt, {}});
    std::optional<UsageFetchOutcome> claude;
    client->fetch(DockUsageProvider::claude, true, [&](UsageFetchOutcome outcome) { claude = std::move(outcome); });

    EXPECT_EQ(problemOf(fetch(DockUsageProvider::grok)), ProviderUsageProblem::server(204));
    EXPECT_FALSE(claude.has_value());

    release->set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return claude.has_value(); }));
    EXPECT_EQ(problemOf(*claude), ProviderUsageProblem::server(204));
}

TEST_F(UsageClient, ACancelDuringTheRequestAbortsItAndIsCancelledOnly)
{
    transport.hold(true);
    int completions = 0;
    std::optional<UsageFetchOutcome> outcome;
    const UsageFetchCancel cancel = client->fetch(DockUsageProvider::claude, false, [&](UsageFetchOutcome result) {
        ++completions;
        outcome = std::move(result);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport.sent().size() == 1; }));
    cancel();
    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(std::holds_alternative<UsageFetchCancelled>(*outcome));
    // The transport answers as it is aborted; that answer goes nowhere.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport.aborted == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
}

TEST_F(UsageClient, AnAnswerAlreadyOnItsWayIsDroppedByACancel)
{
    int completions = 0;
    std::optional<UsageFetchOutcome> outcome;
    const UsageFetchCancel cancel = client->fetch(DockUsageProvider::claude, false, [&](UsageFetchOutcome result) {
        ++completions;
        outcome = std::move(result);
    });
    // The answer is sent to this thread while it does not turn its loop.
    const QDeadlineTimer deadline(5000);
    while (transport.answered == 0 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_EQ(transport.answered, 1);
    cancel();
    QCoreApplication::processEvents();
    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(std::holds_alternative<UsageFetchCancelled>(*outcome));
}

TEST_F(UsageClient, DestroyingTheClientAbortsItsRequests)
{
    transport.hold(false);
    bool completed = false;
    client->fetch(DockUsageProvider::codex, false, [&](UsageFetchOutcome) { completed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport.sent().size() == 1; }));
    client.reset();
    EXPECT_EQ(transport.aborted, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(completed);
}

TEST_F(UsageClient, LocalProvidersAreReadHereAndTheirPauseIsRemembered)
{
    const ProviderUsageSnapshot museReading{{{QStringLiteral("daily"), 10, 86400, std::nullopt, std::nullopt}},
                                            start,
                                            QStringLiteral("Muse CLI")};
    const ProviderUsageProblem paused = ProviderUsageProblem::rateLimited(start.addSecs(600));
    localAnswers = {{DockUsageProvider::antigravity, paused}, {DockUsageProvider::muse, museReading}};

    EXPECT_EQ(problemOf(fetch(DockUsageProvider::antigravity)), paused);
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::antigravity)), paused);
    EXPECT_EQ(localReads, 1);

    const UsageFetchOutcome muse = fetch(DockUsageProvider::muse);
    ASSERT_TRUE(std::holds_alternative<ProviderUsageSnapshot>(muse));
    EXPECT_EQ(std::get<ProviderUsageSnapshot>(muse), museReading);
    EXPECT_EQ(localReads, 2);

    clock.advance(600);
    localAnswers[DockUsageProvider::antigravity] = ProviderUsageProblem(Case::antigravityClosed);
    EXPECT_EQ(problemOf(fetch(DockUsageProvider::antigravity)), ProviderUsageProblem(Case::antigravityClosed));
    EXPECT_EQ(localReads, 3);
    EXPECT_TRUE(signIns.reads().empty());
    EXPECT_TRUE(transport.sent().empty());
}

// The usage model over a real client, with the usage window on screen: what the model sees of
// the client through its fetch seam.
class UsageModelOverClient : public UsageClient
{
protected:
    void SetUp() override { model.setVisible(true); }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler{start};
    DockUsageModel model{defaults, client->fetcher(), scheduler};
};

TEST_F(UsageModelOverClient, ConnectingClaudeBringsItsReadingToTheModel)
{
    model.connectProvider(DockUsageProvider::claude);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.snapshots().contains(DockUsageProvider::claude); }));
    EXPECT_EQ(model.snapshots().at(DockUsageProvider::claude),
              ProviderUsageParser::parse(claudeBody, DockUsageProvider::claude, start));
    EXPECT_TRUE(model.refreshing().empty());
    ASSERT_EQ(signIns.reads().size(), 1u);
    EXPECT_TRUE(signIns.reads().front().interactive);
}

TEST_F(UsageModelOverClient, ADisconnectDuringTheRequestLeavesNoLateResult)
{
    transport.hold(true);
    model.connectProvider(DockUsageProvider::claude);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport.sent().size() == 1; }));
    model.disconnectProvider(DockUsageProvider::claude);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport.aborted == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.snapshots().empty());
    EXPECT_FALSE(model.problems().contains(DockUsageProvider::claude));
    EXPECT_TRUE(model.refreshing().empty());
}

} // namespace
