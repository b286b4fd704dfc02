#include "automation/AutomationStore.h"
#include "call/CallWatcher.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include "FakeCallDevices.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv;

namespace {

constexpr quint32 microphone = 7;
const QString switchKey = QLatin1String(AutomationStore::micIndicatorKey);

class CallWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        audio.defaultDevice = microphone;
        audio.devices[microphone] = test::FakeInputDevice{false, false, 0.8f};
    }

    CallWatcher &makeWatcher()
    {
        CallApps::Resolver resolver = [this](const QString &id) -> std::optional<QString> {
            resolverAsked.append(id);
            return std::nullopt;
        };
        watcher = std::make_unique<CallWatcher>(CallDevices{audio, camera, queue, resolver}, defaults, scheduler);
        return *watcher;
    }

    // Moves time on, then lets the queued device queries answer.
    void advance(double seconds)
    {
        scheduler.advance(seconds);
        queue.runAll();
    }

    // Starts watching and lets every first query and delayed refresh run.
    CallWatcher &started()
    {
        CallWatcher &w = makeWatcher();
        w.start();
        queue.runAll();
        advance(1.0);
        return w;
    }

    // Asks for a mute and lets the queued request answer.
    std::optional<CallWatcher::MuteResult> request(CallWatcher &w, bool muted)
    {
        std::optional<CallWatcher::MuteResult> answer;
        w.setMuted(muted, [&answer](CallWatcher::MuteResult result) { answer = result; });
        queue.runAll();
        return answer;
    }

    void setMicrophone(bool running, const QStringList &ids)
    {
        audio.devices[microphone].running = running;
        audio.recordingIDs = ids;
    }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    test::FakeAudioInput audio;
    test::FakeCameraInput camera;
    test::ManualCallQueue queue;
    QStringList resolverAsked;
    std::unique_ptr<CallWatcher> watcher;
};

TEST_F(CallWatcherTest, MicrophoneUseIsReadOnceATwelfthOfASecondAfterTheLastDeviceChange)
{
    CallWatcher &w = started();
    const int queriesBefore = audio.runningQueries;
    setMicrophone(true, {QStringLiteral("zoom"), QStringLiteral("pipewire"), QStringLiteral("zoom")});

    for (int i = 0; i < 3; ++i) {
        audio.listeners.notify(DeviceProperty::InputRunning, microphone);
        advance(0.1);
    }
    EXPECT_FALSE(w.micActive());
    advance(0.019);
    EXPECT_FALSE(w.micActive());
    advance(0.002);
    EXPECT_TRUE(w.micActive());
    EXPECT_EQ(audio.runningQueries, queriesBefore + 1);
    EXPECT_EQ(w.apps(), QStringList{QStringLiteral("Zoom")});
    EXPECT_EQ(audio.listeners.count(DeviceProperty::ProcessList, 0), 1);
}

TEST_F(CallWatcherTest, ProcessListChangesRefreshAfterFourTenthsAndTheEndOfUseClearsTheNames)
{
    setMicrophone(true, {QStringLiteral("zoom")});
    CallWatcher &w = started();
    ASSERT_EQ(w.apps(), QStringList{QStringLiteral("Zoom")});

    audio.recordingIDs.append(QStringLiteral("slack"));
    audio.listeners.notify(DeviceProperty::ProcessList);
    advance(0.39);
    EXPECT_EQ(w.apps(), QStringList{QStringLiteral("Zoom")});
    advance(0.02);
    EXPECT_EQ(w.apps(), (QStringList{QStringLiteral("Zoom"), QStringLiteral("Slack")}));

    setMicrophone(false, {});
    audio.listeners.notify(DeviceProperty::InputRunning, microphone);
    advance(0.13);
    EXPECT_FALSE(w.micActive());
    EXPECT_TRUE(w.apps().isEmpty());
    EXPECT_EQ(audio.listeners.count(DeviceProperty::ProcessList, 0), 0);
}

TEST_F(CallWatcherTest, SystemRecordersOnlyGiveNoNameAndExactlyOneRetry)
{
    setMicrophone(true, {QStringLiteral("speech-dispatcher"), QStringLiteral("wireplumber")});
    CallWatcher &w = makeWatcher();
    w.start();
    queue.runAll();
    advance(0.12);
    ASSERT_TRUE(w.micActive());
    EXPECT_TRUE(w.apps().isEmpty());
    EXPECT_EQ(CallWatcher::label(w.apps(), w.muted(), false), L10n::t(QStringLiteral("Microfone")));
    const int afterFirst = audio.runningQueries;

    advance(0.39);
    EXPECT_EQ(audio.runningQueries, afterFirst);
    advance(0.02);
    EXPECT_EQ(audio.runningQueries, afterFirst + 1);
    advance(30);
    EXPECT_EQ(audio.runningQueries, afterFirst + 1);
    EXPECT_TRUE(resolverAsked.isEmpty());
}

TEST_F(CallWatcherTest, CameraListChangesRescanAfterSixTenthsAndUseFollowsAfterATwelfth)
{
    camera.cameras = {0};
    CallWatcher &w = started();
    const int scansBefore = camera.listQueries;

    camera.cameras = {0, 2};
    for (int i = 0; i < 3; ++i) {
        camera.listeners.notify(DeviceProperty::CameraList);
        advance(0.5);
    }
    EXPECT_EQ(camera.listQueries, scansBefore);
    EXPECT_EQ(camera.listeners.count(DeviceProperty::CameraRunning, 2), 0);
    advance(0.11);
    EXPECT_EQ(camera.listQueries, scansBefore + 1);
    EXPECT_EQ(camera.listeners.count(DeviceProperty::CameraRunning, 2), 1);

    camera.inUse = {2};
    camera.listeners.notify(DeviceProperty::CameraRunning, 2);
    advance(0.11);
    EXPECT_FALSE(w.cameraActive());
    advance(0.02);
    EXPECT_TRUE(w.cameraActive());
    EXPECT_EQ(camera.listQueries, scansBefore + 1); // no rebuild for a change of use
}

TEST_F(CallWatcherTest, SwitchingOffClearsEverythingAtOnceAndOnResumesWithoutRestart)
{
    setMicrophone(true, {QStringLiteral("firefox")});
    camera.cameras = {0};
    camera.inUse = {0};
    CallWatcher &w = started();
    ASSERT_TRUE(w.micActive());
    ASSERT_TRUE(w.cameraActive());

    defaults.setValue(QStringLiteral("rodudovirer.other"), true);
    EXPECT_TRUE(w.micActive());

    QSignalSpy appsSpy(&w, &CallWatcher::appsChanged);
    defaults.setValue(switchKey, false);
    EXPECT_FALSE(w.indicatorEnabled());
    EXPECT_FALSE(w.micActive());
    EXPECT_FALSE(w.cameraActive());
    EXPECT_TRUE(w.apps().isEmpty());
    EXPECT_EQ(appsSpy.count(), 1);
    EXPECT_EQ(audio.listeners.size(), 0);
    EXPECT_EQ(camera.listeners.size(), 0);

    defaults.setValue(switchKey, true);
    queue.runAll();
    advance(0.2);
    EXPECT_TRUE(w.micActive());
    EXPECT_TRUE(w.cameraActive());
    EXPECT_EQ(w.apps(), QStringList{QStringLiteral("Firefox")});
}

TEST_F(CallWatcherTest, CameraBreakerOpensAtTheThirteenthListChangeAndHoldsUntilTheSwitchIsCycled)
{
    camera.cameras = {0};
    camera.inUse = {0};
    CallWatcher &w = makeWatcher();
    w.start();
    queue.runAll(); // first scan: change 1
    ASSERT_TRUE(w.cameraActive());

    for (int change = 2; change <= 12; ++change) {
        camera.cameras = change % 2 == 0 ? QList<quint32>{0, 1} : QList<quint32>{0};
        camera.listeners.notify(DeviceProperty::CameraList);
        advance(0.6);
        ASSERT_EQ(camera.listeners.count(DeviceProperty::CameraRunning, 0), 1) << "change " << change;
    }
    // Change 13, at 6.6 s, with an answer about the cameras' use still on its way.
    camera.cameras = {0};
    camera.listeners.notify(DeviceProperty::CameraList);
    scheduler.advance(0.5);
    camera.listeners.notify(DeviceProperty::CameraRunning, 1);
    scheduler.advance(0.13);
    ASSERT_EQ(queue.pending(), 2);
    queue.runAll();
    EXPECT_FALSE(w.cameraActive());
    EXPECT_EQ(camera.listeners.size(), 0);

    advance(20);
    EXPECT_FALSE(w.cameraActive());
    setMicrophone(true, {QStringLiteral("zoom")});
    audio.listeners.notify(DeviceProperty::InputRunning, microphone);
    advance(0.12);
    EXPECT_TRUE(w.micActive());

    defaults.setValue(switchKey, false);
    defaults.setValue(switchKey, true);
    queue.runAll();
    EXPECT_TRUE(w.cameraActive());
    EXPECT_EQ(camera.listeners.count(DeviceProperty::CameraList, 0), 1);
}

TEST_F(CallWatcherTest, ANewDefaultInputMovesTheListenersAndReadsItsMuteAtOnce)
{
    constexpr quint32 headset = 9;
    audio.devices[headset] = test::FakeInputDevice{false, true, std::nullopt};
    CallWatcher &w = started();
    ASSERT_FALSE(w.muted());

    audio.defaultDevice = headset;
    audio.listeners.notify(DeviceProperty::DefaultInput);
    queue.runAll();
    EXPECT_TRUE(w.muted());
    EXPECT_TRUE(w.canMute());
    EXPECT_EQ(audio.listeners.count(DeviceProperty::InputRunning, microphone), 0);
    EXPECT_EQ(audio.listeners.count(DeviceProperty::InputMute, headset), 1);
}

TEST_F(CallWatcherTest, WithoutAnAudioServerNothingIsActiveAndNothingCanMute)
{
    audio.defaultDevice = 0;
    audio.devices.clear();
    CallWatcher &w = started();
    EXPECT_FALSE(w.micActive());
    EXPECT_FALSE(w.canMute());
    EXPECT_FALSE(w.muted());
    EXPECT_EQ(request(w, true), CallWatcher::MuteResult::Unsupported);
    EXPECT_EQ(audio.listeners.count(DeviceProperty::DefaultInput, 0), 1); // a server may appear later
}

TEST_F(CallWatcherTest, AnAnswerThatArrivesAfterStopIsDropped)
{
    setMicrophone(true, {QStringLiteral("zoom")});
    CallWatcher &w = makeWatcher();
    w.start();
    queue.runAll();
    scheduler.advance(0.12); // the query is queued, not answered
    ASSERT_EQ(queue.pending(), 1);
    w.stop();
    queue.runAll();
    EXPECT_FALSE(w.micActive());
    EXPECT_TRUE(w.apps().isEmpty());
}

TEST_F(CallWatcherTest, MuteWorksWithTheSwitchOffAndWhenHeadless)
{
    defaults.setValue(switchKey, false);
    CallWatcher &w = started();
    EXPECT_EQ(audio.listeners.size(), 0);
    EXPECT_EQ(request(w, true), CallWatcher::MuteResult::Muted);
    EXPECT_EQ(audio.devices[microphone].mute, true);

    watcher.reset();
    qputenv("TESMAR_PELDA_SNAPSHOT", "1");
    CallWatcher headless(CallDevices{audio, camera, queue, {}}, defaults, scheduler);
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    defaults.setValue(switchKey, true);
    headless.start();
    EXPECT_EQ(queue.pending(), 0);
    EXPECT_EQ(camera.listeners.size(), 0);
    EXPECT_EQ(request(headless, false), CallWatcher::MuteResult::Unmuted);
}

// Every way the watcher reads or writes the input's mute, with the queries on a worker thread of
// their own: none may be asked on the main thread, where a slow or hung server would freeze the
// island, and the answer comes back to the main thread.
enum class MuteTrigger { Request, MuteChange, NewDefaultInput };

class MuteOffTheMainThread : public CallWatcherTest, public ::testing::WithParamInterface<MuteTrigger>
{
};

TEST_P(MuteOffTheMainThread, AsksTheServiceOnTheWorkerAndAppliesTheAnswerOnTheMainThread)
{
    constexpr quint32 headset = 9;
    audio.devices[headset] = test::FakeInputDevice{false, true, std::nullopt};
    SerialCallQueue worker;
    CallWatcher w(CallDevices{audio, camera, worker, {}}, defaults, scheduler);
    w.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.canMute(); }));
    ASSERT_FALSE(w.muted());

    std::optional<CallWatcher::MuteResult> answer;
    QThread *answeredOn = nullptr;
    switch (GetParam()) {
    case MuteTrigger::Request:
        w.setMuted(true, [&](CallWatcher::MuteResult result) {
            answer = result;
            answeredOn = QThread::currentThread();
        });
        break;
    case MuteTrigger::MuteChange:
        audio.devices[microphone].mute = true;
        audio.listeners.notify(DeviceProperty::InputMute, microphone);
        break;
    case MuteTrigger::NewDefaultInput:
        audio.defaultDevice = headset;
        audio.listeners.notify(DeviceProperty::DefaultInput);
        break;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.muted(); }));
    EXPECT_EQ(audio.mainThreadQueries, 0);
    if (GetParam() == MuteTrigger::Request) {
        EXPECT_EQ(answer, CallWatcher::MuteResult::Muted);
        EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    }
}

INSTANTIATE_TEST_SUITE_P(Triggers, MuteOffTheMainThread,
                         ::testing::Values(MuteTrigger::Request, MuteTrigger::MuteChange, MuteTrigger::NewDefaultInput),
                         [](const ::testing::TestParamInfo<MuteTrigger> &info) {
                             switch (info.param) {
                             case MuteTrigger::Request:
                                 return "Request";
                             case MuteTrigger::MuteChange:
                                 return "MuteChange";
                             case MuteTrigger::NewDefaultInput:
                                 return "NewDefaultInput";
                             }
                             return "";
                         });

// Mute requests against a device's controls.
struct MuteCase
{
    const char *name;
    std::optional<bool> muteControl;
    std::optional<float> volume;
    QList<bool> requests;
    QList<std::optional<CallWatcher::MuteResult>> answers;
    QList<float> volumeWrites;
    friend void PrintTo(const MuteCase &c, std::ostream *os) { *os << c.name; }
};

class MuteRequests : public CallWatcherTest, public ::testing::WithParamInterface<MuteCase>
{
};

TEST_P(MuteRequests, AnswerTheStateReadBackAndKeepTheUsersLevel)
{
    const MuteCase &c = GetParam();
    audio.devices[microphone] = test::FakeInputDevice{false, c.muteControl, c.volume};
    CallWatcher &w = started();
    QList<std::optional<CallWatcher::MuteResult>> answers;
    for (bool muted : c.requests)
        answers.append(request(w, muted));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(audio.volumeWrites, c.volumeWrites);
    EXPECT_EQ(w.canMute(), c.muteControl || c.volume);
}

using R = CallWatcher::MuteResult;
INSTANTIATE_TEST_SUITE_P(
    Table, MuteRequests,
    ::testing::Values(
        MuteCase{"muteControl", false, 0.6f, {true, false}, {R::Muted, R::Unmuted}, {}},
        MuteCase{"volumeOnly", std::nullopt, 0.6f, {true, false}, {R::Muted, R::Unmuted}, {0.0f, 0.6f}},
        MuteCase{"muteTwiceKeepsLevel", std::nullopt, 0.6f, {true, true, false}, {R::Muted, R::Muted, R::Unmuted},
                 {0.0f, 0.0f, 0.6f}},
        MuteCase{"silentLevelRestoresFull", std::nullopt, 0.00005f, {true, false}, {R::Muted, R::Unmuted},
                 {0.0f, 1.0f}},
        MuteCase{"noControl", std::nullopt, std::nullopt, {true, false}, {R::Unsupported, R::Unsupported}, {}}),
    [](const ::testing::TestParamInfo<MuteCase> &info) { return std::string(info.param.name); });

TEST(RebuildBreaker, AllowsTwelveRebuildsPerTenSecondWindow)
{
    RebuildBreaker breaker{12, 10.0, 0, std::nullopt};
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(breaker.allow(100.0 + i * 0.5)) << i;
    EXPECT_FALSE(breaker.allow(110.0));
    EXPECT_FALSE(breaker.allow(99.0)); // a clock that went back stays inside the window
    EXPECT_TRUE(breaker.allow(110.01));
    EXPECT_EQ(breaker.count, 1);
}

} // namespace
