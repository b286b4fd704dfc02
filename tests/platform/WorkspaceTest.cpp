/*
 * Checks how Workspace shows files and hands addresses to the desktop, without touching the real
 * desktop. The reveal tests run on a private session bus, with or without a fake file manager
 * registered on it, and record the folders opened instead. The opener tests run a small shell
 * script as the opener and collect the answers; time there passes only when the manual scheduler
 * is advanced, while process exits arrive through the event loop.
 */
#include "platform/Workspace.h"
#include "support/ManualScheduler.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

#include <QDBusConnection>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace rv::test {

// The file manager's side of the freedesktop interface: records what it was asked to show.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // One entry for each call, so the number of calls can be told from the number of files.
    QList<QStringList> shown;

public Q_SLOTS:
    // QtDBus finds the slot by name and argument types, so the unused second string has to stay in
    // the signature.
    void ShowItems(const QStringList &uris, const QString &) { shown.append(uris); }
};

} // namespace rv::test

namespace {

using namespace rv;

class WorkspaceRevealTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running with no bus to talk to; TearDown
        // still runs.
        ASSERT_FALSE(bus.address.isEmpty());
        client.emplace(QDBusConnection::connectToBus(bus.address, QStringLiteral("workspace-client")));
        ASSERT_TRUE(client->isConnected());
        workspace = Workspace::onBus(*client, [this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The connection closes once its last QDBusConnection copy is gone, so the workspace and
        // the client are dropped before their name is. The file manager's name exists in just one
        // test; disconnecting an unknown name does nothing.
        workspace.reset();
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("workspace-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }

    // Declared first and so destroyed last: the bus outlives the connection and the workspace that
    // use it.
    test::PrivateSessionBus bus;
    std::optional<QDBusConnection> client;
    std::unique_ptr<Workspace> workspace;
    QList<QUrl> opened;
};

TEST_F(WorkspaceRevealTest, TheFileManagerGetsEveryFileInOneCall)
{
    test::FakeFileManager fileManager;
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, QStringLiteral("file-manager"));
    // The object is in place before the service name is claimed, so whoever sees the name can
    // already call it.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    workspace->reveal(QStringList{QStringLiteral("/tmp/stack/a b.txt"), QStringLiteral("/tmp/stack/c.png")});

    // The fake lives in this thread, so its slot runs only while this wait turns the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }));
    const QStringList expected{QStringLiteral("file:///tmp/stack/a b.txt"), QStringLiteral("file:///tmp/stack/c.png")};
    // One outer entry with both files inside; a call for each file would give two entries.
    EXPECT_EQ(fileManager.shown, QList<QStringList>{expected});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(WorkspaceRevealTest, WithoutAFileManagerEachFilesFolderOpens)
{
    // Three files lie in two folders: /tmp/one is named twice but opens once, and the folders keep
    // the order in which they first appear.
    workspace->reveal(QStringList{QStringLiteral("/tmp/one/a.txt"), QStringLiteral("/tmp/two/b.txt"),
                                  QStringLiteral("/tmp/one/c.txt")});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/tmp/one")), QUrl::fromLocalFile(QStringLiteral("/tmp/two"))}));
}

// The desktop's opener as a shell script that records the address it was given, then does what
// the case says.
class WorkspaceOpenerTest : public testing::Test
{
protected:
    std::unique_ptr<Workspace> withOpener(const QByteArray &then)
    {
        // $0 is the script's own path, so the address lands in opener.address beside it. It is
        // written before the case's command runs, which lets a test wait for that file to know
        // that the opener has started.
        folder.write(QStringLiteral("opener"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.address\"\n" + then + "\n");
        QFile::setPermissions(folder.file(QStringLiteral("opener")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return openerAt(folder.file(QStringLiteral("opener")));
    }

    std::unique_ptr<Workspace> openerAt(const QString &program)
    {
        // No connection was ever made under this name, so the workspace gets a bus that is not
        // connected.
        return Workspace::onBus(QDBusConnection(QStringLiteral("none")), [](const QUrl &) { return true; }, program,
                                scheduler);
    }

    void open(Workspace &workspace, const QUrl &url)
    {
        // Answers go into a list and not a single flag, so that a second answer to the same
        // request would show.
        workspace.openAnswering(url, &context, [this](bool taken) { answers.append(taken); });
    }

    test::TempFolder folder;
    test::ManualScheduler scheduler;
    QObject context;
    QList<bool> answers;
};

struct OpenerCase
{
    const char *name;
    QByteArray then;
    bool taken;
};

class WorkspaceOpenerAnswer : public WorkspaceOpenerTest, public testing::WithParamInterface<OpenerCase>
{
};

TEST_P(WorkspaceOpenerAnswer, FollowsTheOpenersExitStatus)
{
    auto workspace = withOpener(GetParam().then);
    const QUrl mail(QStringLiteral("mailto:a@b.test?subject=Ol%C3%A1%20a&body=x%0Ay"));
    open(*workspace, mail);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QList<bool>{GetParam().taken});
    // The address reaches the opener as it was composed, percent-encoding and all.
    EXPECT_EQ(folder.read(QStringLiteral("opener.address")), mail.toEncoded());
    // The exit has already answered; letting the patience run out afterwards must not add another
    // answer.
    scheduler.advance(Workspace::openerPatience);
    EXPECT_EQ(answers.size(), 1);
}

// Only exit status 0 counts as taken. The last script kills its own shell ($$), so it ends by a
// signal with no exit status of its own.
INSTANTIATE_TEST_SUITE_P(Cases, WorkspaceOpenerAnswer,
                         testing::Values(OpenerCase{"Success", "exit 0", true},
                                         OpenerCase{"NoApplication", "exit 4", false},
                                         OpenerCase{"Killed", "kill -9 $$", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WorkspaceOpenerTest, WithoutAnOpenerNothingTakesIt)
{
    // The file was never written, so the program cannot start; the refusal comes without the
    // scheduler moving.
    auto workspace = openerAt(folder.file(QStringLiteral("no-such-opener")));
    open(*workspace, QUrl(QStringLiteral("https://example.test")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QList<bool>{false});
}

TEST_F(WorkspaceOpenerTest, AnOpenerStillAtWorkAfterItsPatienceCountsAsTaken)
{
    // The application runs in the opener's foreground, as a terminal browser would.
    auto workspace = withOpener("exec sleep 3");
    open(*workspace, QUrl(QStringLiteral("https://example.test")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.exists(QStringLiteral("opener.address")); }));

    // Stops 0.1 short of the limit, where there must be no answer yet; the next step covers the
    // rest and brings it.
    scheduler.advance(Workspace::openerPatience - 0.1);
    EXPECT_TRUE(answers.isEmpty());
    scheduler.advance(0.1);
    EXPECT_EQ(answers, QList<bool>{true});
}

TEST_F(WorkspaceOpenerTest, NoAnswerReachesAContextThatIsGone)
{
    auto workspace = withOpener("exec sleep 3");
    auto *shortLived = new QObject;
    bool told = false;
    workspace->openAnswering(QUrl(QStringLiteral("https://example.test")), shortLived, [&](bool) { told = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.exists(QStringLiteral("opener.address")); }));
    // The context goes while the request is still open, so the answer due at the end of the
    // patience has nobody to reach.
    delete shortLived;
    scheduler.advance(Workspace::openerPatience);
    EXPECT_FALSE(told);
}

} // namespace

#include "WorkspaceTest.moc"
