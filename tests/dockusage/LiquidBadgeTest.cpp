#include "dockusage/CompactDockUsageBadge.h"
#include "dockusage/LiquidGeometry.h"
#include "dockusage/UsageBadgeLook.h"
#include "infra/ReferenceDate.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace rv;

namespace {

struct LevelCase
{
    const char *name;
    double percent;
    double baseline;
    double amplitude;
    double backAmplitude;
    const char *label;
};

class LiquidLevel : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(LiquidLevel, BaselineAndAmplitudesInAFortyPointSquare)
{
    const LevelCase &c = GetParam();
    const std::optional<liquid::Surface> surface = liquid::surface(c.percent, QSizeF(40, 40), 0);
    ASSERT_TRUE(surface.has_value());
    EXPECT_NEAR(surface->baseline, c.baseline, 1e-9);
    EXPECT_NEAR(surface->amplitude, c.amplitude, 1e-9);
    EXPECT_NEAR(surface->backAmplitude, c.backAmplitude, 1e-9);
    EXPECT_EQ(badgePercentText(c.percent), QString::fromUtf8(c.label));
}

INSTANTIATE_TEST_SUITE_P(Levels, LiquidLevel,
                         ::testing::Values(LevelCase{"half", 50, 20, 0.88, 0.704, "50%"},
                                           LevelCase{"nearlyFull", 98, 0.8, 0.4, 0.32, "98%"},
                                           LevelCase{"full", 100, 0, 0, 0, "100%"},
                                           LevelCase{"overFull", 130, 0, 0, 0, "130%"}),
                         [](const auto &info) { return std::string(info.param.name); });

class EmptyLiquid : public ::testing::TestWithParam<double>
{
};

TEST_P(EmptyLiquid, DrawsNoPath)
{
    EXPECT_EQ(liquid::level(GetParam()), 0);
    EXPECT_FALSE(liquid::surface(GetParam(), QSizeF(40, 40), 12.5).has_value());
}

INSTANTIATE_TEST_SUITE_P(Empty, EmptyLiquid, ::testing::Values(0.0, -5.0, std::numeric_limits<double>::quiet_NaN()));

TEST(LiquidWaves, FortyNinePointsEdgeToEdgeWithTheBackWaveOffset)
{
    const std::optional<liquid::Surface> surface = liquid::surface(50, QSizeF(60, 40), 0);
    ASSERT_TRUE(surface.has_value());
    ASSERT_EQ(surface->front.size(), liquid::wavePoints);
    ASSERT_EQ(surface->back.size(), liquid::wavePoints);
    EXPECT_DOUBLE_EQ(surface->front.first().x(), 0);
    EXPECT_DOUBLE_EQ(surface->front.last().x(), 60);
    EXPECT_NEAR(surface->front.first().y(), 20, 1e-9);
    EXPECT_NEAR(surface->back.first().y(), 20 + 0.704 * std::sin(1.8), 1e-9);
    // A quarter across: 2t = π/2 for the primary wave, 3t = 3π/4 for the ripple.
    EXPECT_NEAR(surface->front.at(12).y(), 20 + 0.88 + 0.25 * 0.88 * std::sin(3 * M_PI / 4), 1e-9);
}

TEST(LiquidWaves, ThePhaseMovesTheWavesAndStandsStillUnderReduceMotion)
{
    const QDateTime now = ReferenceDate::epoch().addSecs(100);
    EXPECT_DOUBLE_EQ(liquid::phase(now, false), 100);
    EXPECT_DOUBLE_EQ(liquid::phase(now, true), 0);
    const auto still = liquid::surface(50, QSizeF(40, 40), 0);
    const auto moved = liquid::surface(50, QSizeF(40, 40), 1);
    EXPECT_NE(still->front.at(10).y(), moved->front.at(10).y());
    EXPECT_NEAR(moved->front.first().y(), 20 + 0.88 * std::sin(1.7) + 0.25 * 0.88 * std::sin(-0.8), 1e-9);
}

TEST(LiquidLook, OpacitiesLineWidthAndCorner)
{
    const liquid::Opacities clear = liquid::opacities(false);
    EXPECT_DOUBLE_EQ(clear.back, 0.22);
    EXPECT_DOUBLE_EQ(clear.frontTop, 0.38);
    EXPECT_DOUBLE_EQ(clear.frontBottom, 0.68);
    const liquid::Opacities solid = liquid::opacities(true);
    EXPECT_DOUBLE_EQ(solid.back, 0.8);
    EXPECT_DOUBLE_EQ(solid.frontTop, 1.0);
    EXPECT_DOUBLE_EQ(solid.frontBottom, 1.0);
    EXPECT_DOUBLE_EQ(liquid::surfaceLineWidth(40), 0.7);
    EXPECT_DOUBLE_EQ(liquid::surfaceLineWidth(200), 1.6);
    EXPECT_DOUBLE_EQ(liquid::cornerRadius(40), 9);
}

struct CompactCase
{
    const char *name;
    double percent;
    std::optional<QString> countdown;
    bool stale;
    const char *value;
};

class CompactValue : public ::testing::TestWithParam<CompactCase>
{
};

TEST_P(CompactValue, ReadsPercentThenResetOrStaleMark)
{
    const CompactCase &c = GetParam();
    EXPECT_EQ(usageBadgeLook::compactValue(c.percent, c.countdown, c.stale), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CompactValue,
    ::testing::Values(CompactCase{"stale", 42, QStringLiteral("3h"), true, "42% · Última leitura salva"},
                      CompactCase{"countdown", 42, QStringLiteral("3h"), false, "42% · Renova em 3h"},
                      CompactCase{"neither", 42, std::nullopt, false, "42% · "},
                      CompactCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), std::nullopt, false, "—% · "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UsageBadgeLook, LiquidAndIconTexts)
{
    EXPECT_EQ(usageBadgeLook::badgeLabel(), QStringLiteral("Cota utilizada"));
    EXPECT_EQ(usageBadgeLook::liquidValue(42), QStringLiteral("42%"));
    EXPECT_EQ(usageBadgeLook::liquidValue(std::numeric_limits<double>::infinity()), QStringLiteral("—%"));
    EXPECT_EQ(usageBadgeLook::iconValue(std::nullopt), QStringLiteral("Sem dados"));
    EXPECT_EQ(usageBadgeLook::iconValue(42.0), QStringLiteral("42% utilizado"));
}

TEST(UsageBadgeLook, IconValueInEnglish)
{
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    EXPECT_EQ(usageBadgeLook::iconValue(42.0), QStringLiteral("42% used"));
    EXPECT_EQ(usageBadgeLook::iconValue(std::nullopt), QStringLiteral("No data"));
    EXPECT_EQ(usageBadgeLook::badgeLabel(), QStringLiteral("Quota used"));
}

TEST(UsageBadgeLook, PlaceholderOfAMissingApplication)
{
    EXPECT_EQ(usageBadgeLook::fallbackSymbol(DockUsageProvider::muse), QStringLiteral("m.circle.fill"));
    EXPECT_EQ(usageBadgeLook::fallbackSymbol(DockUsageProvider::grok), QStringLiteral("g.circle.fill"));
    for (DockUsageProvider provider : {DockUsageProvider::claude, DockUsageProvider::chatGPT, DockUsageProvider::codex,
                                       DockUsageProvider::antigravity})
        EXPECT_EQ(usageBadgeLook::fallbackSymbol(provider), QStringLiteral("sparkles"));
    EXPECT_EQ(usageBadgeLook::placeholderFill(DockUsageProvider::claude), QColor::fromRgbF(0.82f, 0.44f, 0.33f));
    EXPECT_EQ(usageBadgeLook::placeholderFill(DockUsageProvider::codex), QColor::fromRgbF(0.94f, 0.94f, 0.94f));
    EXPECT_EQ(usageBadgeLook::markColour(DockUsageProvider::claude), QColor(Qt::white));
    EXPECT_EQ(usageBadgeLook::markColour(DockUsageProvider::grok), QColor::fromRgbF(0.14f, 0.14f, 0.14f));
}

} // namespace
