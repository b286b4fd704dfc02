/*
 * Registers four samples of the search views, each pairing a view name with a function that builds
 * the view's properties under a given owner. The functions fill a sample island and take the
 * search host from its model; all but the whole section also drive a separate search model over
 * that host. Such a model gets its host, then appears, then receives a query and, for the row and
 * the field, keys, so the state shown is reached through the model's own calls.
 */
#include "search/UniversalSearchModel.h"
#include "support/FakeWorkspace.h"
#include "views/SampleIsland.h"
#include "views/ViewSamples.h"

#include <Qt>

namespace rv::test {
namespace {

// A file manager that opens nothing, living as long as the view's owner.
struct SampleWorkspace : QObject
{
    FakeWorkspace workspace;
};

Workspace &sampleWorkspace(QObject *owner)
{
    // The struct has no constructor that takes a parent, so the parent is set afterwards; the
    // returned reference is good only until the owner deletes its children.
    auto *holder = new SampleWorkspace;
    holder->setParent(owner);
    return holder->workspace;
}

// The island on search, with two clips, a note and a kept file to find.
IslandRig &searchIsland(QObject *owner)
{
    IslandRig &island = sampleIsland(owner);
    // Both clips, the note's first line and the file name contain "nota" when case is ignored,
    // which gives that query something to find in each store.
    island.clipboard.record(QStringLiteral("https://tesmar.app/rodudovirer/notas"));
    island.clipboard.record(QStringLiteral("Nota fiscal 2291 — fornecedor de março"));
    const QUuid note = island.notes.create(QStringLiteral("Geral")).id;
    island.notes.update(note, QStringLiteral("Notas da reunião\n- **prazo** sexta"));
    island.folder.write(QStringLiteral("notas-de-aula.pdf"), "%PDF");
    island.pelda.add(island.folder.file(QStringLiteral("notas-de-aula.pdf")));
    island.model.setSection(IslandSection::Search);
    island.model.setExpanded(true);
    return island;
}

// The tab as it opens, on the recents.
const ViewSample universalSearchSection("UniversalSearchSection", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("host"), QVariant::fromValue(searchIsland(owner).model.searchHost())},
                       {QStringLiteral("width"), 524},
                       {QStringLiteral("height"), 200}};
});

// The hits of "nota" with the first row's pills out and its delete pill focused.
UniversalSearchModel *searchInActionMode(QObject *owner)
{
    IslandRig &island = searchIsland(owner);
    auto *search = new UniversalSearchModel(island.scheduler, island.pasteboard, sampleWorkspace(owner), owner);
    search->setHost(island.model.searchHost());
    search->appear();
    search->setQuery(QStringLiteral("nota"));
    // The keys come after the query because they act on the rows it found, and Tab has to come
    // before Left.
    search->handleKey(Qt::Key_Tab, Qt::NoModifier);
    search->handleKey(Qt::Key_Left, Qt::NoModifier);
    return search;
}

const ViewSample searchHitRow("SearchHitRow", [](QObject *owner) {
    // Taking the first row needs at least one hit, which searchIsland's entries provide; index 0
    // names that same row.
    UniversalSearchModel *search = searchInActionMode(owner);
    return QVariantMap{{QStringLiteral("search"), QVariant::fromValue(search)},
                       {QStringLiteral("row"), search->rowsValue().constFirst()},
                       {QStringLiteral("index"), 0},
                       {QStringLiteral("width"), 504}};
});

const ViewSample searchField("SearchField", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("search"), QVariant::fromValue(searchInActionMode(owner))},
                       {QStringLiteral("width"), 524}};
});

// Nothing found.
const ViewSample searchEmptyState("SearchEmptyState", [](QObject *owner) {
    // Starts from sampleIsland, not searchIsland, so the entries made for "nota" are not added.
    IslandRig &island = sampleIsland(owner);
    auto *search = new UniversalSearchModel(island.scheduler, island.pasteboard, sampleWorkspace(owner), owner);
    search->setHost(island.model.searchHost());
    search->appear();
    search->setQuery(QStringLiteral("zzz"));
    return QVariantMap{{QStringLiteral("search"), QVariant::fromValue(search)}, {QStringLiteral("width"), 524}};
});

} // namespace
} // namespace rv::test
