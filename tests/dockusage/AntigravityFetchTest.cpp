#include "dockusage/AntigravityLocalUsage.h"

#include <gtest/gtest.h>

using namespace rv;
using AntigravityLocalUsage::PortAnswer;
using Case = ProviderUsageProblem::Case;

namespace {

const QByteArray goodBody = R"({"groups":[{"displayName":"G","buckets":[{"bucketId":"b","window":"5h","remainingFraction":0.5}]}]})";

PortAnswer status(int code, const QByteArray &body = {})
{
    return {code, std::nullopt, body, false, {}};
}
const PortAnswer refused{};

// A server found in a made-up process table; each port answers from a table, at once.
class AntigravityFetch : public testing::Test
{
protected:
    AntigravityLocalUsage::Sources sources()
    {
        AntigravityLocalUsage::Sources sources;
        sources.appPaths = {QStringLiteral("/opt/X")};
        sources.cliPaths = {QStringLiteral("/usr/local/bin/agy")};
        sources.processListing = [this] { return listing; };
        sources.commandLine = [this](qint32) { return std::optional(commandLine); };
        sources.executable = [this](qint32) { return std::optional(executable); };
        sources.listSockets = [this](qint32 pid, std::function<void(UsageCommand::Result)> completion) {
            listedPids << pid;
            completion(UsageCommand::Output{socketListing, 0});
            return UsageFetchCancel([] {});
        };
        sources.transport = [this](int port, const std::optional<QString> &token, AntigravityLocalUsage::PortCompletion done) {
            asked << port;
            tokens << token;
            done(answers.value(port, refused));
            return UsageFetchCancel([] {});
        };
        return sources;
    }

    UsageFetchOutcome fetch()
    {
        std::optional<UsageFetchOutcome> outcome;
        AntigravityLocalUsage::fetch(sources(), [&](UsageFetchOutcome result) { outcome = std::move(result); });
        return outcome.value_or(UsageFetchError{QStringLiteral("no answer")});
    }

    static std::optional<ProviderUsageProblem> problem(const UsageFetchOutcome &outcome)
    {
        const auto *found = std::get_if<ProviderUsageProblem>(&outcome);
        return found ? std::optional(*found) : std::nullopt;
    }

    QString listing = QStringLiteral("300 /opt/X/bin/language_server_linux_x64\n");
    QString executable = QStringLiteral("/opt/X/bin/language_server_linux_x64");
    QString commandLine = QStringLiteral("/opt/X/bin/language_server_linux_x64 --csrf_token=T");
    QByteArray socketListing = "p300\nf4\nn127.0.0.1:42001\nf5\nn127.0.0.1:42002\n";
    QMap<int, PortAnswer> answers;

    QList<qint32> listedPids;
    QList<int> asked;
    QList<std::optional<QString>> tokens;
};

TEST_F(AntigravityFetch, TheLastPortsFailureIsTheAnswer)
{
    const struct
    {
        PortAnswer first;
        PortAnswer second;
        ProviderUsageProblem expected;
    } rows[] = {
        {status(500), refused, ProviderUsageProblem(Case::offline)},
        {refused, status(500), ProviderUsageProblem::server(500)},
        {status(500), status(200, "not json"), ProviderUsageProblem(Case::invalidResponse)},
        // A body over the limit was cut off as it came in: the parser's answer for it.
        {status(500), PortAnswer{200, std::nullopt, {}, true, {}}, ProviderUsageProblem(Case::invalidResponse)},
    };
    for (const auto &row : rows) {
        answers = {{42001, row.first}, {42002, row.second}};
        EXPECT_EQ(problem(fetch()), row.expected);
    }
}

TEST_F(AntigravityFetch, APauseAskedForEndsTheFetchAtOnce)
{
    socketListing = "n*:1\nn*:2\nn*:3\n";
    answers = {{1, status(500)}, {2, PortAnswer{429, QStringLiteral("120"), {}, false, {}}}, {3, status(200, goodBody)}};
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const std::optional<ProviderUsageProblem> found = problem(fetch());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->problemCase(), Case::rateLimited);
    EXPECT_GE(found->retryAt(), before.addSecs(120));
    EXPECT_EQ(asked, (QList<int>{1, 2}));
}

TEST_F(AntigravityFetch, AGoodReplyOnALaterPortIsTheReading)
{
    answers = {{42001, status(200, "{}")}, {42002, status(200, goodBody)}};
    const UsageFetchOutcome outcome = fetch();
    ASSERT_TRUE(std::holds_alternative<ProviderUsageSnapshot>(outcome));
    EXPECT_EQ(std::get<ProviderUsageSnapshot>(outcome).windows.size(), 1);
    // The token goes to the server's own ports only, and to each of them.
    EXPECT_EQ(tokens, (QList<std::optional<QString>>{QStringLiteral("T"), QStringLiteral("T")}));
    EXPECT_EQ(listedPids, QList<qint32>{300});
}

TEST_F(AntigravityFetch, OnlyTheFiveLowestPortsAreAsked)
{
    socketListing = "n*:7\nn*:3\nn*:6\nn*:1\nn*:5\nn*:2\nn*:4\n";
    EXPECT_EQ(problem(fetch()), ProviderUsageProblem(Case::offline));
    EXPECT_EQ(asked, (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(AntigravityFetch, TheToolsServerIsAskedWithoutAToken)
{
    listing = QStringLiteral("12 /usr/local/bin/agy\n");
    executable = QStringLiteral("/usr/local/bin/agy");
    commandLine = QStringLiteral("agy serve");
    answers = {{42001, status(200, goodBody)}};
    EXPECT_TRUE(std::holds_alternative<ProviderUsageSnapshot>(fetch()));
    EXPECT_EQ(tokens, QList<std::optional<QString>>{std::nullopt});
}

TEST_F(AntigravityFetch, NoServerOrNoWayToAskItIsClosed)
{
    const auto closed = ProviderUsageProblem(Case::antigravityClosed);

    commandLine = QStringLiteral("/opt/X/bin/language_server_linux_x64 --port 1");
    EXPECT_EQ(problem(fetch()), closed);
    EXPECT_TRUE(listedPids.isEmpty());
    commandLine = QStringLiteral("/opt/X/bin/language_server_linux_x64 --csrf_token=T");

    executable = QStringLiteral("/usr/bin/other");
    EXPECT_EQ(problem(fetch()), closed);
    executable = QStringLiteral("/opt/X/bin/language_server_linux_x64");

    socketListing = "p300\n";
    EXPECT_EQ(problem(fetch()), closed);

    listing = QStringLiteral("1 /usr/bin/other\n");
    EXPECT_EQ(problem(fetch()), closed);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(AntigravityFetch, CancellingStopsThePortInFlight)
{
    auto sourcesWithPendingPort = sources();
    bool requestCancelled = false;
    sourcesWithPendingPort.transport = [&](int, const std::optional<QString> &, AntigravityLocalUsage::PortCompletion) {
        return UsageFetchCancel([&] { requestCancelled = true; });
    };
    std::optional<UsageFetchOutcome> outcome;
    const UsageFetchCancel cancel =
        AntigravityLocalUsage::fetch(sourcesWithPendingPort, [&](UsageFetchOutcome result) { outcome = std::move(result); });
    EXPECT_FALSE(outcome.has_value());
    cancel();
    EXPECT_TRUE(requestCancelled);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(std::holds_alternative<UsageFetchCancelled>(*outcome));
}

} // namespace
