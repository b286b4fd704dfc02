/*
 * Checks the steps from the players' states to the stream's payload: which player is chosen, what
 * its payload says, what a diff carries and which artwork is read. They are called directly with
 * hand-built states, so no bus is needed, and only the artwork test touches the disk.
 */
#include "nowplaying/MprisPlayer.h"
#include "nowplaying/NowPlayingProtocol.h"
#include "support/TempFolder.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace rv;
using nowplaying::PlayerState;

namespace {

PlayerState player(const char *name, const char *status, quint64 lastActive)
{
    PlayerState state;
    state.name = QString::fromLatin1(name);
    state.status = QString::fromLatin1(status);
    state.lastActive = lastActive;
    return state;
}

TEST(MprisPlayer, FollowsThePlayingPlayerElseTheMostRecentlyActive)
{
    // An empty list gives no index at all, since 0 would point at a player that isn't there.
    EXPECT_FALSE(nowplaying::choosePlayer({}));
    // Playing outranks recency: a was active last, at 9, but is paused, so the choice lies between
    // b at 1 and c at 4, and c at index 2 wins.
    EXPECT_EQ(nowplaying::choosePlayer({player("a", "Paused", 9), player("b", "Playing", 1), player("c", "Playing", 4)}),
              2);
    // With nobody playing, 7 beats 3 even though that player is stopped.
    EXPECT_EQ(nowplaying::choosePlayer({player("a", "Paused", 3), player("b", "Stopped", 7)}), 1);
    // At equal activity the expected choice is a, the name that sorts first, though it stands
    // second in the list.
    EXPECT_EQ(nowplaying::choosePlayer({player("b", "Paused", 3), player("a", "Paused", 3)}), 1);
}

struct StatusCase
{
    const char *status;
    bool playing;
    bool stopped;
};

void PrintTo(const StatusCase &statusCase, std::ostream *out)
{
    *out << statusCase.status;
}

class MprisPayloadByStatus : public testing::TestWithParam<StatusCase>
{
};

// The payload names the player, for the program's controls to name it in turn, and tells a stopped
// player from a paused one.
TEST_P(MprisPayloadByStatus, NamesThePlayerAndTellsStoppedFromPaused)
{
    PlayerState state = player("org.mpris.MediaPlayer2.vlc", GetParam().status, 1);
    state.metadata.insert(QStringLiteral("xesam:title"), QStringLiteral("Song"));
    const QJsonObject payload = nowplaying::payloadFor(state, [](const QString &) { return QString(); });
    EXPECT_EQ(payload.value(QStringLiteral("player")), QJsonValue(QStringLiteral("org.mpris.MediaPlayer2.vlc")));
    // Comparing whole JSON values makes a missing key fail, where toBool would turn it into false.
    EXPECT_EQ(payload.value(QStringLiteral("playing")), QJsonValue(GetParam().playing));
    EXPECT_EQ(payload.value(QStringLiteral("stopped")), QJsonValue(GetParam().stopped));
}

INSTANTIATE_TEST_SUITE_P(Statuses, MprisPayloadByStatus,
                         testing::Values(StatusCase{"Playing", true, false}, StatusCase{"Paused", false, false},
                                         StatusCase{"Stopped", false, true}),
                         [](const testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.status); });

TEST(MprisPlayer, DiffHoldsChangedKeysAndNullsForRemovedOnes)
{
    const QJsonObject before{{"title", "A"}, {"playing", true}, {"artworkData", "AAAA"}};
    const QJsonObject after{{"title", "A"}, {"playing", false}, {"duration", 3}};
    // The equal title is left out, and artworkData, gone from the second object, comes as null so
    // that a reader knows to drop it.
    EXPECT_EQ(nowplaying::diffOf(before, after),
              (QJsonObject{{"playing", false}, {"duration", 3}, {"artworkData", QJsonValue::Null}}));
    EXPECT_TRUE(nowplaying::diffOf(after, after).isEmpty());
}

TEST(MprisPlayer, ArtworkComesOnlyFromSmallLocalFiles)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("small.jpg"), "jpeg bytes");
    // One byte over the limit, to pin the bound exactly.
    folder.write(QStringLiteral("large.jpg"), QByteArray(nowplaying::maxArtworkBytes + 1, 'x'));
    const auto url = [&](const char *name) { return QUrl::fromLocalFile(folder.file(QLatin1String(name))).toString(); };

    // The file holds no real picture: its bytes are passed on as Base64 without a look at the
    // format.
    EXPECT_EQ(nowplaying::artworkFromUrl(url("small.jpg")), QStringLiteral("anBlZyBieXRlcw=="));
    EXPECT_TRUE(nowplaying::artworkFromUrl(url("large.jpg")).isEmpty());
    EXPECT_TRUE(nowplaying::artworkFromUrl(url("missing.jpg")).isEmpty());
    // A folder is local and exists, but has no bytes to give.
    EXPECT_TRUE(nowplaying::artworkFromUrl(QUrl::fromLocalFile(folder.path()).toString()).isEmpty());
    EXPECT_TRUE(nowplaying::artworkFromUrl(QStringLiteral("https://example.com/cover.jpg")).isEmpty());
    EXPECT_TRUE(nowplaying::artworkFromUrl(folder.file(QStringLiteral("small.jpg"))).isEmpty()) << "not a URL";
}

} // namespace
