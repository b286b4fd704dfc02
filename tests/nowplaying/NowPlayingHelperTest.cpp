/*
 * Runs the real helper program against fake players on a private session bus, either directly, by
 * its output and exit code, or through a MusicController. The suite shares the bus, while each
 * test publishes its own player and takes it down again. Tests change a fake player and wait for
 * the report, or press a control and wait for the player's commanded signal. The fake players live
 * in this process, so they answer the helper only while the event loop runs, and the waits have to
 * spin it.
 */
#include "FakeMprisPlayer.h"
#include "infra/Scheduler.h"
#include "support/PrivateSessionBus.h"
#include "music/HelperProcessRunner.h"
#include "music/MusicController.h"
#include "support/TempFolder.h"

#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The macro must expand to a string literal, as QStringLiteral takes nothing else.
const QString helperPath = QStringLiteral(RV_NOWPLAYING_HELPER);

class NowPlayingHelperTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_bus = new test::PrivateSessionBus;
        // Every helper this test starts inherits the private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_bus->address.toUtf8());
    }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(s_bus->address.isEmpty()) << "dbus-run-session gave no bus";
        // The connection is registered under this name, by which TearDown and the tests find it
        // again without keeping the object.
        QDBusConnection bus = QDBusConnection::connectToBus(s_bus->address, connectionName);
        ASSERT_TRUE(bus.isConnected());
        // The player is filled in completely before its object and then its name appear on the
        // bus. A helper notices the name, so by then the object must be there to answer with its
        // final values.
        player = std::make_unique<test::FakeMprisPlayer>(bus);
        // The leading byte 0x89 isn't text, so the stream test also shows that raw bytes survive
        // the way through JSON. The length, 23, covers exactly the characters of the literal.
        folder.write(QStringLiteral("art.png"), QByteArray("\x89PNG fake artwork bytes", 23));
        // Times on the bus are in microseconds and in the payload in seconds: the length of
        // 200,000,000 here is expected as 200, and the position of 12,000,000 set below as 12.
        player->setMetadata({
            {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(test::FakeMprisPlayer::trackId))},
            {QStringLiteral("xesam:title"), QStringLiteral("Song A")},
            {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Band"), QStringLiteral("Guest")}},
            {QStringLiteral("mpris:length"), qlonglong(200'000'000)},
            {QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(folder.file(QStringLiteral("art.png"))).toString()},
        });
        player->setPosition(12'000'000);
        player->setStatus(QStringLiteral("Playing"));
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), player.get(),
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.test")));
    }

    void TearDown() override
    {
        // Set by startOtherPlayer alone; without it there is no second connection to take down.
        if (other) {
            QDBusConnection(otherConnection).unregisterService(otherService);
            QDBusConnection::disconnectFromBus(otherConnection);
        }
        // The fake player still holds a copy of the connection, so dropping the name doesn't close
        // it yet. The service and the object are therefore withdrawn explicitly, and the freed
        // connection name lets the next SetUp connect anew.
        QDBusConnection bus(connectionName);
        bus.unregisterService(QStringLiteral("org.mpris.MediaPlayer2.test"));
        bus.unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
        QDBusConnection::disconnectFromBus(connectionName);
    }

    // Gives the helper's next line as an object, or an empty object when ten seconds pass without
    // output. Lines already buffered are returned at once, and a chunk that ends in the middle of
    // a line goes round the loop again.
    static QJsonObject nextLine(QProcess &helper)
    {
        while (!helper.canReadLine()) {
            QSignalSpy output(&helper, &QProcess::readyReadStandardOutput);
            // This wait runs the event loop, in which the fake player answers the helper's
            // property reads. A blocking wait on the process would leave the helper without a
            // reply.
            if (!output.wait(10000))
                return {};
        }
        return QJsonDocument::fromJson(helper.readLine()).object();
    }

    // A second player, playing "Song Z" under a bus name that sorts after the first one's, so that
    // only the order in which they started tells which one the stream follows.
    void startOtherPlayer()
    {
        // A second connection is needed because both players use the same object path, which one
        // connection can export only once.
        QDBusConnection bus = QDBusConnection::connectToBus(s_bus->address, otherConnection);
        ASSERT_TRUE(bus.isConnected());
        other = std::make_unique<test::FakeMprisPlayer>(bus);
        other->setMetadata({
            {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(test::FakeMprisPlayer::trackId))},
            {QStringLiteral("xesam:title"), QStringLiteral("Song Z")},
            {QStringLiteral("mpris:length"), qlonglong(300'000'000)},
        });
        other->setStatus(QStringLiteral("Playing"));
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), other.get(),
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(otherService));
    }

    // The controller running the real helper, once it shows the second player, started after the first.
    std::unique_ptr<MusicController> showingTheOtherPlayer()
    {
        auto music = std::make_unique<MusicController>(helperPath, HelperProcessRunner::system(), Scheduler::system(),
                                                       folder.file(QStringLiteral("nowplaying.pid")));
        music->startStream();
        // The first player must be on show before the second one starts. If the helper found both
        // at once, the order of their activity would not be settled.
        if (!QTest::qWaitFor([&] { return music->title() == QLatin1String("Song A"); }, 10000))
            return nullptr;
        startOtherPlayer();
        // This also catches a failure in startOtherPlayer, whose assertions end only that
        // function.
        if (!QTest::qWaitFor([&] { return music->title() == QLatin1String("Song Z"); }, 10000))
            return nullptr;
        return music;
    }

    static inline test::PrivateSessionBus *s_bus = nullptr;
    const QString connectionName = QStringLiteral("fake-player");
    test::TempFolder folder;
    std::unique_ptr<test::FakeMprisPlayer> player;
    const QString otherConnection = QStringLiteral("other-player");
    const QString otherService = QStringLiteral("org.mpris.MediaPlayer2.zeta");
    std::unique_ptr<test::FakeMprisPlayer> other;
};

TEST_F(NowPlayingHelperTest, StreamPrintsThePlayerThenOnlyItsChanges)
{
    QProcess helper;
    helper.start(helperPath, {QStringLiteral("stream"), QStringLiteral("--debounce=20")});
    ASSERT_TRUE(helper.waitForStarted());

    const QJsonObject first = nextLine(helper);
    // The first line carries the full payload, and the diffs that follow make sense only on top of
    // it.
    EXPECT_EQ(first.value(QStringLiteral("diff")), QJsonValue(false));
    const QJsonObject payload = first.value(QStringLiteral("payload")).toObject();
    EXPECT_EQ(payload.value(QStringLiteral("title")).toString(), QStringLiteral("Song A"));
    EXPECT_EQ(payload.value(QStringLiteral("player")).toString(), QStringLiteral("org.mpris.MediaPlayer2.test"));
    EXPECT_EQ(payload.value(QStringLiteral("stopped")), QJsonValue(false));
    EXPECT_EQ(payload.value(QStringLiteral("artist")).toString(), QStringLiteral("Band, Guest"));
    EXPECT_EQ(payload.value(QStringLiteral("playing")), QJsonValue(true));
    EXPECT_EQ(payload.value(QStringLiteral("playbackRate")).toDouble(), 1);
    EXPECT_EQ(payload.value(QStringLiteral("elapsedTime")).toDouble(), 12);
    EXPECT_EQ(payload.value(QStringLiteral("duration")).toDouble(), 200);
    EXPECT_EQ(QByteArray::fromBase64(payload.value(QStringLiteral("artworkData")).toString().toLatin1()),
              folder.read(QStringLiteral("art.png")));

    player->setStatus(QStringLiteral("Paused"));
    const QJsonObject paused = nextLine(helper);
    EXPECT_EQ(paused.value(QStringLiteral("diff")), QJsonValue(true));
    // The whole object is compared, so an unchanged key such as title would fail the test. The
    // fake player still reports a Rate of 1.0, so the 0 follows from the pause.
    EXPECT_EQ(paused.value(QStringLiteral("payload")).toObject(),
              (QJsonObject{{QStringLiteral("playing"), false}, {QStringLiteral("playbackRate"), 0}}));

    player->setStatus(QStringLiteral("Stopped"));
    const QJsonObject stopped = nextLine(helper);
    EXPECT_EQ(stopped.value(QStringLiteral("diff")), QJsonValue(true));
    // The pause already made playing false and the rate 0, which leaves stopped as the one
    // difference.
    EXPECT_EQ(stopped.value(QStringLiteral("payload")).toObject(), (QJsonObject{{QStringLiteral("stopped"), true}}));

    QDBusConnection(connectionName).unregisterService(QStringLiteral("org.mpris.MediaPlayer2.test"));
    const QJsonObject gone = nextLine(helper);
    EXPECT_EQ(gone.value(QStringLiteral("diff")), QJsonValue(false));
    // The check for the key tells a real empty payload from a timeout in nextLine, which would
    // also read as an empty object below. Losing the last player comes as a full line, not as a
    // diff of nulls.
    EXPECT_TRUE(gone.contains(QStringLiteral("payload")));
    EXPECT_TRUE(gone.value(QStringLiteral("payload")).toObject().isEmpty());

    helper.terminate();
    EXPECT_TRUE(helper.waitForFinished());
}

TEST_F(NowPlayingHelperTest, MusicControllerFollowsAndControlsThePlayerThroughTheHelper)
{
    MusicController music(helperPath, HelperProcessRunner::system(), Scheduler::system(),
                          folder.file(QStringLiteral("nowplaying.pid")));
    // The spy exists before the stream starts, so the first title can't slip past it.
    QSignalSpy titled(&music, &MusicController::titleChanged);
    music.startStream();
    ASSERT_TRUE(titled.wait(10000));
    EXPECT_EQ(music.title(), QStringLiteral("Song A"));
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(music.duration(), 200);
    // The file lasts as long as the stream: it is there now and must be gone after stop.
    EXPECT_TRUE(folder.exists(QStringLiteral("nowplaying.pid")));

    QSignalSpy commands(player.get(), &test::FakeMprisPlayer::commanded);
    QSignalSpy playing(&music, &MusicController::playingChanged);
    music.send(2);
    ASSERT_TRUE(commands.wait(10000));
    EXPECT_EQ(commands.takeFirst().value(0).toString(), QStringLiteral("PlayPause"));
    // PlayPause changes the status before it emits commanded, so no further wait is needed here.
    EXPECT_EQ(player->playbackStatus(), QStringLiteral("Paused"));
    // The report of the pause may have arrived during the wait above. Waiting without looking at
    // the count first would then be for a second change that never comes.
    ASSERT_TRUE(playing.count() > 0 || playing.wait(10000));
    EXPECT_FALSE(music.playing());

    music.seek(12.5);
    ASSERT_TRUE(commands.wait(10000));
    EXPECT_EQ(commands.takeFirst().value(0).toString(), QStringLiteral("SetPosition"));
    // 12.5 seconds become 12,500,000 microseconds. The fake player moves only when the track
    // matches its own, so this also proves that the helper passed on the track id from the
    // metadata.
    EXPECT_EQ(player->position(), 12'500'000);

    music.stop();
    EXPECT_FALSE(folder.exists(QStringLiteral("nowplaying.pid")));
}

TEST_F(NowPlayingHelperTest, OneShotModesRejectBadArguments)
{
    // In order: a command number that isn't accepted, a decimal comma, a missing position, a bus
    // name outside the MPRIS ones, and one argument too many after an otherwise valid command.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("send"), QStringLiteral("3")},
          QStringList{QStringLiteral("seek"), QStringLiteral("12,5")}, QStringList{QStringLiteral("seek")},
          QStringList{QStringLiteral("send"), QStringLiteral("2"), QStringLiteral("org.freedesktop.Notifications")},
          QStringList{QStringLiteral("send"), QStringLiteral("2"), QStringLiteral("org.mpris.MediaPlayer2.test"),
                      QStringLiteral("extra")}}) {
        QProcess helper;
        helper.start(helperPath, arguments);
        ASSERT_TRUE(helper.waitForFinished());
        EXPECT_EQ(helper.exitCode(), 2) << arguments.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(player->playbackStatus(), QStringLiteral("Playing"));
}

// A command that names a player acts on that player alone: when it has gone, nothing else is
// touched in its place.
TEST_F(NowPlayingHelperTest, ACommandForAPlayerThatHasGoneTouchesNoOther)
{
    QProcess helper;
    helper.start(helperPath,
                 {QStringLiteral("send"), QStringLiteral("2"), QStringLiteral("org.mpris.MediaPlayer2.gone")});
    ASSERT_TRUE(helper.waitForFinished());
    // The arguments are well formed, so the code is 1 for a command that found no target, not the
    // 2 of bad arguments.
    EXPECT_EQ(helper.exitCode(), 1);
    EXPECT_EQ(player->playbackStatus(), QStringLiteral("Playing"));
}

// The user pauses the player shown while another one waits paused since before: the one just
// paused was playing later, so it stays shown, with the user's pause on it, for a play to resume it.
TEST_F(NowPlayingHelperTest, APlayerPausedFromTheProgramStaysShownBesideOnePausedBefore)
{
    const std::unique_ptr<MusicController> music = showingTheOtherPlayer();
    ASSERT_TRUE(music) << "the stream never showed the second player";
    // With the second player paused, the first is the only one playing and comes back on show, so
    // the playPause below reaches it.
    other->setStatus(QStringLiteral("Paused"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return music->title() == QLatin1String("Song A"); }, 10000))
        << "the player still playing is not shown";

    music->playPause();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !music->playing(); }, 10000));
    EXPECT_EQ(player->playbackStatus(), QStringLiteral("Paused"));
    // Both are paused now. Song Z started later but was paused earlier, so choosing by start order
    // would bring it back here.
    EXPECT_EQ(music->title().toStdString(), "Song A");
    EXPECT_TRUE(music->userPaused());
}

struct ControlCase
{
    const char *name;
    std::function<void(MusicController &)> press;
    // The D-Bus method the player should receive, which can differ from the control's name: Seek
    // arrives as SetPosition.
    const char *method;
};

void PrintTo(const ControlCase &control, std::ostream *out)
{
    *out << control.name;
}

// The base fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ControlsWithTwoPlayers : public NowPlayingHelperTest, public testing::WithParamInterface<ControlCase>
{
};

// Both players play; the stream follows the one that started last, and every control acts on it.
TEST_P(ControlsWithTwoPlayers, ActOnThePlayerShown)
{
    const std::unique_ptr<MusicController> music = showingTheOtherPlayer();
    ASSERT_TRUE(music) << "the stream never showed the second player";
    QSignalSpy toShown(other.get(), &test::FakeMprisPlayer::commanded);
    QSignalSpy toFirst(player.get(), &test::FakeMprisPlayer::commanded);

    GetParam().press(*music);

    // Waiting for either player lets a command that went astray fail at once with its name,
    // instead of running into the time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toShown.isEmpty() || !toFirst.isEmpty(); }, 10000));
    EXPECT_TRUE(toFirst.isEmpty()) << "the player not shown got " << toFirst.value(0).value(0).toString().toStdString();
    // One press must give exactly one command.
    ASSERT_EQ(toShown.size(), 1);
    EXPECT_EQ(toShown.first().value(0).toString(), QLatin1String(GetParam().method));
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. The seek to 30 seconds lies within Song Z, which lasts 300.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsWithTwoPlayers,
    testing::Values(ControlCase{"PlayPause", [](MusicController &music) { music.playPause(); }, "PlayPause"},
                    ControlCase{"Next", [](MusicController &music) { music.nextTrack(); }, "Next"},
                    ControlCase{"Previous", [](MusicController &music) { music.previousTrack(); }, "Previous"},
                    ControlCase{"Seek", [](MusicController &music) { music.seek(30); }, "SetPosition"}),
    [](const testing::TestParamInfo<ControlCase> &info) { return std::string(info.param.name); });

struct EndCase
{
    const char *name;
    bool quits; // else it reports Stopped
    // The title expected once the user's pause has ended.
    const char *shown;
};

void PrintTo(const EndCase &end, std::ostream *out)
{
    *out << end.name;
}

class UserPauseWithTwoPlayers : public NowPlayingHelperTest, public testing::WithParamInterface<EndCase>
{
};

// The user pauses the player shown while the first one waits paused. When the paused player stops,
// or quits so that the stream shows the first one, the user's pause is over and the music no longer
// stays in the island as paused; the tab still shows what the stream shows.
TEST_P(UserPauseWithTwoPlayers, EndsWhenThePausedPlayerStopsOrQuits)
{
    // Paused before the helper starts, the first player is never seen playing. It is still shown
    // while alone, which showingTheOtherPlayer relies on when it waits for Song A.
    player->setStatus(QStringLiteral("Paused"));
    const std::unique_ptr<MusicController> music = showingTheOtherPlayer();
    ASSERT_TRUE(music) << "the stream never showed the second player";
    music->playPause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !music->playing(); }, 10000));
    // Without this the wait below could pass with no pause ever having been noted.
    ASSERT_TRUE(music->userPaused());

    // Quitting is played by giving up the bus name alone; the object and its connection stay until
    // TearDown.
    if (GetParam().quits)
        QDBusConnection(otherConnection).unregisterService(otherService);
    else
        other->setStatus(QStringLiteral("Stopped"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return !music->userPaused(); }, 10000));
    // The title gets no wait of its own, so it must be right by the time the pause ends. A stopped
    // Song Z was still the last one active and stays, while a player that quit leaves only Song A.
    EXPECT_EQ(music->title().toStdString(), GetParam().shown);
    EXPECT_TRUE(music->hasMedia());
    EXPECT_FALSE(music->playing());
}

INSTANTIATE_TEST_SUITE_P(Ends, UserPauseWithTwoPlayers,
                         testing::Values(EndCase{"Stops", false, "Song Z"}, EndCase{"Quits", true, "Song A"}),
                         [](const testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

} // namespace
