#include "ui/ActivationPolicyCoordinator.h"
#include "dockusage/DockUsageAction.h"
#include "dockusage/DockUsagePreviewController.h"
#include "dockusage/UsageConstants.h"
#include "FakeUsageFetch.h"
#include "infra/UserDefaults.h"
#include "music/LockSessionSource.h"
#include "notch/InLanguage.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <optional>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

int itemsNamed(QQuickItem *root, const QString &name)
{
    int found = root->objectName() == name ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        found += itemsNamed(child, name);
    return found;
}

class QuietSession final : public LockSessionSource
{
public:
    Session session() const override { return {true, false, true}; }
    bool displayAsleep() const override { return false; }
};

// The usage window as the program opens it, offscreen, over fetches the test answers and a bus
// nobody listens on.
class UsageWindowControllerTest : public ::testing::Test
{
protected:
    UsageWindowControllerTest() { engine.addImportPath(QStringLiteral("qrc:/")); }

    std::unique_ptr<DockUsagePreviewController> makeController()
    {
        StandaloneWindowOwner::AppActions actions;
        actions.quit = [this] { ++quits; };
        return std::make_unique<DockUsagePreviewController>(
            engine,
            DockUsagePreviewController::Services{defaults, fetch.fetch(), scheduler,
                                                 [] { return std::make_unique<QuietSession>(); },
                                                 QDBusConnection(QString()), {applications.path()}, actions, nullptr});
    }

    QQuickWindow *shown(bool standalone)
    {
        controller->show(standalone);
        QQuickWindow *window = controller->window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    // Badges on and tracking, with Antigravity, the one provider with a Linux application, installed
    // and connected.
    void trackBadges()
    {
        applications.write(usageConstants::antigravityDesktopIDs.first() + QStringLiteral(".desktop"),
                           QByteArray("[Desktop Entry]\nType=Application\nName=Antigravity\nExec=antigravity\nIcon=antigravity\n"));
        controller->model().setVisible(true);
        controller->model().connectProvider(DockUsageProvider::antigravity);
        controller->overlay().toggle();
        ASSERT_TRUE(controller->overlay().tracking());
    }

    QQmlEngine engine;
    test::TempFolder folder;
    test::TempFolder applications;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    test::FakeFetch fetch;
    int quits = 0;
    std::unique_ptr<DockUsagePreviewController> controller = makeController();
};

TEST_F(UsageWindowControllerTest, ShowingTwiceKeepsOneWindowAndTheFirstCallsMode)
{
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 0);
    QQuickWindow *window = shown(false);
    ASSERT_TRUE(window);
    controller->show(true);
    EXPECT_EQ(controller->window(), window);
    EXPECT_FALSE(controller->standalone());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    EXPECT_TRUE(controller->model().visible());
    EXPECT_EQ(window->size(), DockUsagePreviewController::windowSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->minimumSize(), DockUsagePreviewController::windowSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->maximumSize(), DockUsagePreviewController::windowSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(window->title(), QStringLiteral("Consumo no Dock"));
    // Every provider has its button, though no application is installed.
    EXPECT_EQ(itemsNamed(window->contentItem(), QStringLiteral("providerButton")), 6);
    EXPECT_EQ(itemsNamed(window->contentItem(), QStringLiteral("dockButton")), 1);
}

// A change of language made while the window is open (in the settings) renames it at once.
TEST_F(UsageWindowControllerTest, TheTitleFollowsALiveChangeOfLanguage)
{
    std::optional<test::InLanguage> language(std::in_place, "pt");
    QQuickWindow *window = shown(false);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title(), QStringLiteral("Consumo no Dock"));
    language.emplace("en");
    EXPECT_EQ(window->title(), QStringLiteral("Dock usage"));
    language.emplace("pt");
    EXPECT_EQ(window->title(), QStringLiteral("Consumo no Dock"));
}

TEST_F(UsageWindowControllerTest, ClosingStopsLookingAndCountsTheWindowOutOnce)
{
    QQuickWindow *window = shown(false);
    ASSERT_TRUE(window);
    trackBadges();
    window->close();
    EXPECT_FALSE(controller->window());
    EXPECT_FALSE(controller->model().visible());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
    // Not standalone: the badges and the program go on.
    EXPECT_TRUE(controller->overlay().tracking());
    EXPECT_EQ(quits, 0);
    ActivationPolicyCoordinator::windowClosed();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);

    // A later show builds a fresh window.
    ASSERT_TRUE(shown(false));
    EXPECT_NE(controller->window(), nullptr);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    controller->window()->close();
}

TEST_F(UsageWindowControllerTest, AStandaloneCloseStopsTheBadgesAndThePollAndQuits)
{
    QQuickWindow *window = shown(true);
    ASSERT_TRUE(window);
    trackBadges();
    scheduler.advance(0);
    ASSERT_FALSE(controller->model().refreshing().empty());
    window->close();
    EXPECT_FALSE(controller->overlay().tracking());
    EXPECT_FALSE(controller->model().overlayActive());
    EXPECT_TRUE(controller->model().refreshing().empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(quits, 1);
}

TEST_F(UsageWindowControllerTest, MinimisingStopsLookingAndRestoringLooksAgain)
{
    QQuickWindow *window = shown(false);
    ASSERT_TRUE(window);
    ASSERT_TRUE(controller->model().visible());
    window->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->model().visible(); }));
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->model().visible(); }));
    window->close();
}

TEST_F(UsageWindowControllerTest, TheDockButtonTogglesTheBadgesAndDoesNothingOnceTheControllerIsGone)
{
    QObject holder;
    DockUsageAction *toggle = controller->makeDockToggle(&holder);
    toggle->run();
    EXPECT_EQ(controller->model().notice(), QStringLiteral("Conecte um serviço antes de mostrar o uso no Dock."));
    // The action outlives the controller in its window; it must not reach the freed controller.
    controller.reset();
    toggle->run();
}

} // namespace
