/*
 * Builds the starting properties for the home tab and for its parts on their own. Simple parts get
 * fixed values; the others get models from a sample island made for the owner, or a small model of
 * their own attached to it. The island is first driven into the wanted state, such as music
 * playing or a muted call, and pointers to its members are then put in the map, so they last no
 * longer than the island does.
 */
#include "home/AgendaColumnModel.h"
#include "home/HomeMood.h"
#include "home/HomeSectionModel.h"
#include "home/MusicMiniModel.h"
#include "ui/OnboardingStyle.h"
#include "views/SampleIsland.h"
#include "views/ViewSamples.h"

namespace rv::test {
namespace {

const ViewSample homeButton("HomeButton", [](QObject *) {
    return QVariantMap{{QStringLiteral("tint"), OnboardingStyle::mint()},
                       {QStringLiteral("filled"), true},
                       {QStringLiteral("motionEnabled"), true},
                       {QStringLiteral("text"), QStringLiteral("Dispensar aviso")}};
});

// Petted and still delighted: the mascot giggles in the music mood's mint.
const ViewSample homeMascotButton("HomeMascotButton", [](QObject *) {
    // The mood is cast to int so that the variant holds a plain number instead of the C++ enum
    // type.
    return QVariantMap{{QStringLiteral("mood"), QVariant::fromValue(int(HomeMood::Music))},
                       {QStringLiteral("delighted"), true},
                       {QStringLiteral("petToken"), 1},
                       {QStringLiteral("seen"), true},
                       {QStringLiteral("motionEnabled"), true}};
});

const ViewSample homeSurface("HomeSurface", [](QObject *) {
    return QVariantMap{{QStringLiteral("tint"), OnboardingStyle::lilac()}};
});

// The home over the sample island: music playing, a muted call, the focus timer and the agenda.
QVariantMap homeModels(QObject *owner)
{
    // Kept as a reference and asked for once, so that the four models below belong to the same
    // island and their states fit together.
    IslandRig &island = sampleIsland(owner);
    island.playMusic();
    island.startCall(true);
    island.focus.loadPreview();
    island.agenda.loadPreview();
    return QVariantMap{{QStringLiteral("music"), QVariant::fromValue(&island.music)},
                       {QStringLiteral("agenda"), QVariant::fromValue(&island.agenda)},
                       {QStringLiteral("call"), QVariant::fromValue(&island.call)},
                       {QStringLiteral("timer"), QVariant::fromValue(&island.focus)}};
}

const ViewSample homeSection("HomeSection", [](QObject *owner) {
    // The size and the flags are merged into the map of models. No key occurs on both sides, so
    // the insert replaces nothing.
    QVariantMap properties = homeModels(owner);
    properties.insert({{QStringLiteral("width"), 684}, {QStringLiteral("height"), 212},
                       {QStringLiteral("interacting"), true}, {QStringLiteral("motionAllowed"), true}});
    return properties;
});

// The header reaches the timer through a section model. No preview is loaded into the focus timer
// here, so it stays as the island made it, unlike in the full home sample.
const ViewSample homeHeader("HomeHeader", [](QObject *owner) {
    auto *section = new HomeSectionModel(owner);
    section->setFocus(&sampleIsland(owner).focus);
    return QVariantMap{{QStringLiteral("section"), QVariant::fromValue(section)}, {QStringLiteral("width"), 656}};
});

const ViewSample homeHelpText("HomeHelpText", [](QObject *) {
    return QVariantMap{{QStringLiteral("text"), QStringLiteral("Águas de Março")}, {QStringLiteral("textColor"), QColor(Qt::white)}};
});

// Music has to be started on the island first. The next sample leaves that call out, and this is
// what sets the two apart.
const ViewSample musicMini("MusicMini", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.playMusic();
    return QVariantMap{{QStringLiteral("music"), QVariant::fromValue(&island.music)},
                       {QStringLiteral("width"), 156},
                       {QStringLiteral("height"), 116}};
});

// The tile is attached to an island where nothing has been played, which gives the empty state
// without any flag for it.
const ViewSample musicEmptyState("MusicEmptyState", [](QObject *owner) {
    auto *tile = new MusicMiniModel(owner);
    tile->setMusic(&sampleIsland(owner).music);
    return QVariantMap{{QStringLiteral("tile"), QVariant::fromValue(tile)},
                       {QStringLiteral("width"), 156},
                       {QStringLiteral("height"), 116}};
});

// Takes the home's own list of shortcuts instead of a copy, so the sample follows along when that
// list changes.
const ViewSample quickActions("QuickActions", [](QObject *) {
    return QVariantMap{{QStringLiteral("items"), HomeSectionModel::shortcuts()}, {QStringLiteral("width"), 140}};
});

// The call is started muted, as in the full home sample, so the tile has a live call to show.
const ViewSample cameraMirrorTile("CameraMirrorTile", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.startCall(true);
    return QVariantMap{{QStringLiteral("call"), QVariant::fromValue(&island.call)},
                       {QStringLiteral("width"), 100},
                       {QStringLiteral("height"), 140}};
});

// The preview events are loaded before the pointer is handed out, so the column has rows as soon
// as the view reads it.
const ViewSample agendaColumn("AgendaColumn", [](QObject *owner) {
    IslandRig &island = sampleIsland(owner);
    island.agenda.loadPreview();
    return QVariantMap{{QStringLiteral("agenda"), QVariant::fromValue(&island.agenda)},
                       {QStringLiteral("width"), 182},
                       {QStringLiteral("height"), 124}};
});

// A row normally gets its event from the list that repeats it, so here the map plays the part of
// that one entry. The column model has no agenda attached, and what the row shows of the event
// comes from the map alone.
const ViewSample agendaEventRow("AgendaEventRow", [](QObject *owner) {
    auto *column = new AgendaColumnModel(owner);
    return QVariantMap{{QStringLiteral("column"), QVariant::fromValue(column)},
                       {QStringLiteral("width"), 182},
                       {QStringLiteral("modelData"),
                        QVariantMap{{QStringLiteral("id"), QStringLiteral("sample")},
                                    {QStringLiteral("title"), QStringLiteral("Stage 0 review")},
                                    {QStringLiteral("subtitle"), QStringLiteral("15:00")},
                                    {QStringLiteral("meetingUrl"), QStringLiteral("https://zoom.us/j/5550100200")},
                                    {QStringLiteral("joinToolTip"), QStringLiteral("Entrar")},
                                    {QStringLiteral("joinLabel"), QStringLiteral("Entrar na reunião pelo Zoom")}}}};
});

} // namespace
} // namespace rv::test
