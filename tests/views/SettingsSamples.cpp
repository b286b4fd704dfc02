/*
 * Registers samples of the settings window, its parts and the recap, each a view name with a
 * function that returns the view's properties. All but the action row go through sampleModel,
 * which fills a sample island's stores, builds a settings model over them and loads its recap. The
 * window and the sidebar also get a window owner from windowOwner. What these helpers create is
 * handed the sample's owner, so no function here deletes anything.
 */
#include "ui/StandaloneWindowOwner.h"
#include "recap/RecapViewModel.h"
#include "settings/SettingsWindowController.h"
#include "settings/SettingsWindowModel.h"
#include "updater/Updater.h"
#include "views/SampleIsland.h"
#include "views/ViewSamples.h"

#include <QQmlEngine>

namespace rv::test {
namespace {

// A settings window's model over the preview stores, its recap loaded.
SettingsWindowModel *sampleModel(QObject *owner)
{
    IslandRig &rig = sampleIsland(owner);
    // The stores get their preview contents before the model is built over them and before the
    // recap loads, so both start from filled stores.
    rig.clipboard.loadPreview();
    rig.pelda.loadPreview();
    rig.notes.loadPreview();
    rig.focus.loadPreview();
    // A build without an update feed, as the default build is.
    auto *updater = new Updater({rig.defaults, QUrl(), QString(), {}, {}, rig.scheduler, QString()}, owner);
    // The stores are passed by address, so the rig has to outlive the model.
    auto *model = new SettingsWindowModel({rig.automation, &rig.clipboard, &rig.pelda, &rig.notes, &rig.focus},
                                          {rig.defaults, rig.pasteboard, *updater, {}, std::nullopt}, {}, owner);
    // Loaded before the model is returned: recapTile reads the first tile at once and needs a list
    // that is not empty.
    model->recap()->load();
    return model;
}

StandaloneWindowOwner *windowOwner(QObject *owner)
{
    // The engine is a child of the owner, so it stays alive after this function returns without
    // the caller keeping it.
    auto *engine = new QQmlEngine(owner);
    return new StandaloneWindowOwner(*engine, QUrl(),
                                     {SettingsWindowController::largestSize, SettingsWindowController::minimumSize}, {},
                                     nullptr, owner);
}

// Shared by the samples that need just a model and a width; each call builds another model, so no
// two samples share one.
QVariantMap withModel(QObject *owner, int width)
{
    return {{QStringLiteral("model"), QVariant::fromValue(sampleModel(owner))}, {QStringLiteral("width"), width}};
}

const ViewSample settingsWindow("SettingsWindow", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner(owner))},
                       {QStringLiteral("model"), QVariant::fromValue(sampleModel(owner))},
                       {QStringLiteral("width"), SettingsWindowController::largestSize.width()},
                       {QStringLiteral("height"), SettingsWindowController::largestSize.height()}};
});

const ViewSample settingsSidebar("SettingsSidebar", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner(owner))},
                       {QStringLiteral("model"), QVariant::fromValue(sampleModel(owner))},
                       {QStringLiteral("compact"), false},
                       {QStringLiteral("width"), 226},
                       {QStringLiteral("height"), 700}};
});

const ViewSample settingsNavRow("SettingsNavRow", [](QObject *owner) {
    // Kept in a variable so that the page comes from the same model the row is given; a second
    // sampleModel call would build another.
    SettingsWindowModel *model = sampleModel(owner);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)},
                       {QStringLiteral("page"), model->firstGroup().constFirst()},
                       {QStringLiteral("compact"), false},
                       {QStringLiteral("width"), 202}};
});

const ViewSample settingsDetail("SettingsDetail", [](QObject *owner) {
    // withModel sets no height, so this sample adds its own; the page samples go without one.
    QVariantMap properties = withModel(owner, 700);
    properties.insert(QStringLiteral("height"), 700);
    return properties;
});

const ViewSample appearancePage("AppearancePage", [](QObject *owner) { return withModel(owner, 640); });

const ViewSample automationPage("AutomationPage", [](QObject *owner) { return withModel(owner, 640); });

const ViewSample systemPage("SystemPage", [](QObject *owner) { return withModel(owner, 640); });

const ViewSample settingsActionRow("SettingsActionRow", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("title"), QStringLiteral("Refazer apresentação")},
                       {QStringLiteral("detail"), QStringLiteral("Rever as permissões e a privacidade (Trust Center)")},
                       {QStringLiteral("symbol"), QStringLiteral("sparkles.rectangle.stack")},
                       {QStringLiteral("width"), 640}};
});

const ViewSample privacyPage("PrivacyPage", [](QObject *owner) { return withModel(owner, 640); });
const ViewSample aboutPage("AboutPage", [](QObject *owner) { return withModel(owner, 640); });

const ViewSample recapView("RecapView", [](QObject *owner) {
    // Only the recap is passed on; the model it came from is left to the owner.
    return QVariantMap{{QStringLiteral("recap"), QVariant::fromValue(sampleModel(owner)->recap())},
                       {QStringLiteral("width"), 640}};
});

const ViewSample recapTile("RecapTile", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("tile"), sampleModel(owner)->recap()->tiles().constFirst()},
                       {QStringLiteral("width"), 300}};
});

} // namespace
} // namespace rv::test
