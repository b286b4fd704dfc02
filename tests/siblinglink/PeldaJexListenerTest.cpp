/*
 * Exercises a Unix-domain socket link from both ends, using real sockets in a temporary folder,
 * and then the path, folder and peer checks around it. The fixture builds listeners whose
 * callbacks append to two mutex-guarded lists, and the tests read those lists back as copies. A
 * test starts its listener, sends a notice through the link's own send or as raw bytes, and
 * asserts straight away without polling. That works only because the sender does not return before
 * the listener has finished with the connection. Peer decisions are also checked as a table, with
 * made-up credentials and a fake executable lookup.
 */
#include "siblinglink/PeldaJexLink.h"
#include "siblinglink/PeldaJexListener.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace rv;
using peldaJexLink::LinkError;
using peldaJexLink::PeerRejection;

namespace {

// Sends raw bytes the way the sibling app does and returns once the listener has closed the
// connection, which it does only after handing the notice over.
bool sendRaw(const QString &path, const QByteArray &bytes, bool shutDownWriting = true)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto address = peldaJexLink::address(path);
    if (fd < 0 || !address.value)
        return false;
    // Fails when nothing is listening at the path, so a false result means that no byte was sent.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&*address.value), sizeof(sockaddr_un)) != 0) {
        ::close(fd);
        return false;
    }
    // send may take only part of the data, so each round resumes at the offset reached: if 4096 of
    // 8193 bytes go first, the next call offers the remaining 4097. An empty payload skips the
    // loop and becomes a connection followed directly by end of stream.
    for (qsizetype sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a connection the listener has already closed into an error
        // return; without it SIGPIPE would end the test program.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        // A failed send still leads to a true result, because a listener may refuse the peer or
        // drop the payload before taking all of it, and those tests go on to check the outcome.
        if (n <= 0)
            break;
        sent += n;
    }
    // Closing only the writing half gives the listener its end of input while this side can still
    // wait for the listener's close.
    if (shutDownWriting)
        ::shutdown(fd, SHUT_WR);
    char ignored;
    // Blocks until recv returns 0 for an orderly close or a negative value for an error such as a
    // reset; both mean that the listener is done.
    while (::recv(fd, &ignored, 1, 0) > 0) {
    }
    ::close(fd);
    return true;
}

// Gives 0 when stat fails, so a missing file cannot pass for one with mode 0600 or 0700. The mask
// drops the file type bits: a socket's 0140600 becomes 0600.
mode_t permissionBits(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Each call makes a new id but uses the same whole-second UTC time. The FractionalSentAt row edits
// that time as text, so the two must change together.
PeldaJexAnnouncement notice(const QString &title)
{
    PeldaJexAnnouncement n;
    n.id = QUuid::createUuid();
    n.sender = PeldaJexApp::jex;
    n.title = title;
    n.sentAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    return n;
}

QByteArray encoded(const PeldaJexAnnouncement &n)
{
    return QJsonDocument(toJson(n)).toJson(QJsonDocument::Compact);
}

// The encoding of a notice padded with trailing whitespace (still valid JSON) to `size` bytes.
QByteArray paddedTo(const PeldaJexAnnouncement &n, int size)
{
    // `size` must not be below the encoded length. A notice that encodes to 200 bytes gets 7992
    // spaces to reach 8192.
    QByteArray bytes = encoded(n);
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
}

// The kernel's real answer about the peer, judged on the user alone whatever executable the build
// requires (the peer here is this test program).
std::optional<PeerRejection> sameUserOnly(int connectionFd)
{
    // The empty required path switches the executable check off, so the lookup passed here is not
    // called; PeerDecision verifies that rule.
    return peldaJexLink::authorizePeer(platform::peerCredentials(connectionFd), ::getuid(), QString(),
                                       platform::processExecutable);
}

// The listener's callbacks capture this fixture, so a listener must not outlive it. The tests keep
// theirs in local variables, which are destroyed before the lock and the lists.
class NoticeSocket : public ::testing::Test
{
protected:
    // Only constructs the listener; each test calls start() itself, since several of them check
    // what start() returns.
    std::unique_ptr<PeldaJexListener> makeListener(const QString &path,
                                                   PeldaJexListener::Authorizer authorize = sameUserOnly)
    {
        return std::make_unique<PeldaJexListener>(
            path,
            [this](const PeldaJexAnnouncement &n) {
                // The lock allows the listener to call back from another thread while the test
                // thread reads the same lists.
                const QMutexLocker locker(&lock);
                delivered.append(n);
            },
            [this](LogLevel, const QString &line) {
                const QMutexLocker locker(&lock);
                logged.append(line);
            },
            std::move(authorize));
    }

    // Returns a copy made under the lock, so the caller can go through it after the lock is
    // released.
    QList<PeldaJexAnnouncement> deliveredNotices()
    {
        const QMutexLocker locker(&lock);
        return delivered;
    }
    QStringList logLines()
    {
        const QMutexLocker locker(&lock);
        return logged;
    }

    test::TempFolder folder;
    // Initialised from `folder`, which therefore has to be declared before it.
    QString path = folder.file(QStringLiteral("pelda-jex.sock"));
    QMutex lock;
    QList<PeldaJexAnnouncement> delivered;
    QStringList logged;
};

TEST_F(NoticeSocket, AGoodNoticeReachesTheHandlerOnceCleaned)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    EXPECT_TRUE(QFileInfo(path).exists());
    // Owner-only access on the socket file keeps other ordinary users from connecting, since Linux
    // asks for write permission on it.
    EXPECT_EQ(permissionBits(path), 0600u);
    // The expected log line depends on the build: it ends in "false" when no executable is
    // required and in "true" otherwise.
    const QString mode = peldaJexLink::requiredExecutable().isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
    EXPECT_TRUE(logLines().contains(QStringLiteral("jex-link escutando (exige identidade de código: ") + mode + u')'));

    // The tab must arrive as a plain space, and the body of two blanks below must arrive as no
    // body at all.
    PeldaJexAnnouncement sent = notice(QStringLiteral("Contrato\taprovado"));
    sent.body = QStringLiteral("  ");
    ASSERT_EQ(peldaJexLink::send(sent, path), std::nullopt);

    const auto got = deliveredNotices();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().id, sent.id);
    EXPECT_EQ(got.first().title, QStringLiteral("Contrato aprovado"));
    EXPECT_FALSE(got.first().body.has_value());
}

TEST_F(NoticeSocket, NoticesOnTwoConnectionsArriveInOrder)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    // sendRaw waits for its connection to be closed, so the second connection starts after the
    // first notice was handed over. The order checked is that of successive connections, not of
    // simultaneous ones.
    ASSERT_TRUE(sendRaw(path, encoded(notice(QStringLiteral("primeiro")))));
    ASSERT_TRUE(sendRaw(path, encoded(notice(QStringLiteral("segundo")))));
    const auto got = deliveredNotices();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got.at(0).title, QStringLiteral("primeiro"));
    EXPECT_EQ(got.at(1).title, QStringLiteral("segundo"));
}

TEST_F(NoticeSocket, APathOf103BytesWorksAnd104IsTooLong)
{
    // The limit counts UTF-8 bytes, so the base is measured in that encoding and filled up with
    // one-byte letters: a base of 40 bytes gets 63 letters for 103 and 64 for 104. The temporary
    // folder's own path has to be shorter than that.
    const QString base = folder.path() + QLatin1Char('/');
    const QString fits = base + QString(103 - base.toUtf8().size(), QLatin1Char('s'));
    const QString tooLong = base + QString(104 - base.toUtf8().size(), QLatin1Char('s'));

    auto listener = makeListener(fits);
    EXPECT_EQ(listener->start(), std::nullopt);
    listener->stop();

    auto refused = makeListener(tooLong);
    const auto error = refused->start();
    ASSERT_TRUE(error.has_value());
    // The error carries the length that was measured, not the limit.
    EXPECT_EQ(*error, (LinkError{LinkError::Kind::pathTooLong, 104}));
    EXPECT_EQ(error->text(), QStringLiteral("pathTooLong(104)"));
    EXPECT_FALSE(refused->isListening());
    EXPECT_FALSE(QFileInfo::exists(tooLong));
}

TEST_F(NoticeSocket, ASecondStartOrASecondListenerIsAlreadyListening)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    EXPECT_EQ(listener->start(), (LinkError{LinkError::Kind::alreadyListening}));

    auto other = makeListener(path);
    EXPECT_EQ(other->start(), (LinkError{LinkError::Kind::alreadyListening}));
    // The refused listener must leave the first one's socket file alone; the send that follows
    // shows that the first still answers on it.
    EXPECT_TRUE(QFileInfo(path).exists());
    ASSERT_EQ(peldaJexLink::send(notice(QStringLiteral("ainda aqui")), path), std::nullopt);
    EXPECT_EQ(deliveredNotices().size(), 1);
}

TEST_F(NoticeSocket, AStaleSocketFileIsReplaced)
{
    {
        // A socket file left behind by a listener that died without cleaning up.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const auto address = peldaJexLink::address(path);
        // Closing a bound socket leaves its file on disk, and binding to an existing path fails.
        // start() therefore has to tell this dead file from one still being served, which the
        // previous test expects it to refuse.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&*address.value), sizeof(sockaddr_un)), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo(path).exists());
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    ASSERT_EQ(peldaJexLink::send(notice(QStringLiteral("de novo")), path), std::nullopt);
    EXPECT_EQ(deliveredNotices().size(), 1);
}

TEST_F(NoticeSocket, PayloadsUpTo8192BytesAreReadAndLargerOnesDropped)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);

    // Trailing spaces keep the JSON valid, so size alone decides the outcome. Sending the
    // oversized payload first also shows that dropping it does not stop the listener.
    ASSERT_TRUE(sendRaw(path, paddedTo(notice(QStringLiteral("grande")), 8193)));
    EXPECT_TRUE(deliveredNotices().isEmpty());
    EXPECT_TRUE(logLines().contains(QStringLiteral("jex-link: payload acima do teto, descartado")));

    ASSERT_TRUE(sendRaw(path, paddedTo(notice(QStringLiteral("no limite")), 8192)));
    ASSERT_EQ(deliveredNotices().size(), 1);
    EXPECT_EQ(deliveredNotices().first().title, QStringLiteral("no limite"));
}

struct DroppedPayload
{
    const char *name;
    QByteArray bytes;
    QString logLine; // empty: dropped without an error line
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of its bytes.
void PrintTo(const DroppedPayload &row, std::ostream *out)
{
    *out << row.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base next to the fixture's.
class DroppedPayloads : public NoticeSocket, public ::testing::WithParamInterface<DroppedPayload>
{
};

TEST_P(DroppedPayloads, AreLoggedAndNotDelivered)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    ASSERT_TRUE(sendRaw(path, GetParam().bytes));
    EXPECT_TRUE(deliveredNotices().isEmpty());
    if (!GetParam().logLine.isEmpty()) {
        EXPECT_TRUE(logLines().contains(GetParam().logLine)) << logLines().join(QLatin1Char('\n')).toStdString();
    }

    // The listener keeps serving.
    ASSERT_TRUE(sendRaw(path, encoded(notice(QStringLiteral("seguinte")))));
    // Exactly one notice also proves that the dropped payload was not delivered late.
    EXPECT_EQ(deliveredNotices().size(), 1);
}

// Differs from an ordinary notice in its version only, so nothing else can be the cause of the
// drop.
PeldaJexAnnouncement versionTwo()
{
    PeldaJexAnnouncement n = notice(QStringLiteral("versão nova"));
    n.version = 2;
    return n;
}

// FractionalSentAt works by replacing "09:00:00Z" with "09:00:00.5Z" in the encoded text; if the
// text did not occur, the row would carry a valid notice. TitleCleansToNothing does decode and
// fails only at the later cleaning step, hence its different log line. Names become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Payloads, DroppedPayloads,
    ::testing::Values(
        DroppedPayload{"Empty", QByteArray(), QString()},
        DroppedPayload{"NotJson", QByteArrayLiteral("olá"), QStringLiteral("jex-link: payload não decodificou")},
        DroppedPayload{"FractionalSentAt",
                       encoded(notice(QStringLiteral("x"))).replace("09:00:00Z", "09:00:00.5Z"),
                       QStringLiteral("jex-link: payload não decodificou")},
        DroppedPayload{"VersionTwo", encoded(versionTwo()), QStringLiteral("jex-link: versão 2 incompatível")},
        DroppedPayload{"TitleCleansToNothing", encoded(notice(QStringLiteral(" \t "))),
                       QStringLiteral("jex-link: anúncio vazio depois da limpeza")}),
    [](const ::testing::TestParamInfo<DroppedPayload> &info) { return std::string(info.param.name); });

TEST_F(NoticeSocket, ARefusedPeerIsLoggedAndNothingIsRead)
{
    // Ignores the descriptor and always refuses, so the test does not depend on who runs it.
    auto listener = makeListener(path, [](int) {
        return std::optional(PeerRejection{PeerRejection::Kind::otherUser, 1000});
    });
    ASSERT_EQ(listener->start(), std::nullopt);
    // Still true for a refused peer, because the connection is made before the listener judges it.
    ASSERT_TRUE(sendRaw(path, encoded(notice(QStringLiteral("intruso")))));
    EXPECT_TRUE(deliveredNotices().isEmpty());
    EXPECT_TRUE(logLines().contains(QStringLiteral("jex-link recusou uma conexão: outro usuário (uid 1000)")));
}

TEST_F(NoticeSocket, AfterStopTheFileIsGoneAndSendersFindNoPeer)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    listener->stop();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(peldaJexLink::send(notice(QStringLiteral("tarde")), path), (LinkError{LinkError::Kind::peerUnavailable}));
    // A second stop must be harmless and must leave the listener able to start again.
    listener->stop();

    // It can start again.
    ASSERT_EQ(listener->start(), std::nullopt);
    ASSERT_EQ(peldaJexLink::send(notice(QStringLiteral("de volta")), path), std::nullopt);
    EXPECT_EQ(deliveredNotices().size(), 1);
}

TEST_F(NoticeSocket, StopEndsAConnectionThatIsStillBeingRead)
{
    auto listener = makeListener(path);
    ASSERT_EQ(listener->start(), std::nullopt);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto address = peldaJexLink::address(path);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&*address.value), sizeof(sockaddr_un)), 0);
    // These bytes are a whole notice; only the end of the stream is missing. The listener must not
    // deliver before it has seen that end.
    const QByteArray partial = encoded(notice(QStringLiteral("incompleto")));
    ASSERT_GT(::send(fd, partial.constData(), size_t(partial.size()), MSG_NOSIGNAL), 0);
    // stop() has to interrupt the pending read. If it waited for the sender the test would hang,
    // as the descriptor is closed only afterwards.
    listener->stop(); // the writing side is still open: the listener is waiting to read more
    ::close(fd);
    EXPECT_TRUE(deliveredNotices().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PeldaJexSend, RefusesANoticeThatCleansToNothingOrIsTooLarge)
{
    PeldaJexAnnouncement empty = notice(QStringLiteral("\n"));
    // Nothing listens at this path, so getting payloadTooLarge instead of peerUnavailable shows
    // that the notice is checked before connecting. Size 0 stands for a notice with nothing left
    // after cleaning.
    EXPECT_EQ(peldaJexLink::send(empty, QStringLiteral("/nowhere")), (LinkError{LinkError::Kind::payloadTooLarge, 0}));
    EXPECT_EQ((LinkError{LinkError::Kind::payloadTooLarge, 0}).text(), QStringLiteral("payloadTooLarge(0)"));
}

TEST(PeldaJexSocketPath, LivesInTheMakerFolderCreatedOwnerOnly)
{
    const auto located = peldaJexLink::socketPath();
    ASSERT_TRUE(located.value.has_value());
    EXPECT_TRUE(located.value->endsWith(QStringLiteral("/Tesmar/pelda-jex.sock")));
    const QString folder = QFileInfo(*located.value).absolutePath();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Only the owner may enter the folder, so the socket is out of other ordinary users' reach
    // whatever its own mode.
    EXPECT_EQ(permissionBits(folder), 0700u);
}

// The maker's folder as another program, an earlier version or someone else left it.
struct SocketFolderCase
{
    const char *name;
    int modeFound;
    // The folder is this user's; otherwise another user's.
    bool ours;
    // Whether socketPath is expected to return a path; no socket file is created in this test.
    bool socketThere;
    // For a refused folder this equals modeFound, because a folder judged to be another user's
    // must not be altered.
    int modeAfter;
};

void PrintTo(const SocketFolderCase &row, std::ostream *out)
{
    *out << row.name;
}

class PeldaJexSocketFolder : public ::testing::TestWithParam<SocketFolderCase>
{
};

TEST_P(PeldaJexSocketFolder, IsNarrowedToTheUserAloneOrRefusedWhenAnotherUserOwnsIt)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tesmar");
    ASSERT_TRUE(QDir().mkpath(folder));
    // mkpath applies the umask and leaves an existing folder's mode as it was, so the starting
    // mode is set explicitly.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(GetParam().modeFound)), 0);
    // The folder is this process's: another user is played by the uid it is checked against.
    const uid_t asUser = GetParam().ours ? ::getuid() : ::getuid() + 1;

    const auto located = peldaJexLink::socketPath(asUser);

    EXPECT_EQ(located.value.has_value(), GetParam().socketThere);
    if (GetParam().socketThere)
        EXPECT_EQ(*located.value, folder + QStringLiteral("/pelda-jex.sock"));
    else
        EXPECT_EQ(located.error, (LinkError{LinkError::Kind::folderUnavailable}));
    EXPECT_EQ(permissionBits(folder), mode_t(GetParam().modeAfter));
}

INSTANTIATE_TEST_SUITE_P(Table, PeldaJexSocketFolder,
                         ::testing::Values(SocketFolderCase{"OursReadableByAll", 0755, true, true, 0700},
                                           SocketFolderCase{"OursWritableByTheGroup", 0770, true, true, 0700},
                                           SocketFolderCase{"OursAlready", 0700, true, true, 0700},
                                           SocketFolderCase{"AnotherUsers", 0755, false, false, 0755},
                                           SocketFolderCase{"AnotherUsersPrivate", 0700, false, false, 0700}),
                         [](const auto &info) { return std::string(info.param.name); });

struct PeerCase
{
    const char *name;
    // No value means that the kernel gave no credentials.
    std::optional<platform::PeerCredentials> peer;
    // Empty means that the user check alone decides.
    QString required;
    // What the fake lookup answers; empty plays a process whose executable could not be resolved.
    QString executable;
    std::optional<PeerRejection> expected;
    // Compared only when the peer is rejected.
    QString reason;
};

void PrintTo(const PeerCase &row, std::ostream *out)
{
    *out << row.name;
}

class PeerDecision : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(PeerDecision, FollowsUserThenExecutable)
{
    constexpr uid_t ownUid = 1001;
    const PeerCase &row = GetParam();
    bool askedForExecutable = false;
    const auto result = peldaJexLink::authorizePeer(row.peer, ownUid, row.required, [&](pid_t pid) {
        askedForExecutable = true;
        EXPECT_EQ(pid, 4242);
        return row.executable;
    });
    EXPECT_EQ(result, row.expected);
    // The executable may be looked up only when one is required and the user already matches. In
    // RootIsAnotherUserToo the paths agree, but uid 0 is not 1001, so the answer is otherUser and
    // the lookup stays unused.
    EXPECT_EQ(askedForExecutable, !row.required.isEmpty() && row.peer && row.peer->uid == ownUid);
    if (result) {
        EXPECT_EQ(result->reason(), row.reason);
    }
}

// Need not exist on disk, since the lookup is faked and paths are only compared.
const QString jexExecutable = QStringLiteral("/opt/jex/bin/jex");

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerDecision,
    ::testing::Values(
        PeerCase{"NoCredentials", std::nullopt, QString(), QString(), PeerRejection{PeerRejection::Kind::noCredentials},
                 QStringLiteral("sem credenciais do par")},
        PeerCase{"OtherUser", platform::PeerCredentials{1000, 4242}, QString(), QString(),
                 PeerRejection{PeerRejection::Kind::otherUser, 1000}, QStringLiteral("outro usuário (uid 1000)")},
        PeerCase{"RootIsAnotherUserToo", platform::PeerCredentials{0, 4242}, jexExecutable, jexExecutable,
                 PeerRejection{PeerRejection::Kind::otherUser, 0}, QStringLiteral("outro usuário (uid 0)")},
        PeerCase{"SameUserWithoutRequiredExecutable", platform::PeerCredentials{1001, 4242}, QString(), QString(),
                 std::nullopt, QString()},
        PeerCase{"RequiredExecutableMatches", platform::PeerCredentials{1001, 4242}, jexExecutable, jexExecutable,
                 std::nullopt, QString()},
        PeerCase{"RequiredExecutableUnreadable", platform::PeerCredentials{1001, 4242}, jexExecutable, QString(),
                 PeerRejection{PeerRejection::Kind::unresolvedProcess},
                 QStringLiteral("processo não resolvido para um executável")},
        PeerCase{"RequiredExecutableDiffers", platform::PeerCredentials{1001, 4242}, jexExecutable,
                 QStringLiteral("/usr/bin/python3"), PeerRejection{PeerRejection::Kind::executableMismatch},
                 QStringLiteral("executável não satisfaz o requisito")}),
    [](const ::testing::TestParamInfo<PeerCase> &info) { return std::string(info.param.name); });

TEST(PeerCredentials, TheKernelReportsThisProcessOnBothEndsOfAPair)
{
    int pair[2];
    // This process creates both ends, so the peer seen from either one is the process itself.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const auto credentials = platform::peerCredentials(pair[0]);
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(credentials->uid, ::getuid());
    EXPECT_EQ(credentials->pid, ::getpid());
    // The kernel's own link to the running program gives the expected path without hard-coding it.
    EXPECT_EQ(platform::processExecutable(credentials->pid), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    // This test program is never the sibling app: it passes only when no executable is required.
    if (peldaJexLink::requiredExecutable().isEmpty()) {
        EXPECT_EQ(peldaJexLink::authorize(pair[0]), std::nullopt);
    } else {
        EXPECT_EQ(peldaJexLink::authorize(pair[0]), PeerRejection{PeerRejection::Kind::executableMismatch});
    }
    ::close(pair[0]);
    ::close(pair[1]);
    // An invalid descriptor must give no credentials rather than zeroed ones, which would read as
    // uid 0.
    EXPECT_FALSE(platform::peerCredentials(-1).has_value());
}

} // namespace
