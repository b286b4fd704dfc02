#include "notch/NotchGeometry.h"
#include "platform/ScreenSafeArea.h"

#include <QGuiApplication>
#include <QScreen>
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

const QRectF wideScreen(0, 0, 1920, 1080);

TEST(NotchGeometry, ScreenWithoutInsetGetsTheFallbackAtTheTopCentre)
{
    const NotchGeometry geometry = NotchGeometry::resolve(ScreenArea{wideScreen, 0, 850, 850});
    EXPECT_FALSE(geometry.hasNotch);
    EXPECT_EQ(geometry.rect, QRectF(850, 0, 220, 32));
}

TEST(NotchGeometry, SecondScreenIsCentredOnItsOwnFrame)
{
    const NotchGeometry geometry = NotchGeometry::resolve(ScreenArea{QRectF(1920, 100, 1280, 800), 0, {}, {}});
    EXPECT_EQ(geometry.rect, QRectF(1920 + 640 - 110, 100, 220, 32));
}

TEST(NotchGeometry, InsetWithoutBothSideAreasKeepsTheFallbackButHasANotch)
{
    const NotchGeometry geometry = NotchGeometry::resolve(ScreenArea{wideScreen, 37, 860, std::nullopt});
    EXPECT_TRUE(geometry.hasNotch);
    EXPECT_EQ(geometry.rect, QRectF(850, 0, 220, 32));
}

TEST(NotchGeometry, HousingIsWhatTheSideAreasLeave)
{
    const NotchGeometry geometry = NotchGeometry::resolve(ScreenArea{QRectF(0, 0, 1512, 982), 37, 656, 656});
    EXPECT_TRUE(geometry.hasNotch);
    EXPECT_EQ(geometry.rect, QRectF(656, 0, 200, 37));
}

TEST(NotchLayout, StageHoldsTheLargestIslandWithItsMargin)
{
    EXPECT_EQ(notchLayout::stageSize(QRectF(0, 0, 200, 32), 32), QSizeF(780, 452));
    EXPECT_EQ(notchLayout::stageSize(QRectF(0, 0, 900, 32), 0), QSizeF(980, 420));
}

// The largest islands: the widest section, the tallest one, and a notch wider than every section.
struct StageCase
{
    const char *name;
    QRectF notch;
    double topInset;
    QSizeF island;
};

class StageRoom : public ::testing::TestWithParam<StageCase>
{
};

TEST_P(StageRoom, LeavesTheShadowFreeBesideAndBelowTheIsland)
{
    const StageCase &c = GetParam();
    const QSizeF stage = notchLayout::stageSize(c.notch, c.topInset);
    const QRectF island = notchLayout::islandRect(stage, c.island);
    // The shadow spreads its radius beyond the island's sides and bottom edge; above, the screen
    // ends.
    const QRectF shadow = island.adjusted(-notchLayout::shadowRadius, 0, notchLayout::shadowRadius,
                                          notchLayout::shadowRadius);
    EXPECT_TRUE(QRectF(QPointF(0, 0), stage).contains(shadow))
        << "stage " << ::testing::PrintToString(stage) << " shadow " << ::testing::PrintToString(shadow);
}

INSTANTIATE_TEST_SUITE_P(
    LargestIslands, StageRoom,
    ::testing::Values(StageCase{"homeUnderAMenuBar", QRectF(0, 0, 220, 32), 32, QSizeF(700, 32 + 268)},
                      StageCase{"clipboardUnderANotch", QRectF(0, 0, 200, 37), 37, QSizeF(540, 37 + 360)},
                      StageCase{"clipboardWithoutInset", QRectF(0, 0, 220, 32), 0, QSizeF(540, 360)},
                      StageCase{"wideNotch", QRectF(0, 0, 900, 32), 32, QSizeF(900, 32)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NotchLayout, IslandHangsFromTheTopCentreAndTheHotZoneSurroundsIt)
{
    const QRectF island = notchLayout::islandRect(QSizeF(780, 452), QSizeF(220, 32));
    EXPECT_EQ(island, QRectF(280, 0, 220, 32));
    EXPECT_EQ(notchLayout::dragHotZone(island), QRectF(210, -24, 360, 80));
}

struct SizeCase
{
    const char *name;
    const char *text;
    std::optional<QSizeF> expected;
};

class NotchSizeParsing : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(NotchSizeParsing, ReadsWidthByHeight)
{
    EXPECT_EQ(screenSafeArea::parseNotchSize(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NotchSizeParsing,
    ::testing::Values(SizeCase{"Plain", "200x32", QSizeF(200, 32)},
                      SizeCase{"CapitalXAndSpaces", " 180 X 37 ", QSizeF(180, 37)},
                      SizeCase{"Empty", "", std::nullopt},
                      SizeCase{"ZeroWidth", "0x32", std::nullopt},
                      SizeCase{"Negative", "-200x32", std::nullopt},
                      SizeCase{"MissingHeight", "200x", std::nullopt},
                      SizeCase{"Decimal", "200.5x32", std::nullopt},
                      SizeCase{"Words", "wide", std::nullopt}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

TEST(ScreenSafeArea, SimulatedNotchSitsAtTheTopCentreOfTheScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const ScreenArea area = screenSafeArea::of(*screen, QStringLiteral("200x37"));
    const NotchGeometry geometry = NotchGeometry::resolve(area);
    EXPECT_TRUE(geometry.hasNotch);
    EXPECT_EQ(geometry.rect.size(), QSizeF(200, 37));
    EXPECT_DOUBLE_EQ(geometry.rect.center().x(), QRectF(screen->geometry()).center().x());

    const NotchGeometry plain = NotchGeometry::resolve(screenSafeArea::of(*screen, QString()));
    EXPECT_FALSE(plain.hasNotch);
    EXPECT_EQ(plain.rect.size(), QSizeF(220, 32));
}

} // namespace
