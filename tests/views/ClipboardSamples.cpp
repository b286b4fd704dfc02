/*
 * Builds the starting properties for the clipboard views, each entry pairing a view's name with a
 * function that takes an owner and returns a property map. The functions here each create a fresh
 * rig under that owner, so one sample's changes never reach another. The rig fills its stores
 * first and then hands them to the section model, and a sample may push the state further, by a
 * hint or a copy, before it returns its map. The maps carry bare pointers into the rig, so they
 * are good for as long as the owner lives.
 */
#include "ui/StandaloneWindowOwner.h"
#include "clipboard/ClipboardSectionModel.h"
#include "clipboard/ClipboardWindowController.h"
#include "clipboard/ClipboardWindowModel.h"
#include "images/PngBytes.h"
#include "infra/Scheduler.h"
#include "support/FakeKeyring.h"
#include "support/FakePasteboard.h"
#include "platform/Workspace.h"
#include "views/ViewSamples.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>

namespace rv::test {
namespace {

// The demo history with a picture in front, the demo snippets and a queue of three, over an
// in-memory keyring and clipboard, kept alive by the view's owner.
class ClipboardSampleRig : public QObject
{
public:
    // The value members at the end of the class are built before this body runs, so the clipboard
    // and the key store exist by the time the stores are given them.
    explicit ClipboardSampleRig(QObject *owner)
        : QObject(owner)
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/clip-samples");
        store = new ClipboardStore(folder, folder + QStringLiteral("/open"), pasteboard, keyStore, Scheduler::system(),
                                   ClipboardStore::Options{false, true}, this);
        store->loadPreview();
        // Recorded after the demo history is loaded, so that it comes in as the latest clip. It
        // goes through the PNG encoder because the store takes encoded bytes here, not an image.
        store->recordPng(pngBytes::encode(picture()));
        snippets = new SnippetStore(folder, keyStore, Scheduler::system(), SnippetStore::Options{false, true}, this);
        snippets->loadPreview();
        stack = new PasteStack(this);
        // The literals are UTF-8 bytes, hence fromUtf8. They are pushed in reading order, which
        // makes the greeting the first of the three to enter the queue.
        for (const char *text : {"Bom dia, equipe!", "https://tesmar.app/rodudovirer", "git push --force-with-lease"})
            stack->push(QString::fromUtf8(text));
        section = new ClipboardSectionModel(Scheduler::system(), pasteboard, this);
        // The section model starts without sources and gets the same three objects that stores()
        // hands out, so both kinds of sample show the same data.
        section->setStore(store);
        section->setSnippets(snippets);
        section->setPasteStack(stack);
    }

    // A picture still decoding on the thread pool opens it with this rig's key store: it finishes
    // before the key store goes.
    ~ClipboardSampleRig() override { QThreadPool::globalInstance()->waitForDone(); }

    // QImage leaves its pixels uninitialised at this size and format, so the fill has to cover the
    // whole rectangle. The gradient runs from corner to corner, (0, 0) to (160, 100), with opaque
    // colours, and so no stray pixel shows through.
    static QImage picture()
    {
        QImage image(160, 100, QImage::Format_ARGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 160, 100);
        gradient.setColorAt(0, QColor(0x6B, 0x4F, 0xF2));
        gradient.setColorAt(1, QColor(0x22, 0xD3, 0xEE));
        painter.fillRect(image.rect(), gradient);
        return image;
    }

    // For views that take the three sources as separate properties. The variants hold pointers and
    // pass no ownership: the rig stays the parent of all three.
    QVariantMap stores() const
    {
        return QVariantMap{{QStringLiteral("store"), QVariant::fromValue(store)},
                           {QStringLiteral("snippets"), QVariant::fromValue(snippets)},
                           {QStringLiteral("pasteStack"), QVariant::fromValue(stack)}};
    }

    // For views that reach everything through the one section model.
    QVariantMap withSection() const
    {
        return QVariantMap{{QStringLiteral("section"), QVariant::fromValue(section)}};
    }

    // A window's owner, for the window views; it builds nothing here.
    StandaloneWindowOwner *windowOwner()
    {
        // The engine is a child of the rig like the window owner that is given it, so a caller has
        // neither of them to delete. The two sizes are the window's normal size and its minimum,
        // in that order.
        auto *engine = new QQmlEngine(this);
        return new StandaloneWindowOwner(*engine, QUrl(), {ClipboardWindowController::size, ClipboardWindowController::minimumSize},
                                         {}, nullptr, this);
    }

    // Each call makes another model over the same store. A sample that changes the model, by a
    // copy for instance, must pass on that same pointer, since a second call would return one
    // without the change.
    ClipboardWindowModel *windowModel()
    {
        return new ClipboardWindowModel(*store, Scheduler::system(), pasteboard, Workspace::system(), this);
    }

    // The order of these members matters, because C++ builds them from top to bottom: items is
    // taken from keyring, and the key store's functions read items. Moving items above keyring
    // would call a member that is not built yet.
    FakePasteboard pasteboard;
    FakeKeyring keyring;
    keyring::Items items = keyring.items();
    // The key store reaches the in-memory keyring through these two functions, one to read and one
    // to add. They capture this, which holds because a QObject can be neither copied nor moved.
    KeychainKeyStore keyStore{
        [this](const KeychainKeyStore::Identity &id) { return items.read(id.service, id.account, false); },
        [this](const KeychainKeyStore::Identity &id, const QByteArray &bytes) { return items.add(id.service, id.account, bytes); }};
    // These four are children of the rig and are deleted with it. They are null until the
    // constructor body sets them.
    ClipboardStore *store = nullptr;
    SnippetStore *snippets = nullptr;
    PasteStack *stack = nullptr;
    ClipboardSectionModel *section = nullptr;
};

const ViewSample clipboardSection("ClipboardSection", [](QObject *owner) {
    return (new ClipboardSampleRig(owner))->stores();
});

const ViewSample clipboardHeader("ClipboardHeader", [](QObject *owner) {
    return (new ClipboardSampleRig(owner))->withSection();
});

const ViewSample modePicker("ClipModePicker", [](QObject *owner) {
    return (new ClipboardSampleRig(owner))->withSection();
});

const ViewSample clipHistory("ClipHistoryView", [](QObject *owner) {
    return (new ClipboardSampleRig(owner))->withSection();
});

// The hint is set before the map is returned, so the view finds it on the section when it loads.
const ViewSample snippetsView("SnippetsView", [](QObject *owner) {
    auto *rig = new ClipboardSampleRig(owner);
    rig->section->flashHint(QStringLiteral("Dê um nome ao snippet"));
    return rig->withSection();
});

const ViewSample pasteQueue("PasteQueueView", [](QObject *owner) {
    return (new ClipboardSampleRig(owner))->withSection();
});

// The section is seeded before the view sees it, so the prompt's state is there from the first
// frame and needs no click.
const ViewSample snippetPrompts("SnippetPrompts", [](QObject *owner) {
    auto *rig = new ClipboardSampleRig(owner);
    rig->section->seedSnippetFromClipboard();
    return rig->withSection();
});

// Row and age are both read from index 1 of one list, so they describe the same clip. They are
// values taken now and do not follow later changes to the list, unlike the store, which is passed
// as a live pointer.
const ViewSample clipCard("ClipCard", [](QObject *owner) {
    auto *rig = new ClipboardSampleRig(owner);
    const ClipTabList &list = *rig->section->list();
    return QVariantMap{{QStringLiteral("row"), list.data(list.index(1), ClipTabList::RowRole)},
                       {QStringLiteral("age"), list.data(list.index(1), ClipTabList::AgeRole)},
                       {QStringLiteral("store"), QVariant::fromValue(rig->store)},
                       {QStringLiteral("hover"), true}};
});

// The whole history, pinned and loose: texts, links, colours and a picture, one card copied.
const ViewSample clipboardWindow("ClipboardWindow", [](QObject *owner) {
    // The copy is made on the very model that goes into the map, which is what marks a card as
    // copied. Index 3 is the fourth clip, so the history must hold at least four.
    auto *rig = new ClipboardSampleRig(owner);
    ClipboardWindowModel *model = rig->windowModel();
    model->copy(uuidText(rig->store->items().at(3).id));
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(rig->windowOwner())},
                       {QStringLiteral("model"), QVariant::fromValue(model)},
                       {QStringLiteral("width"), ClipboardWindowController::size.width()},
                       {QStringLiteral("height"), ClipboardWindowController::size.height()}};
});

// The same window owner as above but with no model, sized at the window's minimum rather than at
// its normal size.
const ViewSample standaloneWindow("StandaloneWindow", [](QObject *owner) {
    auto *rig = new ClipboardSampleRig(owner);
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(rig->windowOwner())},
                       {QStringLiteral("width"), ClipboardWindowController::minimumSize.width()},
                       {QStringLiteral("height"), ClipboardWindowController::minimumSize.height()}};
});

const ViewSample clipWindowCard("ClipWindowCard", [](QObject *owner) {
    auto *rig = new ClipboardSampleRig(owner);
    ClipboardWindowModel *model = rig->windowModel();
    // Held by value, so the comparison below does not depend on the store's list staying as it is.
    const ClipItem clip = rig->store->items().at(1);
    // The shown clip i is row i / 3 of column i mod 3.
    const int shown = int(std::find_if(model->shown().cbegin(), model->shown().cend(),
                                       [&clip](const ClipItem &each) { return each.id == clip.id; })
                          - model->shown().cbegin());
    // With three columns, shown clip 1 is row 0 of column 1, and shown clip 5 is row 1 of column
    // 2, as 5 mod 3 is 2 and 5 / 3 is 1. The clip has to be among the shown ones, or the search
    // ends past the last of them.
    const ClipCardColumn &column = model->column(shown % ClipboardWindowModel::columnCount);
    // The card comes from the model and the age from the column, so both must point at the same
    // clip; the position worked out above is what ties them together.
    return QVariantMap{{QStringLiteral("card"), model->card(clip)},
                       {QStringLiteral("age"), column.data(column.index(shown / ClipboardWindowModel::columnCount),
                                                           ClipCardColumn::AgeRole)},
                       {QStringLiteral("store"), QVariant::fromValue(rig->store)},
                       {QStringLiteral("copiedFill"), ClipboardWindowModel::copiedFill()},
                       {QStringLiteral("width"), 280}};
});

} // namespace
} // namespace rv::test
