/*
 * Pairs the names of notes views with functions that build the properties each view needs to be
 * shown alone. Apart from the password dialog, every function makes its own NotesSampleRig under
 * the owner it is given and takes a store, a model or a row from it. Data runs from the rig's
 * preloaded store through a window or section model into the returned map. Stores and models are
 * handed out as plain pointers, so the rig has to live as long as the view does.
 */
#include "ui/StandaloneWindowOwner.h"
#include "infra/Scheduler.h"
#include "notes/FakeOwnerAuthentication.h"
#include "notes/NotesSectionModel.h"
#include "notes/NotesWindowController.h"
#include "notes/NotesWindowModel.h"
#include "notes/OwnerPasswordPrompt.h"
#include "storage/KeyStores.h"
#include "views/ViewSamples.h"

#include <QFuture>
#include <QQmlEngine>
#include <QStandardPaths>

namespace rv::test {
namespace {

const ViewSample ownerPasswordDialog("OwnerPasswordDialog", [](QObject *owner) {
    // The check answers any password with a finished future holding false, so the dialog can be
    // shown and submitted without an authentication service or a wait.
    auto *prompt = new OwnerPasswordPrompt(QStringLiteral("Desbloquear a nota"), QStringLiteral("ana"),
                                           [](const QString &, QByteArray) { return QtFuture::makeReadyFuture(false); },
                                           owner);
    return QVariantMap{{QStringLiteral("prompt"), QVariant::fromValue(prompt)}};
});

// The sample notes (one of them locked) in a store that reads and writes nothing, kept alive by
// the view's owner.
class NotesSampleRig : public QObject
{
public:
    // The store takes the authentication and the dereferenced key store, so both have to exist by
    // the time it is initialised; the order of the member declarations sees to that.
    explicit NotesSampleRig(QObject *owner)
        : QObject(owner)
        , store(authentication, Scheduler::system(), NoteVault(*keys),
                QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/note-samples"),
                NotesStore::Writer::atOnce(), this)
    {
        // Loaded in the constructor so that notes are present before a caller takes first() of the
        // notes or rows, which requires a list that is not empty.
        store.loadPreview();
    }

    QVariantMap windowProperties()
    {
        // Parented to the rig, because the window owner only receives the engine by reference.
        auto *engine = new QQmlEngine(this);
        auto *windowOwner = new StandaloneWindowOwner(
            *engine, QUrl(), {NotesWindowController::size, NotesWindowController::minimumSize}, {}, nullptr, this);
        return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(windowOwner)},
                           {QStringLiteral("model"), QVariant::fromValue(windowModel())},
                           {QStringLiteral("width"), NotesWindowController::size.width()},
                           {QStringLiteral("height"), NotesWindowController::size.height()}};
    }

    // Every call makes another model over the same store. A caller that wants to change the model
    // before showing it has to keep the pointer, as detailModel does.
    NotesWindowModel *windowModel() { return new NotesWindowModel(store, std::nullopt, this); }

    // The window's model with the first note of `locked` kind selected, in the preview or not.
    NotesWindowModel *detailModel(bool locked, bool preview)
    {
        NotesWindowModel *model = windowModel();
        // Walks the notes in store order and stops at the first match: with `locked` true,
        // unlocked notes are passed over until a locked one is opened. If none matches, no note is
        // opened and only the preview mode is set.
        for (const NoteItem &note : store.notes()) {
            if (note.isLocked() == locked) {
                model->openNote(note.id);
                break;
            }
        }
        model->setPreviewMode(preview);
        return model;
    }

    QVariantMap detailProperties(NotesWindowModel *model)
    {
        // The toolbar sample repeats this subtraction of 301, so both have to change together if
        // they are to keep the same width.
        return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)},
                           {QStringLiteral("width"), NotesWindowController::size.width() - 301},
                           {QStringLiteral("height"), NotesWindowController::size.height()}};
    }

    QVariantMap firstRow()
    {
        // The section model is needed only for this call. toMap() returns the row by value, so the
        // result outlives the model.
        NotesSectionModel section(Scheduler::system());
        section.setStore(&store);
        return section.rows().first().toMap();
    }

    // Members are built in the order they are declared and destroyed in reverse, so the
    // authentication and the keys must stay above the store that uses them.
    FakeOwnerAuthentication authentication;
    std::unique_ptr<KeychainKeyStore> keys = keyStoreWithKey('s');
    NotesStore store;
};

const ViewSample notesSection("NotesSection", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    // The store is a member of the rig, so the view borrows it and must not delete it.
    return QVariantMap{{QStringLiteral("store"), QVariant::fromValue(&rig->store)}};
});

const ViewSample noteCard("NoteCard", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    // The time is a fixed text, so the card reads the same whenever it is shown.
    return QVariantMap{{QStringLiteral("row"), rig->firstRow()}, {QStringLiteral("time"), QStringLiteral("agora")}};
});

const ViewSample notesWindow("NotesWindow", [](QObject *owner) {
    return (new NotesSampleRig(owner))->windowProperties();
});

const ViewSample notesSidebar("NotesSidebar", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue((new NotesSampleRig(owner))->windowModel())},
                       {QStringLiteral("width"), 300},
                       {QStringLiteral("height"), NotesWindowController::size.height()}};
});

const ViewSample noteFolderStrip("NoteFolderStrip", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue((new NotesSampleRig(owner))->windowModel())}};
});

const ViewSample noteRow("NoteRow", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    // The row is taken from a model made just for it; `selected` is forced here instead of coming
    // from a selection in that model.
    return QVariantMap{{QStringLiteral("row"), rig->windowModel()->rows().first()}, {QStringLiteral("selected"), true}};
});

// The window shows the first note's preview; the detail alone shows a note in the editor.
const ViewSample notesDetail("NotesDetail", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    return rig->detailProperties(rig->detailModel(false, false));
});

const ViewSample noteEmptyDetail("NoteEmptyDetail", [](QObject *owner) {
    // No note is opened on this model, unlike the ones that come from detailModel.
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue((new NotesSampleRig(owner))->windowModel())}};
});

const ViewSample noteLockedView("NoteLockedView", [](QObject *owner) {
    // The first argument picks the first locked note, the one kind of note this view needs.
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue((new NotesSampleRig(owner))->detailModel(true, true))}};
});

const ViewSample noteDetailToolbar("NoteDetailToolbar", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(rig->detailModel(false, true))},
                       {QStringLiteral("width"), NotesWindowController::size.width() - 301}};
});

const ViewSample noteLinksPanel("NoteLinksPanel", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(rig->detailModel(false, true))},
                       {QStringLiteral("width"), 560}};
});

const ViewSample noteMarkdownView("NoteMarkdownView", [](QObject *owner) {
    auto *rig = new NotesSampleRig(owner);
    // Takes the text of the first note in store order, without going through a window model or a
    // selection.
    return QVariantMap{{QStringLiteral("text"), rig->store.notes().first().text}, {QStringLiteral("width"), 560}};
});

} // namespace
} // namespace rv::test
