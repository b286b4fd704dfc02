/*
 * Builds the starting properties for the dock usage views. A rig runs a real usage model over a
 * fetch function that answers before it returns, so the model can be filled inside the rig's
 * constructor, without a network or an event loop. Samples that need live data take a pointer to
 * that model, either directly or through a panel or preview model; the badge and the icon at the
 * end use plain values instead.
 */
#include "ui/StandaloneWindowOwner.h"
#include "dockusage/DockUsagePreviewController.h"
#include "dockusage/DockUsagePreviewModel.h"
#include "dockusage/ProviderPanelModel.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "views/ViewSamples.h"

#include <QQmlEngine>
#include <QStandardPaths>

namespace rv::test {
namespace {

// A usage model whose fetches answer at once: Claude fresh at 42 % resetting in three hours,
// Antigravity with two model groups, Codex asked to wait. It reads and writes a preferences file
// of its own.
class UsageSampleRig : public QObject
{
public:
    // The fetch function is handed to the model here, before the body connects any provider, so
    // each connection already has its answer waiting.
    explicit UsageSampleRig(QObject *owner)
        : QObject(owner)
        , defaults(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/usage-samples.json"))
        , model(defaults, [](DockUsageProvider provider, bool, UsageFetchCompletion completion) -> UsageFetchCancel {
            // One instant serves both as the time of the fetch and as the base of the resets, so
            // the distances between them are exact: Claude's reset lies 3 * 3600 = 10800 seconds
            // after its snapshot.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            switch (provider) {
            case DockUsageProvider::claude:
                // The window is 18000 seconds, which is five hours. It carries no group name, in
                // contrast to the two windows below.
                completion(ProviderUsageSnapshot{
                    {{QStringLiteral("five_hour"), 42, 18000, now.addSecs(3 * 3600), std::nullopt}}, now, std::nullopt});
                break;
            case DockUsageProvider::antigravity:
                // Two named windows in one snapshot, of seven days (604800 seconds) and of five
                // hours, so a view has to tell the groups apart by their labels.
                completion(ProviderUsageSnapshot{
                    {{QStringLiteral("a"), 73, 604800, now.addDays(2), QStringLiteral("Modelos A")},
                     {QStringLiteral("b"), 12, 18000, now.addSecs(3600), QStringLiteral("Modelos B")}},
                    now, std::nullopt});
                break;
            // The constructor connects three providers, which leaves this branch to Codex. It
            // answers with a problem instead of a snapshot, to be tried again in 300 seconds.
            default:
                completion(ProviderUsageProblem::rateLimited(now.addSecs(300)));
                break;
            }
            // The completion has already run by this point, so there is nothing left to cancel and
            // the returned function is empty.
            return [] {};
        }, Scheduler::system())
    {
        // The providers are connected while the model is visible. A fetch started in that span has
        // answered by the time its call returns, so the model can be hidden straight afterwards
        // without waiting.
        model.setVisible(true);
        for (DockUsageProvider provider : {DockUsageProvider::claude, DockUsageProvider::antigravity, DockUsageProvider::codex})
            model.connectProvider(provider);
        model.setVisible(false);
    }

    // Declared before the model because the model is constructed from it; it is also destroyed
    // after the model.
    UserDefaults defaults;
    DockUsageModel model;
};

// Each call builds a separate rig. The pointer leads to a member inside the rig, so nobody may
// delete it; it goes when the owner deletes the rig.
QVariant modelOf(QObject *owner)
{
    return QVariant::fromValue(&(new UsageSampleRig(owner))->model);
}

const ViewSample dockUsagePreview("DockUsagePreview", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("model"), modelOf(owner)}, {QStringLiteral("snapshot"), true}};
});

const ViewSample dockUsageWindow("DockUsageWindow", [](QObject *owner) {
    // The engine and the window owner are both children of the sample's owner. The normal and the
    // minimum size are the same value here.
    auto *engine = new QQmlEngine(owner);
    auto *windowOwner = new StandaloneWindowOwner(
        *engine, QUrl(), {DockUsagePreviewController::windowSize, DockUsagePreviewController::windowSize}, {}, nullptr, owner);
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner)},
                       {QStringLiteral("model"), modelOf(owner)},
                       {QStringLiteral("width"), DockUsagePreviewController::windowSize.width()},
                       {QStringLiteral("height"), DockUsagePreviewController::windowSize.height()}};
});

const ViewSample providerPanel("ProviderPanel", [](QObject *owner) {
    auto *panel = new ProviderPanelModel(owner);
    panel->setModel(&(new UsageSampleRig(owner))->model);
    return QVariantMap{{QStringLiteral("panel"), QVariant::fromValue(panel)}};
});

// The icons are read after the model is set, as they come from its providers. constFirst needs a
// list that is not empty, and the button gets both the preview and one of that preview's own
// entries.
const ViewSample usageIconButton("UsageIconButton", [](QObject *owner) {
    auto *preview = new DockUsagePreviewModel(owner);
    preview->setModel(&(new UsageSampleRig(owner))->model);
    return QVariantMap{{QStringLiteral("preview"), QVariant::fromValue(preview)},
                       {QStringLiteral("modelData"), preview->icons().constFirst()}};
});

// The figures repeat the rig's Claude answer, 42 percent and three hours, as ready values, so no
// rig is needed.
const ViewSample compactUsageBadge("CompactUsageBadge", [](QObject *) {
    return QVariantMap{{QStringLiteral("width"), 82}, {QStringLiteral("height"), 82}, {QStringLiteral("percent"), 42},
                       {QStringLiteral("countdown"), QStringLiteral("3h")},
                       {QStringLiteral("tint"), dockUsageProvider::tint(DockUsageProvider::claude)},
                       {QStringLiteral("moving"), true}};
});

// A percentage and the stale flag together, for the look of a figure that is kept but no longer
// fresh.
const ViewSample dockUsageIcon("DockUsageIcon", [](QObject *) {
    return QVariantMap{{QStringLiteral("width"), 82}, {QStringLiteral("height"), 82},
                       {QStringLiteral("provider"), QStringLiteral("muse")}, {QStringLiteral("hasPercent"), true},
                       {QStringLiteral("percent"), 64}, {QStringLiteral("stale"), true}};
});

} // namespace
} // namespace rv::test
