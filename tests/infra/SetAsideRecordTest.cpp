#include "infra/SetAsideRecord.h"

#include "infra/AppPaths.h"
#include "infra/UserDefaults.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace rv;

namespace {

const QString notes = QStringLiteral("rv::NotesStore");
const QString clipboard = QStringLiteral("rv::ClipboardStore");

void writeFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SetAsideRecord, OutlastsADamagedPreferencesFileAndNamesItsCopy)
{
    setAsideRecord::remember(notes, QStringLiteral("/d/Notes/notes.json.damaged"));
    setAsideRecord::remember(notes, QStringLiteral("/d/Notes/folders.json.damaged"));
    setAsideRecord::remember(clipboard, QStringLiteral("/d/Clipboard/items.json.unreadable"));
    writeFile(paths::preferencesFile(), "{\"rodudovirer.didOnboard\": tru");

    // The next run finds the preferences damaged.
    UserDefaults::reloadStandard();

    EXPECT_EQ(setAsideRecord::pending(notes),
              (QStringList{QStringLiteral("/d/Notes/notes.json.damaged"), QStringLiteral("/d/Notes/folders.json.damaged")}));
    EXPECT_EQ(setAsideRecord::pending(clipboard), QStringList{QStringLiteral("/d/Clipboard/items.json.unreadable")});
    const QString copy = paths::preferencesFile() + QStringLiteral(".unreadable");
    EXPECT_EQ(setAsideRecord::pending(setAsideRecord::storeName<UserDefaults>()), QStringList{copy});
    EXPECT_EQ(UserDefaults::standard().takeSetAsideCopies(), QStringList{copy});
    EXPECT_TRUE(UserDefaults::standard().takeSetAsideCopies().isEmpty());
}

TEST(SetAsideRecord, IsOwnerOnlyWhateverTheUmask)
{
    const test::ScopedUmask permissive(0);
    QDir(QFileInfo(paths::setAsideRecordFile()).absolutePath()).removeRecursively();

    setAsideRecord::remember(notes, QStringLiteral("/d/Notes/notes.json.damaged"));

    EXPECT_EQ(test::modeOf(paths::setAsideRecordFile()), 0600);
    EXPECT_EQ(test::modeOf(QFileInfo(paths::setAsideRecordFile()).absolutePath()), 0700);
}

TEST(SetAsideRecord, CopiesThePreferencesHeldForEarlierVersionsMoveIntoTheRecord)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(QStringLiteral("rodudovirer.setAsideCopies.") + notes,
                      QJsonArray{QStringLiteral("/d/Notes/notes.json.damaged"), QStringLiteral("/d/Notes/new")});
    defaults.setValue(QStringLiteral("rodudovirer.setAsideCopies.") + clipboard,
                      QJsonArray{QStringLiteral("/d/Clipboard/items.json.unreadable")});
    setAsideRecord::remember(notes, QStringLiteral("/d/Notes/new"));

    EXPECT_EQ(setAsideRecord::pending(notes), (QStringList{QStringLiteral("/d/Notes/new"), QStringLiteral("/d/Notes/notes.json.damaged")}));
    EXPECT_EQ(setAsideRecord::pending(clipboard), QStringList{QStringLiteral("/d/Clipboard/items.json.unreadable")});
    for (const QString &key : defaults.keys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("rodudovirer.setAsideCopies"))) << key.toStdString();

    // Out of the preferences, a damage of theirs takes none of them.
    writeFile(paths::preferencesFile(), "\x01 damaged");
    UserDefaults::reloadStandard();
    EXPECT_EQ(setAsideRecord::pending(clipboard), QStringList{QStringLiteral("/d/Clipboard/items.json.unreadable")});
}

TEST(SetAsideRecord, AStoreForgottenLeavesTheOthersAndTheLastTakesTheFile)
{
    setAsideRecord::remember(notes, QStringLiteral("/d/Notes/notes.json.damaged"));
    setAsideRecord::remember(clipboard, QStringLiteral("/d/Clipboard/items.json.unreadable"));

    setAsideRecord::forget(notes);
    EXPECT_TRUE(setAsideRecord::pending(notes).isEmpty());
    EXPECT_EQ(setAsideRecord::pending(clipboard), QStringList{QStringLiteral("/d/Clipboard/items.json.unreadable")});

    setAsideRecord::forget(clipboard);
    EXPECT_FALSE(QFileInfo::exists(paths::setAsideRecordFile()));
}

// A record file that cannot be read whole gives what of it can be read, and takes new copies.
struct RecordCase
{
    const char *name;
    QByteArray bytes;
    QStringList readable;
    friend void PrintTo(const RecordCase &c, std::ostream *os) { *os << c.name; }
};

class DamagedRecord : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(DamagedRecord, GivesWhatCanBeReadAndTakesNewCopies)
{
    writeFile(paths::setAsideRecordFile(), GetParam().bytes);

    EXPECT_EQ(setAsideRecord::pending(notes), GetParam().readable);

    setAsideRecord::remember(notes, QStringLiteral("/d/Notes/later"));
    EXPECT_EQ(setAsideRecord::pending(notes), GetParam().readable + QStringList{QStringLiteral("/d/Notes/later")});
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecord,
    ::testing::Values(
        RecordCase{"NoJson", "\x01\x02 not json", {}},
        RecordCase{"NoObject", "[\"/d/Notes/a\"]", {}},
        RecordCase{"TextsAmongOtherValues", "{\"rv::NotesStore\": [\"/d/Notes/a\", 3, null, \"\", {}, \"/d/Notes/b\"]}",
                   {QStringLiteral("/d/Notes/a"), QStringLiteral("/d/Notes/b")}},
        RecordCase{"AnotherStoresEntryOfAnotherKind", "{\"rv::PeldaStore\": 7, \"rv::NotesStore\": [\"/d/Notes/a\"]}",
                   {QStringLiteral("/d/Notes/a")}},
        RecordCase{"FarTooLarge", "{\"rv::NotesStore\": [\"/d/Notes/a\"], \"x\": \"" + QByteArray(2 << 20, 'x') + "\"}", {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
