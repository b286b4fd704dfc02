#include "notch/NotchController.h"

#include "clipboard/FakeKeys.h"
#include "notch/IslandViewModel.h"
#include "notch/NotchPanel.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "support/StandInCompositor.h"

// Xlib's macros last, after every header that could use those names.
#include <X11/Xlib.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The island on the test display, with a fake clipboard and keyboard and no hot keys; whether a
// compositing manager runs is the test's to say.
class NotchControllerX11Test : public test::StandInCompositor, public testing::WithParamInterface<bool>
{
protected:
    NotchControllerX11Test() { engine.addImportPath(QStringLiteral("qrc:/")); }

    NotchController::Desktop desktop()
    {
        NotchController::Desktop fakes;
        fakes.pasteboard = &pasteboard;
        fakes.keys = &keys;
        return fakes;
    }

    test::ManualScheduler scheduler;
    test::FakePasteboard pasteboard;
    test::FakeKeys keys;
    QQmlEngine engine;
};

// What the island's view decides on, as its panel shows it.
IslandViewModel *shownIsland()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *panel = qobject_cast<NotchPanel *>(window);
        for (QQuickItem *content : panel ? panel->contentItem()->childItems() : QList<QQuickItem *>()) {
            if (auto *island = content->findChild<QQuickItem *>(QStringLiteral("islandView")))
                return qobject_cast<IslandViewModel *>(island->property("view").value<QObject *>());
        }
    }
    return nullptr;
}

// The rim meter's glow reaches past the outline only while a compositor blends it with the
// desktop, as the compositor is at the island's start and as it starts or stops later.
TEST_P(NotchControllerX11Test, TheMetersGlowFollowsTheCompositor)
{
    const bool compositing = GetParam();
    if (compositing)
        startCompositor();
    NotchController controller(engine, scheduler, desktop());
    controller.start();
    IslandViewModel *island = shownIsland();
    ASSERT_TRUE(island);
    EXPECT_EQ(island->meterGlowsOutside(), compositing);

    if (compositing)
        stopCompositor();
    else
        startCompositor();
    EXPECT_TRUE(QTest::qWaitFor([&] { return island->meterGlowsOutside() != compositing; }));
}

INSTANTIATE_TEST_SUITE_P(Compositor, NotchControllerX11Test, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Running" : "Absent");
                         });

} // namespace
