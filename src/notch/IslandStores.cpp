/*
 * Creates the stores and models, owns them through unique pointers and lends them by reference to
 * an island model, which must therefore be gone before this object is destroyed.
 */
#include "notch/IslandStores.h"

#include "agenda/AgendaModel.h"
#include "agent/AgentInbox.h"
#include "automation/AutomationStore.h"
#include "call/CallWatcher.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "clipboard/SnippetStore.h"
#include "focus/FocusModel.h"
#include "infra/AppPaths.h"
#include "music/MusicController.h"
#include "notes/NotesStore.h"
#include "ports/PortsModel.h"
#include "screenshots/ScreenshotsStore.h"
#include "storage/KeychainKeyStore.h"

namespace rv {

// Members are initialised in the order the header declares them, whatever the order written here;
// keep the two lists alike so that this one shows the true order.
IslandStores::IslandStores(const Setup &setup)
    : pelda(std::make_unique<PeldaStore>(setup.defaults, setup.scheduler, setup.pelda))
    , clipboard(std::make_unique<ClipboardStore>(ClipboardStore::defaultFolder(), paths::privateRuntimeFolder(),
                                                 setup.pasteboard, KeychainKeyStore::shared(), setup.scheduler,
                                                 ClipboardStore::programOptions()))
    , snippets(std::make_unique<SnippetStore>())
    , pasteStack(std::make_unique<PasteStack>())
    , notes(std::make_unique<NotesStore>(setup.authentication))
    , screenshots(std::make_unique<ScreenshotsStore>())
    , focus(std::make_unique<FocusModel>())
    , automation(std::make_unique<AutomationStore>(setup.defaults))
    , music(std::make_unique<MusicController>())
    , agenda(std::make_unique<AgendaModel>())
    , ports(std::make_unique<PortsModel>())
    , call(std::make_unique<CallWatcher>())
    , agent(std::make_unique<AgentInbox>())
{
}

// Defined where the stores' types are complete, as their unique pointers require. Destruction runs
// in reverse, from agent back to pelda.
IslandStores::~IslandStores() = default;

// The values fill the fields of Stores by position, so both must keep the same order.
IslandModel::Stores IslandStores::forModel() const
{
    return {*pelda, *clipboard, *snippets, *pasteStack, *notes, *screenshots, *focus, *automation, *music, *agenda,
            *ports, *call, *agent};
}

} // namespace rv
