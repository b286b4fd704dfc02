// The Dock badges on a private session bus of their own: a listener stands in for a dock that
// follows the launcher entries.
#include "dockusage/DockUsageOverlayController.h"
#include "FakeUsageFetch.h"
#include "infra/UserDefaults.h"
#include "music/LockSessionSource.h"
#include "support/ManualScheduler.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <gtest/gtest.h>

namespace rv::test {

// Records every launcher update on the bus, in order of arrival.
class LauncherListener : public QObject
{
    Q_OBJECT
public:
    // What one signal carried: the launcher's URI and the properties sent for it.
    struct Update
    {
        QString uri;
        QVariantMap properties;
    };
    QList<Update> updates;

    // Filters by launcher and keeps the order of arrival, so last() on the result is the state a
    // dock would be showing. The id goes without the ".desktop" ending.
    QList<Update> to(const QString &id) const
    {
        QList<Update> matching;
        for (const Update &update : updates) {
            if (update.uri == QStringLiteral("application://%1.desktop").arg(id))
                matching.append(update);
        }
        return matching;
    }

public Q_SLOTS:
    // Connected by name through SLOT(), so it has to stay a slot with exactly these parameter
    // types. The moc file included at the end of the source makes it callable.
    void onUpdate(const QString &uri, const QVariantMap &properties) { updates.append({uri, properties}); }
};

// Reports one unchanging state. Sleep, lock and session changes reach the overlay through the
// signals that the tests emit on this object, not through these values.
class FakeLockSession final : public LockSessionSource
{
public:
    Session session() const override { return {true, false, true}; }
    bool displayAsleep() const override { return false; }
};

} // namespace rv::test

namespace {

using namespace rv;
using test::LauncherListener;

// Must match the URI that probe() sends. No provider maps to it, so probes never mix with the
// updates of a real launcher.
const QString probeID = QStringLiteral("probe");

// The figures of a shown launcher; the progress within the rounding of its arithmetic.
::testing::AssertionResult showsFigures(const QVariantMap &properties, qint64 count, double progress)
{
    // Progress is copied from what was sent, so comparing the maps checks the set of keys and the
    // other values exactly. The number itself is compared separately with a tolerance. If progress
    // is missing, the maps differ and the check fails.
    const QVariantMap expected{{QStringLiteral("count"), QVariant::fromValue(count)},
                               {QStringLiteral("count-visible"), true},
                               {QStringLiteral("progress"), properties.value(QStringLiteral("progress"))},
                               {QStringLiteral("progress-visible"), true},
                               {QStringLiteral("urgent"), false}};
    const QVariant sent = properties.value(QStringLiteral("progress"));
    if (properties != expected || sent.metaType() != QMetaType::fromType<double>() ||
        std::abs(sent.toDouble() - progress) > 1e-12)
        return ::testing::AssertionFailure() << QDebug::toString(properties).toStdString();
    return ::testing::AssertionSuccess();
}

// Clearing hides both figures and carries no count or progress, so a comparison with this map also
// fails if old figures are sent along.
const QVariantMap clearing{{QStringLiteral("count-visible"), false}, {QStringLiteral("progress-visible"), false}};

class DockUsageOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address.isEmpty()) << "needs dbus-run-session";
        // Sending and listening use separate connections, so that updates travel through the bus
        // daemon as they would to a dock in another process.
        sender = QDBusConnection::connectToBus(bus.address, QStringLiteral("overlay"));
        hearing = QDBusConnection::connectToBus(bus.address, QStringLiteral("dock"));
        ASSERT_TRUE(sender.isConnected());
        // The empty service and path accept the signal from any sender and any object. Probes and
        // overlay updates therefore arrive at the same slot.
        ASSERT_TRUE(hearing.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                    QStringLiteral("Update"), &listener, SLOT(onUpdate(QString, QVariantMap))));
        // The bus daemon takes the listener's match rule after connect() returns.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // A probe sent too early is lost, so a new one goes out about every 100 ms until one
            // arrives.
            probe();
            return QTest::qWaitFor([&] { return !listener.to(probeID).isEmpty(); }, 100);
        }));
        // Several probes may have come in by now, and the tests count updates from zero.
        listener.updates.clear();

        // These files are what makes an application count as installed. Claude and ChatGPT have
        // one launcher each and Antigravity has two.
        for (const char *id : {"antigravity", "antigravity-ide", "claude", "chatgpt"})
            applications.write(QString::fromLatin1(id) + QStringLiteral(".desktop"),
                               QByteArray("[Desktop Entry]\nType=Application\nName=App\nExec=app\nIcon=app\n"));
        model = std::make_unique<DockUsageModel>(defaults, fetch.fetch(), scheduler);
        overlay = std::make_unique<DockUsageOverlayController>(
            *model, DockUsageOverlayController::Services{session, scheduler, sender, &desktopIDs, {applications.path()}});
    }

    void TearDown() override
    {
        // The overlay goes first, while its connection is still open. The connections are then
        // closed by name, because connectToBus() returns an existing connection for a name in use
        // and the next test would get the one to this bus.
        overlay.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("overlay"));
        QDBusConnection::disconnectFromBus(QStringLiteral("dock"));
    }

    // Providers without a case have no launcher. Codex falls there, which the test of the missing
    // launcher relies on.
    static QStringList desktopIDs(DockUsageProvider provider)
    {
        switch (provider) {
        case DockUsageProvider::claude:
            return {QStringLiteral("claude")};
        case DockUsageProvider::chatGPT:
            return {QStringLiteral("chatgpt")};
        case DockUsageProvider::antigravity:
            return {QStringLiteral("antigravity"), QStringLiteral("antigravity-ide")};
        default:
            return {};
        }
    }

    // Sent on the overlay's own connection, since the order of arrival is kept for messages from
    // one sender.
    void probe()
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/probe"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                         QStringLiteral("Update"));
        signal << QStringLiteral("application://probe.desktop") << QVariantMap();
        sender.send(signal);
    }

    // Everything the overlay sent so far has arrived: a probe sent after it on the same
    // connection came through.
    void settle()
    {
        const qsizetype before = listener.to(probeID).size();
        probe();
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener.to(probeID).size() > before; }));
    }

    // Claude at 42 % resetting in `claudeResetSeconds`, Antigravity at 7.4 %, both fresh.
    void connectBoth(qint64 claudeResetSeconds = 3600)
    {
        // Has to come before connecting, because a hidden model with the badges off starts no
        // fetch and there would be nothing to answer.
        model->setVisible(true);
        model->connectProvider(DockUsageProvider::claude);
        model->connectProvider(DockUsageProvider::antigravity);
        const QDateTime now = scheduler.wallNow();
        fetch.answer(DockUsageProvider::claude,
                     ProviderUsageSnapshot{{{QStringLiteral("five_hour"), 42, 18000, now.addSecs(claudeResetSeconds), std::nullopt}},
                                           now, std::nullopt});
        fetch.answer(DockUsageProvider::antigravity,
                     ProviderUsageSnapshot{{{QStringLiteral("pro"), 7.4, 18000, std::nullopt, QStringLiteral("Modelos A")}},
                                           now, std::nullopt});
    }

    test::PrivateSessionBus bus;
    // An unconnected placeholder, as QDBusConnection has no default constructor. SetUp() replaces
    // it once the address of the bus is known.
    QDBusConnection sender{QString()};
    QDBusConnection hearing{QString()};
    LauncherListener listener;
    test::TempFolder applications;
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    test::FakeFetch fetch;
    test::FakeLockSession session;
    std::unique_ptr<DockUsageModel> model;
    // Declared after the model and everything else it was given, so it is also destroyed first
    // when SetUp() stops early.
    std::unique_ptr<DockUsageOverlayController> overlay;
};

TEST_F(DockUsageOverlayTest, WithNothingConnectedTheButtonAsksForAServiceFirst)
{
    overlay->toggle();
    EXPECT_EQ(model->notice(), QStringLiteral("Conecte um serviço antes de mostrar o uso no Dock."));
    EXPECT_FALSE(model->dockEnabled());
    EXPECT_FALSE(model->overlayActive());
    EXPECT_FALSE(overlay->tracking());
    settle();
    EXPECT_EQ(listener.updates.size(), 1); // the probe alone
}

// Being connected is not enough for the badges, as a launcher must exist too. One such service
// suffices: with Claude added, the same button turns them on and clears the notice, although Codex
// still has none.
TEST_F(DockUsageOverlayTest, WithoutALauncherForAnyConnectedServiceTheButtonSaysSo)
{
    // Codex has no desktop application here.
    model->connectProvider(DockUsageProvider::codex);
    overlay->toggle();
    EXPECT_EQ(model->notice(), QStringLiteral("Nenhum serviço conectado tem um app instalado neste computador."));
    EXPECT_FALSE(model->dockEnabled());
    EXPECT_FALSE(overlay->tracking());

    model->connectProvider(DockUsageProvider::claude);
    overlay->toggle();
    EXPECT_TRUE(model->dockEnabled());
    EXPECT_EQ(model->notice(), std::nullopt);
    EXPECT_TRUE(overlay->tracking());
}

TEST_F(DockUsageOverlayTest, EachInstalledLauncherGetsItsFiguresAndIsClearedOnTheWayOut)
{
    // Claude's window resets after three seconds, within the passes run below, while Antigravity
    // has no reset date.
    connectBoth(3);
    overlay->toggle();
    EXPECT_TRUE(model->dockEnabled());
    EXPECT_EQ(model->notice(), std::nullopt);
    EXPECT_TRUE(model->overlayActive());
    settle();
    ASSERT_EQ(listener.to(QStringLiteral("claude")).size(), 1);
    EXPECT_TRUE(showsFigures(listener.to(QStringLiteral("claude")).first().properties, 42, 0.42));
    for (const QString &id : {QStringLiteral("antigravity"), QStringLiteral("antigravity-ide")}) {
        ASSERT_EQ(listener.to(id).size(), 1) << qPrintable(id);
        // Both launchers of the provider get the same figures. The count is a whole number, so 7.4
        // % is sent as 7, while progress keeps the fraction as 0.074.
        EXPECT_TRUE(showsFigures(listener.to(id).first().properties, 7, 0.074));
    }
    // ChatGPT is installed but not connected, so its launcher gets nothing, not even a clearing.
    EXPECT_TRUE(listener.to(QStringLiteral("chatgpt")).isEmpty());

    // Nothing changed: the next pass sends nothing.
    const qsizetype sent = listener.updates.size();
    scheduler.advance(DockUsageOverlayController::passSeconds);
    settle();
    // The one extra update is the probe from settle().
    EXPECT_EQ(listener.updates.size(), sent + 1);

    // Claude's window resets: its launcher is cleared once.
    scheduler.advance(3);
    settle();
    ASSERT_EQ(listener.to(QStringLiteral("claude")).size(), 2);
    EXPECT_EQ(listener.to(QStringLiteral("claude")).last().properties, clearing);
    scheduler.advance(2);
    settle();
    EXPECT_EQ(listener.to(QStringLiteral("claude")).size(), 2);

    overlay->toggle();
    EXPECT_FALSE(model->dockEnabled());
    EXPECT_FALSE(model->overlayActive());
    EXPECT_FALSE(overlay->tracking());
    settle();
    // Claude was already cleared by its reset, so turning the badges off does not clear it again.
    // The two Antigravity launchers still showed figures and get their clearing now.
    EXPECT_EQ(listener.to(QStringLiteral("claude")).size(), 2);
    for (const QString &id : {QStringLiteral("antigravity"), QStringLiteral("antigravity-ide")}) {
        ASSERT_EQ(listener.to(id).size(), 2) << qPrintable(id);
        EXPECT_EQ(listener.to(id).last().properties, clearing);
    }
    EXPECT_TRUE(listener.to(QStringLiteral("chatgpt")).isEmpty());
}

// The reset is an hour away, so after ten minutes age is the sole difference. As the figures are
// the same, no second update goes out and the launcher is not cleared.
TEST_F(DockUsageOverlayTest, AStaleReadingIsSentLikeAFreshOne)
{
    connectBoth();
    overlay->toggle();
    // Ten minutes on, the reading is the last saved one; the launcher keeps its figures.
    scheduler.advance(600);
    settle();
    ASSERT_TRUE(model->isStale(DockUsageProvider::claude, scheduler.wallNow()));
    ASSERT_EQ(listener.to(QStringLiteral("claude")).size(), 1);
    EXPECT_TRUE(showsFigures(listener.to(QStringLiteral("claude")).last().properties, 42, 0.42));
}

// Sleep and lock are tracked apart. The screens wake while the session is still locked, so that
// signal must not resume anything; the unlock that follows does.
TEST_F(DockUsageOverlayTest, SleepAndLockKeepItSuspendedUntilBothAreOver)
{
    connectBoth();
    overlay->toggle();
    const QUuid running = overlay->generation();

    Q_EMIT session.screensSlept();
    EXPECT_TRUE(model->suspended());
    EXPECT_FALSE(overlay->tracking());
    EXPECT_FALSE(model->overlayActive());
    // Stopping changes the generation, so what was started under the old value can be told apart
    // from the present run.
    EXPECT_NE(overlay->generation(), running);
    Q_EMIT session.screenLocked();
    Q_EMIT session.screensWoke();
    EXPECT_TRUE(model->suspended());
    EXPECT_FALSE(overlay->tracking());

    // No pass and no poll while suspended.
    fetch.calls.clear();
    // Lets updates sent on suspension arrive before they are counted. Otherwise they would be
    // taken for passes made during the two minutes below.
    settle();
    const qsizetype sent = listener.updates.size();
    scheduler.advance(120);
    settle();
    EXPECT_EQ(listener.updates.size(), sent + 1);
    EXPECT_TRUE(fetch.calls.empty());

    Q_EMIT session.screenUnlocked();
    EXPECT_FALSE(model->suspended());
    EXPECT_TRUE(overlay->tracking());
    EXPECT_TRUE(model->overlayActive());
    // The pass runs at once, before any time passes, and the poll starts again.
    settle();
    EXPECT_TRUE(showsFigures(listener.to(QStringLiteral("claude")).last().properties, 42, 0.42));
    scheduler.advance(0);
    // The calls were cleared during suspension, so this one fetch comes from resuming. It needs
    // one turn of the scheduler, whereas the figures above were sent without it.
    EXPECT_EQ(fetch.count(DockUsageProvider::claude), 1);
}

// Goes through the opposite order and adds the session itself as a third reason. The unlock leaves
// sleep in force, the wake leaves the resigned session, and activating it removes the last reason,
// so tracking starts again.
TEST_F(DockUsageOverlayTest, UnlockWithoutWakeStaysSuspended)
{
    connectBoth();
    overlay->toggle();
    Q_EMIT session.screensSlept();
    Q_EMIT session.screenLocked();
    Q_EMIT session.screenUnlocked();
    EXPECT_TRUE(model->suspended());
    EXPECT_FALSE(overlay->tracking());
    Q_EMIT session.sessionResigned();
    Q_EMIT session.screensWoke();
    EXPECT_TRUE(model->suspended());
    Q_EMIT session.sessionActivated();
    EXPECT_FALSE(model->suspended());
    EXPECT_TRUE(overlay->tracking());
}

// The switch alone would allow a start, so this shows that startIfEnabled() also respects
// suspension. It leaves no tracking behind and sends nothing to the launcher.
TEST_F(DockUsageOverlayTest, WithTheBadgesOnAndTheModelSuspendedNothingStarts)
{
    connectBoth();
    model->setDockEnabled(true);
    model->setSuspended(true);
    overlay->startIfEnabled();
    EXPECT_FALSE(overlay->tracking());
    EXPECT_FALSE(model->overlayActive());
    settle();
    EXPECT_TRUE(listener.to(QStringLiteral("claude")).isEmpty());
}

} // namespace

#include "DockUsageOverlayTest.moc"
