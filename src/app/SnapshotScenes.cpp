/*
 * Builds the snapshot scenes out of sample stores, models and QML views, without showing anything.
 * build() picks the builder for a scene; the builder makes its data at once, with an owner object
 * to hold it, while the view waits in a closure that runs when createWindow is called. A view is
 * either an item put into a plain window or a complete QML window. The closures keep plain
 * pointers to models and a reference to the engine, so the owner must outlive the window, and the
 * engine must still exist when the closure runs.
 */
#include "app/SnapshotScenes.h"

#include "app/IslandSnapshot.h"
#include "automation/AutomationStore.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWindowModel.h"
#include "dockusage/DockUsageModel.h"
#include "dockusage/ProviderUsageClient.h"
#include "focus/FocusModel.h"
#include "infra/AppPaths.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "music/MusicController.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindowModel.h"
#include "notes/PasswordOwnerAuthentication.h"
#include "pelda/PeldaStore.h"
#include "platform/A11ySettings.h"
#include "platform/LoginItem.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "screenshots/ScreenshotsStore.h"
#include "settings/SettingsWindowModel.h"
#include "storage/KeychainKeyStore.h"
#include "onboarding/OnboardingController.h"
#include "ui/OnboardingStyle.h"
#include "onboarding/OnboardingViewModel.h"
#include "onboarding/TrustCenterViewModel.h"
#include "updater/Updater.h"
#include "whatsnew/WhatsNewViewModel.h"

#include <QCoreApplication>
#include <QPointF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace rv {

namespace snapshotScene {

SnapshotScene ofItem(QSize size, QColor background, std::function<QQuickItem *(QQuickItem *parent)> createRoot,
                     std::unique_ptr<QObject> owner)
{
    // Nothing is built here: the closure keeps the size, colour and item builder by value, so it
    // can run long after this function has returned.
    auto createWindow = [size, background, createRoot = std::move(createRoot)]() -> QQuickWindow * {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(size);
        window->setColor(background);
        // When the item fails, the smart pointer deletes the half-made window on the way out and
        // the caller sees null.
        if (!createRoot(window->contentItem()))
            return nullptr;
        // From here the window belongs to the caller, which must delete it.
        return window.release();
    };
    return SnapshotScene{size, std::move(createWindow), std::move(owner)};
}

QQuickItem *makeItem(QQmlEngine &engine, const QString &source, const QVariantMap &properties, QQuickItem *parent)
{
    QQmlComponent component(&engine, QUrl(source));
    // The properties are set before the component completes, so the view's first bindings already
    // see its model. The cast gives null both when creation failed and when the root object is not
    // an item.
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item) {
        std::fprintf(stderr, "[snapshot] %s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    // Two parents are needed: the QObject parent deletes the item with the window's content, and
    // the visual parent makes it part of the scene that is drawn.
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

} // namespace snapshotScene

namespace snapshotScenes {

namespace {

using snapshotChoice::Scene;

// Gives the resource address of a QML file in the program's module: "notes/NotesWindow.qml"
// becomes "qrc:/RodudoVirer/notes/NotesWindow.qml".
QString moduleFile(const char *path)
{
    return QStringLiteral("qrc:/RodudoVirer/") + QLatin1String(path);
}

// A scene that is one of the program's own windows, built as the window's owner builds it, over
// `model`; it is not counted among the open windows, since only the capture shows it.
SnapshotScene ofWindow(QQmlEngine &engine, QSize size, const char *source, QObject *model,
                       std::unique_ptr<QObject> owner)
{
    // The path is turned into a string now and kept by value, while the model stays a plain
    // pointer that is good for as long as the scene's owner lives.
    auto createWindow = [&engine, size, source = moduleFile(source), model]() -> QQuickWindow * {
        QQmlComponent component(&engine, QUrl(source));
        // The size goes in with the first properties, so the window is laid out at the captured
        // size from the start. A null owner tells the view that no window owner stands behind it.
        QObject *made = component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(model)},
             {QStringLiteral("owner"), QVariant::fromValue<QObject *>(nullptr)},
             {QStringLiteral("width"), size.width()},
             {QStringLiteral("height"), size.height()}});
        auto *window = qobject_cast<QQuickWindow *>(made);
        if (!window) {
            std::fprintf(stderr, "[snapshot] %s\n", qPrintable(component.errorString()));
            // The root may exist and still not be a window, so it is deleted here; when creation
            // failed outright the pointer is null and the delete does nothing.
            delete made;
        }
        return window;
    };
    return SnapshotScene{size, std::move(createWindow), std::move(owner)};
}

// A scene's item at `frame` of its own size, centred in the scene.
QQuickItem *centred(QQuickItem *item, QSize scene, QSize frame)
{
    // A null item passes straight through, so that a view that failed to load still reaches the
    // check in ofItem.
    if (item) {
        item->setSize(frame);
        // Half of the spare room goes on each side: a 180 x 160 frame in a 280 x 220 scene lands
        // at (50, 30). Dividing by 2.0 keeps the half pixel when the difference is odd.
        item->setPosition(QPointF((scene.width() - frame.width()) / 2.0, (scene.height() - frame.height()) / 2.0));
    }
    return item;
}

// The store is a child of `owner`, so the returned pointer is borrowed: callers must not delete it
// or use it after the owner is gone.
ClipboardStore *sampleClipboard(QObject &owner)
{
    auto *store = new ClipboardStore(ClipboardStore::defaultFolder(), paths::privateRuntimeFolder(),
                                                  Pasteboard::system(), KeychainKeyStore::shared(), Scheduler::system(),
                                                  ClipboardStore::programOptions(), &owner);
    store->loadPreview();
    return store;
}

NotesStore *sampleNotes(QQmlEngine &engine, QObject &owner)
{
    // Made before the store, which takes it by reference, and then given to the same owner, so
    // both live as long as the scene.
    auto *authentication = new PasswordOwnerAuthentication(engine);
    authentication->setParent(&owner);
    auto *store = new NotesStore(*authentication, &owner);
    // The samples are loaded before the store is returned, so callers can read its notes right
    // away.
    store->loadPreview();
    return store;
}

// The one scene that takes no size from build(): its size and background come from the
// IslandSnapshot, which therefore has to be complete before ofItem is called.
SnapshotScene island(QQmlEngine &engine, const QProcessEnvironment &environment)
{
    auto owner = std::make_unique<QObject>();
    auto *scene = new IslandSnapshot(engine, environment, owner.get());
    // Moving the owner hands over the ownership and leaves the object where it is, so the captured
    // pointer stays good.
    return snapshotScene::ofItem(
        scene->size(), scene->background(), [scene](QQuickItem *parent) { return scene->createRoot(parent); },
        std::move(owner));
}

// Permissions are only read, never asked for, so the scene shows what this desktop grants.
SnapshotScene onboarding(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    // An unset SNAP_ONBOARD_STEP reaches parseStep as an empty string.
    auto owner = std::make_unique<QObject>();
    auto *trust = new TrustCenterViewModel(OnboardingController::desktopPermissions());
    auto *model = new OnboardingViewModel(
        OnboardingViewModel::parseStep(environment.value(QStringLiteral("SNAP_ONBOARD_STEP"))), trust,
        A11ySettings::shared(), owner.get());
    return ofWindow(engine, size, "onboarding/OnboardingWindow.qml", model, std::move(owner));
}

SnapshotScene dockUsage(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    auto owner = std::make_unique<QObject>();
    // Presence alone decides, so SNAP_REDUCE_MOTION=0 reduces motion as well.
    const bool reduced = environment.contains(QStringLiteral("SNAP_REDUCE_MOTION"));
    auto *client = new ProviderUsageClient();
    auto *model = new DockUsageModel(UserDefaults::standard(), client->fetcher(), Scheduler::system(), owner.get());
    // After the model among the owner's children, so the client outlives the model whose fetches it runs.
    client->setParent(owner.get());
    // Reduced motion is set in two places, here on the model and below on the view through
    // reduceMotionOverride; the two must agree.
    model->setAnimating(!reduced);
    return snapshotScene::ofItem(
        size, QColor::fromRgbF(0.055, 0.055, 0.055),
        [&engine, model, reduced](QQuickItem *parent) {
            return snapshotScene::makeItem(engine, moduleFile("dockusage/DockUsagePreview.qml"),
                                           {{QStringLiteral("model"), QVariant::fromValue(model)},
                                            {QStringLiteral("snapshot"), true},
                                            {QStringLiteral("reduceMotionOverride"), reduced}},
                                           parent);
        },
        std::move(owner));
}

SnapshotScene lockMusic(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    auto owner = std::make_unique<QObject>();
    auto *music = new MusicController(owner.get());
    // The sample track is loaded first because the two optional changes below work on it: one
    // removes its artwork, the other swaps its title and artist for long ones that test the
    // layout. Both can be asked for together.
    music->loadPreview(environment.contains(QStringLiteral("SNAP_PAUSED")));
    if (environment.contains(QStringLiteral("SNAP_NO_ART")))
        music->dropPreviewArtwork();
    if (environment.contains(QStringLiteral("SNAP_LONG_TITLE")))
        music->retitlePreview(QStringLiteral("Uma faixa com um nome muito comprido para conferir o espaço do player"),
                              QStringLiteral("Artista com nome longo · Participação especial"));
    return snapshotScene::ofItem(
        size, QColor::fromRgbF(0.06, 0.06, 0.06),
        [&engine, music, size](QQuickItem *parent) {
            // The card is smaller than the scene: 440 x 184 inside 504 x 248 leaves a margin of 32
            // on each side.
            return centred(snapshotScene::makeItem(engine, moduleFile("music/LockScreenMusicView.qml"),
                                                   {{QStringLiteral("music"), QVariant::fromValue(music)}}, parent),
                           size, QSize(440, 184));
        },
        std::move(owner));
}

SnapshotScene companion(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    // The text goes to the enum and back, so the view is handed the raw value of a known
    // performance: an unknown word arrives as the one for Hello.
    const QString performance =
        companionPerformance::rawValue(snapshotChoice::performance(environment.value(QStringLiteral("SNAP_PERFORMANCE"))));
    // There is no owner because this view reads no store or model; what it needs is captured by
    // value or built in the closure.
    return snapshotScene::ofItem(
        size, Qt::black,
        [&engine, performance, size](QQuickItem *parent) {
            return centred(snapshotScene::makeItem(engine, moduleFile("ui/CompanionCharacter.qml"),
                                                   {{QStringLiteral("tint"), OnboardingStyle::lilac()},
                                                    {QStringLiteral("performance"), performance},
                                                    {QStringLiteral("trigger"), 0},
                                                    {QStringLiteral("active"), true},
                                                    {QStringLiteral("gaze"), QPointF(0, 0)}},
                                                   parent),
                           size, QSize(180, 160));
        },
        nullptr);
}

SnapshotScene notes(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    auto owner = std::make_unique<QObject>();
    NotesStore *store = sampleNotes(engine, *owner);
    // The note to open is chosen from the samples that sampleNotes has just loaded; without
    // SNAP_OPEN the model starts with no note chosen.
    auto *model = new NotesWindowModel(
        *store, snapshotChoice::firstNote(environment.contains(QStringLiteral("SNAP_OPEN")), store->notes()), owner.get());
    return ofWindow(engine, size, "notes/NotesWindow.qml", model, std::move(owner));
}

// Takes no environment: no scene variable changes this scene.
SnapshotScene clipboard(QQmlEngine &engine, QSize size)
{
    auto owner = std::make_unique<QObject>();
    ClipboardStore *store = sampleClipboard(*owner);
    auto *model = new ClipboardWindowModel(*store, Scheduler::system(), Pasteboard::system(), Workspace::system(),
                                           owner.get());
    return ofWindow(engine, size, "clipboard/ClipboardWindow.qml", model, std::move(owner));
}

SnapshotScene whatsNew(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    auto owner = std::make_unique<QObject>();
    // value() gives an empty string for an unset variable and for an empty one, so contains() has
    // to tell them apart. An empty SNAP_VERSION is passed on as an empty version, while an unset
    // one falls back to the program's.
    const QString version = snapshotChoice::whatsNewVersion(
        environment.contains(QStringLiteral("SNAP_VERSION"))
            ? std::optional<QString>(environment.value(QStringLiteral("SNAP_VERSION")))
            : std::nullopt,
        QCoreApplication::applicationVersion());
    // The notes are read through a function that keeps its own copy of the version, so the model
    // can call it after this builder has returned.
    auto *model = new WhatsNewViewModel(
        [version] { return snapshotChoice::whatsNewNotes(version, QStringLiteral(":/RodudoVirer/resources")); }, version,
        true, Scheduler::system(), owner.get());
    return ofWindow(engine, size, "whatsnew/WhatsNewWindow.qml", model, std::move(owner));
}

// The settings window shows the state of several stores, so each is made under one owner before
// the model that joins them. Like the clipboard scene, it depends on no scene variable.
SnapshotScene settings(QQmlEngine &engine, QSize size)
{
    auto owner = std::make_unique<QObject>();
    ClipboardStore *clips = sampleClipboard(*owner);
    auto *pelda = new PeldaStore(UserDefaults::standard(), Scheduler::system(), PeldaStore::Options{}, owner.get());
    pelda->loadPreview();
    NotesStore *notes = sampleNotes(engine, *owner);
    // Made without a parent, so it is handed to the owner in a separate step; otherwise nothing
    // would delete it with the scene.
    auto *focus = new FocusModel();
    focus->setParent(owner.get());
    focus->loadPreview();
    // The one store here that gets no sample data.
    auto *automation = new AutomationStore(UserDefaults::standard(), owner.get());
    // Comes last, because the stores passed to it must already exist and hold their samples.
    auto *model = new SettingsWindowModel(
        {*automation, clips, pelda, notes, focus},
        {UserDefaults::standard(), Pasteboard::system(), Updater::shared(), {&LoginItem::enabled, &LoginItem::toggle},
         std::nullopt},
        {}, owner.get());
    return ofWindow(engine, size, "settings/SettingsWindow.qml", model, std::move(owner));
}

SnapshotScene screenshots(QQmlEngine &engine, const QProcessEnvironment &environment, QSize size)
{
    auto owner = std::make_unique<QObject>();
    auto *store = new ScreenshotsStore(owner.get());
    store->loadPreview();
    // Read after loadPreview, since the path comes from the list that it fills. The closure keeps
    // a copy of the text.
    const QString preselect = snapshotChoice::firstShot(environment.contains(QStringLiteral("SNAP_OPEN")), store->shots());
    return snapshotScene::ofItem(
        size, Qt::black,
        [&engine, store, preselect, size](QQuickItem *parent) {
            // Here the frame equals the scene, so the view lands at (0, 0) and fills the window.
            return centred(snapshotScene::makeItem(engine, moduleFile("screenshots/ScreenshotsWindowView.qml"),
                                                   {{QStringLiteral("store"), QVariant::fromValue(store)},
                                                    {QStringLiteral("preselect"), preselect}},
                                                   parent),
                           size, size);
        },
        std::move(owner));
}

} // namespace

// Makes the data of the chosen scene now and leaves its window for later. A returned scene
// therefore does not mean that the view loads: that shows when createWindow gives a window or
// null.
std::optional<SnapshotScene> build(Scene scene, QQmlEngine &engine, const QProcessEnvironment &environment)
{
    // The island and the probe have no fixed size and get an invalid QSize here. It does no harm,
    // since the island works out its own and the probe builds nothing.
    const QSize size = snapshotChoice::sceneSize(scene).value_or(QSize());
    switch (scene) {
    case Scene::DockUsage:
        return dockUsage(engine, environment, size);
    case Scene::LockMusic:
        return lockMusic(engine, environment, size);
    case Scene::Companion:
        return companion(engine, environment, size);
    case Scene::Notes:
        return notes(engine, environment, size);
    case Scene::Clipboard:
        return clipboard(engine, size);
    case Scene::WhatsNew:
        return whatsNew(engine, environment, size);
    case Scene::Settings:
        return settings(engine, size);
    case Scene::Screenshots:
        return screenshots(engine, environment, size);
    case Scene::Onboard:
        return onboarding(engine, environment, size);
    case Scene::Island:
        return island(engine, environment);
    case Scene::LockMusicProbe:
        // The probe has no view to capture, so the caller gets no scene and has to handle that
        // mode itself.
        break;
    }
    return std::nullopt;
}

} // namespace snapshotScenes
} // namespace rv
