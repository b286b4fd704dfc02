/*
 * Registers the samples for the release notes window and its confetti. The window gets a view
 * model that loads notes from the embedded resources through a callback, and a window owner built
 * with an empty URL.
 */
#include "ui/StandaloneWindowOwner.h"
#include "infra/Scheduler.h"
#include "views/ViewSamples.h"
#include "whatsnew/WhatsNewController.h"
#include "whatsnew/WhatsNewViewModel.h"

#include <QQmlEngine>

namespace rv::test {
namespace {

// This version's own notes, as the window shows them after an update.
const ViewSample whatsNewWindow("WhatsNewWindow", [](QObject *owner) {
    // The window owner takes the engine by reference, so the engine is a child of `owner` too
    // rather than a local that would end with this factory.
    auto *engine = new QQmlEngine(owner);
    auto *windowOwner = new StandaloneWindowOwner(*engine, QUrl(), {WhatsNewController::size, WhatsNewController::size},
                                                  {}, nullptr, owner);
    // The version is given twice, to the loader that finds the notes and to the model itself;
    // change both together.
    auto *model = new WhatsNewViewModel(
        [] { return WhatsNewNotes::load(QStringLiteral("1.0.0"), QStringLiteral(":/RodudoVirer/resources")); },
        QStringLiteral("1.0.0"), true, Scheduler::system(), owner);
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner)},
                       {QStringLiteral("model"), QVariant::fromValue(model)}};
});

const ViewSample whatsNewConfetti("WhatsNewConfetti", [](QObject *) {
    return QVariantMap{{QStringLiteral("present"), true},
                       {QStringLiteral("spread"), true},
                       {QStringLiteral("pieces"), WhatsNewViewModel::confettiPieces()}};
});

} // namespace
} // namespace rv::test
