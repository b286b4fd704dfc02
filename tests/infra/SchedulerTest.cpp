#include "infra/Scheduler.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rv;

TEST(ManualScheduler, RunsDueTasksInOrderAndHonoursCancelAndContext)
{
    test::ManualScheduler scheduler;
    QStringList ran;
    auto context = std::make_unique<QObject>();
    scheduler.after(2.0, nullptr, [&] { ran << QStringLiteral("b@%1").arg(scheduler.now()); });
    scheduler.after(1.0, nullptr, [&] { ran << QStringLiteral("a@%1").arg(scheduler.now()); });
    const auto cancelled = scheduler.after(1.5, nullptr, [&] { ran << QStringLiteral("cancelled"); });
    scheduler.after(1.5, context.get(), [&] { ran << QStringLiteral("orphan"); });
    scheduler.cancel(cancelled);
    context.reset();

    scheduler.advance(1.9);
    EXPECT_EQ(ran, QStringList{QStringLiteral("a@1")});
    scheduler.advance(0.1);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a@1"), QStringLiteral("b@2")}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(SystemScheduler, RunsWorkOnTheEventLoopAndDropsCancelledWork)
{
    Scheduler &scheduler = Scheduler::system();
    QObject context;
    bool ran = false;
    bool cancelledRan = false;
    const auto cancelled = scheduler.after(0, &context, [&] { cancelledRan = true; });
    scheduler.after(0, &context, [&] { ran = true; });
    scheduler.cancel(cancelled);
    const double before = scheduler.now();
    QTimer guard;
    guard.start(5000);
    while (!ran && guard.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(cancelledRan);
    EXPECT_GE(scheduler.now(), before);
}
