/*
 * Runs the vault against temporary folders and a fake keyring: inventory, erasing, export and
 * restore. A Machine is one complete installation, so a backup exported by one and imported by
 * another shows what a move between computers does. Restores are judged by the exception thrown,
 * the files on disk and StoreWrites::suspended(), which must be true once restored files may have
 * been written and false when the backup was refused before that. SealedContentBackup adds
 * encrypted content, which travels readable inside the sealed backup and is sealed again under the
 * keys of the receiving machine.
 */
#include "infra/StoreWrites.h"
#include "storage/DataVault.h"

#include "infra/AppPaths.h"
#include "infra/FeatureModule.h"
#include "infra/SetAsideRecord.h"
#include "infra/UserDefaults.h"
#include "storage/AesGcm.h"
#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SecretBox.h"

#include "HandMadePlist.h"
#include "KeyStores.h"
#include "support/FakeKeyring.h"
#include "support/FileModes.h"
#include "support/TempFolder.h"
#include "support/WithoutCryptoModule.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <csignal>
#include <sys/resource.h>

using rv::BackupError;
namespace BackupArchive = rv::BackupArchive;
using rv::DataVault;
using rv::KeychainKeyStore;

namespace {

// One machine: its home folder, keyring, key store, preferences and vault.
struct Machine
{
    // The program folder is only named here, not made. Tests rely on that when they take its
    // absence as proof that nothing was written.
    explicit Machine(DataVault::StoreSchemas storeSchemas = {})
        : vault(home.file(QStringLiteral("RodudoVirer")), *keys, keyring.items(), defaults, std::move(storeSchemas))
    {
    }

    QString programFile(const QString &relative) const { return vault.programFolder() + QLatin1Char('/') + relative; }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        home.write(QStringLiteral("RodudoVirer/") + relative, bytes);
    }
    QByteArray read(const QString &relative) const { return home.read(QStringLiteral("RodudoVirer/") + relative); }
    // Uses the key that the vault of this machine also gets from the shared key store, so a test
    // can seal content as a store would and open what a restore wrote.
    rv::SecretBox box(const KeychainKeyStore::Identity &identity) const { return rv::SecretBox(identity, *keys); }

    // The order of these members matters. They are constructed from top to bottom: keys needs
    // keyring, defaults needs home, and vault uses all four, so it stays last and is also
    // destroyed first.
    rv::test::TempFolder home;
    rv::test::FakeKeyring keyring;
    std::unique_ptr<KeychainKeyStore> keys = rv::test::keyStoreOver(keyring);
    rv::UserDefaults defaults{home.file(QStringLiteral("config/prefs.json"))};
    DataVault vault;
};

// Hands back a copy of the exception, so a test can look at its case, path or message afterwards.
// No exception gives nullopt, and one of an unrelated type escapes and fails the test. Since the
// catch is by reference, a class derived from Failure matches too, but only its Failure part is
// copied.
template <typename Failure>
std::optional<Failure> failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Failure &failure) {
        return failure;
    }
    return std::nullopt;
}

// Lists files only, so empty folders do not show, and a missing root gives an empty list.
// QDirIterator promises no order, hence the sort before lists are compared.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    QDirIterator walk(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.append(QDir(root).relativeFilePath(walk.next()));
    files.sort();
    return files;
}

const QString passphrase = QStringLiteral("frase secreta");

} // namespace

TEST(DataVault, FreshInstallHasNothing)
{
    Machine machine;
    const DataVault::Inventory inventory = machine.vault.inventory();
    EXPECT_TRUE(inventory.entries.isEmpty());
    EXPECT_EQ(inventory.totalBytes, 0);
    EXPECT_EQ(inventory.keychainKeys, 0);
}

TEST(DataVault, InventoryListsTheProgramFolderByNameWithSizesAndKeys)
{
    Machine machine;
    machine.write(QStringLiteral("Pelda/a.bin"), QByteArray(100, 'a'));
    machine.write(QStringLiteral("Pelda/stack/b.bin"), QByteArray(20, 'b'));
    machine.write(QStringLiteral("Clipboard/items.json"), QByteArray(7, 'c'));
    machine.write(QStringLiteral("focus.json"), QByteArray(3, 'f'));
    machine.write(QStringLiteral(".hidden"), QByteArray(1, 'h'));
    // Asking for a key that does not exist yet creates it in the keyring, which is how the three
    // keys counted below come about.
    ASSERT_TRUE(machine.keys->key(KeychainKeyStore::clipboardKey()));
    ASSERT_TRUE(machine.keys->key(KeychainKeyStore::snippetsKey()));
    ASSERT_TRUE(machine.keys->key(KeychainKeyStore::notesKey()));
    // An item of another application in the same keyring, which must not be counted.
    machine.keyring.stored.insert({QStringLiteral("another.app"), QStringLiteral("x")}, QByteArray(32, 'x'));

    const DataVault::Inventory inventory = machine.vault.inventory();

    QStringList names;
    QList<qint64> sizes;
    for (const DataVault::Entry &entry : inventory.entries) {
        names.append(entry.name);
        sizes.append(entry.bytes);
    }
    // Entries are the top level only, in plain character order: the dot comes first and capitals
    // come before small letters. A folder counts with everything below it, so Pelda is 100 + 20 =
    // 120, and the total is 1 + 7 + 120 + 3 = 131.
    EXPECT_EQ(names, (QStringList{".hidden", "Clipboard", "Pelda", "focus.json"}));
    EXPECT_EQ(sizes, (QList<qint64>{1, 7, 120, 3}));
    EXPECT_EQ(inventory.totalBytes, 131);
    EXPECT_EQ(inventory.keychainKeys, 3);
    // The id is new in each inventory even for the same entry, so it cannot be kept to find that
    // entry in a later one.
    EXPECT_NE(inventory.entries[0].id, machine.vault.inventory().entries[0].id);
}

TEST(DataVault, WipeAllRemovesFilesKeysAndPreferences)
{
    Machine machine;
    machine.write(QStringLiteral("Clipboard/items.json"), QByteArrayLiteral("sealed"));
    machine.defaults.setValue(QStringLiteral("rodudovirer.hapticsOn"), true);
    // Kept for the last check, which tells a key left in the cache from one made after the erase.
    const auto before = machine.keys->key(KeychainKeyStore::clipboardKey());
    ASSERT_TRUE(machine.keys->key(KeychainKeyStore::notesKey()));
    machine.keyring.stored.insert({QStringLiteral("another.app"), QStringLiteral("x")}, QByteArray(32, 'x'));
    // A note about a damaged copy that lies inside the folder about to go. If it survived, the
    // program would go on reporting a copy that no longer exists.
    rv::setAsideRecord::remember(QStringLiteral("rv::NotesStore"), machine.programFile(QStringLiteral("Notes/notes.json.damaged")));

    machine.vault.wipeAll();

    EXPECT_FALSE(QFileInfo::exists(machine.vault.programFolder()));
    // No word of copies that are gone, and no file left beside the preferences.
    EXPECT_TRUE(rv::setAsideRecord::pending(QStringLiteral("rv::NotesStore")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(rv::paths::setAsideRecordFile()));
    EXPECT_EQ(machine.keyring.stored.size(), 1);   // only the other application's item is left
    EXPECT_FALSE(machine.defaults.contains(QStringLiteral("rodudovirer.hapticsOn")));
    EXPECT_FALSE(QFile::exists(machine.defaults.filePath()));
    EXPECT_EQ(machine.vault.inventory().keychainKeys, 0);
    // The cache was emptied too: the next key is a new one.
    EXPECT_NE(machine.keys->key(KeychainKeyStore::clipboardKey()), before);
}

// Everything a run of the program leaves under the XDG folders, the copies it set aside of damaged
// files included, and an erase followed by the end of that run: nothing of the program is left,
// and the sibling app's own files stay.
struct EraseCase
{
    const char *name;
    // Whether the sibling's folder holds a file. Without one the folder is empty, and the erase is
    // expected to take it away.
    bool siblingFile;
};

class EraseEverything : public testing::TestWithParam<EraseCase>
{
};

TEST_P(EraseEverything, LeavesNoFileOfTheProgramUnderTheDataConfigCacheAndRuntimeFolders)
{
    rv::test::TempFolder xdg;
    // The preferences were found damaged three times, each copy set aside beside the others, and
    // the user has deleted the second copy since.
    const QString prefs = xdg.file(QStringLiteral("config/RodudoVirer/prefs.json"));
    // Constructing UserDefaults over a file that is not JSON sets that file aside, so the passes
    // leave .unreadable, .unreadable-2 and .unreadable-3.
    for (int damage = 0; damage < 3; ++damage) {
        xdg.write(QStringLiteral("config/RodudoVirer/prefs.json"), "not json");
        const rv::UserDefaults damaged(prefs);
    }
    // Leaves a gap in the numbering. An erase that counted upwards and stopped at the first
    // missing copy would leave the third one behind.
    ASSERT_TRUE(QFile::remove(prefs + QStringLiteral(".unreadable-2")));
    ASSERT_TRUE(QFile::exists(prefs + QStringLiteral(".unreadable")));
    ASSERT_TRUE(QFile::exists(prefs + QStringLiteral(".unreadable-3")));
    for (const char *file : {"data/RodudoVirer/Clipboard/items.json", "data/RodudoVirer/Clipboard/items.json.unreadable",
                             "data/RodudoVirer/Pelda/items.json", "data/RodudoVirer/Notes/notes.json.damaged-2",
                             "data/RodudoVirer/focus.json", "config/RodudoVirer/prefs.json",
                             "cache/RodudoVirer/Exports/foto.png", "cache/RodudoVirer/private/copy.png",
                             "runtime/RodudoVirer/instance.lock", "runtime/RodudoVirer/RodudoVirerShotPreview/a.png"})
        xdg.write(QString::fromLatin1(file), "{}");
    // Made in both cases, so that the run without a sibling file starts with an empty folder to
    // clear.
    QDir(xdg.path()).mkpath(QStringLiteral("data/Tesmar"));
    if (GetParam().siblingFile)
        xdg.write(QStringLiteral("data/Tesmar/jex.json"), "the sibling's");
    rv::test::FakeKeyring keyring;
    std::unique_ptr<KeychainKeyStore> keys = rv::test::keyStoreOver(keyring);
    // Opened after the loop above has written a readable prefs.json, so this object does not set a
    // fourth copy aside.
    rv::UserDefaults defaults{xdg.file(QStringLiteral("config/RodudoVirer/prefs.json"))};
    const DataVault vault(xdg.file(QStringLiteral("data/RodudoVirer")), *keys, keyring.items(), defaults, {},
                          {xdg.file(QStringLiteral("cache/RodudoVirer"))});

    // The erase has two steps: wipeAll while the program runs, and removeWhatTheRunLeft at its end
    // for the runtime folder and the folders in the list. Those in the list go only when empty, as
    // data/Tesmar shows: it disappears in one case and stays with its file in the other.
    vault.wipeAll();
    EXPECT_TRUE(DataVault::erasedThisRun());
    DataVault::removeWhatTheRunLeft(xdg.file(QStringLiteral("runtime/RodudoVirer")),
                                    {xdg.file(QStringLiteral("config/RodudoVirer")), xdg.file(QStringLiteral("data/Tesmar"))});

    EXPECT_EQ(filesUnder(xdg.path()),
              GetParam().siblingFile ? QStringList{QStringLiteral("data/Tesmar/jex.json")} : QStringList{});
    QStringList folders;
    // Folders need a walk of their own, because filesUnder would not notice an empty one left
    // behind.
    QDirIterator walk(xdg.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext())
        folders.append(QDir(xdg.path()).relativeFilePath(walk.next()));
    folders.sort();
    // The four base folders are shared by other programs and stay, even when they end up empty.
    QStringList expected{"cache", "config", "data", "runtime"};
    if (GetParam().siblingFile)
        expected.append(QStringLiteral("data/Tesmar"));
    expected.sort();
    EXPECT_EQ(folders, expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, EraseEverything,
                         testing::Values(EraseCase{"Alone", false}, EraseCase{"BesideTheSiblingApp", true}),
                         [](const testing::TestParamInfo<EraseCase> &info) { return std::string(info.param.name); });

// A keyring that refuses must not stop the rest of the erase. wipeAll throws nothing here, files
// and preferences are gone, and the one key is still stored because it could not be deleted.
TEST(DataVault, WipeAllWhileTheKeyringRefusesStillErasesFilesAndPreferences)
{
    Machine machine;
    machine.write(QStringLiteral("focus.json"), QByteArrayLiteral("{}"));
    machine.defaults.setValue(QStringLiteral("rodudovirer.hapticsOn"), true);
    ASSERT_TRUE(machine.keys->key(KeychainKeyStore::clipboardKey()));
    // Set only after the key was made, since a refusing keyring would not have stored it.
    machine.keyring.refusing = true;

    machine.vault.wipeAll();

    EXPECT_FALSE(QFileInfo::exists(machine.vault.programFolder()));
    EXPECT_FALSE(machine.defaults.contains(QStringLiteral("rodudovirer.hapticsOn")));
    EXPECT_EQ(machine.keyring.stored.size(), 1);
}

// A restore merges and does not mirror: files in the backup replace their namesakes or are added,
// and files that exist only on the target stay.
TEST(DataVault, RestoreAddsAndReplacesAndKeepsOtherFiles)
{
    Machine source;
    source.write(QStringLiteral("focus.json"), QByteArrayLiteral("from the backup"));
    source.write(QStringLiteral("Pelda/new.txt"), QByteArrayLiteral("new"));
    const QString backup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    source.vault.exportBackup(passphrase, backup);

    Machine target;
    target.write(QStringLiteral("focus.json"), QByteArrayLiteral("local"));
    target.write(QStringLiteral("Pelda/only-here.txt"), QByteArrayLiteral("stays"));
    target.vault.importBackup(passphrase, backup);

    EXPECT_EQ(target.read(QStringLiteral("focus.json")), QByteArrayLiteral("from the backup"));
    EXPECT_EQ(target.read(QStringLiteral("Pelda/new.txt")), QByteArrayLiteral("new"));
    EXPECT_EQ(target.read(QStringLiteral("Pelda/only-here.txt")), QByteArrayLiteral("stays"));
    // The running stores must not write their old state over the restored files.
    EXPECT_TRUE(rv::StoreWrites::suspended());
}

TEST(DataVault, RestoredFilesAndFoldersAreTheOwnersAlone)
{
    Machine source;
    source.write(QStringLiteral("Notes/notes.json"), QByteArrayLiteral("[]"));
    source.write(QStringLiteral("Pelda/stacks/Trabalho/nota.txt"), QByteArrayLiteral("texto"));
    const QString backup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    source.vault.exportBackup(passphrase, backup);

    // Set before the target exists, so nothing masks the permissions of what the restore creates.
    // Defaults would give 0777 and 0666; the expected 0700 and 0600 have to come from the restore.
    rv::test::ScopedUmask permissive(0);
    Machine target;
    target.vault.importBackup(passphrase, backup);

    EXPECT_EQ(rv::test::modeOf(target.vault.programFolder()), 0700);
    EXPECT_EQ(rv::test::modeOf(target.programFile(QStringLiteral("Notes"))), 0700);
    EXPECT_EQ(rv::test::modeOf(target.programFile(QStringLiteral("Notes/notes.json"))), 0600);
    EXPECT_EQ(rv::test::modeOf(target.programFile(QStringLiteral("Pelda/stacks/Trabalho"))), 0700);
    EXPECT_EQ(rv::test::modeOf(target.programFile(QStringLiteral("Pelda/stacks/Trabalho/nota.txt"))), 0600);
}

TEST(DataVault, ExportedBackupIsTheOwnersAloneWhateverTheUmask)
{
    // Under the common umask of 022 a plainly created file would be 0644 and readable by others.
    rv::test::ScopedUmask usual(022);
    Machine machine;
    machine.write(QStringLiteral("focus.json"), QByteArrayLiteral("{}"));
    const QString backup = machine.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));

    machine.vault.exportBackup(passphrase, backup);
    EXPECT_EQ(rv::test::modeOf(backup), 0600);

    // Replacing an earlier backup that others could read narrows it too.
    rv::test::setMode(backup, 0644);
    machine.vault.exportBackup(passphrase, backup);
    EXPECT_EQ(rv::test::modeOf(backup), 0600);
}

// A store file in a backup against the newest layout its store reads (focus.json: 2).
struct LayoutCase
{
    const char *name;
    QByteArray content;
    // False means that the import must be refused as badFormat with nothing written.
    bool restores;
};

class RestoredStoreLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RestoredStoreLayout, NewerThanTheProgramReadsIsRefusedBeforeAnythingIsWritten)
{
    // Tells the vault that 2 is the newest layout it may accept for focus.json. Paths without an
    // entry in this map, such as Pelda/a.txt, have no such limit.
    Machine machine({{QStringLiteral("focus.json"), 2}});
    const QString backup = machine.home.file(QStringLiteral("layout.tesmarbackup"));
    // Packed and sealed by hand instead of exported, so the content can claim a layout that no
    // store of this program has written. The second entry is harmless and must not be written
    // either when the first is refused.
    machine.home.write(QStringLiteral("layout.tesmarbackup"),
                       rv::BackupCrypto::seal(rv::BackupArchive::pack({{QStringLiteral("focus.json"), GetParam().content},
                                                                       {QStringLiteral("Pelda/a.txt"), "a"}}),
                                              passphrase));

    const auto failure = failureOf<BackupError>([&] { machine.vault.importBackup(passphrase, backup); });

    if (GetParam().restores) {
        EXPECT_FALSE(failure.has_value());
        EXPECT_EQ(machine.read(QStringLiteral("focus.json")), GetParam().content);
        return;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->value(), BackupError::badFormat);
    EXPECT_FALSE(QFileInfo::exists(machine.vault.programFolder()));
    EXPECT_FALSE(rv::StoreWrites::suspended());
}

// Only a layout above 2 is refused. 2147483647 is the largest signed 32-bit value, which the
// comparison must handle without overflow. Content that is no envelope at all states no layout and
// is restored as it stands.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RestoredStoreLayout,
    testing::Values(LayoutCase{"Newer", "{\"schema\":3,\"payload\":{}}", false},
                    LayoutCase{"FarNewer", "{\"schema\":2147483647,\"payload\":{}}", false},
                    LayoutCase{"Current", "{\"schema\":2,\"payload\":{}}", true},
                    LayoutCase{"Older", "{\"schema\":1,\"payload\":{}}", true},
                    LayoutCase{"NoEnvelope", "sealed bytes", true}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// The passphrase is checked before the restore touches the disk, so not even the program folder
// appears and the running stores may go on writing.
TEST(DataVault, RestoreWithAWrongPassphraseWritesNothing)
{
    Machine source;
    source.write(QStringLiteral("focus.json"), QByteArrayLiteral("from the backup"));
    const QString backup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    source.vault.exportBackup(passphrase, backup);

    Machine target;
    const auto failure = failureOf<BackupError>([&] { target.vault.importBackup(QStringLiteral("errada"), backup); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->value(), BackupError::wrongPassphrase);
    EXPECT_FALSE(QFileInfo::exists(target.vault.programFolder()));
    EXPECT_FALSE(rv::StoreWrites::suspended());
}

TEST(DataVault, WithoutTheCryptoModuleNoBackupIsWrittenOrRestored)
{
    Machine source;
    source.write(QStringLiteral("focus.json"), QByteArrayLiteral("from the backup"));
    const QString backup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    source.vault.exportBackup(passphrase, backup);
    const QByteArray sealed = source.home.read(QStringLiteral("RodudoVirer.tesmarbackup"));
    Machine target;
    target.write(QStringLiteral("focus.json"), QByteArrayLiteral("the target's own"));

    // Holds until the end of the scope. The backup and both machines have to be ready before it,
    // because making the backup needs the module. The export then targets the file that already
    // exists, which must keep its bytes.
    const rv::test::WithoutCryptoModule absent;
    const auto exportFailure = failureOf<BackupError>([&] { source.vault.exportBackup(passphrase, backup); });
    const auto importFailure = failureOf<BackupError>([&] { target.vault.importBackup(passphrase, backup); });

    ASSERT_TRUE(exportFailure.has_value());
    EXPECT_EQ(exportFailure->value(), BackupError::ioFailure);
    EXPECT_EQ(source.home.read(QStringLiteral("RodudoVirer.tesmarbackup")), sealed);
    ASSERT_TRUE(importFailure.has_value());
    EXPECT_EQ(importFailure->value(), BackupError::ioFailure);
    EXPECT_EQ(filesUnder(target.vault.programFolder()), QStringList{QStringLiteral("focus.json")});
    EXPECT_EQ(target.read(QStringLiteral("focus.json")), QByteArrayLiteral("the target's own"));
    EXPECT_FALSE(rv::StoreWrites::suspended());
}

// A failure after the first file is in place is a different error from a refusal.
// InterruptedRestore names the path that failed and asks for a restart, and store writes stay
// suspended, since the running stores still hold the state from before the restore and would write
// it over Pelda/new.txt.
TEST(DataVault, RestoreThatFailsPartWayStillSuspendsStoreWritesAndAsksForARestart)
{
    Machine source;
    source.write(QStringLiteral("Pelda/new.txt"), QByteArrayLiteral("new"));
    source.write(QStringLiteral("focus.json"), QByteArrayLiteral("from the backup"));
    const QString backup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    source.vault.exportBackup(passphrase, backup);

    // Entries are written in name order: Pelda/new.txt lands, then a folder stands where
    // focus.json goes, for any user.
    Machine target;
    // Writing a file below focus.json turns that name into a folder, which a restored file cannot
    // replace.
    target.write(QStringLiteral("focus.json/in-the-way"), QByteArrayLiteral("x"));
    const auto failure = failureOf<rv::InterruptedRestore>([&] { target.vault.importBackup(passphrase, backup); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->path().endsWith(QLatin1String("/focus.json"))) << failure->what();
    EXPECT_TRUE(std::string(failure->what()).find("must restart") != std::string::npos) << failure->what();
    EXPECT_EQ(target.read(QStringLiteral("Pelda/new.txt")), QByteArrayLiteral("new"));
    EXPECT_TRUE(rv::StoreWrites::suspended());
}

// All keys are checked before the first file is written, so one escaping key keeps the good entry,
// Pelda/a.txt, from landing as well. Without the check, outside.txt would appear in the home
// folder, beside the program folder.
TEST(DataVault, RestoreRefusedBeforeWritingSuspendsNothing)
{
    Machine machine;
    const QString backup = machine.home.file(QStringLiteral("escape.tesmarbackup"));
    machine.home.write(QStringLiteral("escape.tesmarbackup"),
                       rv::BackupCrypto::seal(rv::BackupArchive::pack({{QStringLiteral("../outside.txt"), "x"},
                                                                       {QStringLiteral("Pelda/a.txt"), "a"}}),
                                              passphrase));

    const auto failure = failureOf<BackupError>([&] { machine.vault.importBackup(passphrase, backup); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->value(), BackupError::badFormat);
    EXPECT_FALSE(QFileInfo::exists(machine.home.file(QStringLiteral("outside.txt"))));
    EXPECT_FALSE(QFileInfo::exists(machine.vault.programFolder()));
    EXPECT_FALSE(rv::StoreWrites::suspended());
}

TEST(DataVault, RestoreOfAnArchiveWithANulInAKeyIsRefusedAndWritesNothing)
{
    Machine target;
    // The literal keeps its NUL. Read as a C string the key would end there and become "focus",
    // another name than the one stored. The passphrase is right, so the refusal has to come from
    // reading the archive.
    const QByteArray archive = rv::test::oneEntryDictionary(rv::test::utf16Object(QStringLiteral("focus\0\u00e9.json")),
                                                            rv::test::dataObject("{}"));
    target.home.write(QStringLiteral("crafted.tesmarbackup"), rv::BackupCrypto::seal(archive, passphrase));

    const auto failure = failureOf<BackupError>(
        [&] { target.vault.importBackup(passphrase, target.home.file(QStringLiteral("crafted.tesmarbackup"))); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->value(), BackupError::badFormat);
    EXPECT_FALSE(QFileInfo::exists(target.vault.programFolder()));
    EXPECT_FALSE(rv::StoreWrites::suspended());
}

TEST(DataVault, ABackupWrittenByAnotherImplementationRestores)
{
    Machine machine;
    machine.keyring.refusing = true;   // nothing in it is sealed, so no key is needed

    machine.vault.importBackup(QStringLiteral("senha de teste ção"),
                               QStringLiteral(RV_STORAGE_TEST_DATA "/foreign-backup.tesmarbackup"));

    // 9 bytes of header followed by the 256 possible byte values, 265 in all, so a reader that
    // stops at a NUL or converts text would be caught.
    QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        pdf.append(char(i));
    const std::map<QString, QByteArray> expected{
        {QStringLiteral("focus.json"), QByteArrayLiteral("{\"schema\":1,\"payload\":{\"running\":false}}")},
        {QStringLiteral(".hidden"), QByteArrayLiteral("oculto")},
        {QStringLiteral("Notes/folders.json"), QByteArrayLiteral("[\"Geral\"]")},
        {QStringLiteral("Pelda/Relat\u00f3rio de mar\u00e7o.pdf"), pdf},
        {QStringLiteral("Pelda/stacks/Trabalho/nota.txt"), QByteArrayLiteral("texto\n")},
        {QStringLiteral("Pelda/vazio.txt"), QByteArray()},
    };
    QStringList expectedNames;
    for (const auto &[name, bytes] : expected) {
        expectedNames.append(name);
        EXPECT_EQ(machine.read(name), bytes) << name.toStdString();
    }
    expectedNames.sort();
    // The loop has compared the contents; this also rules out extra files that the backup did not
    // hold.
    EXPECT_EQ(filesUnder(machine.vault.programFolder()), expectedNames);
}

// The clipboard history, an image, the snippets and a locked note of one machine, sealed under
// its keys as their stores write them.
class SealedContentBackup : public testing::Test
{
protected:
    // Runs before each test of the fixture. The files are sealed and written first and the export
    // comes last, so it finds them all. A failed assertion here ends the setup, and the test body
    // is then not run.
    void SetUp() override
    {
        ASSERT_TRUE(sealInto(QStringLiteral("Clipboard/items.json"), KeychainKeyStore::clipboardKey(), index));
        ASSERT_TRUE(sealInto(QStringLiteral("Clipboard/images/6B4FF2AA.png"), KeychainKeyStore::clipboardKey(), png));
        ASSERT_TRUE(sealInto(QStringLiteral("Clipboard/snippets.json"), KeychainKeyStore::snippetsKey(), snippets));
        const auto box = source.box(KeychainKeyStore::notesKey()).seal(noteText.toUtf8());
        ASSERT_TRUE(box.has_value());
        // The first note is locked: its text is empty and the sealed text sits in cipher as
        // Base64. The second is open and has no cipher. Tests find them by position, so the order
        // matters. The fractions .25 and .5 are exact in binary, which lets a timestamp be
        // compared for equality after a round trip through JSON.
        const QJsonArray notes{
            QJsonObject{{"id", "AAAAAAAA-0000-0000-0000-000000000001"}, {"text", ""}, {"locked", true},
                        {"createdAt", 787654321.25}, {"updatedAt", 787654322.5},
                        {"cipher", QString::fromLatin1(box->toBase64())}},
            QJsonObject{{"id", "AAAAAAAA-0000-0000-0000-000000000002"}, {"text", "nota aberta"},
                        {"createdAt", 787654300.0}, {"updatedAt", 787654301.0}}};
        source.write(QStringLiteral("Notes/notes.json"), QJsonDocument(notes).toJson(QJsonDocument::Compact));
        source.write(QStringLiteral("Pelda/kept.txt"), QByteArrayLiteral("kept"));
        backup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
        source.vault.exportBackup(passphrase, backup);
    }

    // Seals plaintext under the given key and writes it to the program folder. If sealing fails
    // nothing is written and the result is false, so the caller can stop the setup.
    bool sealInto(const QString &relative, const KeychainKeyStore::Identity &key, const QByteArray &plaintext)
    {
        const auto sealed = source.box(key).seal(plaintext);
        if (sealed)
            source.write(relative, *sealed);
        return sealed.has_value();
    }

    // The locked note is the first in the array. A file that does not parse gives an empty object,
    // and then the checks on its fields fail instead of the program.
    QJsonObject lockedNote(const QByteArray &notesFile) const
    {
        return QJsonDocument::fromJson(notesFile).array().at(0).toObject();
    }

    // The plaintexts carry words that the restore test later looks for on disk: cartão,
    // assinatura, cofre, and the first eight bytes of the image.
    const QByteArray index = QByteArrayLiteral("{\"schema\":2,\"payload\":[{\"text\":\"cartão 4111\"}]}");
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(64, '\x07');
    const QByteArray snippets = QByteArrayLiteral("{\"schema\":1,\"payload\":[{\"name\":\"assinatura\"}]}");
    const QString noteText = QStringLiteral("senha do cofre: 1234");
    Machine source;
    QString backup;
};

// The receiving machine has its own keyring and so other keys. Its boxes can open these files only
// because the restore sealed the content again; copying the sealed bytes across would fail at the
// first comparison.
TEST_F(SealedContentBackup, RestoresReadableOnAMachineWithOtherKeys)
{
    Machine other;
    other.vault.importBackup(passphrase, backup);

    EXPECT_EQ(other.box(KeychainKeyStore::clipboardKey()).open(other.read(QStringLiteral("Clipboard/items.json"))), index);
    EXPECT_EQ(other.box(KeychainKeyStore::clipboardKey()).open(other.read(QStringLiteral("Clipboard/images/6B4FF2AA.png"))),
              png);
    EXPECT_EQ(other.box(KeychainKeyStore::snippetsKey()).open(other.read(QStringLiteral("Clipboard/snippets.json"))),
              snippets);
    const QByteArray notesFile = other.read(QStringLiteral("Notes/notes.json"));
    const QJsonObject note = lockedNote(notesFile);
    EXPECT_TRUE(note.value("locked").toBool());
    EXPECT_EQ(note.value("text").toString(), QString());
    EXPECT_EQ(note.value("createdAt").toDouble(), 787654321.25);
    // Base64 is plain ASCII, so going through Latin-1 loses nothing.
    const auto cipher = QByteArray::fromBase64(note.value("cipher").toString().toLatin1());
    EXPECT_EQ(other.box(KeychainKeyStore::notesKey()).open(cipher), noteText.toUtf8());
    EXPECT_EQ(QJsonDocument::fromJson(notesFile).array().at(1).toObject().value("text").toString(),
              QStringLiteral("nota aberta"));
    EXPECT_EQ(other.read(QStringLiteral("Pelda/kept.txt")), QByteArrayLiteral("kept"));

    // Nothing private reached the disk in the clear.
    for (const QString &file : filesUnder(other.vault.programFolder())) {
        const QByteArray bytes = other.read(file);
        EXPECT_FALSE(bytes.contains(QStringLiteral("cartão").toUtf8())) << file.toStdString();
        EXPECT_FALSE(bytes.contains("assinatura")) << file.toStdString();
        EXPECT_FALSE(bytes.contains("cofre")) << file.toStdString();
        EXPECT_FALSE(bytes.contains(png.left(8))) << file.toStdString();
    }
}

// The erase removes the old keys, so the content must come back under new ones. The backup
// survives it because it lies in the home folder, beside the program folder and not inside it.
TEST_F(SealedContentBackup, RestoresAfterEraseAllOnTheSameMachine)
{
    source.vault.wipeAll();
    source.vault.importBackup(passphrase, backup);

    EXPECT_EQ(source.box(KeychainKeyStore::clipboardKey()).open(source.read(QStringLiteral("Clipboard/items.json"))),
              index);
    const auto cipher = QByteArray::fromBase64(
        lockedNote(source.read(QStringLiteral("Notes/notes.json"))).value("cipher").toString().toLatin1());
    EXPECT_EQ(source.box(KeychainKeyStore::notesKey()).open(cipher), noteText.toUtf8());
}

// Inside the backup the content is plain, protected by the passphrase alone. That is what makes it
// independent of the keyring of the source machine. For the locked note the export puts the text
// back in place and drops cipher, while locked stays true, which tells the restore to seal it
// again.
TEST_F(SealedContentBackup, ReaderOfTheFormatAloneGetsValidFiles)
{
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto entries = rv::BackupArchive::unpack(rv::BackupCrypto::open(file.readAll(), passphrase));

    EXPECT_EQ(entries.at(QStringLiteral("Clipboard/items.json")), index);
    EXPECT_EQ(entries.at(QStringLiteral("Clipboard/images/6B4FF2AA.png")), png);
    EXPECT_EQ(entries.at(QStringLiteral("Clipboard/snippets.json")), snippets);
    const QJsonObject note = lockedNote(entries.at(QStringLiteral("Notes/notes.json")));
    EXPECT_TRUE(note.value("locked").toBool());
    EXPECT_EQ(note.value("text").toString(), noteText);
    EXPECT_FALSE(note.contains("cipher"));
}

TEST_F(SealedContentBackup, RestoreWithoutAKeyringKeyFailsAndWritesNothing)
{
    Machine locked;
    // No key can be had, so the content cannot be sealed again. Writing it in the clear would be
    // the wrong way out; the restore must fail with nothing on disk.
    locked.keyring.refusing = true;

    const auto failure = failureOf<BackupError>([&] { locked.vault.importBackup(passphrase, backup); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->value(), BackupError::ioFailure);
    EXPECT_TRUE(filesUnder(locked.vault.programFolder()).isEmpty());
}

TEST(DataVault, FailedExportLeavesTheEarlierBackupWhole)
{
    Machine machine;
    const QString backup = machine.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    machine.write(QStringLiteral("focus.json"), QByteArrayLiteral("small"));
    machine.vault.exportBackup(passphrase, backup);
    const QByteArray earlier = machine.home.read(QStringLiteral("RodudoVirer.tesmarbackup"));
    // Makes the next backup larger than 65536 bytes, four times the limit of 16384 set below, so
    // its write has to break off.
    machine.write(QStringLiteral("Pelda/large.bin"), QByteArray(64 * 1024, 'L'));

    // The file-size limit makes the write of the new, larger backup fail part-way, for any user.
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // export can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Only the soft limit is lowered. The hard limit stays, so the original value can be set again
    // without special rights.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // No assertion stands between setting the limit and putting it back, as an early return would
    // leave the limit and the signal handler changed for whatever runs next in the process.
    const auto failure = failureOf<rv::FileError>([&] { machine.vault.exportBackup(passphrase, backup); });
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(machine.home.read(QStringLiteral("RodudoVirer.tesmarbackup")), earlier);
    // No partly written file may be left beside the earlier backup, which also suggests why a new
    // backup must not be written straight over the old one.
    EXPECT_EQ(QDir(machine.home.path()).entryList(QDir::Files), QStringList{QStringLiteral("RodudoVirer.tesmarbackup")});
    EXPECT_FALSE(rv::BackupCrypto::open(earlier, passphrase).isEmpty());
}


// An export reads each file as it seals; what it seals must still be the list libplist makes of
// the whole folder, so that backups made before and after read the same everywhere.
TEST(DataVault, ExportedArchiveIsWhatLibplistWritesForTheFolder)
{
    Machine machine;
    BackupArchive::Entries files{{QStringLiteral("focus.json"), QByteArrayLiteral("{\"schema\":1,\"payload\":{}}")},
                                 {QStringLiteral("Pelda/Relat\u00f3rio.pdf"), QByteArray(70000, 'r')},
                                 {QStringLiteral("Pelda/vazio.txt"), QByteArray()},
                                 {QStringLiteral(".hidden"), QByteArrayLiteral("oculto")}};
    // Contents differ from each other: libplist now and then shares one object between equal values.
    for (int i = 1; i <= 140; ++i)
        files[QStringLiteral("Notes/attachments/%1.txt").arg(i)] = QByteArray(i * 7, 'n');
    for (const auto &[key, content] : files)
        machine.write(key, content);
    const QString backup = machine.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));

    machine.vault.exportBackup(passphrase, backup);

    // Filled in the order of the map. The position of an object depends on the order of insertion,
    // so another order would give other bytes for the same content.
    plist_t dictionary = plist_new_dict();
    for (const auto &[key, content] : files)
        plist_dict_set_item(dictionary, key.toUtf8().constData(),
                            plist_new_data(content.constData(), uint64_t(content.size())));
    char *expected = nullptr;
    uint32_t length = 0;
    plist_to_bin(dictionary, &expected, &length);
    // Copies the bytes, so libplist's buffer and the dictionary can be freed before the
    // comparison.
    const QByteArray libplistArchive(expected, qsizetype(length));
    plist_to_bin_free(expected);
    plist_free(dictionary);
    EXPECT_EQ(rv::BackupCrypto::open(machine.home.read(QStringLiteral("RodudoVirer.tesmarbackup")), passphrase),
              libplistArchive);
}

// A backup that does not open whole: the program folder stays as it was, nothing of the backup
// is left beside it, and the stores go on writing.
struct BrokenRestoreCase
{
    const char *name;
    std::function<QByteArray(QByteArray)> damage;
    // Used for the import only; the export uses the shared passphrase, so a different value here
    // makes a wrong-passphrase case.
    QString passphrase;
    BackupError::Case expected;
};

class BrokenRestore : public testing::TestWithParam<BrokenRestoreCase> {};

TEST_P(BrokenRestore, LeavesTheProgramFolderAsItWasAndNothingBesideIt)
{
    Machine source;
    source.write(QStringLiteral("focus.json"), QByteArrayLiteral("from the backup"));
    // Three megabytes put the damage far behind the start. A restore that wrote files into place
    // while still decrypting would have changed the folder before it met the bad byte or the
    // missing end.
    source.write(QStringLiteral("Pelda/grande.bin"), QByteArray(3 * 1024 * 1024, 'g'));
    const QString sourceBackup = source.home.file(QStringLiteral("RodudoVirer.tesmarbackup"));
    source.vault.exportBackup(passphrase, sourceBackup);

    Machine target;
    target.write(QStringLiteral("focus.json"), QByteArrayLiteral("the target's own"));
    target.home.write(QStringLiteral("broken.tesmarbackup"),
                      GetParam().damage(source.home.read(QStringLiteral("RodudoVirer.tesmarbackup"))));
    // Taken after the broken backup is written, so that file belongs to both listings. Hidden
    // entries are included, since a leftover working folder could have a dotted name.
    const QStringList before = QDir(target.home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const auto failure = failureOf<BackupError>(
        [&] { target.vault.importBackup(GetParam().passphrase, target.home.file(QStringLiteral("broken.tesmarbackup"))); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->value(), GetParam().expected);
    EXPECT_EQ(filesUnder(target.vault.programFolder()), QStringList{QStringLiteral("focus.json")});
    EXPECT_EQ(target.read(QStringLiteral("focus.json")), QByteArrayLiteral("the target's own"));
    EXPECT_EQ(QDir(target.home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(rv::StoreWrites::suspended());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRestore,
    testing::Values(
        BrokenRestoreCase{"WrongPassphrase", [](QByteArray f) { return f; }, QStringLiteral("errada"),
                          BackupError::wrongPassphrase},
        BrokenRestoreCase{"ByteChangedNearTheEnd",
                          [](QByteArray f) {
                              // The tag is the last 16 bytes, so the byte 100 from the end belongs
                              // to the ciphertext, which can be found bad only once the end of the
                              // file is reached.
                              f[f.size() - 100] = char(f.at(f.size() - 100) ^ 0x01);
                              return f;
                          },
                          passphrase, BackupError::badFormat},
        BrokenRestoreCase{"CutShort", [](QByteArray f) { return f.left(f.size() - 1000); }, passphrase,
                          BackupError::badFormat}),
    [](const testing::TestParamInfo<BrokenRestoreCase> &info) { return std::string(info.param.name); });
