#include "home/CameraMirrorTileModel.h"
#include "home/HomeMood.h"
#include "notch/InLanguage.h"
#include "ui/OnboardingStyle.h"
#include "support/TempFolder.h"

#include "CallInState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace rv;

QColor rose()
{
    return QColor::fromRgbF(1.0f, 0.64f, 0.75f);
}

struct MirrorCase
{
    const char *name;
    test::CallState call;
    bool mirrorOn;
    QColor tint;
    // The closed disc's symbol.
    const char *symbol;
    const char *row;
    const char *rowToolTip;
    // Empty: no mute button.
    const char *muteSymbol;
    const char *muteLabel;
};

class CameraMirrorTile : public ::testing::TestWithParam<MirrorCase>
{
protected:
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    test::CallInState call{defaults, scheduler};
    CameraMirrorTileModel tile;
};

TEST_P(CameraMirrorTile, ShowsWhoIsLiveAndTheMute)
{
    test::InLanguage portuguese("pt");
    const MirrorCase &c = GetParam();
    tile.setCall(&call(c.call));
    tile.setMirrorOn(c.mirrorOn);

    EXPECT_EQ(tile.tint(), c.tint);
    EXPECT_EQ(tile.discSymbol(), QString::fromUtf8(c.symbol));
    EXPECT_EQ(tile.rowText(), QString::fromUtf8(c.row));
    EXPECT_EQ(tile.rowToolTip(), QString::fromUtf8(c.rowToolTip));
    EXPECT_EQ(tile.showsMute(), *c.muteSymbol != '\0');
    if (tile.showsMute()) {
        EXPECT_EQ(tile.muteSymbol(), QString::fromUtf8(c.muteSymbol));
        EXPECT_EQ(tile.muteLabel(), QString::fromUtf8(c.muteLabel));
    }
    // A live tile's ring, text and button share its colour; an idle one has a faint lilac ring.
    if (tile.live()) {
        EXPECT_EQ(tile.ringColor(), c.tint);
        EXPECT_EQ(tile.borderColor(), c.tint);
        EXPECT_EQ(tile.rowColor(), c.tint);
    } else {
        EXPECT_EQ(tile.borderColor().alphaF(), float(0.4));
        EXPECT_EQ(tile.rowColor(), OnboardingStyle::secondary());
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, CameraMirrorTile,
    ::testing::Values(
        MirrorCase{"NothingInUseClosed", {}, false, OnboardingStyle::lilac(), "camera.fill", "Abrir câmera", "Espelho",
                   "", ""},
        MirrorCase{"NothingInUseOpen", {}, true, OnboardingStyle::lilac(), "camera.fill", "Câmera", "Espelho", "", ""},
        MirrorCase{"MicrophoneMuted", {true, true, true, {QStringLiteral("zoom")}, false}, false, rose(), "camera.fill",
                   "Mudo", "Mudo", "mic.slash.fill", "Ativar microfone"},
        MirrorCase{"ZoomNotMuted", {true, false, true, {QStringLiteral("zoom")}, false}, false, OnboardingStyle::mint(),
                   "camera.fill", "Zoom", "Zoom", "mic.fill", "Mudo"},
        MirrorCase{"MicrophoneWithoutMuteControl", {true, false, false, {}, false}, false, OnboardingStyle::mint(),
                   "camera.fill", "Microfone", "Microfone", "", ""},
        MirrorCase{"CameraOnly", {false, false, true, {}, true}, false, OnboardingStyle::mint(), "video.fill", "Câmera",
                   "Câmera", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

class CameraMirrorTileActions : public CameraMirrorTile
{
};

TEST_F(CameraMirrorTileActions, TheDiscAsksTheIslandAndFollowsItsFlag)
{
    test::InLanguage portuguese("pt");
    QSignalSpy asked(&tile, &CameraMirrorTileModel::mirrorToggled);
    EXPECT_EQ(tile.discLabel(), QStringLiteral("Abrir espelho"));
    tile.toggleMirror();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().first().toBool());
    // Nothing changes until the island's flag comes back.
    EXPECT_FALSE(tile.mirrorOn());
    tile.setMirrorOn(true);
    EXPECT_EQ(tile.discLabel(), QStringLiteral("Fechar espelho"));
    tile.toggleMirror();
    EXPECT_FALSE(asked.last().first().toBool());
}

TEST_F(CameraMirrorTileActions, TheMuteButtonFlipsTheMicrophone)
{
    CallWatcher &watcher = call({true, false, true, {}, false});
    tile.setCall(&watcher);
    tile.toggleMute();
    call.answer();
    EXPECT_TRUE(watcher.muted());
    EXPECT_EQ(tile.muteSymbol(), QStringLiteral("mic.slash.fill"));
    tile.toggleMute();
    call.answer();
    EXPECT_FALSE(watcher.muted());
}

} // namespace
