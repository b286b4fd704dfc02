/*
 * Drives an AgentInbox through its queue, its dismissal timer, its on/off switch and its socket
 * listener, with time that moves only when a test advances the ManualScheduler. Most tests hand
 * notices straight to accept, which works without start; the listener tests use a real socket in a
 * temporary folder. Settings changes, watch signals and notices from the socket take effect
 * through queued main-thread work, so runMainThreadTasks has to run before their result is
 * checked.
 */
#include "agent/AgentInbox.h"
#include "siblinglink/PeldaJexLink.h"
#include "infra/UserDefaults.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// No connection is opened under this name, so the watches get a disconnected bus and the tests
// emit their signals by hand.
const QDBusConnection offline(QStringLiteral("rv-offline"));
const QString switchKey = QStringLiteral("rodudovirer.auto.jexAnnouncements");

// Each call makes a fresh id, so two notices with the same title still count as different. A test
// that needs a duplicate has to copy a notice instead.
PeldaJexAnnouncement notice(const QString &title,
                            PeldaJexAnnouncement::Urgency urgency = PeldaJexAnnouncement::Urgency::normal)
{
    PeldaJexAnnouncement n;
    n.id = QUuid::createUuid();
    n.sender = PeldaJexApp::jex;
    n.title = title;
    n.urgency = urgency;
    n.sentAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    return n;
}

// The inbox is declared last because it is built from the members above it. It is therefore
// destroyed first, while the objects it was given still exist.
class Inbox : public ::testing::Test
{
protected:
    // The placeholder lets a test compare titles without dereferencing an empty optional, and
    // record in a list that nothing is left.
    QString title() const { return inbox.current() ? inbox.current()->title : QStringLiteral("(nothing)"); }
    // Runs the queued main-thread work: notices from the listener, switch and watch events.
    static void runMainThreadTasks() { QCoreApplication::processEvents(); }

    // Comes first because the preferences file and the socket path are both derived from it.
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    platform::SiblingAppWatch jexWatch{QStringLiteral("app.tesmar.jex"), offline};
    platform::SleepWatch sleep{offline};
    QString socketPath = folder.file(QStringLiteral("pelda-jex.sock"));
    QList<QUrl> opened;
    // Links are recorded in a list, so acting on a notice opens nothing on the machine running the
    // tests.
    AgentInbox inbox{defaults, scheduler, jexWatch, sleep, socketPath, [this](const QUrl &url) { opened.append(url); }};
};

TEST_F(Inbox, ANoticeFromTheSocketBecomesCurrent)
{
    inbox.start();
    ASSERT_TRUE(inbox.listening());
    // Created after start, so it counts just the change caused by the notice.
    QSignalSpy activeChanges(&inbox, &AgentInbox::activeChanged);
    ASSERT_EQ(peldaJexLink::send(notice(QStringLiteral("Contrato\naprovado")), socketPath), std::nullopt);
    runMainThreadTasks();
    // The line break in the sent title has become a space.
    EXPECT_EQ(title(), QStringLiteral("Contrato aprovado"));
    EXPECT_TRUE(inbox.active());
    EXPECT_EQ(activeChanges.count(), 1);
}

TEST_F(Inbox, SevenNoticesKeepFiveQueuedAndComeBackNewestFirst)
{
    const QStringList titles = {"A", "B", "C", "D", "E", "F", "G"};
    // Each notice displaces the current one into the queue. With G on show, F to B fill the five
    // places and A, the oldest, is dropped.
    for (const QString &t : titles)
        inbox.accept(notice(t));
    EXPECT_EQ(title(), QStringLiteral("G"));
    EXPECT_EQ(inbox.waiting(), 5);

    // The title is read after each dismissal, so G is missing from the list and the last entry is
    // the placeholder.
    QStringList shown;
    while (inbox.current()) {
        inbox.dismissCurrent();
        shown.append(title());
    }
    EXPECT_EQ(shown, (QStringList{"F", "E", "D", "C", "B", "(nothing)"}));
    EXPECT_EQ(inbox.waiting(), 0);
}

TEST_F(Inbox, ARepeatedIdChangesNothingNotEvenTheTimer)
{
    PeldaJexAnnouncement first = notice(QStringLiteral("primeiro"), PeldaJexAnnouncement::Urgency::important);
    inbox.accept(first);
    inbox.accept(notice(QStringLiteral("segundo")));
    // Watches from here on, because "primeiro" is important and has already raised the token once.
    QSignalSpy tokens(&inbox, &AgentInbox::arrivalTokenChanged);
    scheduler.advance(5);

    // The copy keeps the id but changes the title, which would show if a duplicate replaced the
    // stored notice.
    PeldaJexAnnouncement again = first;
    again.title = QStringLiteral("outro texto");
    inbox.accept(again); // queued id
    PeldaJexAnnouncement current = *inbox.current();
    current.title = QStringLiteral("mais um");
    inbox.accept(current); // current id
    EXPECT_EQ(title(), QStringLiteral("segundo"));
    EXPECT_EQ(inbox.waiting(), 1);
    EXPECT_EQ(tokens.count(), 0);

    // 5 s + 4 s reach the nine seconds. Had the repeated id restarted the timer, "segundo" would
    // stay until 14 s.
    scheduler.advance(4); // 9 s after "segundo" came up
    EXPECT_EQ(title(), QStringLiteral("primeiro"));
}

TEST_F(Inbox, OnlyImportantNoticesRaiseTheArrivalToken)
{
    inbox.accept(notice(QStringLiteral("normal")));
    EXPECT_EQ(inbox.arrivalToken(), 0);
    inbox.accept(notice(QStringLiteral("importante"), PeldaJexAnnouncement::Urgency::important));
    EXPECT_EQ(inbox.arrivalToken(), 1);
}

// On one time line, A comes at 0 s and B displaces it at 4 s. B goes at 4 + 9 = 13 s, and A then
// stays until 13 + 9 = 22 s, since the four seconds it had before do not count.
TEST_F(Inbox, EachNoticeIsDismissedNineSecondsAfterItCameUp)
{
    inbox.accept(notice(QStringLiteral("A")));
    scheduler.advance(4);
    inbox.accept(notice(QStringLiteral("B")));
    scheduler.advance(8.9);
    EXPECT_EQ(title(), QStringLiteral("B"));
    scheduler.advance(0.1);
    EXPECT_EQ(title(), QStringLiteral("A")) << "the displaced notice comes back";
    scheduler.advance(8.9);
    EXPECT_EQ(title(), QStringLiteral("A")) << "with nine seconds of its own";
    scheduler.advance(0.1);
    EXPECT_FALSE(inbox.current().has_value());
    // No timer may outlive the last notice.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Inbox, HoveringHoldsTheDismissalUntilThePointerLeaves)
{
    inbox.accept(notice(QStringLiteral("A")));
    scheduler.advance(5);
    inbox.setHovering(true);
    scheduler.advance(60);
    EXPECT_EQ(title(), QStringLiteral("A"));

    inbox.accept(notice(QStringLiteral("B"))); // arrives under the pointer: no timer
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // Leaving starts a full nine seconds, not the remainder from before the hover.
    inbox.setHovering(false);
    scheduler.advance(8);
    // Entering again cancels the timer with one second left, and leaving starts it afresh.
    // Otherwise B would be gone before the next 8.9 s have passed.
    inbox.setHovering(true); // back before the nine seconds ran out
    inbox.setHovering(false);
    scheduler.advance(8.9);
    EXPECT_EQ(title(), QStringLiteral("B"));
    scheduler.advance(0.1);
    EXPECT_EQ(title(), QStringLiteral("A"));
}

TEST_F(Inbox, ActingOpensTheLinkThenDismisses)
{
    PeldaJexAnnouncement withAction = notice(QStringLiteral("com link"));
    withAction.action = PeldaJexAnnouncement::Action{QStringLiteral("Ver"), QUrl(QStringLiteral("jex://inbox"))};
    // Accepted first, so that it waits beneath the notice with the link and comes up after it.
    inbox.accept(notice(QStringLiteral("sem link")));
    inbox.accept(withAction);

    inbox.actOnCurrent();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("jex://inbox"))});
    EXPECT_EQ(title(), QStringLiteral("sem link"));

    // Without an action there is nothing to open, but the notice is dismissed all the same.
    inbox.actOnCurrent();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(inbox.current().has_value());
    // With no current notice the call has no effect.
    inbox.actOnCurrent();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(Inbox, TurningTheSwitchOffClearsEverythingAndStopsListening)
{
    inbox.start();
    inbox.accept(notice(QStringLiteral("A"), PeldaJexAnnouncement::Urgency::important));
    inbox.accept(notice(QStringLiteral("B")));
    // Shows that the file was there, so its absence further down means it was removed.
    ASSERT_TRUE(QFileInfo::exists(socketPath));

    defaults.setValue(switchKey, false);
    runMainThreadTasks();
    EXPECT_FALSE(inbox.enabled());
    EXPECT_FALSE(inbox.listening());
    EXPECT_FALSE(inbox.current().has_value());
    EXPECT_EQ(inbox.waiting(), 0);
    // Clearing the notices leaves the token alone: it still holds the one step raised by A.
    EXPECT_EQ(inbox.arrivalToken(), 1);
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    inbox.accept(notice(QStringLiteral("C")));
    EXPECT_FALSE(inbox.current().has_value()) << "notices are dropped while the switch is off";

    // Listening resumes without another call to start, and neither the cleared notices nor the
    // dropped C return.
    defaults.setValue(switchKey, true);
    runMainThreadTasks();
    EXPECT_TRUE(inbox.listening());
    EXPECT_FALSE(inbox.current().has_value());
}

TEST_F(Inbox, AFailingListenerRetriesAfter2_6And15SecondsThenWaitsForAWake)
{
    // Another listener holds the socket, so every start fails with alreadyListening.
    auto holder = std::make_unique<PeldaJexListener>(socketPath, [](const PeldaJexAnnouncement &) {},
                                                     [](LogLevel, const QString &) {});
    ASSERT_EQ(holder->start(), std::nullopt);

    inbox.start();
    EXPECT_FALSE(inbox.listening());
    // One attempt at start and three retries, at 2, 2 + 6 = 8 and 8 + 15 = 23 s. Each failure but
    // the last leaves exactly one retry scheduled.
    for (double delay : {2.0, 6.0, 15.0}) {
        EXPECT_EQ(scheduler.pendingCount(), 1u);
        scheduler.advance(delay); // the retry fails again
    }
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "the series gives up after four attempts";

    // Freeing the socket is not noticed by itself: once the series has ended, no amount of time
    // brings another attempt.
    holder.reset();
    scheduler.advance(600);
    EXPECT_FALSE(inbox.listening());

    Q_EMIT sleep.woke();
    runMainThreadTasks();
    EXPECT_TRUE(inbox.listening());
}

struct RetryCase
{
    const char *name;
    double dueAt; // seconds after the first failed start
};

void PrintTo(const RetryCase &row, std::ostream *out)
{
    *out << row.name;
}

// Inbox already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class InboxRetries : public Inbox, public ::testing::WithParamInterface<RetryCase>
{
};

TEST_P(InboxRetries, ComeExactlyOnSchedule)
{
    auto holder = std::make_unique<PeldaJexListener>(socketPath, [](const PeldaJexAnnouncement &) {},
                                                     [](LogLevel, const QString &) {});
    ASSERT_EQ(holder->start(), std::nullopt);
    inbox.start();
    // Stops just short of the retry under test. For 8 s that is 7.99 s: the retry at 2 s has
    // failed against the holder and the next one is still pending.
    scheduler.advance(GetParam().dueAt - 0.01);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    holder.reset(); // the socket is free from now on
    EXPECT_FALSE(inbox.listening());
    scheduler.advance(0.01);
    EXPECT_TRUE(inbox.listening());
}

// The times add up from the first failure, so the delays 2, 6 and 15 s become 2, 8 and 23.
INSTANTIATE_TEST_SUITE_P(Delays, InboxRetries,
                         ::testing::Values(RetryCase{"FirstAfter2Seconds", 2}, RetryCase{"SecondAfter6More", 8},
                                           RetryCase{"ThirdAfter15More", 23}),
                         [](const ::testing::TestParamInfo<RetryCase> &info) { return std::string(info.param.name); });

TEST_F(Inbox, AJexLaunchRestartsAGivenUpListenerAndANewFailureStartsAt2Seconds)
{
    auto holder = std::make_unique<PeldaJexListener>(socketPath, [](const PeldaJexAnnouncement &) {},
                                                     [](LogLevel, const QString &) {});
    ASSERT_EQ(holder->start(), std::nullopt);
    inbox.start();
    // 2 + 6 + 15 s use up the whole series.
    scheduler.advance(23);
    ASSERT_EQ(scheduler.pendingCount(), 0u);

    Q_EMIT jexWatch.launched(); // fails again: a new series
    runMainThreadTasks();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    holder.reset();
    // The delays begin again at 2 s, so 1.9 s is too early and another 0.1 s brings the retry that
    // succeeds.
    scheduler.advance(1.9);
    EXPECT_FALSE(inbox.listening());
    scheduler.advance(0.1);
    EXPECT_TRUE(inbox.listening());
}

TEST_F(Inbox, StopClosesTheSocketAndClearsNotices)
{
    inbox.start();
    inbox.accept(notice(QStringLiteral("A")));
    inbox.stop();
    EXPECT_FALSE(inbox.listening());
    EXPECT_FALSE(inbox.current().has_value());
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    // A wake would restart a listener that is still observed, so this shows that stop ended the
    // observation.
    Q_EMIT sleep.woke();
    runMainThreadTasks();
    EXPECT_FALSE(inbox.listening()) << "no observation after stop";
}

TEST_F(Inbox, TheSamplePreviewStaysUntilDismissed)
{
    // With the switch off, the later enabled() can only come from the preview.
    defaults.setValue(switchKey, false);
    AgentInbox sample{defaults, scheduler, jexWatch, sleep, socketPath, [](const QUrl &) {}};
    ASSERT_FALSE(sample.enabled());
    sample.loadPreview(3);
    EXPECT_TRUE(sample.enabled());
    ASSERT_TRUE(sample.current().has_value());
    EXPECT_EQ(sample.current()->title.size(), 24);
    EXPECT_EQ(sample.current()->body->size(), 101);
    EXPECT_EQ(sample.waiting(), 3);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Dismissing a preview empties it altogether: the three waiting notices go too, instead of the
    // next one coming up.
    sample.dismissCurrent();
    EXPECT_FALSE(sample.current().has_value());
    EXPECT_EQ(sample.waiting(), 0);

    sample.loadPreview(0, QStringLiteral("long"));
    EXPECT_EQ(sample.current()->title.size(), 75);
    EXPECT_EQ(sample.current()->body->size(), 164);
    sample.loadPreview(0, QStringLiteral("title"));
    EXPECT_FALSE(sample.current()->body.has_value());
}

TEST_F(Inbox, SampleModeNeitherObservesNorListens)
{
    // The variable is set just around the constructor, so the mode has to be settled there and
    // kept. Unsetting it spares later tests in the same process.
    qputenv("TESMAR_PELDA_SNAPSHOT", "");
    AgentInbox sample{defaults, scheduler, jexWatch, sleep, socketPath, [](const QUrl &) {}};
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    EXPECT_TRUE(sample.headless());
    sample.start();
    EXPECT_FALSE(sample.listening());
    EXPECT_FALSE(QFileInfo::exists(socketPath));
}

} // namespace
