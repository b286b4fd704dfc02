#pragma once
#include "notes/FakeOwnerAuthentication.h"
#include "notes/NotesStore.h"
#include "storage/KeyStores.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <memory>

namespace rv::test {

// Holds a store's first load until the test lets it arrive, as a worker still reading a long notes
// file would; waiting for the load (a quit) lets it arrive at once. While not `holding`, the load
// arrives before `ensureLoaded` returns.
struct HeldLoad
{
    // Not holding: the notes arrive as they are asked for.
    explicit HeldLoad(bool holding = true)
        : holding(holding)
    {
    }

    bool holding;

    NotesStore::Loader loader()
    {
        return {[this](std::function<void()> read) {
                    held = std::move(read);
                    if (!holding)
                        arrive();
                },
                [this] { arrive(); }};
    }

    void arrive()
    {
        if (held)
            std::exchange(held, {})();
    }

    std::function<void()> held;
};

// A loaded notes store in a temporary folder, on fake time, with a vault key and an owner prompt
// that answers only when the test says so.
struct NotesRig
{
    NotesRig() { store.ensureLoaded(); }

    // A note of `text` in `folder`, made now.
    NoteItem note(const QString &text, const QString &folder = QStringLiteral("Geral"))
    {
        const NoteItem made = store.create(folder);
        store.update(made.id, text);
        return *noteWith(made.id);
    }

    // Another store over the rig's folder, which holds the rig's notes, whose first load waits for `load`.
    std::unique_ptr<NotesStore> storeWithHeldLoad(HeldLoad &load)
    {
        store.flush();
        return std::make_unique<NotesStore>(authentication, scheduler, NoteVault(*keys), folder.path(),
                                            NotesStore::Writer::atOnce(), nullptr, load.loader());
    }

    std::optional<NoteItem> noteWith(const QUuid &id) const
    {
        for (const NoteItem &note : store.notes()) {
            if (note.id == id)
                return note;
        }
        return std::nullopt;
    }

    TempFolder folder;
    ManualScheduler scheduler;
    FakeOwnerAuthentication authentication;
    std::unique_ptr<KeychainKeyStore> keys = keyStoreWithKey('k');
    NotesStore store{authentication, scheduler, NoteVault(*keys), folder.path()};
};

} // namespace rv::test
