#include "home/HomeLook.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace {

using namespace rv;
using HomeLook::ButtonState;

struct ButtonCase
{
    const char *name;
    ButtonState state;
    double fillOpacity;
    double borderOpacity;
    double opacity;
};

class HomeButtonLook : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P(HomeButtonLook, FillBorderAndOpacityInTheTint)
{
    const ButtonCase &c = GetParam();
    const QColor tint = OnboardingStyle::mint();
    const HomeLook::ButtonLook look = HomeLook::buttonLook(tint, c.state);
    EXPECT_EQ(look.fill, Theme::withOpacity(tint, c.fillOpacity));
    EXPECT_EQ(look.border, Theme::withOpacity(tint, c.borderOpacity));
    EXPECT_EQ(look.opacity, c.opacity);
    EXPECT_EQ(look.cornerRadius, 10);
}

ButtonState state(bool filled, bool pressed, bool hovering, bool increasedContrast)
{
    ButtonState s;
    s.filled = filled;
    s.pressed = pressed;
    s.hovering = hovering;
    s.increasedContrast = increasedContrast;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HomeButtonLook,
    ::testing::Values(ButtonCase{"UnfilledAtRestShowsOnlyItsLabel", state(false, false, false, false), 0, 0, 1},
                      ButtonCase{"FilledAtRest", state(true, false, false, false), 0.06, 0.15, 1},
                      ButtonCase{"Hovered", state(false, false, true, false), 0.12, 0.4, 1},
                      ButtonCase{"FilledAndHovered", state(true, false, true, false), 0.12, 0.4, 1},
                      ButtonCase{"PressedWhileHoveredKeepsTheHoverBorder", state(false, true, true, false), 0.18, 0.4, 0.7},
                      ButtonCase{"PressedFilledKeepsTheRestingBorder", state(true, true, false, false), 0.18, 0.15, 0.7},
                      ButtonCase{"IncreasedContrastAtRest", state(false, false, false, true), 0, 0.65, 1},
                      ButtonCase{"IncreasedContrastOverridesTheHoverBorder", state(true, false, true, true), 0.12, 0.65, 1}),
    [](const ::testing::TestParamInfo<ButtonCase> &info) { return std::string(info.param.name); });

TEST(HomeButtonMotion, HoverAnimatesOnlyWithTheSwitchOnAndWithoutReduceMotion)
{
    ButtonState s;
    EXPECT_EQ(HomeLook::buttonLook(Qt::white, s).hoverAnimationSeconds, 0.0);
    s.motionEnabled = true;
    EXPECT_EQ(HomeLook::buttonLook(Qt::white, s).hoverAnimationSeconds, 0.14);
    s.reduceMotion = true;
    EXPECT_EQ(HomeLook::buttonLook(Qt::white, s).hoverAnimationSeconds, 0.0);
}

TEST(HomeButtonMotion, TurningTheSwitchOffClearsTheHoverAndTurningItOnRestoresNothing)
{
    EXPECT_FALSE(HomeLook::hoveringAfterMotionChange(true, false));
    EXPECT_FALSE(HomeLook::hoveringAfterMotionChange(false, true));
    EXPECT_TRUE(HomeLook::hoveringAfterMotionChange(true, true));
}

TEST(HomeSurfaceLook, PlateByReduceTransparencyBorderByContrast)
{
    const QColor tint = OnboardingStyle::lilac();
    HomeLook::SurfaceLook look = HomeLook::surfaceLook(tint, false, false);
    EXPECT_EQ(look.fill, Theme::withOpacity(Qt::white, 0.035));
    EXPECT_EQ(look.border, Theme::withOpacity(tint, 0.14));
    EXPECT_EQ(look.cornerRadius, 15);
    look = HomeLook::surfaceLook(tint, true, false);
    EXPECT_EQ(look.fill, QColor(Qt::black));
    EXPECT_EQ(look.border, Theme::withOpacity(tint, 0.14));
    look = HomeLook::surfaceLook(tint, false, true);
    EXPECT_EQ(look.border, Theme::withOpacity(tint, 0.65));
}

} // namespace
