#include "platform/PulseAudioInput.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct SocketCase
{
    const char *name;
    QList<std::pair<const char *, const char *>> environment;
    const char *socket;
    friend void PrintTo(const SocketCase &c, std::ostream *os) { *os << c.name; }
};

class ServerSocket : public ::testing::TestWithParam<SocketCase>
{
};

TEST_P(ServerSocket, IsTheLocalSocketTheClientLibraryTriesFirst)
{
    QProcessEnvironment environment;
    for (const auto &[name, value] : GetParam().environment)
        environment.insert(QLatin1String(name), QString::fromUtf8(value));
    EXPECT_EQ(PulseAudioInput::serverSocket(environment), QString::fromUtf8(GetParam().socket));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServerSocket,
    ::testing::Values(
        SocketCase{"userRuntime", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, "/run/user/1000/pulse/native"},
        SocketCase{"pulseRuntime", {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PULSE_RUNTIME_PATH", "/srv/p"}}, "/srv/p/native"},
        SocketCase{"unixServer", {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PULSE_SERVER", "unix:/tmp/s"}}, "/tmp/s"},
        SocketCase{"plainPath", {{"PULSE_SERVER", "/tmp/s"}}, "/tmp/s"},
        SocketCase{"firstLocalOfAList", {{"PULSE_SERVER", "tcp:box:4713 {42}unix:/tmp/s /tmp/t"}}, "/tmp/s"},
        SocketCase{"networkOnly", {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PULSE_SERVER", "tcp:box:4713"}}, ""},
        SocketCase{"blankServer", {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PULSE_SERVER", " "}}, "/run/user/1000/pulse/native"},
        SocketCase{"nothingKnown", {}, ""}),
    [](const ::testing::TestParamInfo<SocketCase> &info) { return std::string(info.param.name); });

// A server that hangs up on every client, as one that refuses it would; counts the attempts.
class RefusingServer
{
public:
    explicit RefusingServer(QString socket)
        : m_socket(std::move(socket))
    {
        QObject::connect(&m_server, &QLocalServer::newConnection, [this] {
            while (QLocalSocket *client = m_server.nextPendingConnection()) {
                ++attempts;
                client->abort();
                client->deleteLater();
            }
        });
    }

    bool listen() { return m_server.listen(m_socket); }
    void close() { m_server.close(); }

    int attempts = 0;

private:
    QString m_socket;
    QLocalServer m_server;
};

// Without a server that answers, the stand-in tries again after 5 s, then after twice as long each
// time up to a minute, and at once when the server's socket is made anew. It keeps the default
// input's listeners quiet: nothing changed for them.
TEST(PulseAudioInput, WithoutAnAnsweringServerWaitsLongerEachTimeAndForTheSocketToAppear)
{
    test::TempFolder runtime;
    const QString socket = runtime.file(QStringLiteral("native"));
    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
    const auto forget = qScopeGuard([] { qunsetenv("PULSE_SERVER"); });
    RefusingServer server(socket);
    ASSERT_TRUE(server.listen());
    test::ManualScheduler scheduler;
    PulseAudioInput input([&](double seconds, QObject *context, std::function<void()> work) {
        scheduler.after(seconds, context, std::move(work));
    });
    int defaultInputChanges = 0;
    ASSERT_TRUE(input.addListener(DeviceProperty::DefaultInput, 0, [&] { ++defaultInputChanges; }).has_value());

    // A failed attempt has been handled once its retry is waiting.
    const auto failureHandled = [&] { return QTest::qWaitFor([&] { return scheduler.pendingCount() == 1; }); };
    ASSERT_TRUE(failureHandled());
    EXPECT_EQ(server.attempts, 1);
    QList<double> retries;
    for (int second = 1; second <= 600; ++second) {
        scheduler.advance(1);
        if (scheduler.pendingCount() == 0) {
            ASSERT_TRUE(failureHandled()) << "at " << second << " s";
            retries.append(scheduler.now());
        }
    }
    EXPECT_EQ(retries, (QList<double>{5, 15, 35, 75, 135, 195, 255, 315, 375, 435, 495, 555}));
    EXPECT_EQ(server.attempts, 1 + retries.size());
    EXPECT_EQ(defaultInputChanges, 0);

    server.close();
    ASSERT_TRUE(server.listen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.attempts == 2 + retries.size(); }));
}

// Without an audio module that loads there is no audio input, and nothing to try again: every
// answer is empty, writes are refused, listeners are taken and no retry waits.
class PulseAudioInputWithoutModule : public ::testing::TestWithParam<QByteArray>
{
};

TEST_P(PulseAudioInputWithoutModule, AnswersAsAMachineWithoutInputAndNeverRetries)
{
    test::TempFolder modules;
    if (!GetParam().isNull())
        modules.write(QStringLiteral("rodudovirer-pulse.so"), GetParam());
    test::ManualScheduler scheduler;
    PulseAudioInput input(
        [&](double seconds, QObject *context, std::function<void()> work) {
            scheduler.after(seconds, context, std::move(work));
        },
        PulseAudioInput::moduleClient(modules.file(QStringLiteral("rodudovirer-pulse.so"))));

    EXPECT_TRUE(input.addListener(DeviceProperty::DefaultInput, 0, [] {}).has_value());
    EXPECT_EQ(input.defaultInputDevice(), 0u);
    EXPECT_FALSE(input.isRunningSomewhere(1));
    EXPECT_TRUE(input.muteElements(1).isEmpty());
    EXPECT_EQ(input.isMuted(1), std::nullopt);
    EXPECT_FALSE(input.setMuted(true, 1));
    EXPECT_EQ(input.volume(1), std::nullopt);
    EXPECT_FALSE(input.setVolume(1, 0, 0.5f));
    EXPECT_TRUE(input.inputBundleIDs().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modules, PulseAudioInputWithoutModule,
                         ::testing::Values(QByteArray(), QByteArray("\x7f" "ELF but not a library")),
                         [](const auto &info) { return info.param.isNull() ? "Missing" : "NotALibrary"; });

} // namespace
