#include "home/MusicMiniModel.h"
#include "music/FakeHelperRunner.h"
#include "notch/InLanguage.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace rv;

// The music tile over a controller whose helper is a fake, and players installed in a temporary
// applications folder.
class MusicTile : public ::testing::Test
{
protected:
    MusicMiniModel &tile()
    {
        if (!m_tile) {
            m_tile = std::make_unique<MusicMiniModel>(
                QStringList{applications.path()},
                [this](const QString &program, const QStringList &arguments) {
                    started.append(QStringList{program} + arguments);
                });
            m_tile->setMusic(&music);
        }
        return *m_tile;
    }

    // A desktop entry whose icon is a small picture beside it, or names `icon` as it is.
    void install(const QString &id, const QByteArray &extra = {}, std::optional<QString> icon = std::nullopt)
    {
        if (!icon) {
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(Qt::green);
            icon = applications.file(id + QStringLiteral(".png"));
            ASSERT_TRUE(image.save(*icon));
        }
        applications.write(id + QStringLiteral(".desktop"),
                           "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nIcon=" + icon->toUtf8() + "\n"
                               + extra);
    }

    QVariantMap launcher(int index) { return tile().launchers().value(index).toMap(); }

    void giveUpTheStream()
    {
        runner.failLaunch = true;
        music.startStream();
        for (int step = 0; step < 10 && !music.unavailable(); ++step)
            scheduler.advance(20);
        ASSERT_TRUE(music.unavailable());
        runner.failLaunch = false;
    }

    test::TempFolder folder;
    test::TempFolder applications;
    test::ManualScheduler scheduler;
    test::FakeHelperRunner runner;
    MusicController music{QStringLiteral("/opt/rv/rodudovirer-nowplaying"), runner, scheduler,
                          folder.file(QStringLiteral("nowplaying.pid"))};
    QList<QStringList> started;

private:
    std::unique_ptr<MusicMiniModel> m_tile;
};

TEST_F(MusicTile, TheUnavailableFaceWinsOverLoadedMedia)
{
    music.loadPreview(false);
    giveUpTheStream();
    EXPECT_TRUE(music.hasMedia());
    EXPECT_EQ(tile().face(), QStringLiteral("unavailable"));
}

TEST_F(MusicTile, PausedMediaShowsThePlayerWithPlay)
{
    test::InLanguage portuguese("pt");
    music.loadPreview(true);
    ASSERT_FALSE(music.playing());
    EXPECT_EQ(tile().face(), QStringLiteral("player"));
    EXPECT_EQ(tile().playSymbol(), QStringLiteral("play.fill"));
    EXPECT_EQ(tile().playLabel(), QStringLiteral("Tocar"));

    music.loadPreview(false);
    EXPECT_EQ(tile().playSymbol(), QStringLiteral("pause.fill"));
    EXPECT_EQ(tile().playLabel(), QStringLiteral("Pausar"));
}

TEST_F(MusicTile, NothingLoadedShowsTheEmptyFace)
{
    EXPECT_EQ(tile().face(), QStringLiteral("empty"));
}

TEST_F(MusicTile, PausingWhilePlayingMarksTheUsersPauseBeforeTheCommand)
{
    music.loadPreview(false);
    bool pausedWhenSent = false;
    QObject::connect(&music, &MusicController::userPausedChanged, &music,
                     [&] { pausedWhenSent = music.userPaused() && runner.oneShots.isEmpty(); });
    tile().playPause();
    EXPECT_TRUE(pausedWhenSent);
    EXPECT_EQ(runner.oneShots, (QList<QStringList>{{QStringLiteral("send"), QStringLiteral("2")}}));

    tile().previous();
    tile().next();
    EXPECT_EQ(runner.oneShots.mid(1), (QList<QStringList>{{QStringLiteral("send"), QStringLiteral("5")},
                                                          {QStringLiteral("send"), QStringLiteral("4")}}));
}

TEST_F(MusicTile, TwoRetriesInARowStartOneHelper)
{
    giveUpTheStream();
    const int launches = runner.launches;
    tile().retry();
    tile().retry();
    EXPECT_EQ(runner.launches, launches + 1);
    EXPECT_FALSE(music.unavailable());
    EXPECT_EQ(tile().face(), QStringLiteral("empty"));
}

struct LauncherCase
{
    const char *name;
    QStringList installed;
    QStringList names;
};

class MusicTileLaunchers : public MusicTile, public ::testing::WithParamInterface<LauncherCase>
{
};

TEST_P(MusicTileLaunchers, TheFirstInstalledEntryOfEachRowGivesOneButton)
{
    for (const QString &id : GetParam().installed)
        install(id);
    QStringList names;
    for (const QVariant &entry : tile().launchers())
        names.append(entry.toMap().value(QStringLiteral("name")).toString());
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Players, MusicTileLaunchers,
    ::testing::Values(
        LauncherCase{"None", {}, {}},
        LauncherCase{"OnlySpotify", {QStringLiteral("spotify")}, {QStringLiteral("Spotify")}},
        LauncherCase{"OnlyElisa", {QStringLiteral("org.kde.elisa")}, {QStringLiteral("Música")}},
        LauncherCase{"FlatpakSpotifyAndKasts", {QStringLiteral("org.kde.kasts"), QStringLiteral("com.spotify.Client")},
                     {QStringLiteral("Spotify"), QStringLiteral("Podcasts")}},
        LauncherCase{"AllThree",
                     {QStringLiteral("org.gnome.Podcasts"), QStringLiteral("rhythmbox"), QStringLiteral("spotify")},
                     {QStringLiteral("Música"), QStringLiteral("Spotify"), QStringLiteral("Podcasts")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MusicTile, ALauncherIsNamedInTheTooltipAndOpenedThroughGio)
{
    test::InLanguage english("en");
    install(QStringLiteral("spotify"));
    ASSERT_EQ(tile().launchers().size(), 1);
    EXPECT_EQ(launcher(0).value(QStringLiteral("name")), QStringLiteral("Spotify"));
    EXPECT_EQ(launcher(0).value(QStringLiteral("accessibleName")), QStringLiteral("Open Spotify"));
    EXPECT_TRUE(launcher(0).value(QStringLiteral("iconLoads")).toBool());

    const QString entry = applications.file(QStringLiteral("spotify.desktop"));
    EXPECT_EQ(launcher(0).value(QStringLiteral("entryPath")), entry);
    tile().launch(entry);
    EXPECT_EQ(started, (QList<QStringList>{{QStringLiteral("gio"), QStringLiteral("launch"), entry}}));

    // Only the entries the tile offers are started.
    tile().launch(QStringLiteral("/usr/bin/rm"));
    EXPECT_EQ(started.size(), 1);
}

TEST_F(MusicTile, AHiddenEntryCountsAsAbsentAndTheNextOfItsRowWins)
{
    install(QStringLiteral("org.gnome.Music"), "Hidden=true\n");
    install(QStringLiteral("rhythmbox"));
    ASSERT_EQ(tile().launchers().size(), 1);
    EXPECT_EQ(launcher(0).value(QStringLiteral("id")), QStringLiteral("rhythmbox"));
    EXPECT_EQ(launcher(0).value(QStringLiteral("entryPath")), applications.file(QStringLiteral("rhythmbox.desktop")));
}

TEST_F(MusicTile, AnIconThatDoesNotLoadIsMarkedForTheNote)
{
    install(QStringLiteral("spotify"), {}, applications.file(QStringLiteral("missing.png")));
    ASSERT_EQ(tile().launchers().size(), 1);
    EXPECT_FALSE(launcher(0).value(QStringLiteral("iconLoads")).toBool());
}

TEST_F(MusicTile, PlayersAreLookedUpAgainEachTimeTheEmptyFaceComes)
{
    EXPECT_TRUE(tile().launchers().isEmpty());
    install(QStringLiteral("spotify"));
    EXPECT_TRUE(tile().launchers().isEmpty());

    giveUpTheStream();
    tile().retry();
    ASSERT_EQ(tile().face(), QStringLiteral("empty"));
    EXPECT_EQ(tile().launchers().size(), 1);
}

} // namespace
