/*
 * Builds the starting properties for the island as a whole and for its larger parts. Each function
 * asks for a sample island for the owner, sets the activities, tab and expansion it wants, and
 * returns a map that points at the island's model, or at a view model set on it. The state is set
 * before the map is returned, so a view loads straight into the wanted picture.
 */
#include "notch/IslandViewModel.h"
#include "ui/Theme.h"
#include "views/SampleIsland.h"
#include "views/ViewSamples.h"

namespace rv::test {
namespace {

// Collapsed with a notice, over a call with music playing.
const ViewSample islandView("IslandView", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.playMusic();
    island.startCall();
    // Flashed after the music and the call are running, so that the notice comes on top of both. A
    // tap on it is set to lead to the clipboard.
    island.model.flash(IslandToast{QStringLiteral("doc.on.clipboard"), QStringLiteral("Copiado para o histórico"),
                                   Theme::violet(), ToastTap::Clipboard, std::nullopt});
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&island.model)}};
});

// Expanded on the ports tab, pinned.
const ViewSample notchStage("NotchStage", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.ports.loadPreview();
    // The tab is chosen before the island expands and the pin comes last, so the pin applies to an
    // island that is already open.
    island.model.setSection(IslandSection::Ports);
    island.model.setExpanded(true);
    island.model.setPinned(true);
    // The island is 277 high in a stage of 300, which leaves 23 below it across the same width of
    // 540.
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&island.model)},
                       {QStringLiteral("islandRect"), QRectF(0, 0, 540, 277)},
                       {QStringLiteral("width"), 540},
                       {QStringLiteral("height"), 300}};
});

// The snapshot's hero picture: the open island on its lit field.
const ViewSample islandSnapshotScene("IslandSnapshotScene", [](QObject *owner) {
    // The frame of 780 by 432 lies in a scene of 1200 by 720, so 420 across and 288 down are left
    // for the field around the island.
    IslandRig &island = sampleIsland(owner);
    island.playMusic();
    island.model.setExpanded(true);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&island.model)},
                       {QStringLiteral("hero"), true},
                       {QStringLiteral("backdrop"), QColor(Qt::black)},
                       {QStringLiteral("islandFrame"), QSize(780, 432)},
                       {QStringLiteral("width"), 1200},
                       {QStringLiteral("height"), 720}};
});

// The expanded content on the clipboard tab.
const ViewSample islandContent("IslandContent", [](QObject *owner) {
    // The island is not expanded here: the content view is loaded by itself, and the tab is what
    // it needs from the model.
    IslandRig &island = sampleIsland(owner);
    island.model.setSection(IslandSection::Clipboard);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&island.model)}};
});

const ViewSample islandTabBar("IslandTabBar", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.model.setSection(IslandSection::Clipboard);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&island.model)}, {QStringLiteral("width"), 540}};
});

// Music and a notice run at once, so there is more than one activity to pick from. The view model
// gets the island's own scheduler, which keeps both on one clock.
const ViewSample activityPicker("ActivityPicker", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.playMusic();
    island.showNotice();
    auto *view = new IslandViewModel(island.scheduler, owner);
    view->setIsland(&island.model);
    return QVariantMap{{QStringLiteral("view"), QVariant::fromValue(view)}, {QStringLiteral("width"), 400}};
});

} // namespace
} // namespace rv::test
