/*
 * Exercises DockUsageModel with a temporary preferences file, a scheduler moved by hand and a fake
 * fetch, so the tests wait for no real time and ask no real provider. The model reads its saved
 * state while it is built, so tests of restoring write the preferences first and call makeModel()
 * after. Tests on ConnectedModel start with an empty model already on screen: connecting a
 * provider starts a fetch at once, the test answers it through the fake, and the outcome is
 * checked in the model and in the preferences. Passes of the poll run when the test advances the
 * scheduler, and advance(0) runs what is due on the next turn.
 */
#include "dockusage/DockUsageModel.h"
#include "FakeUsageFetch.h"
#include "infra/ReferenceDate.h"
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;
using test::FakeFetch;
using Case = ProviderUsageProblem::Case;

namespace {

// Fixed so that dates can be written out as numbers: this instant is 794534400 seconds after the
// start of 2001 in UTC, the figure the stored JSON holds further down.
const QDateTime start(QDate(2026, 3, 7), QTime(0, 0), Qt::UTC);

class DockUsageModelTest : public ::testing::Test
{
protected:
    DockUsageModelTest() : scheduler(start) {}

    // Call it after the preferences are in place, since restoring happens in the constructor. A
    // test may build a second model on the same preferences to look at a later launch.
    std::unique_ptr<DockUsageModel> makeModel()
    {
        return std::make_unique<DockUsageModel>(defaults, fakeFetch.fetch(), scheduler);
    }

    // Moves with scheduler.advance(), so a reading stamped with now() is fresh at that point of
    // the test whatever the real clock says.
    QDateTime now() const { return scheduler.wallNow(); }

    void store(const QString &key, const QJsonValue &value) { defaults.setValue(QStringLiteral("rodudovirer.dockUsage.") + key, value); }
    QJsonValue stored(const QString &key) const { return defaults.value(QStringLiteral("rodudovirer.dockUsage.") + key); }
    bool has(const QString &key) const { return defaults.contains(QStringLiteral("rodudovirer.dockUsage.") + key); }
    // Readings are bytes, which a JSON preference cannot hold, so they are kept as a base64
    // string. storedData() undoes this, and gives empty bytes when the key is absent.
    void storeData(const QString &key, const QByteArray &bytes) { store(key, QString::fromLatin1(bytes.toBase64())); }
    QByteArray storedData(const QString &key) const { return QByteArray::fromBase64(stored(key).toString().toLatin1()); }

    void connectStored(const QStringList &providers) { store(QStringLiteral("providers"), QJsonArray::fromStringList(providers)); }

    // Builds a snapshot with a single window of 18000 seconds (five hours) and no reset date, so
    // such a window never ends through a reset. The id matters where a test picks windows, as the
    // pick is matched against it.
    static ProviderUsageSnapshot reading(const QDateTime &fetchedAt, const QString &id = QStringLiteral("five_hour"),
                                         double used = 42)
    {
        return {{{id, used, 18000, std::nullopt, std::nullopt}}, fetchedAt, std::nullopt};
    }

    // Compact output, so that a byte added to a string value adds one byte to the whole. The test
    // of the size limit depends on this.
    static QByteArray encoded(const ProviderUsageSnapshot &snapshot)
    {
        return QJsonDocument(toJson(snapshot)).toJson(QJsonDocument::Compact);
    }

    // Declared ahead of defaults, whose initializer asks it for the path of the preferences file.
    // Members are built in this order and destroyed in reverse.
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    FakeFetch fakeFetch;
};

TEST_F(DockUsageModelTest, RestoresOnlyTheProvidersItKnowsAndNeverChatGPT)
{
    // Two spellings of ChatGPT and an unknown name are mixed with two good ones, in an order other
    // than that of the expected set.
    connectStored({QStringLiteral("grok"), QStringLiteral("ChatGPT"), QStringLiteral("chatGPT"), QStringLiteral("bogus"),
                   QStringLiteral("claude")});
    const auto model = makeModel();
    EXPECT_EQ(model->connected(), (UsageProviders{DockUsageProvider::claude, DockUsageProvider::grok}));
    EXPECT_EQ(model->problems().at(DockUsageProvider::chatGPT), ProviderUsageProblem(Case::unsupported));
    EXPECT_TRUE(model->isStale(DockUsageProvider::chatGPT, now()));
    // Connecting it by hand is refused as well: it does not join the set and no fetch starts.
    model->connectProvider(DockUsageProvider::chatGPT);
    EXPECT_FALSE(model->connected().contains(DockUsageProvider::chatGPT));
    EXPECT_TRUE(fakeFetch.calls.empty());
    // The stored list stays as it was, unknown names included. Neither restoring nor the refused
    // connection writes it back.
    EXPECT_EQ(stored(QStringLiteral("providers")), QJsonArray({QStringLiteral("grok"), QStringLiteral("ChatGPT"),
                                                               QStringLiteral("chatGPT"), QStringLiteral("bogus"),
                                                               QStringLiteral("claude")}));
}

// Checks both ends of the accepted range. A date 86400 seconds ahead is restored as a rate limit,
// while 86401 seconds ahead and one second ago are ignored. All three stay in the preferences, so
// ignoring a date does not mean deleting it.
TEST_F(DockUsageModelTest, ARetryDateUpToADayAheadIsARateLimitAndNoneIsRemoved)
{
    connectStored({QStringLiteral("claude"), QStringLiteral("codex"), QStringLiteral("grok")});
    const QJsonValue inADay = ReferenceDate::toJson(start.addSecs(86400));
    const QJsonValue further = ReferenceDate::toJson(start.addSecs(86401));
    const QJsonValue past = ReferenceDate::toJson(start.addSecs(-1));
    store(QStringLiteral("retry.claude"), inADay);
    store(QStringLiteral("retry.codex"), further);
    store(QStringLiteral("retry.grok"), past);
    const auto model = makeModel();
    EXPECT_EQ(model->problems().at(DockUsageProvider::claude), ProviderUsageProblem::rateLimited(start.addSecs(86400)));
    EXPECT_FALSE(model->problems().contains(DockUsageProvider::codex));
    EXPECT_FALSE(model->problems().contains(DockUsageProvider::grok));
    EXPECT_EQ(stored(QStringLiteral("retry.claude")), inADay);
    EXPECT_EQ(stored(QStringLiteral("retry.codex")), further);
    EXPECT_EQ(stored(QStringLiteral("retry.grok")), past);
}

// The limit is 64000 bytes of decoded JSON. It cannot be the length of the base64 text, because
// 64000 and 64001 bytes both encode to 85336 characters, yet the first is kept and the second
// removed.
TEST_F(DockUsageModelTest, AStoredReadingOverTheLimitIsRemovedUnreadAndOneAtItIsRestoredAsStale)
{
    connectStored({QStringLiteral("claude"), QStringLiteral("codex")});
    ProviderUsageSnapshot padded = reading(start.addSecs(-60));
    // An empty string rather than no value, so that the key and its quotes are already counted in
    // the bare size. Each x added afterwards then adds exactly one byte.
    padded.source = QString();
    const qsizetype bare = encoded(padded).size();
    padded.source = QString(64000 - bare, QLatin1Char('x'));
    // Guards the premise: if the encoding changed, the test would stop here instead of passing
    // with a size away from the limit.
    ASSERT_EQ(encoded(padded).size(), 64000);
    storeData(QStringLiteral("reading.claude"), encoded(padded));
    padded.source = QString(64001 - bare, QLatin1Char('x'));
    ASSERT_EQ(encoded(padded).size(), 64001);
    storeData(QStringLiteral("reading.codex"), encoded(padded));

    const auto model = makeModel();
    EXPECT_EQ(model->snapshots().at(DockUsageProvider::claude).source->size(), 64000 - bare);
    EXPECT_EQ(model->restored(), UsageProviders{DockUsageProvider::claude});
    // A restored reading is stale although it is just 60 seconds old, well below the five minutes
    // a fetched one is given. It still yields a window to show.
    EXPECT_TRUE(model->isStale(DockUsageProvider::claude, now()));
    EXPECT_TRUE(model->window(DockUsageProvider::claude, now()));
    EXPECT_FALSE(model->snapshots().contains(DockUsageProvider::codex));
    EXPECT_FALSE(has(QStringLiteral("reading.codex")));
    EXPECT_TRUE(has(QStringLiteral("reading.claude")));
}

// Each connected provider has a different defect: Claude's reading is exactly a day old, Codex's
// holds "primary" while "secondary" is picked, Grok's is not JSON, and Muse's is a number where a
// base64 string belongs.
TEST_F(DockUsageModelTest, UnusableStoredReadingsAreRemoved)
{
    connectStored({QStringLiteral("claude"), QStringLiteral("codex"), QStringLiteral("grok"), QStringLiteral("muse")});
    storeData(QStringLiteral("reading.claude"), encoded(reading(start.addSecs(-86400))));
    store(QStringLiteral("window.codex"), QStringLiteral("secondary"));
    storeData(QStringLiteral("reading.codex"), encoded(reading(start.addSecs(-60), QStringLiteral("primary"))));
    storeData(QStringLiteral("reading.grok"), "{not json");
    store(QStringLiteral("reading.muse"), 12);
    // A reading of a provider that is not connected is left alone.
    storeData(QStringLiteral("reading.antigravity"), encoded(reading(start.addSecs(-86400))));

    const auto model = makeModel();
    EXPECT_TRUE(model->snapshots().empty());
    EXPECT_TRUE(model->restored().empty());
    for (const char *provider : {"claude", "codex", "grok", "muse"})
        EXPECT_FALSE(has(QStringLiteral("reading.") + QLatin1String(provider))) << provider;
    EXPECT_TRUE(has(QStringLiteral("reading.antigravity")));
    // Dropping the reading leaves the pick alone, so a later reading that has a "secondary" window
    // can use it.
    EXPECT_EQ(model->selectedWindows().at(DockUsageProvider::codex), QStringLiteral("secondary"));
}

// One stored pick, the pick it must become, and whether the saved reading survives the change.
struct MuseMigration
{
    const char *name;
    const char *storedPick;
    const char *pick;
    bool readingKept;
    // Found by GoogleTest through its argument type. Without it a failing case would be printed as
    // raw bytes instead of by its name.
    friend void PrintTo(const MuseMigration &c, std::ostream *os) { *os << c.name; }
};

class MusePickMigration : public DockUsageModelTest, public ::testing::WithParamInterface<MuseMigration>
{
};

// The saved reading already carries the window id of the new pick, so a missing window cannot be
// why it goes. It is dropped when the pick had to be mapped, and kept when "weekly" was already
// right. The musePortal key is removed in both situations.
TEST_P(MusePickMigration, MapsAnEarlierVersionsPicks)
{
    connectStored({QStringLiteral("muse")});
    store(QStringLiteral("musePortal"), true);
    store(QStringLiteral("window.muse"), QString::fromLatin1(GetParam().storedPick));
    storeData(QStringLiteral("reading.muse"), encoded(reading(start.addSecs(-60), QString::fromLatin1(GetParam().pick))));
    const auto model = makeModel();
    EXPECT_EQ(stored(QStringLiteral("window.muse")), QString::fromLatin1(GetParam().pick));
    EXPECT_EQ(model->selectedWindows().at(DockUsageProvider::muse), QString::fromLatin1(GetParam().pick));
    EXPECT_EQ(has(QStringLiteral("reading.muse")), GetParam().readingKept);
    EXPECT_EQ(model->snapshots().contains(DockUsageProvider::muse), GetParam().readingKept);
    EXPECT_FALSE(has(QStringLiteral("musePortal")));
}

// "portal_weekly" becomes "weekly", another name starting with "portal_" becomes "window", and a
// pick without that prefix passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Picks, MusePickMigration,
                         ::testing::Values(MuseMigration{"PortalWeekly", "portal_weekly", "weekly", false},
                                           MuseMigration{"OtherPortal", "portal_x", "window", false},
                                           MuseMigration{"Weekly", "weekly", "weekly", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The first model finds no switch stored and writes false. It is destroyed before the second part,
// which plays a later launch with the badges on.
TEST_F(DockUsageModelTest, WritesTheBadgeSwitchAtConstructionAndFetchesOnlyOnTheNextTurn)
{
    {
        const auto model = makeModel();
        EXPECT_EQ(stored(QStringLiteral("enabled")), QJsonValue(false));
    }
    store(QStringLiteral("enabled"), true);
    connectStored({QStringLiteral("claude")});
    storeData(QStringLiteral("reading.claude"), encoded(reading(start.addSecs(-600))));
    const auto model = makeModel();
    EXPECT_TRUE(model->dockEnabled());
    EXPECT_TRUE(fakeFetch.calls.empty());
    // The saved figures show at once, marked as saved.
    EXPECT_TRUE(model->window(DockUsageProvider::claude, now()));
    EXPECT_TRUE(model->isStale(DockUsageProvider::claude, now()));
    // The constructor only queues the pass, so no time needs to go by but the scheduler has to run
    // once. This fetch is not interactive, as nobody asked for it.
    scheduler.advance(0);
    ASSERT_EQ(fakeFetch.calls.size(), 1u);
    EXPECT_EQ(fakeFetch.calls[0].provider, DockUsageProvider::claude);
    EXPECT_FALSE(fakeFetch.calls[0].interactive);
}

class ConnectedModel : public DockUsageModelTest
{
protected:
    // Providers are connected from the usage window, on screen.
    void SetUp() override
    {
        model = makeModel();
        // With the window hidden and the badges off the model does no fetching, so the tests below
        // need this to get a fetch from connecting.
        model->setVisible(true);
    }

    // Connects and answers the fetch that connecting starts.
    void connectWith(DockUsageProvider provider, UsageFetchOutcome outcome)
    {
        // The fetch has to be in flight before it can be answered, and connecting starts it
        // without the scheduler being advanced.
        model->connectProvider(provider);
        fakeFetch.answer(provider, std::move(outcome));
    }

    // Belongs to the derived fixture, so it is destroyed before the preferences, scheduler and
    // fake fetch that it was built with.
    std::unique_ptr<DockUsageModel> model;
};

// The retry date lies ten seconds in the past, so it does not hold back the fetch, and the success
// then removes it from the preferences.
TEST_F(ConnectedModel, ASuccessStoresTheReadingAndClearsTheRetryDate)
{
    store(QStringLiteral("retry.claude"), ReferenceDate::toJson(start.addSecs(-10)));
    model->connectProvider(DockUsageProvider::claude);
    ASSERT_EQ(fakeFetch.calls.size(), 1u);
    EXPECT_TRUE(fakeFetch.calls[0].interactive);
    EXPECT_EQ(model->refreshing(), UsageProviders{DockUsageProvider::claude});
    const ProviderUsageSnapshot snapshot{
        {{QStringLiteral("five_hour"), 42, 18000, start.addSecs(18000), std::nullopt}}, start, std::nullopt};
    fakeFetch.answer(DockUsageProvider::claude, snapshot);

    // Dates are stored as seconds since the start of 2001 in UTC: fetchedAt is the start of the
    // test, and resetsAt is 794534400 + 18000 = 794552400. Values that are not set leave out their
    // keys instead of writing null.
    const QJsonObject expected = QJsonDocument::fromJson(
        R"({"windows":[{"id":"five_hour","usedPercent":42,"seconds":18000,"resetsAt":794552400}],"fetchedAt":794534400})").object();
    EXPECT_EQ(QJsonDocument::fromJson(storedData(QStringLiteral("reading.claude"))).object(), expected);
    EXPECT_FALSE(has(QStringLiteral("retry.claude")));
    EXPECT_EQ(model->snapshots().at(DockUsageProvider::claude), snapshot);
    EXPECT_TRUE(model->refreshing().empty());
    EXPECT_FALSE(model->isStale(DockUsageProvider::claude, now()));
    EXPECT_EQ(stored(QStringLiteral("providers")), QJsonArray{QStringLiteral("claude")});
}

// A problem and whether the reading fetched before it must outlive it.
struct FailureCase
{
    const char *name;
    ProviderUsageProblem problem;
    bool keepsReading;
    friend void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }
};

class FailureAfterASuccess : public ConnectedModel, public ::testing::WithParamInterface<FailureCase>
{
};

// The reading is taken at the very moment it is checked, so its age cannot make it stale. That
// isStale() is true comes from the problem alone, also where the reading is kept and still shown.
TEST_P(FailureAfterASuccess, KeepsOrDropsTheReading)
{
    connectWith(DockUsageProvider::codex, reading(start));
    model->refresh(DockUsageProvider::codex, true);
    fakeFetch.answer(DockUsageProvider::codex, GetParam().problem);
    EXPECT_EQ(model->problems().at(DockUsageProvider::codex), GetParam().problem);
    EXPECT_EQ(model->snapshots().contains(DockUsageProvider::codex), GetParam().keepsReading);
    EXPECT_EQ(has(QStringLiteral("reading.codex")), GetParam().keepsReading);
    EXPECT_EQ(model->window(DockUsageProvider::codex, now()).has_value(), GetParam().keepsReading);
    EXPECT_TRUE(model->isStale(DockUsageProvider::codex, now()));
}

// A server error, being offline and a timeout say nothing against the last figures, so those stay.
// The other four drop the reading from the model and from the preferences, so a later launch
// cannot restore it either.
INSTANTIATE_TEST_SUITE_P(
    Problems, FailureAfterASuccess,
    ::testing::Values(FailureCase{"Server", ProviderUsageProblem::server(503), true},
                      FailureCase{"Offline", Case::offline, true},
                      FailureCase{"TimedOut", Case::timedOut, true},
                      FailureCase{"Authorization", Case::authorization, false},
                      FailureCase{"InvalidResponse", Case::invalidResponse, false},
                      FailureCase{"GrokSession", Case::grokSession, false},
                      FailureCase{"MuseNoUsage", Case::museNoUsage, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Takes the two outcomes that carry no ProviderUsageProblem. A plain error is reported as offline,
// while a cancelled fetch must leave no problem and send no signal.
TEST_F(ConnectedModel, AnErrorThatIsNoProblemIsOfflineAndACancellationNothing)
{
    connectWith(DockUsageProvider::claude, UsageFetchError{QStringLiteral("socket closed")});
    EXPECT_EQ(model->problems().at(DockUsageProvider::claude), ProviderUsageProblem(Case::offline));
    model->disconnectProvider(DockUsageProvider::claude);
    // Created after the disconnect, so that the removal of the first problem is not counted.
    QSignalSpy problems(model.get(), &DockUsageModel::problemsChanged);
    model->connectProvider(DockUsageProvider::claude);
    fakeFetch.answer(DockUsageProvider::claude, UsageFetchCancelled{});
    EXPECT_FALSE(model->problems().contains(DockUsageProvider::claude));
    EXPECT_EQ(problems.count(), 0);
}

// The limit ends at 90 seconds and passes come every 60. At 0 and at 60 seconds both the pass and
// a refresh by hand are refused, so the count stays at one. The pass at 120 seconds is the first
// beyond the limit and fetches, without being interactive.
TEST_F(ConnectedModel, ARateLimitBlocksEveryRefreshUntilItsDate)
{
    connectWith(DockUsageProvider::claude, ProviderUsageProblem::rateLimited(start.addSecs(90)));
    EXPECT_EQ(stored(QStringLiteral("retry.claude")), ReferenceDate::toJson(start.addSecs(90)));
    model->refresh(DockUsageProvider::claude, true);
    scheduler.advance(0);
    scheduler.advance(60);
    EXPECT_EQ(fakeFetch.count(DockUsageProvider::claude), 1u);
    model->refresh(DockUsageProvider::claude, true);
    EXPECT_EQ(fakeFetch.count(DockUsageProvider::claude), 1u);
    scheduler.advance(60);
    EXPECT_EQ(fakeFetch.count(DockUsageProvider::claude), 2u);
    EXPECT_FALSE(fakeFetch.latest(DockUsageProvider::claude)->interactive);
}

// Connecting again and refreshing in either mode all come down to the one fetch already running,
// which is never answered here.
TEST_F(ConnectedModel, NoSecondFetchWhileOneIsInFlight)
{
    model->connectProvider(DockUsageProvider::grok);
    model->connectProvider(DockUsageProvider::grok);
    model->refresh(DockUsageProvider::grok, true);
    model->refresh(DockUsageProvider::grok, false);
    EXPECT_EQ(fakeFetch.count(DockUsageProvider::grok), 1u);
}

// Disconnecting marks the fetch as cancelled, but its answer can still come in after the provider
// is connected again. That answer must neither be stored nor end the newer fetch.
TEST_F(ConnectedModel, AResultOfAnEarlierConnectionIsDropped)
{
    model->connectProvider(DockUsageProvider::codex);
    model->disconnectProvider(DockUsageProvider::codex);
    EXPECT_TRUE(*fakeFetch.latest(DockUsageProvider::codex)->cancelled);
    model->connectProvider(DockUsageProvider::codex);
    ASSERT_EQ(fakeFetch.count(DockUsageProvider::codex), 2u);
    fakeFetch.answerLate(DockUsageProvider::codex, reading(start), 1);
    EXPECT_FALSE(model->snapshots().contains(DockUsageProvider::codex));
    // Had the late answer been taken for the current one, the provider would no longer be listed
    // here and the real answer would be lost.
    EXPECT_EQ(model->refreshing(), UsageProviders{DockUsageProvider::codex});
    fakeFetch.answer(DockUsageProvider::codex, reading(start, QStringLiteral("primary"), 7));
    EXPECT_EQ(model->snapshots().at(DockUsageProvider::codex).windows.first().usedPercent, 7);
}

// The first reading holds "pro" and then "flash", so "pro" is picked and stored. The second holds
// just "flash", and the pick stays at "pro" even though that window is gone: an existing pick is
// not replaced.
TEST_F(ConnectedModel, TheFirstAntigravityReadingPicksItsFirstWindowOnce)
{
    ProviderUsageSnapshot first = reading(start, QStringLiteral("pro"));
    first.windows.append({QStringLiteral("flash"), 10, 18000, std::nullopt, std::nullopt});
    connectWith(DockUsageProvider::antigravity, first);
    EXPECT_EQ(model->selectedWindows().at(DockUsageProvider::antigravity), QStringLiteral("pro"));
    EXPECT_EQ(stored(QStringLiteral("window.antigravity")), QStringLiteral("pro"));
    scheduler.advance(1);
    model->refresh(DockUsageProvider::antigravity, true);
    fakeFetch.answer(DockUsageProvider::antigravity, reading(now(), QStringLiteral("flash")));
    EXPECT_EQ(model->selectedWindows().at(DockUsageProvider::antigravity), QStringLiteral("pro"));
    // Other providers get no pick of their own.
    connectWith(DockUsageProvider::claude, reading(now()));
    EXPECT_FALSE(model->selectedWindows().contains(DockUsageProvider::claude));
}

// The badges need at least one connected provider, so losing the last one also writes the switch
// as false. Reading and retry date go with the connection, while the window picked by the user is
// kept for the next one.
TEST_F(ConnectedModel, DisconnectingTheLastProviderTurnsTheBadgesOffButKeepsThePick)
{
    model->setDockEnabled(true);
    connectWith(DockUsageProvider::claude, reading(start));
    store(QStringLiteral("retry.claude"), ReferenceDate::toJson(start.addSecs(-10)));
    model->selectWindow(QStringLiteral("seven_day"), DockUsageProvider::claude);
    model->disconnectProvider(DockUsageProvider::claude);
    EXPECT_FALSE(model->dockEnabled());
    EXPECT_EQ(stored(QStringLiteral("enabled")), QJsonValue(false));
    EXPECT_EQ(stored(QStringLiteral("providers")), QJsonArray());
    EXPECT_FALSE(has(QStringLiteral("reading.claude")));
    EXPECT_FALSE(has(QStringLiteral("retry.claude")));
    EXPECT_TRUE(model->snapshots().empty());
    model->connectProvider(DockUsageProvider::claude);
    EXPECT_EQ(model->selectedWindows().at(DockUsageProvider::claude), QStringLiteral("seven_day"));
    EXPECT_EQ(stored(QStringLiteral("window.claude")), QStringLiteral("seven_day"));
}

TEST_F(DockUsageModelTest, PollsEveryMinuteWhileTheWindowIsOnScreen)
{
    connectStored({QStringLiteral("claude")});
    const auto model = makeModel();
    scheduler.advance(120);
    EXPECT_TRUE(fakeFetch.calls.empty());
    model->setVisible(true);
    EXPECT_TRUE(fakeFetch.calls.empty());
    scheduler.advance(0);
    ASSERT_EQ(fakeFetch.calls.size(), 1u);
    EXPECT_FALSE(fakeFetch.calls[0].interactive);
    fakeFetch.answer(DockUsageProvider::claude, reading(now()));
    scheduler.advance(59.9);
    EXPECT_EQ(fakeFetch.calls.size(), 1u);
    scheduler.advance(0.1);
    EXPECT_EQ(fakeFetch.calls.size(), 2u);
}

// Covers one provider with a reading and one whose fetch is still running. Closing cancels the
// fetch and ends the polling, but connections and readings remain for when the window opens again.
TEST_F(ConnectedModel, ClosingTheWindowWithTheBadgesOffStopsEverything)
{
    connectWith(DockUsageProvider::claude, reading(start));
    model->connectProvider(DockUsageProvider::codex);
    EXPECT_EQ(model->refreshing(), UsageProviders{DockUsageProvider::codex});
    model->setVisible(false);
    EXPECT_TRUE(*fakeFetch.latest(DockUsageProvider::codex)->cancelled);
    EXPECT_TRUE(model->refreshing().empty());
    EXPECT_EQ(model->connected(), (UsageProviders{DockUsageProvider::claude, DockUsageProvider::codex}));
    EXPECT_TRUE(model->snapshots().contains(DockUsageProvider::claude));
    const std::size_t fetched = fakeFetch.calls.size();
    scheduler.advance(300);
    EXPECT_EQ(fakeFetch.calls.size(), fetched);
    // A late answer of the cancelled fetch changes nothing.
    fakeFetch.answerLate(DockUsageProvider::codex, reading(now()));
    EXPECT_FALSE(model->snapshots().contains(DockUsageProvider::codex));
}

// Suspension also stops a refresh asked for by hand. The change of state is followed by
// updateActivity() both ways, and after resuming one pass is due on the next turn instead of a
// full minute later.
TEST_F(ConnectedModel, SuspendedFetchesNothingAndResumesWithAPassAtOnce)
{
    model->setDockEnabled(true);
    connectWith(DockUsageProvider::claude, reading(start));
    scheduler.advance(0);
    // Answers the fetch started by the first pass. Left in flight, it would block later fetches of
    // Claude and the counts would prove nothing about suspension.
    fakeFetch.answer(DockUsageProvider::claude, reading(now()));
    const std::size_t fetched = fakeFetch.calls.size();
    model->setSuspended(true);
    model->updateActivity();
    model->refresh(DockUsageProvider::claude, true);
    scheduler.advance(600);
    EXPECT_EQ(fakeFetch.calls.size(), fetched);
    model->setSuspended(false);
    model->updateActivity();
    scheduler.advance(0);
    EXPECT_EQ(fakeFetch.calls.size(), fetched + 1);
}

// The border belongs to the stale side: 299.9 seconds is fresh and 300 is stale. Age affects the
// mark only, as the window is still returned.
TEST_F(ConnectedModel, AReadingTurnsStaleAtFiveMinutesButStillShows)
{
    connectWith(DockUsageProvider::claude, reading(start));
    EXPECT_FALSE(model->isStale(DockUsageProvider::claude, start.addMSecs(299900)));
    EXPECT_TRUE(model->isStale(DockUsageProvider::claude, start.addSecs(300)));
    EXPECT_TRUE(model->window(DockUsageProvider::claude, start.addSecs(300)));
    // A picked window the reading does not hold is neither shown nor fresh.
    model->selectWindow(QStringLiteral("seven_day"), DockUsageProvider::claude);
    EXPECT_FALSE(model->window(DockUsageProvider::claude, start));
    EXPECT_TRUE(model->isStale(DockUsageProvider::claude, start));
}

// The model is visible from SetUp(), so the first call changes nothing. Of the next three, hiding
// and showing count and the repeated hide does not, which makes two. Connecting Grok twice counts
// once.
TEST_F(ConnectedModel, SignalsOnlyRealChanges)
{
    QSignalSpy visible(model.get(), &DockUsageModel::visibleChanged);
    QSignalSpy connected(model.get(), &DockUsageModel::connectedChanged);
    model->setVisible(true);
    model->setVisible(false);
    model->setVisible(false);
    model->setVisible(true);
    model->connectProvider(DockUsageProvider::grok);
    model->connectProvider(DockUsageProvider::grok);
    EXPECT_EQ(visible.count(), 2);
    EXPECT_EQ(connected.count(), 1);
}

} // namespace
