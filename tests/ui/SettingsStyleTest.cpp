#include "ui/SettingsStyle.h"

#include "ui/OnboardingStyle.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct RowCase
{
    const char *name;
    SettingsStyle::RowState state;
    double fill; // the tint's opacity; negative: the opaque ink
    double border;
    double opacity;
};

class SettingsRowLookTest : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(SettingsRowLookTest, FillBorderAndOpacityFollowTheRowsState)
{
    const RowCase &c = GetParam();
    const QColor tint = SettingsStyle::rose();
    const SettingsStyle::RowLook look = SettingsStyle::rowLook(tint, c.state);
    if (c.fill < 0) {
        EXPECT_EQ(look.fill, OnboardingStyle::ink());
    } else {
        EXPECT_EQ(look.fill.rgb(), tint.rgb());
        EXPECT_NEAR(look.fill.alphaF(), c.fill, 0.002);
    }
    EXPECT_EQ(look.border.rgb(), tint.rgb());
    EXPECT_NEAR(look.border.alphaF(), c.border, 0.002);
    EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
}

using S = SettingsStyle::RowState;
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRowLookTest,
    ::testing::Values(RowCase{"Rest", S{}, 0.035, 0.12, 1},
                      RowCase{"Hovered", S{.hovering = true}, 0.09, 0.28, 1},
                      RowCase{"Selected", S{.selected = true}, 0.12, 0.5, 1},
                      RowCase{"SelectedAndHovered", S{.selected = true, .hovering = true}, 0.12, 0.5, 1},
                      RowCase{"Pressed", S{.hovering = true, .pressed = true}, 0.09, 0.28, 0.7},
                      RowCase{"Disabled", S{.enabled = false}, 0.035, 0.12, 0.45},
                      RowCase{"ReduceTransparencyAtRest", S{.reduceTransparency = true}, -1, 0.12, 1},
                      RowCase{"ReduceTransparencyHovered", S{.hovering = true, .reduceTransparency = true}, -1, 0.28, 1},
                      RowCase{"ReduceTransparencySelected", S{.selected = true, .reduceTransparency = true}, -1, 0.5, 1},
                      RowCase{"ContrastAtRest", S{.increasedContrast = true}, 0.035, 0.7, 1},
                      RowCase{"ContrastHovered", S{.hovering = true, .increasedContrast = true}, 0.09, 0.7, 1},
                      RowCase{"ContrastSelected", S{.selected = true, .increasedContrast = true}, 0.12, 0.7, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsRowHover, HoverEasesOutOnlyWithMotionInAnActiveWindow)
{
    EXPECT_DOUBLE_EQ(SettingsStyle::rowHoverSeconds(false, true), 0.16);
    EXPECT_DOUBLE_EQ(SettingsStyle::rowHoverSeconds(true, true), 0);
    EXPECT_DOUBLE_EQ(SettingsStyle::rowHoverSeconds(false, false), 0);
}

TEST(SettingsNotice, AnErrorIsARoseExclamationAndSuccessAMintCheckmark)
{
    const SettingsStyle::NoticeLook error = SettingsStyle::noticeLook(true);
    EXPECT_EQ(error.symbol, QStringLiteral("exclamationmark.circle"));
    EXPECT_EQ(error.color, SettingsStyle::rose());
    const SettingsStyle::NoticeLook success = SettingsStyle::noticeLook(false);
    EXPECT_EQ(success.symbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(success.color, SettingsStyle::mint());
}

TEST(SettingsCompanion, TheSparkleSwingsOnlyWhileHoveredWithMotion)
{
    EXPECT_DOUBLE_EQ(SettingsStyle::companionSparkleDegrees(true, false), 12);
    EXPECT_DOUBLE_EQ(SettingsStyle::companionSparkleDegrees(true, true), 0);
    EXPECT_DOUBLE_EQ(SettingsStyle::companionSparkleDegrees(false, false), 0);
}

} // namespace
