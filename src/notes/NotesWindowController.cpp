#include "notes/NotesWindowController.h"

#include "notes/NotesStore.h"
#include "notes/NotesWindowModel.h"


namespace rv {

NotesWindowController::NotesWindowController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                                             std::function<QScreen *()> screen, QObject *parent)
    : QObject(parent)
    , m_owner(engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notes/NotesWindow.qml")), {size, minimumSize},
              std::move(actions), std::move(screen))
{
}

void NotesWindowController::show(NotesStore &store, std::optional<QUuid> select)
{
    store.ensureLoaded();
    // An open window follows the store's focus note, which signals only a new one: a second request
    // for the note it already holds leaves the window as the user left it.
    store.setFocusNote(select.value_or(QUuid()));
    m_owner.showWithModel([&] { return new NotesWindowModel(store, select); });
}

NotesWindowModel *NotesWindowController::model() const
{
    return m_owner.model<NotesWindowModel>();
}

} // namespace rv
