#include "app/ActivationPolicyCoordinator.h"
#include "app/SingleInstance.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

using namespace rv;

namespace {

TEST(SingleInstance, ASecondLaunchHandsItsLinksToTheFirst)
{
    test::TempFolder folder;
    const QString socket = folder.file(QStringLiteral("instance.sock"));
    SingleInstance first(socket);
    ASSERT_TRUE(first.listen());
    QSignalSpy urls(&first, &SingleInstance::urlReceived);
    QSignalSpy reopens(&first, &SingleInstance::reopenRequested);

    // The second launch runs in another thread here, as it would in another process.
    auto forward = [&](QStringList links) {
        return QtConcurrent::run([socket, links] { return SingleInstance(socket).forwardToRunning(links); });
    };
    auto sent = forward({QStringLiteral("rodudovirer://open/clipboard"), QStringLiteral("rodudovirer://search?q=a")});
    while (urls.count() < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(sent.result());
    EXPECT_EQ(urls.at(0).at(0).toUrl(), QUrl(QStringLiteral("rodudovirer://open/clipboard")));
    EXPECT_EQ(urls.at(1).at(0).toUrl(), QUrl(QStringLiteral("rodudovirer://search?q=a")));

    auto reopen = forward({});
    while (reopens.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(reopen.result());
}

TEST(SingleInstance, NobodyListeningMeansThisLaunchRuns)
{
    test::TempFolder folder;
    SingleInstance launch(folder.file(QStringLiteral("instance.sock")));
    EXPECT_FALSE(launch.forwardToRunning({}, 200));
    folder.write(QStringLiteral("instance.sock"), "stale");
    EXPECT_TRUE(launch.listen());
}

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
