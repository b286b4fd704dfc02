#pragma once
#include "infra/Scheduler.h"
#include "notch/IslandModel.h"
#include "pelda/PeldaStore.h"

#include <memory>

namespace rv {

class AgendaModel;
class AgentInbox;
class AutomationStore;
class CallWatcher;
class ClipboardStore;
class FocusModel;
class MusicController;
class NotesStore;
class OwnerAuthentication;
class PasteStack;
class Pasteboard;
class PortsModel;
class ScreenshotsStore;
class SnippetStore;
class UserDefaults;

// The stores and models the island shows, made once in the order in which the program makes
// them, by the notch and by the snapshot scene alike. Making them starts nothing: no watcher, no
// helper, no scan, not even the clipboard's and the snippets' first read; their owner starts what
// it needs. Each reads TESMAR_PELDA_SNAPSHOT when made.
struct IslandStores
{
    struct Setup
    {
        UserDefaults &defaults;
        Scheduler &scheduler;
        Pasteboard &pasteboard;
        // Opens locked notes.
        OwnerAuthentication &authentication;
        PeldaStore::Options pelda;
    };

    explicit IslandStores(const Setup &setup);
    ~IslandStores();

    // What the island model is made over.
    IslandModel::Stores forModel() const;

    std::unique_ptr<PeldaStore> pelda;
    std::unique_ptr<ClipboardStore> clipboard;
    std::unique_ptr<SnippetStore> snippets;
    std::unique_ptr<PasteStack> pasteStack;
    std::unique_ptr<NotesStore> notes;
    std::unique_ptr<ScreenshotsStore> screenshots;
    std::unique_ptr<FocusModel> focus;
    std::unique_ptr<AutomationStore> automation;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<AgendaModel> agenda;
    std::unique_ptr<PortsModel> ports;
    std::unique_ptr<CallWatcher> call;
    std::unique_ptr<AgentInbox> agent;
};

} // namespace rv
