/*
 * Opens the introduction through its controller in a real QML window and drives it by keys,
 * resizing and closing. Tests begin with shown or onSecondStepAt, which return null unless the
 * window is exposed and laid out, so the result is asserted before anything is measured. Items are
 * looked up by object name, which ties these tests to the names in the QML. The stored defaults
 * and the activation count belong to the whole process, not to the fixture, so the count is
 * compared with its value from before.
 */
#include "onboarding/OnboardingController.h"
#include "onboarding/OnboardingViewModel.h"

#include "ui/ActivationPolicyCoordinator.h"
#include "infra/UserDefaults.h"
#include "notch/InLanguage.h"
#include "platform/A11ySettings.h"
#include "support/FakePermissions.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

// Nothing else refers to a statically linked QML plugin, so without this line the linker could
// drop it and the engine would not find its types.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The introduction's window as the program opens it, offscreen, over fake permissions.
class OnboardingWindowTest : public ::testing::Test
{
protected:
    // The QML module lies in the program's resources, and the engine must know that path before
    // the first show loads the window.
    OnboardingWindowTest() { engine.addImportPath(QStringLiteral("qrc:/")); }

    QQuickWindow *shown()
    {
        controller.show([this] { ++finishes; });
        QQuickWindow *window = controller.window();
        // Exposure comes first and the layout is settled in the polish after it. Sizes and
        // positions read any earlier may still be provisional.
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    // The window at `width`, on the second step, laid out.
    QQuickWindow *onSecondStepAt(int width)
    {
        QQuickWindow *window = shown();
        if (!window)
            return nullptr;
        // The resize and the change of step come before one shared wait, so the layout measured is
        // that of both together.
        window->resize(width, 700);
        controller.model()->changeStep(1);
        return QQuickTest::qWaitForPolish(window) ? window : nullptr;
    }

    QQuickItem *item(QQuickWindow &window, const char *name)
    {
        // Gives null when no item has that name, so callers assert the result.
        return window.findChild<QQuickItem *>(QString::fromLatin1(name));
    }

    void activate(QQuickWindow &window)
    {
        // Key events go to the item with focus in the active window, so tests that press keys call
        // this first.
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // These three are declared before the controller, which uses them, so that they outlive it.
    test::FakePermissions::Shared shared;
    A11ySettings a11y;
    QQmlEngine engine;
    // The factory makes its fake permissions over the fixture's shared states, so a test can
    // answer a request without reaching the object the controller holds.
    OnboardingController controller{engine,
                                    {},
                                    nullptr,
                                    {[this] { return std::make_unique<test::FakePermissions>(shared); },
                                     &UserDefaults::standard(), &a11y}};
    int finishes = 0;
};

TEST_F(OnboardingWindowTest, OpensFittedToTheScreenWithoutAMinimiseButton)
{
    const int before = ActivationPolicyCoordinator::count();
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    // The menu bar is added on top of the content's size and takes nothing from it; the same holds
    // for the minimum size below.
    EXPECT_EQ(window->size(), OnboardingController::contentSize(QGuiApplication::primaryScreen()->availableSize()) + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->minimumSize(), QSize(560, 540) + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->title(), QStringLiteral("Tesmar Pelda"));
    EXPECT_FALSE(window->flags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before + 1);
    EXPECT_TRUE(controller.model()->appeared());
}

// Under the menu bar, the footer keeps its margin above the window's bottom edge: its button is
// whole.
TEST_F(OnboardingWindowTest, TheFootersButtonLiesWholeAboveTheWindowsBottomEdge)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *primary = item(*window, "onboardingPrimary");
    ASSERT_TRUE(primary);
    // An item's position is relative to its parent, so the rectangle is mapped to the scene before
    // it is compared with the window's edges.
    const QRectF shownAt = primary->mapRectToScene(QRectF(0, 0, primary->width(), primary->height()));
    EXPECT_GT(shownAt.top(), StandaloneWindowOwner::menuBarHeight());
    EXPECT_LE(shownAt.bottom(), window->height() - 22);
}

TEST_F(OnboardingWindowTest, ClosingFromTheTitleBarOnTheWelcomeFinishesOnce)
{
    const QString key = QString::fromLatin1(OnboardingController::key);
    const int before = ActivationPolicyCoordinator::count();
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    ASSERT_EQ(controller.model()->step(), 0);
    window->close();
    // The controller lets go of its window only as events are handled, so this is awaited and not
    // checked straight after close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.window(); }));
    EXPECT_TRUE(controller.finished());
    EXPECT_EQ(UserDefaults::standard().value(key).toBool(), true);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before);

    // A later close notice writes and calls nothing.
    UserDefaults::standard().remove(key);
    // With the key removed just before, a second write would show up as a defined value.
    controller.windowWillClose();
    EXPECT_TRUE(UserDefaults::standard().value(key).isUndefined());
    EXPECT_EQ(finishes, 1);
}

TEST_F(OnboardingWindowTest, LetsGoOnTheSecondStepClosesTheWindow)
{
    QQuickWindow *window = onSecondStepAt(900);
    ASSERT_TRUE(window);
    activate(*window);
    // Return presses the footer's button, which on the second step finishes the introduction.
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.window(); }));
    EXPECT_EQ(finishes, 1);
}

TEST_F(OnboardingWindowTest, WhileARequestWaitsReturnDoesNothingAndCtrlLeftGoesBack)
{
    QQuickWindow *window = onSecondStepAt(900);
    ASSERT_TRUE(window);
    activate(*window);
    // The request stays open until shared.answer below, which gives the test time to try the keys.
    controller.model()->trust()->press(QStringLiteral("Camera"));
    auto *primary = item(*window, "onboardingPrimary");
    ASSERT_TRUE(primary);
    EXPECT_FALSE(primary->isEnabled());

    QTest::keyClick(window, Qt::Key_Return);
    // On the second step Return would otherwise have closed the window.
    EXPECT_EQ(controller.window(), window);
    QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(controller.model()->step(), 0);
    // The lock belongs to the request and not to the step, so going back doesn't lift it.
    EXPECT_FALSE(primary->isEnabled());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(controller.model()->step(), 0);

    shared.answer();
    EXPECT_TRUE(primary->isEnabled());
    QTest::keyClick(window, Qt::Key_Return);
    // The button works again as soon as the answer is in, and on the first step it moves on
    // instead of finishing.
    EXPECT_EQ(controller.model()->step(), 1);
}

struct LayoutCase
{
    const char *name;
    int width;
    bool wide;
};

class OnboardingLayout : public OnboardingWindowTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(OnboardingLayout, PlacesTheHintAndTheTrustCenterByWidth)
{
    QQuickWindow *window = onSecondStepAt(GetParam().width);
    ASSERT_TRUE(window);
    auto *inRow = item(*window, "onboardingHintInRow");
    auto *under = item(*window, "onboardingHintUnder");
    auto *introduction = item(*window, "trustIntroduction");
    auto *trust = item(*window, "trustCenter");
    ASSERT_TRUE(inRow && under && introduction && trust);
    EXPECT_EQ(inRow->isVisible(), GetParam().wide);
    EXPECT_EQ(under->isVisible(), !GetParam().wide);
    if (GetParam().wide) {
        EXPECT_EQ(introduction->width(), 332);
        // The introduction is a fixed column of 332 with a gap of 38 beside it, so the trust
        // center starts at 370.
        EXPECT_EQ(trust->x(), 332 + 38);
    } else {
        // In the narrow layout the introduction fills the width between margins of 24, 751 of 799,
        // and the trust center sits 26 below it.
        EXPECT_EQ(introduction->width(), window->width() - 2 * 24);
        EXPECT_EQ(trust->y(), introduction->height() + 26);
    }

    // The hint belongs to the second step, so neither place may show it on the first, whatever the
    // width.
    controller.model()->changeStep(0);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_FALSE(inRow->isVisible());
    EXPECT_FALSE(under->isVisible());
}

// The two widths lie on either side of the limit, so moving it by one pixel fails a case.
INSTANTIATE_TEST_SUITE_P(Widths, OnboardingLayout,
                         ::testing::Values(LayoutCase{"Wide", 800, true}, LayoutCase{"Narrow", 799, false}),
                         [](const auto &info) { return std::string(info.param.name); });

class OnboardingHeadline : public OnboardingWindowTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(OnboardingHeadline, YouHoldTheKeyBreaksIntoTwoLines)
{
    const test::InLanguage language(GetParam());
    QQuickWindow *window = onSecondStepAt(900);
    ASSERT_TRUE(window);
    auto *gradient = item(*window, "trustHeadlineGradient");
    ASSERT_TRUE(gradient);
    // The metrics come from the item's own font, so the expected height follows whatever font the
    // test machine provides.
    const QFontMetricsF metrics(gradient->property("font").value<QFont>());
    EXPECT_EQ(gradient->property("lineCount").toInt(), 2);
    // The one pixel taken off leaves room for rounding.
    EXPECT_GE(gradient->height(), 2 * metrics.height() - 1);
    // The gradient must stay narrower than its column of 332.
    EXPECT_LT(gradient->width(), 332);
}

// Translations differ in length, so the line break is checked in both languages.
INSTANTIATE_TEST_SUITE_P(Languages, OnboardingHeadline, ::testing::Values("pt", "en"));

} // namespace
