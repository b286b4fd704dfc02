/*
 * Registers, during static initialization, the initial properties with which the view tests load
 * these interface views. Each ViewSample stores a factory under a view name, and
 * sampleProperties() runs it when a test asks for that view, so models and items are built per
 * request rather than at start-up. Factories that create objects parent them to the owner they are
 * given; the others return plain values and ignore it.
 */
#include "l10n/L10n.h"
#include "ui/FileChooserModel.h"
#include "ui/SetAsideNotice.h"
#include "ui/Theme.h"
#include "views/ViewSamples.h"

#include <QQuickItem>

namespace rv::test {
namespace {

const ViewSample aurora("AuroraBackground", [](QObject *) {
    return QVariantMap{{QStringLiteral("topColor"), Theme::violet()},
                       {QStringLiteral("bottomColor"), Theme::cyan()},
                       {QStringLiteral("topOpacity"), 0.28},
                       {QStringLiteral("bottomOpacity"), 0.16},
                       {QStringLiteral("topRadius"), 620},
                       {QStringLiteral("bottomRadius"), 560}};
});

const ViewSample onboardingSymbol("OnboardingSymbol", [](QObject *) {
    return QVariantMap{{QStringLiteral("name"), QStringLiteral("sparkles")}};
});

const ViewSample onboardingButton("OnboardingButton", [](QObject *) {
    return QVariantMap{{QStringLiteral("text"), QStringLiteral("Continuar")}, {QStringLiteral("prominent"), true}};
});

// The hit shape of a button 76 x 58 (the item lives as long as the owner).
const ViewSample roundedHitShape("RoundedHitShape", [](QObject *owner) {
    auto *button = new QQuickItem;
    // This sets the QObject parent, which decides who deletes the item. The visual parent stays
    // unset, so the button belongs to no window's scene.
    button->setParent(owner);
    button->setSize(QSizeF(76, 58));
    // The radius is under half the shorter side (58 / 2 = 29), so straight edges remain between
    // the rounded corners.
    return QVariantMap{{QStringLiteral("item"), QVariant::fromValue(button)}, {QStringLiteral("radius"), 14}};
});

const ViewSample islandMenuItem("IslandMenuItem", [](QObject *) {
    // The four keys travel inside the single `entry` property, as a nested map; none of them is a
    // property of its own.
    return QVariantMap{{QStringLiteral("entry"), QVariantMap{{QStringLiteral("action"), QStringLiteral("remove")},
                                                             {QStringLiteral("label"), QStringLiteral("Remover")},
                                                             {QStringLiteral("enabled"), true},
                                                             {QStringLiteral("destructive"), true}}}};
});

const ViewSample islandToolTip("IslandToolTip", [](QObject *) {
    return QVariantMap{{QStringLiteral("text"), QStringLiteral("Abrir histórico completo")}};
});

const ViewSample namePrompt("NamePrompt", [](QObject *) {
    return QVariantMap{{QStringLiteral("title"), QStringLiteral("Novo nome")},
                       {QStringLiteral("fieldText"), QStringLiteral("Docs")},
                       {QStringLiteral("shown"), true}};
});

// Saving into the root folder, with the proposed name in the field.
const ViewSample fileChooserWindow("FileChooserWindow", [](QObject *owner) {
    auto *chooser = new FileChooserModel(owner);
    // Opened before the view gets it, so the view is created with a chooser that already has its
    // mode, folder and proposed name.
    chooser->open(FileChooserModel::Mode::SaveFile, L10n::t(QStringLiteral("Fazer backup cifrado…")), QUrl::fromLocalFile(QStringLiteral("/")),
                  QStringLiteral("RodudoVirer.tesmarbackup"));
    // The variant carries only the pointer; the chooser still belongs to `owner`.
    return QVariantMap{{QStringLiteral("chooser"), QVariant::fromValue(chooser)}};
});

// A notice with nothing to tell yet: the banner stays hidden.
const ViewSample setAsideBanner("SetAsideBanner", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("notice"), QVariant::fromValue(new SetAsideNotice(owner))}};
});

} // namespace
} // namespace rv::test
