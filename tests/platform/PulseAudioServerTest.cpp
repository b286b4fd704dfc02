#include "call/CallWatcher.h"
#include "platform/PulseAudioInput.h"
#include "platform/VideoDevices.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rv;

namespace {

constexpr int patienceMilliseconds = 15000;

// Runs the event loop until `done` holds, re-checking whenever `input` reports a change of
// `property`; false when patience ran out.
bool waitFor(PulseAudioInput &input, DeviceProperty property, const std::function<bool()> &done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto listener = input.addListener(property, 0, [&] {
        if (done())
            loop.quit();
    });
    patience.start(patienceMilliseconds);
    loop.exec();
    if (listener)
        input.removeListener(*listener);
    return done();
}

// Asks for a mute and waits for the answer; absent when patience ran out.
std::optional<CallWatcher::MuteResult> request(CallWatcher &watcher, bool muted)
{
    std::optional<CallWatcher::MuteResult> answer;
    watcher.setMuted(muted, [&answer](CallWatcher::MuteResult result) { answer = result; });
    return QTest::qWaitFor([&] { return answer.has_value(); }, patienceMilliseconds) ? answer : std::nullopt;
}

// Whether a shared-memory pool of the client library (memfd or POSIX) is mapped into this process.
bool pulseMemoryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mapped = maps.readAll();
    return mapped.contains("/memfd:pulseaudio") || mapped.contains("/pulse-shm-");
}

// A pulseaudio of the test's own with one null source, and a recorder on it; runs only where the
// pulseaudio package is installed. PULSE_SERVER names its socket from the start.
class PrivatePulseServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "pulseaudio is not installed";
        qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            environment.insert(QLatin1String(variable), runtime.path());
        server.setProcessEnvironment(environment);
        server.setProcessChannelMode(QProcess::MergedChannels);
        recorder.setProcessEnvironment(environment);
    }

    void startServer()
    {
        server.start(daemon, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                              QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                              QStringLiteral("--log-level=info"), QStringLiteral("-L"),
                              QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                              QStringLiteral("-L"), QStringLiteral("module-null-source source_name=testmic")});
        QByteArray log;
        while (!log.contains("startup complete") && server.waitForReadyRead(patienceMilliseconds))
            log += server.readAll();
        ASSERT_TRUE(log.contains("startup complete")) << log.constData();
    }

    void TearDown() override
    {
        for (QProcess *process : {&recorder, &server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        qunsetenv("PULSE_SERVER");
    }

    test::TempFolder runtime;
    const QString socket = runtime.file(QStringLiteral("native"));
    QString daemon;
    QProcess server;
    QProcess recorder;
};

TEST_F(PrivatePulseServer, FollowsTheDefaultSourceItsControlsAndItsRecorders)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    PulseAudioInput input;
    ASSERT_TRUE(waitFor(input, DeviceProperty::DefaultInput, [&] { return input.defaultInputDevice() != 0; }));
    const quint32 device = input.defaultInputDevice();
    EXPECT_FALSE(input.isRunningSomewhere(device));
    EXPECT_TRUE(input.inputBundleIDs().isEmpty());
    EXPECT_EQ(input.muteElements(device), QList<quint32>{0});
    EXPECT_EQ(input.isMuted(device), false);
    ASSERT_TRUE(input.setVolume(device, 0, 0.5f));
    EXPECT_NEAR(input.volume(device).value_or(-1), 0.5f, 0.001f);
    EXPECT_FALSE(input.setMuted(true, device + 100));

    test::TempFolder dev;
    VideoDevices cameras(dev.path());
    SerialCallQueue queue;
    test::TempFolder prefs;
    UserDefaults defaults(prefs.file(QStringLiteral("prefs.json")));
    CallWatcher watcher(CallDevices{input, cameras, queue, {}}, defaults, Scheduler::system());
    watcher.start();
    QSignalSpy micSpy(&watcher, &CallWatcher::micActiveChanged);
    recorder.start(QStandardPaths::findExecutable(QStringLiteral("parecord")),
                   {QStringLiteral("--device=testmic"), QStringLiteral("--raw"),
                    QStringLiteral("--property=application.id=org.example.recorder"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(micSpy.wait(patienceMilliseconds));
    EXPECT_TRUE(watcher.micActive());
    EXPECT_EQ(watcher.apps(), QStringList{QStringLiteral("Example")});
    EXPECT_EQ(input.inputBundleIDs(), QStringList{QStringLiteral("org.example.recorder")});

    EXPECT_EQ(request(watcher, true), CallWatcher::MuteResult::Muted);
    EXPECT_EQ(input.isMuted(device), true);
    EXPECT_TRUE(watcher.canMute());
    EXPECT_EQ(request(watcher, false), CallWatcher::MuteResult::Unmuted);

    recorder.kill();
    recorder.waitForFinished();
    EXPECT_TRUE(micSpy.wait(patienceMilliseconds));
    EXPECT_FALSE(watcher.micActive());

    // A server that goes away leaves nothing to mute.
    QSignalSpy canMuteSpy(&watcher, &CallWatcher::canMuteChanged);
    server.kill();
    server.waitForFinished();
    ASSERT_TRUE(canMuteSpy.wait(patienceMilliseconds));
    EXPECT_FALSE(watcher.canMute());
    EXPECT_EQ(request(watcher, true), CallWatcher::MuteResult::Unsupported);
    watcher.stop();
}

// The server starts after the stand-in: its socket's appearance brings the connection, with no
// retry falling due (the stand-in's clock never moves), and while no server runs no memory of
// the client library stays mapped.
TEST_F(PrivatePulseServer, AServerThatStartsLaterIsFollowedAsSoonAsItsSocketAppears)
{
    test::ManualScheduler scheduler;
    PulseAudioInput input([&](double seconds, QObject *context, std::function<void()> work) {
        scheduler.after(seconds, context, std::move(work));
    });
    EXPECT_EQ(input.defaultInputDevice(), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.pendingCount() == 1; })); // the failure is handled
    EXPECT_FALSE(pulseMemoryMapped());

    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(waitFor(input, DeviceProperty::DefaultInput, [&] { return input.defaultInputDevice() != 0; }));
    EXPECT_TRUE(pulseMemoryMapped());
}

} // namespace
