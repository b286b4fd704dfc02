// A whole store file as a store finds it at start: written where the store keeps it, in a
// folder of its own, and read by that store's own load, damaged-file handling included. The
// first byte picks the file (and, for the sealed ones, whether the rest is sealed under the
// store's key first, as the store writes it, or left as it is); the rest is the file.
#include "clipboard/ClipboardStore.h"
#include "clipboard/SnippetStore.h"
#include "focus/FocusModel.h"
#include "infra/FeatureModule.h"
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/SystemSounds.h"
#include "search/FrecencyStore.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SecretBox.h"
#include "support/FakePasteboard.h"
#include "notes/FakeOwnerAuthentication.h"
#include "updater/UpdateController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstddef>
#include <cstdint>

namespace {

enum class StoreFile : uint8_t { clips, snippets, notes, noteFolders, pelda, focus, frecency, updater, preferences };
constexpr uint8_t storeFiles = 9;

// One fixed key for every store: a file sealed here opens in the store.
rv::KeychainKeyStore &keyStore()
{
    static rv::KeychainKeyStore keys(
        [](const rv::KeychainKeyStore::Identity &) {
            return rv::KeychainKeyStore::ReadResult{rv::keyring::status::success, QByteArray(32, 'k')};
        },
        [](const rv::KeychainKeyStore::Identity &, const QByteArray &) { return rv::keyring::status::duplicateItem; });
    return keys;
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray sealedFor(const rv::KeychainKeyStore::Identity &key, const QByteArray &bytes, bool seal)
{
    if (!seal)
        return bytes;
    return rv::SecretBox(key, keyStore()).seal(bytes).value_or(bytes);
}

void load(StoreFile store, bool seal, const QByteArray &bytes, const QString &folder)
{
    rv::Scheduler &scheduler = rv::Scheduler::system();
    switch (store) {
    case StoreFile::clips: {
        write(folder + QStringLiteral("/items.json"), sealedFor(rv::KeychainKeyStore::clipboardKey(), bytes, seal));
        rv::test::FakePasteboard pasteboard;
        rv::ClipboardStore clips(folder, folder + QStringLiteral("/runtime"), pasteboard, keyStore(), scheduler,
                                 rv::ClipboardStore::Options{true, false, false});
        for (const rv::ClipItem &clip : clips.items())
            clips.storedPng(clip);
        return;
    }
    case StoreFile::snippets: {
        write(folder + QStringLiteral("/snippets.json"), sealedFor(rv::KeychainKeyStore::snippetsKey(), bytes, seal));
        rv::SnippetStore snippets(folder, keyStore(), scheduler, rv::SnippetStore::Options{true, false, false});
        return;
    }
    case StoreFile::notes:
    case StoreFile::noteFolders: {
        write(folder + (store == StoreFile::notes ? QStringLiteral("/notes.json") : QStringLiteral("/folders.json")), bytes);
        rv::test::FakeOwnerAuthentication authentication;
        rv::NotesStore notes(authentication, scheduler, rv::NoteVault(keyStore()), folder);
        notes.ensureLoaded();
        for (const rv::NoteItem &note : notes.notes())
            notes.backlinks(note.id);
        return;
    }
    case StoreFile::pelda: {
        write(folder + QStringLiteral("/Pelda/items.json"), bytes);
        rv::UserDefaults defaults(folder + QStringLiteral("/prefs.json"));
        rv::PeldaStore pelda(defaults, scheduler, rv::PeldaStore::Options{folder + QStringLiteral("/Pelda"), std::nullopt});
        pelda.ensureLoaded();
        return;
    }
    case StoreFile::focus: {
        write(folder + QStringLiteral("/focus.json"), bytes);
        rv::UserDefaults defaults(folder + QStringLiteral("/prefs.json"));
        rv::PrefsStore haptics(QStringLiteral("rodudovirer"), defaults);
        rv::FocusModel focus(folder, rv::SystemSounds::standard(), haptics, scheduler, QTimeZone::utc());
        return;
    }
    case StoreFile::frecency: {
        write(folder + QStringLiteral("/frecency.json"), bytes);
        rv::FrecencyStore frecency({folder, [](const QString &, const QByteArray &) {}});
        frecency.score(QStringLiteral("note:1"), 0);
        return;
    }
    case StoreFile::updater: {
        write(folder + QStringLiteral("/state.json"), bytes);
        rv::UpdateController updates({QUrl(), QStringLiteral("1.0.0"), {}, {}, scheduler, folder, {}});
        updates.automaticChecks();
        return;
    }
    case StoreFile::preferences: {
        write(folder + QStringLiteral("/prefs.json"), bytes);
        rv::UserDefaults defaults(folder + QStringLiteral("/prefs.json"));
        defaults.keys();
        return;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Nothing of the user's: every place the program would look lies in a folder of the run.
    static QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toUtf8());
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto store = static_cast<StoreFile>(data[0] % storeFiles);
    const bool seal = data[0] >= 0x80;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QTemporaryDir folder;
    load(store, seal, bytes, folder.path());
    return 0;
}
