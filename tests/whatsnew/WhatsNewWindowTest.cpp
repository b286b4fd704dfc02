/*
 * Opens the release-notes window through its controller and checks what the user meets: size,
 * title, colours, ways of closing and the drawn confetti. Each test begins with shown(), which
 * hands over the window once it is exposed and polished. Two kinds of time are at work: window
 * events come through Qt's event loop and are waited for, while the confetti moves when a test
 * advances the manual clock. The window count of ActivationPolicyCoordinator is static and so
 * outlasts a single test.
 */
#include "ui/ActivationPolicyCoordinator.h"
#include "ui/StandaloneWindowOwner.h"
#include "notch/InLanguage.h"
#include "support/ManualScheduler.h"
#include "whatsnew/WhatsNewController.h"
#include "whatsnew/WhatsNewViewModel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <functional>
#include <gtest/gtest.h>

// A statically linked QML plugin has to be imported by name, or the engine cannot find the
// module's types at run time.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// Notes with a single change and both optional parts unset. The title is captured by value, so the
// source may outlive the argument.
WhatsNewViewModel::NotesSource notesTitled(const QString &title)
{
    return [title] { return WhatsNewNotes{title, {QStringLiteral("Uma mudança.")}, std::nullopt, std::nullopt}; };
}

// The release-notes window as the program opens it, offscreen.
class WhatsNewWindowTest : public ::testing::Test
{
protected:
    // Lets the engine find QML modules in the compiled-in resources, and must come before the
    // first window is loaded.
    WhatsNewWindowTest() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Returns null when there is no window or when it is not exposed or polished in time, so
    // callers assert on the result. Waiting for the polish means that the items are laid out
    // before a test measures or clicks them.
    QQuickWindow *shown(const WhatsNewViewModel::NotesSource &notes)
    {
        controller.show(notes, QStringLiteral("1.4.0"));
        QQuickWindow *window = controller.window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    // The controller is built from the clock and the engine, so both stay declared above it and
    // are destroyed after it.
    test::ManualScheduler clock;
    QQmlEngine engine;
    WhatsNewController controller{engine, {}, nullptr, clock};
};

TEST_F(WhatsNewWindowTest, OpensOnceAtAFixedSizeAndFrontsItselfWithItsOwnNotes)
{
    const test::InLanguage language("pt");
    // Makes sure that no earlier window is still counted, as the 1 expected at the end would
    // otherwise prove nothing.
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 0);
    QQuickWindow *window = shown(notesTitled(QStringLiteral("Primeiras")));
    ASSERT_TRUE(window);
    // The menu bar takes its height inside the window, so it is added to the content size. Equal
    // minimum and maximum sizes are what keep the user from resizing.
    EXPECT_EQ(window->size(), WhatsNewController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->minimumSize(), WhatsNewController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->maximumSize(), WhatsNewController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->title(), QStringLiteral("Novidades"));
    EXPECT_FALSE(window->flags() & Qt::WindowMinimizeButtonHint);

    // A second call while the window is open keeps the window, its model and its first notes: the
    // pill still says v1.4.0, not v1.5.0, and the count stays at 1.
    controller.show(notesTitled(QStringLiteral("Outras")), QStringLiteral("1.5.0"));
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(controller.model()->title(), QStringLiteral("Primeiras"));
    EXPECT_EQ(controller.model()->pillText(), QStringLiteral("v1.4.0"));
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
}

struct CloseCase
{
    const char *name;
    std::function<void(QQuickWindow &)> close;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test.
// TestWithParam would bring in a second Test base.
class WhatsNewWindowClosing : public WhatsNewWindowTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(WhatsNewWindowClosing, DropsTheWindowAndItsCount)
{
    QQuickWindow *window = shown(notesTitled(QStringLiteral("Notas")));
    ASSERT_TRUE(window);
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 1);
    // Return and Escape are sent as key events, so the window is made active first.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    GetParam().close(*window);
    // The window may go away in a later turn of the event loop, so this waits for the controller
    // to let go of it. The local pointer must not be used from here on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.window(); }));
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

// Finds the button by its object name and clicks its centre in scene coordinates, so the test does
// not depend on where the layout puts it. It returns void, as ASSERT_TRUE requires.
void clickCloseButton(QQuickWindow &window)
{
    auto *button = window.findChild<QQuickItem *>(QStringLiteral("closeButton"));
    ASSERT_TRUE(button);
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WhatsNewWindowClosing,
    ::testing::Values(CloseCase{"Button", clickCloseButton},
                      CloseCase{"Return", [](QQuickWindow &window) { QTest::keyClick(&window, Qt::Key_Return); }},
                      CloseCase{"Escape", [](QQuickWindow &window) { QTest::keyClick(&window, Qt::Key_Escape); }},
                      CloseCase{"TitleBar", [](QQuickWindow &window) { window.close(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WhatsNewWindowTest, TheWindowInViewGreetsWithABurstThatItsPiecesDraw)
{
    QQuickWindow *window = shown(notesTitled(QStringLiteral("Notas")));
    ASSERT_TRUE(window);
    WhatsNewViewModel *model = controller.model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->isVisible(); }));
    auto *confetti = window->findChild<QQuickItem *>(QStringLiteral("confetti"));
    ASSERT_TRUE(confetti);
    // Counts the direct children of the confetti item. The Repeater is an item itself, so an empty
    // confetti still counts 1.
    const auto pieces = [&] { return confetti->childItems().size(); };
    EXPECT_EQ(pieces(), 1); // the repeater alone

    // Moves the greeting exactly to the moment when its pieces gather. Until then the number of
    // children cannot change, as this clock does not run by itself.
    clock.advance(WhatsNewViewModel::confettiBeat);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_EQ(pieces(), 1 + WhatsNewViewModel::confettiPieceCount);
    clock.advance(2);
    EXPECT_EQ(pieces(), 1);

    // Hiding is not closing: the model is still there and has to learn that it is out of view.
    window->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isVisible(); }));
}

// Ink under a faint lilac glow from the top-trailing corner; the headline 40 points heavy in paper.
TEST_F(WhatsNewWindowTest, InkWithALilacGlowUnderAHeavyPaperHeadline)
{
    const test::InLanguage language("pt");
    QQuickWindow *window = shown(notesTitled(QStringLiteral("Notas")));
    ASSERT_TRUE(window);
    EXPECT_EQ(WhatsNewViewModel::ink(), QColor::fromRgbF(0.055f, 0.05f, 0.075f));
    EXPECT_EQ(WhatsNewViewModel::paper(), QColor::fromRgbF(0.94f, 0.92f, 1.0f));
    EXPECT_EQ(window->color().rgb(), WhatsNewViewModel::ink().rgb());

    auto *headline = window->findChild<QQuickItem *>(QStringLiteral("headline"));
    ASSERT_TRUE(headline);
    const QFont font = headline->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 40);
    EXPECT_EQ(font.weight(), QFont::ExtraBold);
    EXPECT_EQ(headline->property("color").value<QColor>().rgb(), WhatsNewViewModel::paper().rgb());

    const QImage shot = window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The bottom-left corner lies farthest from the glow, so it must be nearly plain ink. The
    // three channels together may differ by 3 to allow for rounding.
    const QColor farCorner = shot.pixelColor(1, shot.height() - 2);
    // The glow starts under the window's menu bar.
    const QColor glowCorner = shot.pixelColor(shot.width() - 2, StandaloneWindowOwner::menuBarHeight() + 1);
    const QColor ink = WhatsNewViewModel::ink();
    EXPECT_LE(qAbs(farCorner.red() - ink.red()) + qAbs(farCorner.green() - ink.green()) + qAbs(farCorner.blue() - ink.blue()), 3);
    // Lilac at 0.12 over ink: lighter, and bluer than it is green.
    EXPECT_GT(glowCorner.red(), ink.red() + 10);
    EXPECT_GT(glowCorner.blue(), glowCorner.green());
}

TEST_F(WhatsNewWindowTest, AnotherKeyLeavesItOpen)
{
    QQuickWindow *window = shown(notesTitled(QStringLiteral("Notas")));
    ASSERT_TRUE(window);
    // Without an active window the key could get lost, and the test would pass without having
    // tried it.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Space);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 300));
    EXPECT_EQ(controller.window(), window);
}

} // namespace
