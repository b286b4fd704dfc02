#include "music/MusicController.h"
#include "FakeHelperRunner.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QColor>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

QByteArray pngOf(const QColor &colour)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

class MusicControllerTest : public testing::Test
{
protected:
    MusicController &controller(std::optional<QString> helper = QStringLiteral("/opt/rv/rodudovirer-nowplaying"))
    {
        m_controller = std::make_unique<MusicController>(helper, runner, scheduler,
                                                         folder.file(QStringLiteral("nowplaying.pid")));
        return *m_controller;
    }

    void feed(const QByteArray &chunk) { runner.current->write(chunk); }

    test::TempFolder folder;
    test::FakeHelperRunner runner;
    test::ManualScheduler scheduler;
    std::unique_ptr<MusicController> m_controller;
};

struct StreamCase
{
    const char *name;
    QList<QByteArray> chunks;
    QString title;
    QString artist;
    bool playing;
};

void PrintTo(const StreamCase &streamCase, std::ostream *out)
{
    *out << streamCase.name;
}

class MusicStreamLines : public MusicControllerTest, public testing::WithParamInterface<StreamCase>
{
};

const QByteArray playingSong = R"({"diff":false,"payload":{"title":"Song","artist":"Band","playing":true}})"
                               "\n";

TEST_P(MusicStreamLines, PublishesTheMergedState)
{
    MusicController &music = controller();
    music.startStream();
    for (const QByteArray &chunk : GetParam().chunks)
        feed(chunk);

    EXPECT_EQ(music.title(), GetParam().title);
    EXPECT_EQ(music.artist(), GetParam().artist);
    EXPECT_EQ(music.playing(), GetParam().playing);
    EXPECT_EQ(music.hasMedia(), !GetParam().title.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicStreamLines,
    testing::Values(
        StreamCase{"FullLine", {playingSong}, "Song", "Band", true},
        StreamCase{"NonDiffLineReplacesTheState",
                   {playingSong, R"({"diff":false,"payload":{"title":"Other"}})" "\n"}, "Other", "", false},
        StreamCase{"DiffLineKeepsTheRest", {playingSong, R"({"diff":true,"payload":{"artist":"Duo"}})" "\n"},
                   "Song", "Duo", true},
        StreamCase{"DiffNullDeletesAKey", {playingSong, R"({"diff":true,"payload":{"artist":null}})" "\n"},
                   "Song", "", true},
        StreamCase{"DiffNullTitleClears", {playingSong, R"({"diff":1,"payload":{"title":null}})" "\n"}, "", "", false},
        StreamCase{"EmptyTitleClears", {playingSong, R"({"diff":true,"payload":{"title":""}})" "\n"}, "", "", false},
        StreamCase{"PlaybackRateOneMeansPlaying", {R"({"payload":{"title":"Song","playbackRate":1}})" "\n"},
                   "Song", "", true},
        StreamCase{"PlayingFalseWinsOverTheRate",
                   {R"({"payload":{"title":"Song","playing":false,"playbackRate":1}})" "\n"}, "Song", "", false},
        StreamCase{"NotUtf8IsDropped", {playingSong, "{\"diff\":false,\"payload\":{\"title\":\"\xff\"}}\n"},
                   "Song", "Band", true},
        StreamCase{"NotJsonIsDropped", {playingSong, "{\"diff\":false,\n", "[1,2]\n"}, "Song", "Band", true},
        StreamCase{"LineSplitAcrossChunks", {playingSong.left(20), playingSong.mid(20)}, "Song", "Band", true},
        StreamCase{"UnfinishedLineWaits", {playingSong.left(playingSong.size() - 1)}, "", "", false}),
    [](const testing::TestParamInfo<StreamCase> &info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, OverlongLinesAreDroppedWhileTheNextLineStillApplies)
{
    MusicController &music = controller();
    music.startStream();
    const QByteArray huge = "{\"payload\":{\"title\":\"" + QByteArray(5 * 1024 * 1024, 'a') + "\"}}\n";
    feed(huge.left(3 * 1024 * 1024));
    feed(huge.mid(3 * 1024 * 1024) + playingSong);
    EXPECT_EQ(music.title(), QStringLiteral("Song"));
}

TEST_F(MusicControllerTest, ArtworkIsTakenOncePerTrackAndGivesRimColours)
{
    MusicController &music = controller();
    music.startStream();
    feed(R"({"payload":{"title":"Song","artist":"Band","artworkData":")" + pngOf(QColor(230, 0, 0)) + "\"}}\n");
    ASSERT_FALSE(music.artwork().isNull());
    ASSERT_EQ(music.rimColors().size(), 2);
    EXPECT_EQ(music.rimColors().first().value<QColor>().hsvHueF(), 0);

    // Same track: the new artwork is ignored.
    feed(R"({"payload":{"title":"Song","artist":"Band","artworkData":")" + pngOf(QColor(0, 0, 230)) + "\"}}\n");
    EXPECT_EQ(music.artwork().pixelColor(0, 0), QColor(230, 0, 0));

    // A new artist reloads it from this message; bad base64 gives none, the rest still applies.
    feed(R"({"payload":{"title":"Song","artist":"Duo","playing":true,"artworkData":"not base64!"}})" "\n");
    EXPECT_TRUE(music.artwork().isNull());
    EXPECT_TRUE(music.rimColors().isEmpty());
    EXPECT_TRUE(music.playing());
}

TEST_F(MusicControllerTest, RestartsBackOffThenDeclareTheMusicUnavailable)
{
    MusicController &music = controller();
    QSignalSpy unavailable(&music, &MusicController::unavailableChanged);
    music.startStream();
    ASSERT_EQ(runner.launches, 1);
    EXPECT_EQ(runner.lastArguments, (QStringList{QStringLiteral("stream"), QStringLiteral("--debounce=150")}));

    for (const double delay : {1.0, 2.0, 4.0, 8.0, 16.0}) {
        const int launches = runner.launches;
        scheduler.advance(1);
        runner.current->end();
        EXPECT_FALSE(music.isStreamRunning());
        scheduler.advance(delay - 0.01);
        EXPECT_EQ(runner.launches, launches) << "restarted before " << delay << " s";
        scheduler.advance(0.01);
        EXPECT_EQ(runner.launches, launches + 1) << "not restarted after " << delay << " s";
    }
    scheduler.advance(1);
    runner.current->end();
    EXPECT_TRUE(music.unavailable());
    EXPECT_EQ(unavailable.count(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // Only the retry sequence leaves the unavailable state.
    music.retryStream();
    EXPECT_FALSE(music.unavailable());
    EXPECT_EQ(music.restartAttempts(), 0);
    EXPECT_EQ(runner.launches, 7);
}

TEST_F(MusicControllerTest, LongLifeOrAMessageResetsTheCountAndFailedLaunchesCount)
{
    MusicController &music = controller();
    runner.failLaunch = true;
    music.startStream();
    scheduler.advance(1); // second failed launch
    EXPECT_EQ(music.restartAttempts(), 2);

    runner.failLaunch = false;
    scheduler.advance(2);
    ASSERT_TRUE(music.isStreamRunning());
    EXPECT_EQ(music.restartAttempts(), 2);
    feed(playingSong);
    EXPECT_EQ(music.restartAttempts(), 0);

    scheduler.advance(1);
    runner.current->end();
    scheduler.advance(1);
    EXPECT_EQ(music.restartAttempts(), 1);
    scheduler.advance(8.5);
    runner.current->end();
    // Lived more than 8 s: the next restart comes after 1 s again.
    EXPECT_FALSE(music.hasMedia());
    EXPECT_EQ(music.restartAttempts(), 1);
    scheduler.advance(1);
    EXPECT_TRUE(music.isStreamRunning());
}

TEST_F(MusicControllerTest, StopSuppressesRestartsAndEndsTheHelper)
{
    MusicController &music = controller();
    music.startStream();
    feed(playingSong);
    QPointer<test::FakeHelperProcess> first = runner.current;
    music.stop();
    EXPECT_TRUE(first->terminated);
    EXPECT_FALSE(music.isStreamRunning());
    EXPECT_TRUE(music.hasMedia()) << "stop leaves the published state";

    music.startStream();
    scheduler.advance(1);
    runner.current->end();
    music.stop();
    scheduler.advance(60);
    EXPECT_EQ(runner.launches, 2);

    // A wake during playback leaves a running helper alone.
    music.retryStream();
    music.retryStream();
    EXPECT_EQ(runner.launches, 3);
}

TEST_F(MusicControllerTest, MissingHelperMakesTheMusicUnavailableAndCommandsDoNothing)
{
    MusicController &music = controller(std::nullopt);
    music.startStream();
    music.send(2);
    EXPECT_TRUE(music.unavailable());
    EXPECT_EQ(runner.launches, 0);
    EXPECT_TRUE(runner.oneShots.isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(MusicControllerTest, SeekClampsAndFormatsInTheCLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MusicController &music = controller();
    music.startStream();
    music.seek(10);
    EXPECT_TRUE(runner.oneShots.isEmpty()) << "no seek without a duration";

    feed(R"({"payload":{"title":"Song","playing":true,"elapsedTime":20,"duration":214}})" "\n");
    music.seek(12.5);
    music.seek(-3);
    EXPECT_EQ(music.elapsed(), 0);
    music.seek(500);
    EXPECT_EQ(music.elapsed(), 214);
    music.send(2);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(runner.oneShots,
              (QList<QStringList>{{"seek", "12.500"}, {"seek", "0.000"}, {"seek", "214.000"}, {"send", "2"}}));
}

// Play/pause records the user's pause before the command leaves, and changes nothing else: the
// playing state comes back from the helper, and the pause ends only when the player plays again.
TEST_F(MusicControllerTest, PlayPauseMarksTheUserPauseBeforeSendingTheCommand)
{
    MusicController &music = controller();
    music.startStream();
    QList<std::pair<bool, qsizetype>> pausedWithCommandsSent;
    QObject::connect(&music, &MusicController::userPausedChanged, [&] {
        pausedWithCommandsSent.append({music.userPaused(), runner.oneShots.size()});
    });

    feed(R"({"payload":{"title":"Song","playing":true,"duration":214}})" "\n");
    music.playPause();
    EXPECT_TRUE(music.playing());
    feed(R"({"payload":{"title":"Song","playing":false,"duration":214}})" "\n");
    music.playPause();
    EXPECT_TRUE(music.userPaused()) << "resumed, but the player has not answered";
    feed(R"({"diff":true,"payload":{"playing":true}})" "\n");

    EXPECT_EQ(pausedWithCommandsSent, (QList<std::pair<bool, qsizetype>>{{true, 0}, {false, 2}}));
    EXPECT_EQ(runner.oneShots, (QList<QStringList>{{"send", "2"}, {"send", "2"}}));
}

// Every command names the player the helper last reported, so that it reaches the player shown
// whichever others are on the bus.
TEST_F(MusicControllerTest, CommandsNameThePlayerShown)
{
    MusicController &music = controller();
    music.startStream();
    feed(R"({"payload":{"title":"Song","player":"org.mpris.MediaPlayer2.zeta","playing":true,"duration":214}})" "\n");
    music.playPause();
    music.nextTrack();
    music.previousTrack();
    music.seek(30);
    feed(R"({"payload":{"title":"Other","player":"org.mpris.MediaPlayer2.alpha","playing":true,"duration":100}})" "\n");
    music.send(2);

    EXPECT_EQ(runner.oneShots, (QList<QStringList>{{"send", "2", "org.mpris.MediaPlayer2.zeta"},
                                                   {"send", "4", "org.mpris.MediaPlayer2.zeta"},
                                                   {"send", "5", "org.mpris.MediaPlayer2.zeta"},
                                                   {"seek", "30.000", "org.mpris.MediaPlayer2.zeta"},
                                                   {"send", "2", "org.mpris.MediaPlayer2.alpha"}}));
}

struct PauseEndCase
{
    const char *name;
    QByteArray line;
    bool stillPaused;
};

void PrintTo(const PauseEndCase &pauseEnd, std::ostream *out)
{
    *out << pauseEnd.name;
}

class UserPauseAfterAReport : public MusicControllerTest, public testing::WithParamInterface<PauseEndCase>
{
};

// The user paused the player shown, and it reports paused. What comes next decides whether the
// music stays paused by the user (and so among the island's live activities).
TEST_P(UserPauseAfterAReport, LastsWhileItsPlayerHoldsItPaused)
{
    MusicController &music = controller();
    music.startStream();
    feed(R"({"payload":{"title":"Song","player":"org.mpris.MediaPlayer2.a","playing":true,"stopped":false}})" "\n");
    music.playPause();
    feed(R"({"diff":true,"payload":{"playing":false,"playbackRate":0}})" "\n");
    ASSERT_TRUE(music.userPaused());

    feed(GetParam().line + "\n");

    EXPECT_EQ(music.userPaused(), GetParam().stillPaused);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, UserPauseAfterAReport,
    testing::Values(
        PauseEndCase{"ANewPosition", R"({"diff":true,"payload":{"elapsedTime":30}})", true},
        PauseEndCase{"TheSamePlayerInFull",
                     R"({"payload":{"title":"Song","player":"org.mpris.MediaPlayer2.a","playing":false,"stopped":false}})",
                     true},
        PauseEndCase{"AnotherTrackStillPaused",
                     R"({"payload":{"title":"Next","player":"org.mpris.MediaPlayer2.a","playing":false,"stopped":false}})",
                     true},
        PauseEndCase{"PlayingAgain", R"({"diff":true,"payload":{"playing":true}})", false},
        PauseEndCase{"Stopped", R"({"diff":true,"payload":{"stopped":true}})", false},
        PauseEndCase{"StoppedAsANumber", R"({"diff":true,"payload":{"stopped":1}})", false},
        // The paused player left the bus and the helper now follows a paused one the user never touched.
        PauseEndCase{"AnotherPlayerShown",
                     R"({"payload":{"title":"Other","player":"org.mpris.MediaPlayer2.b","playing":false,"stopped":false}})",
                     false},
        PauseEndCase{"NoPlayerLeft", R"({"payload":{}})", false}),
    [](const testing::TestParamInfo<PauseEndCase> &info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, LiveElapsedRunsOnlyWhilePlayingAndStopsAtTheEnd)
{
    MusicController &music = controller();
    music.startStream();
    feed(R"({"payload":{"title":"Song","playing":true,"elapsedTime":100,"duration":105}})" "\n");
    scheduler.advance(3);
    EXPECT_DOUBLE_EQ(music.liveElapsed(scheduler.now()), 103);
    scheduler.advance(7);
    EXPECT_DOUBLE_EQ(music.liveElapsed(scheduler.now()), 105);
    EXPECT_DOUBLE_EQ(music.liveProgress(scheduler.now()), 1);

    feed(R"({"diff":true,"payload":{"playing":false}})" "\n");
    scheduler.advance(10);
    EXPECT_DOUBLE_EQ(music.liveElapsed(scheduler.now()), 100);
}

TEST_F(MusicControllerTest, PlaybackClearsUserPausedAndTheEndOfTheStreamClearsEverything)
{
    MusicController &music = controller();
    music.startStream();
    feed(R"({"payload":{"title":"Song","playing":false}})" "\n");
    music.setUserPaused(true);
    feed(R"({"diff":true,"payload":{"elapsedTime":3}})" "\n");
    EXPECT_TRUE(music.userPaused());
    feed(R"({"diff":true,"payload":{"playing":true}})" "\n");
    EXPECT_FALSE(music.userPaused());

    QSignalSpy hasMedia(&music, &MusicController::hasMediaChanged);
    runner.current->end();
    EXPECT_FALSE(music.hasMedia());
    EXPECT_TRUE(music.title().isEmpty());
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(music.duration(), 0);
    EXPECT_EQ(hasMedia.count(), 1);
}

TEST_F(MusicControllerTest, FakePlayingShowsTheSampleWithoutTheHelper)
{
    qputenv("TESMAR_PELDA_FAKE_PLAYING", "");
    MusicController &music = controller();
    music.start();
    qunsetenv("TESMAR_PELDA_FAKE_PLAYING");
    EXPECT_EQ(runner.launches, 0);
    EXPECT_TRUE(music.hasMedia());
    EXPECT_TRUE(music.playing());
    EXPECT_FALSE(music.title().isEmpty());
    EXPECT_EQ(music.duration(), 214);
    EXPECT_EQ(music.rimColors().size(), 2);
}

} // namespace
