#include "ui/ActivationPolicyCoordinator.h"
#include "app/SingleInstance.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace rv;

namespace {

using ListenResult = SingleInstance::ListenResult;

const QUrl clipboardLink(QStringLiteral("rodudovirer://open/clipboard"));

sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::copy_n(bytes.constData(), qMin(bytes.size(), qsizetype(sizeof(address.sun_path) - 1)), address.sun_path);
    return address;
}

// A client of our own uid that connects and then does what the test says, or nothing at all.
class RawClient
{
public:
    explicit RawClient(const QString &path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = socketAddress(path);
        m_connected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(RawClient &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
        , m_connected(other.m_connected)
    {
    }

    bool connected() const { return m_connected; }
    bool send(const QByteArray &bytes) { return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size(); }
    // Ends the message as a launch does, keeping the reading side open to see the server close.
    void finishSending() { ::shutdown(m_fd, SHUT_WR); }
    // True once the server has closed its end.
    bool closedByServer() const
    {
        char ignored;
        const ssize_t n = ::recv(m_fd, &ignored, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// Lowers this process's open-file limit for one test and puts it back afterwards.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t files)
    {
        m_saved = ::getrlimit(RLIMIT_NOFILE, &m_original) == 0;
        rlimit lowered = m_original;
        lowered.rlim_cur = files;
        m_set = m_saved && files < m_original.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_NOFILE, &m_original);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_original = {};
    bool m_saved = false;
    bool m_set = false;
};

rlim_t openFileCount()
{
    return rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    QString socketPath() const { return folder.file(QStringLiteral("instance.sock")); }

    // A later launch runs in another thread here, as it would in another process.
    QFuture<bool> forward(const QStringList &links)
    {
        return QtConcurrent::run([path = folder.path(), links] { return SingleInstance(path).forwardToRunning(links); });
    }

    test::TempFolder folder;
    test::ManualScheduler scheduler;
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsLinksToTheFirst)
{
    SingleInstance first(folder.path(), scheduler);
    ASSERT_EQ(first.listen(), ListenResult::Listening);
    QSignalSpy urls(&first, &SingleInstance::urlReceived);
    QSignalSpy reopens(&first, &SingleInstance::reopenRequested);

    auto sent = forward({clipboardLink.toString(), QStringLiteral("rodudovirer://search?q=a")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.count() >= 2; }));
    EXPECT_TRUE(sent.result());
    EXPECT_EQ(urls.at(0).at(0).toUrl(), clipboardLink);
    EXPECT_EQ(urls.at(1).at(0).toUrl(), QUrl(QStringLiteral("rodudovirer://search?q=a")));

    auto reopen = forward({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reopens.isEmpty(); }));
    EXPECT_TRUE(reopen.result());
}

TEST_F(SingleInstanceTest, NobodyListeningMeansThisLaunchRuns)
{
    SingleInstance launch(folder.path(), scheduler);
    EXPECT_FALSE(launch.forwardToRunning({}, 200));
    folder.write(QStringLiteral("instance.sock"), "stale");
    EXPECT_EQ(launch.listen(), ListenResult::Listening);
}

TEST_F(SingleInstanceTest, ASocketAndLockLeftByAProgramThatIsGoneAreReplaced)
{
    {
        // What a program that died leaves behind: a socket file nobody listens on, and its lock
        // file, which the kernel unlocked when the program ended.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = socketAddress(socketPath());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
        ::close(fd);
        platform::FileLock gone;
        ASSERT_EQ(gone.tryLock(folder.file(QStringLiteral("instance.lock"))), platform::FileLock::Result::Held);
    }
    SingleInstance launch(folder.path(), scheduler);
    EXPECT_FALSE(launch.forwardToRunning({}, 200));
    ASSERT_EQ(launch.listen(), ListenResult::Listening);
    QSignalSpy urls(&launch, &SingleInstance::urlReceived);
    auto sent = forward({clipboardLink.toString()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !urls.isEmpty(); }));
    EXPECT_TRUE(sent.result());
}

TEST_F(SingleInstanceTest, ALaunchWhileAnotherHoldsTheLockNeitherRunsNorTakesItsSocket)
{
    SingleInstance first(folder.path(), scheduler);
    ASSERT_EQ(first.listen(), ListenResult::Listening);
    QSignalSpy urls(&first, &SingleInstance::urlReceived);

    // As when the running program is too busy to answer in time: the second launch gets as far
    // as trying to listen.
    SingleInstance second(folder.path(), scheduler);
    EXPECT_EQ(second.listen(), ListenResult::AnotherInstanceRuns);
    EXPECT_TRUE(QFileInfo::exists(socketPath()));

    auto sent = forward({clipboardLink.toString()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !urls.isEmpty(); }));
    EXPECT_TRUE(sent.result());
    EXPECT_EQ(urls.first().first().toUrl(), clipboardLink);
}

TEST_F(SingleInstanceTest, AProgramThatStoppedListeningLetsTheNextLaunchRun)
{
    // A restart: the program stops listening, starts its successor and only then ends.
    SingleInstance ending(folder.path(), scheduler);
    ASSERT_EQ(ending.listen(), ListenResult::Listening);
    ending.stopListening();
    SingleInstance next(folder.path(), scheduler);
    EXPECT_EQ(next.listen(), ListenResult::Listening);
}

TEST_F(SingleInstanceTest, ASenderThatNeverFinishesIsCutOffAndNotHeard)
{
    SingleInstance first(folder.path(), scheduler);
    ASSERT_EQ(first.listen(), ListenResult::Listening);
    QSignalSpy urls(&first, &SingleInstance::urlReceived);

    RawClient slow(socketPath());
    ASSERT_TRUE(slow.connected());
    ASSERT_TRUE(slow.send(clipboardLink.toEncoded()));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        scheduler.advance(SingleInstance::readTimeoutSeconds);
        return slow.closedByServer();
    }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(urls.isEmpty());
}

TEST_F(SingleInstanceTest, ALaunchThatFinishedWhileWaitingItsTurnIsHeard)
{
    SingleInstance first(folder.path(), scheduler);
    ASSERT_EQ(first.listen(), ListenResult::Listening);
    QSignalSpy urls(&first, &SingleInstance::urlReceived);
    std::vector<RawClient> idle;
    for (int i = 0; i < SingleInstance::maxConnections; ++i) {
        idle.emplace_back(socketPath());
        ASSERT_TRUE(idle.back().connected());
        QCoreApplication::processEvents();
    }

    RawClient launch(socketPath());
    ASSERT_TRUE(launch.connected());
    ASSERT_TRUE(launch.send(clipboardLink.toEncoded()));
    launch.finishSending();
    // Taken in and read to its end while every place was busy: the server closes its side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launch.closedByServer(); }));
    EXPECT_TRUE(urls.isEmpty());

    scheduler.advance(SingleInstance::readTimeoutSeconds);
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.first().first().toUrl(), clipboardLink);
}

TEST_F(SingleInstanceTest, ManyIdleConnectionsNeitherExhaustTheProgramNorKeepOutALaunch)
{
    SingleInstance first(folder.path(), scheduler);
    ASSERT_EQ(first.listen(), ListenResult::Listening);
    QSignalSpy urls(&first, &SingleInstance::urlReceived);

    // Room for the idle clients' own ends and a few dozen files more: a server that took in every
    // idle connection would run out of files long before the last of them.
    constexpr int idleCount = 48;
    static_assert(idleCount > 3 * SingleInstance::maxConnections);
    OpenFileLimit limit(openFileCount() + idleCount + 32);
    ASSERT_TRUE(limit.isSet());
    std::vector<RawClient> idle;
    for (int i = 0; i < idleCount; ++i) {
        idle.emplace_back(socketPath());
        ASSERT_TRUE(idle.back().connected()) << i;
        QCoreApplication::processEvents();
    }

    // The launch queues behind the idle connections and is done as soon as its bytes are sent.
    auto sent = forward({clipboardLink.toString()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.isFinished(); }));
    ASSERT_TRUE(sent.result());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        scheduler.advance(SingleInstance::readTimeoutSeconds);
        return !urls.isEmpty();
    }));
    EXPECT_EQ(urls.first().first().toUrl(), clipboardLink);
}

// One whole message and what it asks of the running program.
struct MessageCase
{
    const char *name;
    QByteArray message;
    bool reopen;
    QStringList links;
};

class InstanceMessage : public testing::TestWithParam<MessageCase>
{
};

TEST_P(InstanceMessage, AsksForAReopenOrTheValidLinksOfItsLines)
{
    const SingleInstance::Request request = SingleInstance::request(GetParam().message);
    EXPECT_EQ(request.reopen, GetParam().reopen);
    QStringList links;
    for (const QUrl &link : request.links)
        links << link.toString();
    EXPECT_EQ(links, GetParam().links);
}

// A message of exactly the longest length: links padded with blank lines.
QByteArray longestMessage(const QByteArray &links)
{
    return links + QByteArray(SingleInstance::maxMessageBytes - links.size(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Messages, InstanceMessage,
    testing::Values(
        MessageCase{"Reopen", "reopen", true, {}},
        MessageCase{"LinksOneALineTrimmed", " rodudovirer://open/clipboard\r\n\nrodudovirer://focus/toggle \n", false,
                    {QStringLiteral("rodudovirer://open/clipboard"), QStringLiteral("rodudovirer://focus/toggle")}},
        MessageCase{"AnInvalidLineIsSkipped", "http://[::1\nrodudovirer://open/notes", false,
                    {QStringLiteral("rodudovirer://open/notes")}},
        MessageCase{"Empty", "", false, {}},
        MessageCase{"TheLongestIsHeard", longestMessage("rodudovirer://open/notes"), false,
                    {QStringLiteral("rodudovirer://open/notes")}},
        MessageCase{"LongerIsNotHeard", longestMessage("rodudovirer://open/notes") + "\n", false, {}}),
    [](const testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

TEST(ActivationPolicyCoordinator, CountsWindowsAndNeverGoesBelowZero)
{
    QList<bool> policies;
    ActivationPolicyCoordinator::setPolicyObserver([&](bool regular) { policies << regular; });
    ActivationPolicyCoordinator::windowOpened();
    ActivationPolicyCoordinator::windowOpened();
    ActivationPolicyCoordinator::windowClosed();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    ActivationPolicyCoordinator::windowClosed();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
    ActivationPolicyCoordinator::windowClosed();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
    EXPECT_EQ(policies, (QList<bool>{true, false, false}));
    ActivationPolicyCoordinator::setPolicyObserver({});
}

} // namespace
