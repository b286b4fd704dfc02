/*
 * Builds the properties for showing the Pelda views on their own, in states such as a finished
 * drop, a drag, a rename or an export. Most samples make a new island with the preview files
 * through samplePelda, and those that need a section model connect one to that island through
 * sampleSection. The island and the helper objects belong to the view's owner, so the pointers in
 * the returned map hold as long as it lives. The receipt needs only a text and makes no island.
 */
#include "notch/IslandRig.h"
#include "pelda/PeldaExport.h"
#include "pelda/PeldaPreview.h"
#include "pelda/PeldaSectionModel.h"
#include "support/FakeWorkspace.h"
#include "views/ViewSamples.h"

namespace rv::test {
namespace {

// An island whose Pelda holds the sample files, living as long as the view's owner.
struct SamplePelda : QObject
{
    // The files are loaded before anyone gets the island, so callers may take the first item, row
    // or stack name directly.
    SamplePelda() { rig.pelda.loadPreview(); }
    IslandRig rig;
};

// The returned reference points into an object the owner deletes, so it must not be kept longer
// than the owner. Each call makes another island.
IslandRig &samplePelda(QObject *owner)
{
    auto *pelda = new SamplePelda;
    pelda->setParent(owner);
    return pelda->rig;
}

PeldaSectionModel *sampleSection(IslandRig &island, QObject *owner)
{
    auto *section = new PeldaSectionModel(island.scheduler, island.defaults, owner);
    // The host connects the section to the island's files and has to be set before callers read
    // the rows. The size matches the 524 by 200 that the full-size samples give their view.
    section->setHost(island.model.peldaHost());
    section->setWidth(524);
    section->setHeight(200);
    return section;
}

// After a drop that kept three files and failed one: the receipt over the list.
const ViewSample peldaSection("PeldaSection", [](QObject *owner) {
    IslandRig &island = samplePelda(owner);
    // The counts are kept files first, then failed ones: 3 and 1.
    island.model.setPeldaDropResult(PeldaDropResult{QUuid::createUuid(), 3, 1});
    return QVariantMap{{QStringLiteral("host"), QVariant::fromValue(island.model.peldaHost())},
                       {QStringLiteral("width"), 524},
                       {QStringLiteral("height"), 200}};
});

// A file drag over the island, the pointer near the top right.
const ViewSample peldaFeedingZone("PeldaFeedingZone", [](QObject *owner) {
    IslandRig &island = samplePelda(owner);
    island.model.setDropActive(true);
    // The position is given as fractions, 0.8 across and 0.3 down, and not in pixels.
    island.model.setPeldaDragProgress(QPointF(0.8, 0.3));
    PeldaSectionModel *section = sampleSection(island, owner);
    section->setVisible(true);
    return QVariantMap{{QStringLiteral("section"), QVariant::fromValue(section)},
                       {QStringLiteral("width"), 524},
                       {QStringLiteral("height"), 200}};
});

const ViewSample peldaReceipt("PeldaReceipt", [](QObject *) {
    // With 0 kept and 2 failed, this shows the message of a drop in which nothing was kept.
    return QVariantMap{{QStringLiteral("text"), PeldaDropResult{QUuid::createUuid(), 0, 2}.message()},
                       {QStringLiteral("width"), 524}};
});

const ViewSample peldaStackGroup("PeldaStackGroup", [](QObject *owner) {
    PeldaSectionModel *section = sampleSection(samplePelda(owner), owner);
    // The first row is a stack's group; the files outside any stack come in the last row.
    return QVariantMap{{QStringLiteral("group"), section->rows().constFirst()},
                       {QStringLiteral("section"), QVariant::fromValue(section)},
                       {QStringLiteral("width"), 492}};
});

const ViewSample peldaItemCell("PeldaItemCell", [](QObject *owner) {
    PeldaSectionModel *section = sampleSection(samplePelda(owner), owner);
    // The item is taken from the loose files, so the cell is shown outside a stack. Both the rows
    // and the `items` list must have an entry.
    const QVariantMap loose = section->rows().constLast().toMap();
    return QVariantMap{{QStringLiteral("item"), loose.value(QStringLiteral("items")).toList().constFirst()},
                       {QStringLiteral("section"), QVariant::fromValue(section)}};
});

const ViewSample peldaFooter("PeldaFooter", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("section"), QVariant::fromValue(sampleSection(samplePelda(owner), owner))},
                       {QStringLiteral("width"), 524}};
});

// A peek at a sample file whose copy is not on disk: its icon, name and size.
const ViewSample peldaPreviewWindow("PeldaPreviewWindow", [](QObject *owner) {
    IslandRig &island = samplePelda(owner);
    auto *preview = new PeldaPreview(nullptr, owner);
    // The file is named by its id in uppercase without braces, so the item's QUuid has to be
    // converted first.
    preview->peek(&island.pelda, island.pelda.items().constFirst().id.toString(QUuid::WithoutBraces).toUpper());
    return QVariantMap{{QStringLiteral("preview"), QVariant::fromValue(preview)}};
});

// Renaming the first sample stack.
const ViewSample peldaPrompts("PeldaPrompts", [](QObject *owner) {
    IslandRig &island = samplePelda(owner);
    PeldaSectionModel *section = sampleSection(island, owner);
    // Goes through the same call as a choice in the stack's menu, which puts the section into the
    // state of asking for a new name.
    section->chooseStackEntry(island.pelda.stackNames().constFirst(), QStringLiteral("rename"));
    return QVariantMap{{QStringLiteral("section"), QVariant::fromValue(section)},
                       {QStringLiteral("width"), 524},
                       {QStringLiteral("height"), 200}};
});

// Choosing the folder for the first sample stack.
struct SampleExport : QObject
{
    // Declared before the export, which takes it in its constructor and must be destroyed before
    // it.
    FakeWorkspace workspace;
    PeldaExport owner{nullptr, workspace};
};

const ViewSample peldaExportChooser("PeldaExportChooser", [](QObject *owner) {
    IslandRig &island = samplePelda(owner);
    auto *sample = new SampleExport;
    sample->setParent(owner);
    // The export is started before the view gets it, so the chooser has a pending request to show.
    sample->owner.exportStack(&island.pelda, island.pelda.stackNames().constFirst());
    // Points to a member of the sample, which stays alive through its parent.
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(&sample->owner)}};
});

} // namespace
} // namespace rv::test
