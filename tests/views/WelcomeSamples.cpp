/*
 * Registers the initial properties for the welcome views. Most samples share one recipe: a
 * playground model, parented to the owner, on which the search feature is chosen before the view
 * sees it. Two views also need a piece of the model's layers, which their factories read from the
 * same model they pass on. Each factory call builds a new model, so separate requests share no
 * state.
 */
#include "onboarding/WelcomePlaygroundModel.h"
#include "onboarding/WelcomeStepModel.h"
#include "views/ViewSamples.h"

namespace rv::test {
namespace {

// The playground with the search miniature open, so that every layer and miniature is built.
WelcomePlaygroundModel *expandedPlayground(QObject *owner)
{
    auto *model = new WelcomePlaygroundModel(owner);
    model->chooseFeature(QStringLiteral("search"));
    return model;
}

QVariantMap playground(QObject *owner)
{
    return {{QStringLiteral("model"), QVariant::fromValue(expandedPlayground(owner))}};
}

const ViewSample welcomeStep("WelcomeStep", [](QObject *) { return QVariantMap{{QStringLiteral("wide"), true}}; });

// The second step's introduction, with the privacy card.
const ViewSample welcomeIntroduction("WelcomeIntroduction", [](QObject *owner) {
    auto *model = new WelcomeStepModel(owner);
    // Both setters run before the view exists, so it never sees the model in its default step.
    model->setSecondStep(true);
    model->setAvailableWidth(540);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)}};
});

// These four views need nothing but the model, so the function itself serves as their factory.
const ViewSample welcomeIllustration("WelcomeIllustration", playground);
const ViewSample welcomeMiniature("WelcomeMiniature", playground);
const ViewSample welcomeHintCapsule("WelcomeHintCapsule", playground);
const ViewSample welcomeChips("WelcomeChips", playground);

const ViewSample welcomeMiniNotch("WelcomeMiniNotch", [](QObject *owner) {
    WelcomePlaygroundModel *model = expandedPlayground(owner);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)},
                       {QStringLiteral("part"), model->layers().value(QStringLiteral("notch"))},
                       {QStringLiteral("centerX"), 180},
                       {QStringLiteral("centerY"), 132}};
});

const ViewSample welcomeSatellite("WelcomeSatellite", [](QObject *owner) {
    // The first satellite is taken without a check: choosing the search feature must leave at
    // least one in the layers, or first() has nothing to return.
    WelcomePlaygroundModel *model = expandedPlayground(owner);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)},
                       {QStringLiteral("tile"), model->layers().value(QStringLiteral("satellites")).toList().first()}};
});

} // namespace
} // namespace rv::test
