/*
 * Builds the properties for showing the onboarding window, its parts and the trust views on their
 * own. Each sample calls sampleModel for a new onboarding model over faked permissions, and passes
 * on that model, its trust model or one of its cards. The permission states are shared by all
 * samples.
 */
#include "ui/StandaloneWindowOwner.h"
#include "onboarding/OnboardingController.h"
#include "onboarding/OnboardingViewModel.h"
#include "onboarding/TrustCenterViewModel.h"
#include "platform/A11ySettings.h"
#include "support/FakePermissions.h"
#include "views/ViewSamples.h"

#include <QQmlEngine>

namespace rv::test {
namespace {

// A second step with a camera granted, a calendar request waiting and the calendars refused
// before it: every kind of card control at once.
OnboardingViewModel *sampleModel(QObject *owner)
{
    // Static, so it outlives every model made from it. Camera and Calendars are set again on each
    // call; a change to another kind in this object would carry over to later samples.
    static FakePermissions::Shared shared;
    shared.states[Permissions::Kind::Camera] = Permissions::State::Granted;
    shared.states[Permissions::Kind::Calendars] = Permissions::State::Denied;
    auto *trust = new TrustCenterViewModel(std::make_unique<FakePermissions>(shared));
    auto *model = new OnboardingViewModel(1, trust, A11ySettings::shared(), owner);
    // Done before the model is returned, so that a view never gets one that has not appeared yet.
    model->appear();
    return model;
}

const ViewSample onboardingWindow("OnboardingWindow", [](QObject *owner) {
    auto *engine = new QQmlEngine(owner);
    // The engine is passed by reference and belongs to the same owner, which keeps it alive beyond
    // this function.
    auto *windowOwner = new StandaloneWindowOwner(
        *engine, QUrl(), {OnboardingController::sizeWithoutScreen, OnboardingController::minimumSize}, {}, nullptr, owner);
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner)},
                       {QStringLiteral("model"), QVariant::fromValue(sampleModel(owner))}};
});

const ViewSample onboardingHeader("OnboardingHeader", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(sampleModel(owner))}};
});

const ViewSample onboardingFooter("OnboardingFooter", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(sampleModel(owner))},
                       {QStringLiteral("wide"), true}};
});

const ViewSample trustStep("TrustStep", [](QObject *owner) {
    // Only the trust model is passed on; the onboarding model it came from stays with the owner.
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(sampleModel(owner)->trust())},
                       {QStringLiteral("wide"), true},
                       {QStringLiteral("width"), 824}};
});

const ViewSample trustCenter("TrustCenter", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(sampleModel(owner)->trust())},
                       {QStringLiteral("width"), 454}};
});

const ViewSample permissionCard("PermissionCard", [](QObject *owner) {
    // Index 1 is the second card, so the trust model has to offer at least two.
    return QVariantMap{{QStringLiteral("modelData"), sampleModel(owner)->trust()->cards().at(1)},
                       {QStringLiteral("width"), 454}};
});

} // namespace
} // namespace rv::test
