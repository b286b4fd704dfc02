#include "ui/StandaloneWindowOwner.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "screenshots/AnnotationEditorModel.h"
#include "screenshots/ScreenshotDetailModel.h"
#include "screenshots/ScreenshotsHubModel.h"
#include "screenshots/ScreenshotsWindowController.h"
#include "screenshots/ScreenshotsStore.h"
#include "views/ViewSamples.h"

#include <QDir>
#include <QQmlEngine>

namespace rv::test {
namespace {

// A preview screenshot of the screenshots tab under the five marks that SNAP_ANNOTATE=1 puts in,
// as the editor is looked at before a release.
AnnotationEditorModel *sampleEditor(QObject *owner)
{
    ScreenshotsStore shots;
    shots.loadPreview();
    qputenv("SNAP_ANNOTATE", "1");
    return new AnnotationEditorModel(QImage(shots.shots().constFirst()), QStringLiteral("preview-shot-0"), [] {},
                                     [](const QString &) {}, Pasteboard::system(), Workspace::system(),
                                     QDir::temp().filePath(QStringLiteral("RodudoVirerSampleExports")), owner);
}

const ViewSample annotationEditor("AnnotationEditor", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("editor"), QVariant::fromValue(sampleEditor(owner))},
                       {QStringLiteral("width"), 900},
                       {QStringLiteral("height"), 600}};
});

const ViewSample annotationToolbar("AnnotationToolbar", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("editor"), QVariant::fromValue(sampleEditor(owner))},
                       {QStringLiteral("width"), 860}};
});

ScreenshotsStore *previewShots(QObject *owner)
{
    auto *shots = new ScreenshotsStore(owner);
    shots->loadPreview();
    return shots;
}

const ViewSample screenshotsSection("ScreenshotsSection", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("store"), QVariant::fromValue(previewShots(owner))},
                       {QStringLiteral("width"), 640},
                       {QStringLiteral("height"), 300}};
});

const ViewSample screenshotCell("ScreenshotCell", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("path"), previewShots(owner)->shots().constFirst()}};
});

const ViewSample screenshotCard("ScreenshotCard", [](QObject *owner) {
    ScreenshotsStore *shots = previewShots(owner);
    const QString shot = shots->shots().constFirst();
    return QVariantMap{{QStringLiteral("path"), shot},
                       {QStringLiteral("snippet"), shots->text(shot).value_or(QString())},
                       {QStringLiteral("width"), 240}};
});

ScreenshotsHubModel *previewHub(QObject *owner)
{
    auto *hub = new ScreenshotsHubModel(owner);
    hub->setStore(previewShots(owner));
    return hub;
}

const ViewSample screenshotsWindow("ScreenshotsWindow", [](QObject *owner) {
    auto *engine = new QQmlEngine(owner);
    auto *windowOwner = new StandaloneWindowOwner(
        *engine, QUrl(), {ScreenshotsWindowController::size, ScreenshotsWindowController::minimumSize}, {}, nullptr,
        owner);
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner)},
                       {QStringLiteral("model"), QVariant::fromValue(previewHub(owner))},
                       {QStringLiteral("width"), ScreenshotsWindowController::size.width()},
                       {QStringLiteral("height"), ScreenshotsWindowController::size.height()}};
});

const ViewSample screenshotsWindowView("ScreenshotsWindowView", [](QObject *owner) {
    ScreenshotsStore *shots = previewShots(owner);
    return QVariantMap{{QStringLiteral("store"), QVariant::fromValue(shots)},
                       {QStringLiteral("preselect"), shots->shots().constFirst()},
                       {QStringLiteral("width"), ScreenshotsWindowController::size.width()},
                       {QStringLiteral("height"), ScreenshotsWindowController::size.height()}};
});

const ViewSample screenshotsHubHeader("ScreenshotsHubHeader", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("hub"), QVariant::fromValue(previewHub(owner))}, {QStringLiteral("width"), 912}};
});

const ViewSample screenshotDetail("ScreenshotDetail", [](QObject *owner) {
    ScreenshotsStore *shots = previewShots(owner);
    return QVariantMap{{QStringLiteral("store"), QVariant::fromValue(shots)},
                       {QStringLiteral("path"), shots->shots().constFirst()},
                       {QStringLiteral("width"), ScreenshotsWindowController::size.width()},
                       {QStringLiteral("height"), ScreenshotsWindowController::size.height()}};
});

const ViewSample screenshotDetailSide("ScreenshotDetailSide", [](QObject *owner) {
    ScreenshotsStore *shots = previewShots(owner);
    auto *detail = new ScreenshotDetailModel(owner);
    detail->setStore(shots);
    detail->setPath(shots->shots().constFirst());
    return QVariantMap{{QStringLiteral("detail"), QVariant::fromValue(detail)},
                       {QStringLiteral("width"), 260},
                       {QStringLiteral("height"), 440}};
});

} // namespace
} // namespace rv::test
