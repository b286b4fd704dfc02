#include "clipboard/ClipboardSectionModel.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/SnippetStore.h"
#include "focus/FocusModel.h"
#include "infra/PrefsStore.h"
#include "infra/SetAsideRecord.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "notes/FakeOwnerAuthentication.h"
#include "notes/NotesSectionModel.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/SystemSounds.h"
#include "search/FrecencyStore.h"
#include "storage/KeyStores.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class SilentSounds final : public SystemSounds
{
public:
    void play(const QString &) override {}
};

// Everything a store of the program needs, over one temporary folder.
struct Rig
{
    test::TempFolder folder;
    test::ManualScheduler scheduler;
    test::FakePasteboard pasteboard;
    test::FakeOwnerAuthentication authentication;
    std::unique_ptr<KeychainKeyStore> keys = test::keyStoreWithKey('k');
    UserDefaults defaults{folder.file(QStringLiteral("config/prefs.json"))};
    SilentSounds sounds;
    PrefsStore hapticsPrefs{QStringLiteral("rodudovirer"), defaults};

    QString path(const QString &relative) const { return folder.file(relative); }

    std::unique_ptr<ClipboardStore> clipboard()
    {
        return std::make_unique<ClipboardStore>(path(QStringLiteral("Clipboard")), path(QStringLiteral("private")),
                                                pasteboard, *keys, scheduler, ClipboardStore::Options{true});
    }
    std::unique_ptr<SnippetStore> snippets()
    {
        return std::make_unique<SnippetStore>(path(QStringLiteral("Clipboard")), *keys, scheduler,
                                              SnippetStore::Options{true});
    }
    std::unique_ptr<NotesStore> notes()
    {
        auto store = std::make_unique<NotesStore>(authentication, scheduler, NoteVault(*keys), path(QStringLiteral("Notes")));
        store->ensureLoaded();
        return store;
    }
};

// One store: its file, the name its first copy keeps, and what opening it and making one change
// does (the change writes the store's file).
struct StoreCase
{
    const char *name;
    const char *file;
    const char *firstCopy;
    std::function<void(Rig &)> openAndChange;
    friend void PrintTo(const StoreCase &c, std::ostream *os) { *os << c.name; }
};

const StoreCase stores[] = {
    {"Notes", "Notes/notes.json", "Notes/notes.json.damaged",
     [](Rig &rig) { rig.notes()->create(QStringLiteral("Geral")); }},
    {"Focus", "RodudoVirer/focus.json", "RodudoVirer/focus.json.damaged",
     [](Rig &rig) {
         FocusModel focus(rig.path(QStringLiteral("RodudoVirer")), rig.sounds, rig.hapticsPrefs, rig.scheduler,
                          QTimeZone::utc());
         focus.setSoundOn(false);
     }},
    {"Pelda", "Pelda/items.json", "Pelda/items.json.damaged",
     [](Rig &rig) {
         PeldaStore pelda(rig.defaults, rig.scheduler, {rig.path(QStringLiteral("Pelda")), std::nullopt});
         pelda.ensureLoaded();
     }},
    {"Frecency", "Search/frecency.json", "Search/frecency.json.damaged",
     [](Rig &rig) {
         FrecencyStore frecency({rig.path(QStringLiteral("Search")), [](const QString &path, const QByteArray &bytes) {
                                     StoreWrites::writeAtomically(path, bytes);
                                 }});
         frecency.record(QStringLiteral("clip-A"), 1767225600);
     }},
    {"Preferences", "config/prefs.json", "config/prefs.json.unreadable",
     [](Rig &rig) {
         UserDefaults prefs(rig.path(QStringLiteral("config/prefs.json")));
         prefs.setValue(QStringLiteral("rodudovirer.hapticsOn"), true);
     }},
    {"ClipboardHistory", "Clipboard/items.json", "Clipboard/items.json.unreadable",
     [](Rig &rig) { rig.clipboard()->record(QStringLiteral("novo")); }},
    {"Snippets", "Clipboard/snippets.json", "Clipboard/snippets.json.unreadable",
     [](Rig &rig) { rig.snippets()->add(QStringLiteral("nome"), QStringLiteral("texto")); }},
};

class SecondDamage : public ::testing::TestWithParam<StoreCase>
{
protected:
    Rig rig;
};

TEST_P(SecondDamage, KeepsTheFirstCopyAndACopyOfTheNewDamage)
{
    const QString file = QString::fromLatin1(GetParam().file);
    const QString firstCopy = QString::fromLatin1(GetParam().firstCopy);
    const QByteArray secondDamage = "\x01\x02 the second damage \x03";
    rig.folder.write(firstCopy, "the first damage");
    rig.folder.write(file, secondDamage);

    GetParam().openAndChange(rig);

    EXPECT_EQ(rig.folder.read(firstCopy), "the first damage");
    EXPECT_EQ(rig.folder.read(firstCopy + QStringLiteral("-2")), secondDamage);
    EXPECT_FALSE(rig.folder.exists(firstCopy + QStringLiteral("-3")));
}

INSTANTIATE_TEST_SUITE_P(EveryStore, SecondDamage, ::testing::ValuesIn(stores),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FirstDamage, KeepsTheNameUsersKnow)
{
    for (const StoreCase &store : stores) {
        SCOPED_TRACE(store.name);
        Rig rig;
        rig.folder.write(QString::fromLatin1(store.file), "\x01\x02 damaged \x03");
        store.openAndChange(rig);
        EXPECT_EQ(rig.folder.read(QString::fromLatin1(store.firstCopy)), "\x01\x02 damaged \x03");
    }
}

// A stored list with one record that cannot be read among good ones.
QJsonObject clip(double createdAt)
{
    return {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {"kind", "text"},
            {"text", "um texto"},
            {"createdAt", createdAt}};
}

QJsonObject snippet(const QString &name, double createdAt)
{
    return {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {"name", name},
            {"content", "conteúdo"},
            {"createdAt", createdAt}};
}

QJsonObject note(double updatedAt)
{
    return {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {"text", "uma nota"},
            {"createdAt", 1.0},
            {"updatedAt", updatedAt}};
}

QByteArray envelope(int schema, const QJsonArray &payload)
{
    return QJsonDocument(QJsonObject{{"schema", schema}, {"payload", payload}}).toJson(QJsonDocument::Compact);
}

// What a store kept of its file: how many records, and the copies it will tell the user of.
struct Kept
{
    qsizetype records = 0;
    QStringList copies;
};

struct RecordCase
{
    const char *name;
    const char *file;
    QByteArray bytes;
    std::function<Kept(Rig &)> open;
    qsizetype kept;
    // Where the file's bytes are kept afterwards.
    const char *copy;
    friend void PrintTo(const RecordCase &c, std::ostream *os) { *os << c.name; }
};

Kept openClipboard(Rig &rig)
{
    auto store = rig.clipboard();
    return {store->items().size(), store->takeSetAsideCopies()};
}

Kept openSnippets(Rig &rig)
{
    auto store = rig.snippets();
    return {store->snippets().size(), store->takeSetAsideCopies()};
}

Kept openNotes(Rig &rig)
{
    auto store = rig.notes();
    return {store->notes().size(), store->takeSetAsideCopies()};
}

class BadRecord : public ::testing::TestWithParam<RecordCase>
{
protected:
    Rig rig;
};

TEST_P(BadRecord, HidesNoOtherRecordAndTheFileIsKept)
{
    rig.folder.write(QString::fromLatin1(GetParam().file), GetParam().bytes);

    const Kept kept = GetParam().open(rig);

    EXPECT_EQ(kept.records, GetParam().kept);
    const QString copy = QString::fromLatin1(GetParam().copy);
    EXPECT_EQ(rig.folder.read(copy), GetParam().bytes);
    EXPECT_EQ(kept.copies, QStringList{rig.path(copy)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadRecord,
    ::testing::Values(
        RecordCase{"ClipFromBeyondAnyCalendar", "Clipboard/items.json",
                   envelope(2, {clip(1.0), clip(1e308), clip(2.0)}), openClipboard, 2,
                   "Clipboard/items.json.unreadable"},
        RecordCase{"ClipWithoutKind", "Clipboard/items.json",
                   envelope(2, {clip(1.0), QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                                       {"createdAt", 3.0}}}),
                   openClipboard, 1, "Clipboard/items.json.unreadable"},
        RecordCase{"SnippetFromBeyondAnyCalendar", "Clipboard/snippets.json",
                   envelope(1, {snippet("a", 1.0), snippet("b", 1e308), snippet("c", 2.0)}), openSnippets, 2,
                   "Clipboard/snippets.json.unreadable"},
        // A snippet without one of its keys makes the whole file unreadable; the file is still kept.
        RecordCase{"SnippetWithoutContent", "Clipboard/snippets.json",
                   envelope(1, {snippet("a", 1.0), QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                                               {"name", "b"},
                                                               {"createdAt", 1.0}}}),
                   openSnippets, 0, "Clipboard/snippets.json.unreadable"},
        RecordCase{"NoteFromBeyondAnyCalendar", "Notes/notes.json",
                   QJsonDocument(QJsonArray{note(1.0), note(1e308)}).toJson(QJsonDocument::Compact), openNotes, 1,
                   "Notes/notes.json.damaged"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BadRecordKept, TheClipsThatCouldBeReadAreWrittenAfreshAtOnce)
{
    Rig rig;
    const QByteArray bytes = envelope(2, {clip(1.0), clip(1e308)});
    rig.folder.write(QStringLiteral("Clipboard/items.json"), bytes);
    rig.clipboard();
    // The copy holds the record the store could not read; the file holds the one it could.
    EXPECT_EQ(rig.folder.read(QStringLiteral("Clipboard/items.json.unreadable")), bytes);
    EXPECT_NE(rig.folder.read(QStringLiteral("Clipboard/items.json")), bytes);
    auto again = rig.clipboard();
    EXPECT_EQ(again->items().size(), 1);
    EXPECT_TRUE(again->takeSetAsideCopies().isEmpty());
}

// The clipboard section follows the history and the snippets: a damage in either is told, once.
TEST(ClipboardSectionNotice, NamesTheCopiesOfBothFilesUntilPutAway)
{
    Rig rig;
    rig.folder.write(QStringLiteral("Clipboard/items.json"), "\x01 damaged history");
    rig.folder.write(QStringLiteral("Clipboard/snippets.json"), "\x01 damaged snippets");
    auto history = rig.clipboard();
    auto snippets = rig.snippets();
    ClipboardSectionModel section(rig.scheduler, rig.pasteboard);
    section.setStore(history.get());
    section.setSnippets(snippets.get());

    const QString text = section.setAside()->text();
    EXPECT_TRUE(text.contains(rig.path(QStringLiteral("Clipboard/items.json.unreadable")))) << text.toStdString();
    EXPECT_TRUE(text.contains(rig.path(QStringLiteral("Clipboard/snippets.json.unreadable")))) << text.toStdString();

    section.setAside()->dismiss();
    EXPECT_TRUE(section.setAside()->text().isEmpty());
    // A section opened later has nothing more to tell.
    ClipboardSectionModel later(rig.scheduler, rig.pasteboard);
    later.setStore(history.get());
    later.setSnippets(snippets.get());
    EXPECT_TRUE(later.setAside()->text().isEmpty());
}

// A run that set the history aside and wrote a fresh one ends before the tab opens: the next
// run reads a sound file, and the tab still names the copy until the notice is put away.
TEST(ClipboardSectionNotice, NamesACopyFromAnEarlierRunUntilPutAway)
{
    Rig rig;
    rig.folder.write(QStringLiteral("Clipboard/items.json"), "\x01 damaged history");
    rig.clipboard()->record(QStringLiteral("copiado depois"));

    auto history = rig.clipboard();
    ASSERT_EQ(history->items().size(), 1);
    ClipboardSectionModel section(rig.scheduler, rig.pasteboard);
    section.setStore(history.get());
    const QString text = section.setAside()->text();
    EXPECT_TRUE(text.contains(rig.path(QStringLiteral("Clipboard/items.json.unreadable")))) << text.toStdString();

    section.setAside()->dismiss();
    auto afterwards = rig.clipboard();
    ClipboardSectionModel later(rig.scheduler, rig.pasteboard);
    later.setStore(afterwards.get());
    EXPECT_TRUE(later.setAside()->text().isEmpty());
}

// Both files of the notes damaged in one run: a later run, whose files read whole, still names
// both copies, each once, until the notice is put away.
TEST(NotesSectionNotice, NamesBothCopiesOfOneStoreInALaterRun)
{
    Rig rig;
    rig.folder.write(QStringLiteral("Notes/notes.json"), "\x01 damaged notes");
    rig.folder.write(QStringLiteral("Notes/folders.json"), "\x01 damaged folders");
    {
        auto damaged = rig.notes();
        damaged->create(QStringLiteral("Geral"));
        damaged->addFolder(QStringLiteral("Casa"));
        damaged->flush();
    }
    const QStringList copies{rig.path(QStringLiteral("Notes/notes.json.damaged")),
                             rig.path(QStringLiteral("Notes/folders.json.damaged"))};
    ASSERT_EQ(rig.folder.read(QStringLiteral("Notes/folders.json.damaged")), "\x01 damaged folders");

    auto notes = rig.notes();
    ASSERT_TRUE(notes->takeSetAsideCopies().isEmpty()) << "the later run read its files whole";
    NotesSectionModel section(rig.scheduler);
    section.setStore(notes.get());
    EXPECT_EQ(section.setAside()->text(), SetAsideNotice::textFor(copies));

    section.setAside()->dismiss();
    EXPECT_TRUE(setAsideRecord::pending(setAsideRecord::storeName<NotesStore>()).isEmpty());
}

} // namespace
