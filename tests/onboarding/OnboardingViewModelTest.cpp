/*
 * Checks the introduction's logic without a window: reading a start step from text, the window's
 * size, the layout's limits, and the view model's way through its two steps. The static functions
 * are run against tables of values. The other tests build a view model over fake permissions,
 * whose shared states they change between probes to see when the model looks again.
 */
#include "onboarding/OnboardingController.h"
#include "onboarding/OnboardingViewModel.h"

#include "notch/InLanguage.h"
#include "platform/A11ySettings.h"
#include "support/FakePermissions.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct StepCase
{
    const char *text;
    bool secondStep;
};

class StepFromTheEnvironment : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(StepFromTheEnvironment, IsAStrictWholeNumberAndAnyButZeroIsTheSecondStep)
{
    // Only zero or not is compared, because every other number means the second step.
    EXPECT_EQ(OnboardingViewModel::parseStep(QString::fromUtf8(GetParam().text)) != 0, GetParam().secondStep);
}

// A sign is accepted, but spaces, fractions and stray text are not, and they count as 0. So does
// 2147483648, one more than a 32-bit int holds, instead of wrapping round to a negative number.
INSTANTIATE_TEST_SUITE_P(Texts, StepFromTheEnvironment,
                         ::testing::Values(StepCase{"1", true}, StepCase{"2", true}, StepCase{"-3", true},
                                           StepCase{"+1", true}, StepCase{"0", false}, StepCase{"", false},
                                           StepCase{"abc", false}, StepCase{" 1", false}, StepCase{"1 ", false},
                                           StepCase{"99999999999999999999", false}, StepCase{"2147483648", false},
                                           StepCase{"-", false}, StepCase{"1.0", false}));

struct SizeCase
{
    // Empty when there is no screen to measure.
    std::optional<QSize> available;
    QSize expected;
};

class WindowSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(WindowSize, LeavesAMarginOfTheScreenUpToTheLargestSize)
{
    EXPECT_EQ(OnboardingController::contentSize(GetParam().available), GetParam().expected);
}

// Each side is the screen's less 48, up to 920 by 720. A screen of 1000 by 700 leaves 952 by 652,
// and the width is cut to 920. Without a screen the result is the largest size less the same 48,
// 872 by 672.
INSTANTIATE_TEST_SUITE_P(Screens, WindowSize,
                         ::testing::Values(SizeCase{std::nullopt, {872, 672}}, SizeCase{QSize(1000, 700), {920, 652}},
                                           SizeCase{QSize(2560, 1400), {920, 720}},
                                           SizeCase{QSize(800, 1400), {752, 720}}));

TEST(OnboardingLayout, IsWideFrom800AndLeavesTheScrollAreaNoNegativeHeight)
{
    EXPECT_TRUE(OnboardingViewModel::isWide(800));
    // The fraction shows that the width isn't rounded up to 800 before the comparison.
    EXPECT_FALSE(OnboardingViewModel::isWide(799.5));
    // The second case shows that 180 is taken off, 700 leaving 520. Here that would give -30,
    // which is held at 0.
    EXPECT_EQ(OnboardingViewModel::minimumContentHeight(150), 0);
    EXPECT_EQ(OnboardingViewModel::minimumContentHeight(700), 520);
}

class OnboardingViewModelTest : public ::testing::Test
{
protected:
    // Each call replaces the model made before, so an earlier reference must not be used
    // afterwards.
    OnboardingViewModel &model(int step = 0)
    {
        auto *trust = new TrustCenterViewModel(std::make_unique<test::FakePermissions>(shared));
        made = std::make_unique<OnboardingViewModel>(step, trust, a11y);
        return *made;
    }

    // The shared states and the settings are declared before the model that uses them, so they are
    // destroyed after it.
    test::FakePermissions::Shared shared;
    A11ySettings a11y;
    std::unique_ptr<OnboardingViewModel> made;
};

TEST_F(OnboardingViewModelTest, TheFooterAndTheStepMarkersFollowTheStep)
{
    // The language holds as long as this object lives, so it is a named variable that lasts for
    // the whole test.
    const test::InLanguage language("pt");
    OnboardingViewModel &subject = model();
    EXPECT_TRUE(subject.hint().isEmpty());
    EXPECT_EQ(subject.primaryText(), QStringLiteral("Deixar do meu jeito"));
    EXPECT_EQ(subject.stepsAccessibleName(), QStringLiteral("Passo 1 de 2: Boas-vindas"));

    QSignalSpy focus(&subject, &OnboardingViewModel::headingFocusRequested);
    subject.primary();
    EXPECT_EQ(subject.step(), 1);
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(subject.hint(), QStringLiteral("Clique na ilha, no topo da tela, pra abrir."));
    EXPECT_EQ(subject.primaryText(), QStringLiteral("Vamos nessa"));
    EXPECT_EQ(subject.stepsAccessibleName(), QStringLiteral("Passo 2 de 2: Do seu jeito"));

    QSignalSpy finish(&subject, &OnboardingViewModel::finishRequested);
    // The same call that moved on from the first step asks to finish on the last one.
    subject.primary();
    EXPECT_EQ(finish.count(), 1);
}

TEST_F(OnboardingViewModelTest, AppearsOnceAfterTheFirstProbeAndProbesAgainWhenTheProgramComesBack)
{
    shared.states[Permissions::Kind::Camera] = Permissions::State::Granted;
    OnboardingViewModel &subject = model(1);
    EXPECT_FALSE(subject.appeared());
    // The camera was granted before the model was made, so this shows that construction alone
    // doesn't probe.
    EXPECT_EQ(subject.trust()->state(Permissions::Kind::Camera), Permissions::State::NotRequested);
    subject.appear();
    EXPECT_TRUE(subject.appeared());
    EXPECT_EQ(subject.trust()->state(Permissions::Kind::Camera), Permissions::State::Granted);

    shared.states[Permissions::Kind::Calendars] = Permissions::State::Denied;
    // The signal is emitted by hand, since no real switch between programs happens here. Going
    // inactive must leave the old answer in place; only the return to active reads the new one.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(subject.trust()->state(Permissions::Kind::Calendars), Permissions::State::NotRequested);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(subject.trust()->state(Permissions::Kind::Calendars), Permissions::State::Denied);
}

TEST_F(OnboardingViewModelTest, MovesAtOnceWithReduceMotionOrAnInactiveWindow)
{
    OnboardingViewModel &subject = model();
    EXPECT_TRUE(subject.animates());
    subject.setWindowActive(false);
    EXPECT_FALSE(subject.animates());
    subject.setWindowActive(true);
    // Made after the window is active again, so the one change it counts comes from the desktop
    // setting.
    QSignalSpy motion(&subject, &OnboardingViewModel::motionChanged);
    a11y.applyDesktopSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), false);
    ASSERT_TRUE(a11y.reduceMotion());
    EXPECT_FALSE(subject.animates());
    EXPECT_EQ(motion.count(), 1);
}

} // namespace
