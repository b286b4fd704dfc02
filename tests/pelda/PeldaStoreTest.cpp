#include "infra/ReferenceDate.h"
#include "infra/UserDefaults.h"
#include "notch/QtPrinters.h"
#include "pelda/PeldaStore.h"
#include "support/BlockedPipeWatch.h"
#include "support/FileModes.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include <sys/stat.h>

using namespace rv;

namespace {

void makePipe(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << path.toStdString();
    file.write(bytes);
}

// What stands at `path`, entry by entry, without following a link or opening anything but a
// regular file: each path from `path` with its type and, for a regular file, its bytes.
QStringList contentsOf(const QString &path)
{
    QStringList described;
    const std::function<void(const QString &, const QString &)> walk = [&](const QString &at, const QString &relative) {
        const QFileInfo entry(at);
        if (entry.isSymLink()) {
            described << relative + QStringLiteral(" link to ") + entry.symLinkTarget();
        } else if (entry.isDir()) {
            described << relative + QStringLiteral("/");
            const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
            for (const QString &child : QDir(at).entryList(all, QDir::Name))
                walk(at + u'/' + child, relative + u'/' + child);
        } else if (entry.isFile()) {
            QFile file(at);
            described << relative + u' ' + QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable");
        } else {
            described << relative + (entry.exists() ? QStringLiteral(" special") : QStringLiteral(" missing"));
        }
    };
    walk(path, QStringLiteral("."));
    return described;
}

QByteArray envelope(const QJsonArray &payload)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("schema"), 1}, {QStringLiteral("payload"), payload}})
        .toJson(QJsonDocument::Compact);
}

// A record that no longer decodes, for a copy that is still on disk.
QJsonObject withoutDate(QJsonObject record)
{
    record.remove(QStringLiteral("addedAt"));
    return record;
}

class PeldaStoreTest : public ::testing::Test
{
protected:
    std::unique_ptr<PeldaStore> makeStore(std::optional<int> maxLoose = std::nullopt,
                                          PeldaStore::EntryMove moveEntry = {})
    {
        return std::make_unique<PeldaStore>(
            defaults, scheduler,
            PeldaStore::Options{folder.file(QStringLiteral("Pelda")), maxLoose, std::move(moveEntry)});
    }

    QString source(const QString &name, const QByteArray &bytes = "conteúdo")
    {
        folder.write(QStringLiteral("sources/") + name, bytes);
        return folder.file(QStringLiteral("sources/") + name);
    }

    QJsonObject index() const
    {
        return QJsonDocument::fromJson(folder.read(QStringLiteral("Pelda/items.json"))).object();
    }

    QJsonObject itemJson(const QUuid &id, const QString &name, double addedAt, bool withSize = true) const
    {
        QJsonObject object{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                           {QStringLiteral("fileName"), name},
                           {QStringLiteral("addedAt"), addedAt}};
        if (withSize)
            object.insert(QStringLiteral("size"), 3);
        return object;
    }

    // A copy on disk, its file dated `age` seconds before now, and its record.
    QJsonObject keptFile(const QString &name, qint64 age, const std::optional<QString> &stack = std::nullopt)
    {
        const QUuid id = QUuid::createUuid();
        const QString path = QStringLiteral("Pelda/") + id.toString(QUuid::WithoutBraces).toUpper() + u'/' + name;
        folder.write(path, "abc");
        const QDateTime added = scheduler.wallNow().addSecs(-age);
        QFile file(folder.file(path));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(added, QFileDevice::FileModificationTime));
        QJsonObject record = itemJson(id, name, ReferenceDate::toSeconds(added));
        if (stack)
            record.insert(QStringLiteral("stack"), *stack);
        return record;
    }

    QStringList itemFolders() const
    {
        return QDir(folder.file(QStringLiteral("Pelda"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    static QString folderOf(const QJsonObject &record) { return record.value(QStringLiteral("id")).toString(); }

    // A file or a folder of the user's kept on the shelf.
    std::optional<PeldaItem> keep(PeldaStore &store, bool folderItem)
    {
        if (!folderItem)
            return store.add(source(QStringLiteral("nota.txt")));
        folder.write(QStringLiteral("sources/pasta/dentro.txt"), "dentro");
        return store.add(folder.file(QStringLiteral("sources/pasta")));
    }

    static std::optional<PeldaItem> itemIn(const PeldaStore &store, const QString &folderName)
    {
        const auto found = std::find_if(store.items().cbegin(), store.items().cend(),
                                        [&](const PeldaItem &item) { return item.folderName() == folderName; });
        return found == store.items().cend() ? std::nullopt : std::optional<PeldaItem>(*found);
    }

    static qsizetype countOf(const PeldaStore &store, const QJsonObject &record)
    {
        return std::count_if(store.items().cbegin(), store.items().cend(),
                             [&](const PeldaItem &item) { return item.folderName() == folderOf(record); });
    }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
};

TEST_F(PeldaStoreTest, AFirstAddCreatesTheCopyAndASchemaOneIndex)
{
    auto store = makeStore();
    const std::optional<PeldaItem> item = store->add(source(QStringLiteral("Relatório.pdf"), "12345"));
    ASSERT_TRUE(item);
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/") + item->folderName() + QStringLiteral("/Relatório.pdf")), "12345");
    EXPECT_EQ(item->size, 5);
    const QJsonObject written = index();
    EXPECT_EQ(written.value(QStringLiteral("schema")).toInt(), 1);
    const QJsonObject first = written.value(QStringLiteral("payload")).toArray().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("id")).toString(), item->folderName());
    EXPECT_FALSE(first.contains(QStringLiteral("stack")));
    EXPECT_EQ(first.value(QStringLiteral("addedAt")).toDouble(), ReferenceDate::toSeconds(scheduler.wallNow()));

    const std::optional<PeldaItem> again = store->add(source(QStringLiteral("Relatório.pdf")));
    ASSERT_TRUE(again);
    EXPECT_NE(again->id, item->id);
    EXPECT_EQ(store->items().size(), 2);
    EXPECT_FALSE(store->add(folder.file(QStringLiteral("missing.txt"))));
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Pelda"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

// The shelf's folders and index are the owner's alone whatever the umask; a dropped file keeps
// its own mode, narrowed to the owner's part.
TEST_F(PeldaStoreTest, ItsFoldersIndexAndCopiesAreTheOwnersAlone)
{
    test::ScopedUmask permissive(0);
    const QString script = source(QStringLiteral("run.sh"), "#!/bin/sh");
    const QString text = source(QStringLiteral("nota.txt"));
    test::setMode(script, 0755);
    test::setMode(text, 0644);
    folder.write(QStringLiteral("sources/pasta/dentro.txt"), "x");
    test::setMode(folder.file(QStringLiteral("sources/pasta/dentro.txt")), 0664);
    auto store = makeStore();

    const std::optional<PeldaItem> scriptItem = store->add(script);
    const std::optional<PeldaItem> textItem = store->add(text);
    const std::optional<PeldaItem> folderItem = store->add(folder.file(QStringLiteral("sources/pasta")));
    ASSERT_TRUE(scriptItem && textItem && folderItem);

    const QString shelf = folder.file(QStringLiteral("Pelda/"));
    EXPECT_EQ(test::modeOf(shelf), 0700);
    EXPECT_EQ(test::modeOf(shelf + QStringLiteral("items.json")), 0600);
    EXPECT_EQ(test::modeOf(shelf + scriptItem->folderName()), 0700);
    EXPECT_EQ(test::modeOf(shelf + scriptItem->folderName() + QStringLiteral("/run.sh")), 0700);
    EXPECT_EQ(test::modeOf(shelf + textItem->folderName() + QStringLiteral("/nota.txt")), 0600);
    EXPECT_EQ(test::modeOf(shelf + folderItem->folderName() + QStringLiteral("/pasta")), 0700);
    EXPECT_EQ(test::modeOf(shelf + folderItem->folderName() + QStringLiteral("/pasta/dentro.txt")), 0600);
}

TEST_F(PeldaStoreTest, ABareArrayIsMigratedOnceAndMissingSizesAreFilledIn)
{
    const QUuid id = QUuid::createUuid();
    const QString folderName = id.toString(QUuid::WithoutBraces).toUpper();
    folder.write(QStringLiteral("Pelda/") + folderName + QStringLiteral("/a.txt"), "abcdef");
    const QByteArray bare = QJsonDocument(QJsonArray{itemJson(id, QStringLiteral("a.txt"), 100, false)}).toJson();
    folder.write(QStringLiteral("Pelda/items.json"), bare);

    auto store = makeStore();
    store->ensureLoaded();
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().at(0).size, 6);
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json.v0.bak")), bare);
    EXPECT_EQ(index().value(QStringLiteral("schema")).toInt(), 1);
    EXPECT_EQ(index().value(QStringLiteral("payload")).toArray().at(0).toObject().value(QStringLiteral("size")).toInt(), 6);

    folder.write(QStringLiteral("Pelda/items.json"), QByteArray("[]"));
    auto second = makeStore();
    second->ensureLoaded();
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json.v0.bak")), bare);
}

TEST_F(PeldaStoreTest, ADamagedIndexIsKeptAsideAndTheCopiesAreListedAgain)
{
    auto first = makeStore();
    const auto kept = first->add(source(QStringLiteral("contrato.pdf")));
    ASSERT_TRUE(kept);
    folder.write(QStringLiteral("Pelda/items.json"), "{\"schema\":1,\"payload\":[{\"id\":");

    auto store = makeStore();
    store->ensureLoaded();
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().at(0).id, kept->id);
    EXPECT_EQ(store->items().at(0).fileName, QStringLiteral("contrato.pdf"));
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json.damaged")), "{\"schema\":1,\"payload\":[{\"id\":");
    EXPECT_EQ(index().value(QStringLiteral("payload")).toArray().size(), 1);
}

// One record that does not decode costs only itself: the seventy others keep their stack and
// dates, so the loose-item cap (60) finds fifty loose files and deletes none.
TEST_F(PeldaStoreTest, OneBadRecordAmongSeventyKeepsEveryFileAndTheStack)
{
    QJsonArray payload;
    for (int i = 0; i < 70; ++i) {
        const std::optional<QString> stack = i < 20 ? std::optional<QString>(QStringLiteral("Projeto")) : std::nullopt;
        payload.append(keptFile(QStringLiteral("f%1.pdf").arg(i), 3600 + i, stack));
    }
    payload.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("bad")}});
    const QByteArray damaged = envelope(payload);
    folder.write(QStringLiteral("Pelda/items.json"), damaged);

    auto store = makeStore();
    store->ensureLoaded();
    EXPECT_EQ(store->items().size(), 70);
    EXPECT_EQ(store->stacked(QStringLiteral("Projeto")).size(), 20);
    EXPECT_EQ(itemFolders().size(), 70);
    for (const PeldaItem &item : store->items())
        EXPECT_TRUE(QFile::exists(store->filePath(item))) << item.fileName.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json.damaged")), damaged);
    EXPECT_EQ(store->takeSetAsideCopies(), QStringList{folder.file(QStringLiteral("Pelda/items.json.damaged"))});

    // The repaired index is what the next start reads: the same list, and no second copy.
    auto next = makeStore();
    next->ensureLoaded();
    EXPECT_EQ(next->items(), store->items());
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/items.json.damaged-2")));
}

struct IndexDamage
{
    const char *name;
    // The bytes of an index over `records` that does not read whole; `unlisted` has a copy on disk.
    QByteArray (*bytes)(const QJsonArray &records, const QJsonObject &unlisted);
};

void PrintTo(const IndexDamage &damage, std::ostream *out)
{
    *out << damage.name;
}

class PeldaDamagedIndexTest : public PeldaStoreTest, public ::testing::WithParamInterface<IndexDamage>
{
};

// With every loose file past its expiry and over the cap, the load that finds the index damaged
// still deletes nothing: what the lost records said is unknown.
TEST_P(PeldaDamagedIndexTest, TheLoadThatRepairsTheIndexDeletesNothing)
{
    defaults.setValue(QStringLiteral("rodudovirer.pelda.expiryDays"), 7);
    QJsonArray records;
    for (int i = 0; i < 4; ++i)
        records.append(keptFile(QStringLiteral("velho%1.pdf").arg(i), 30 * 86400 + i));
    const QJsonObject unlisted = keptFile(QStringLiteral("perdido.pdf"), 40 * 86400);
    const QByteArray damaged = GetParam().bytes(records, unlisted);
    folder.write(QStringLiteral("Pelda/items.json"), damaged);
    const QStringList before = itemFolders();

    auto store = makeStore(1);
    store->ensureLoaded();
    EXPECT_EQ(itemFolders(), before);
    EXPECT_EQ(store->items().size(), before.size());
    EXPECT_EQ(countOf(*store, unlisted), 1);
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json.damaged")), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PeldaDamagedIndexTest,
    ::testing::Values(
        IndexDamage{"OneRecordWithoutADate",
                    [](const QJsonArray &records, const QJsonObject &unlisted) {
                        return envelope(QJsonArray(records) << withoutDate(unlisted));
                    }},
        IndexDamage{"AnOlderBareArrayWithOneRecordWithoutADate",
                    [](const QJsonArray &records, const QJsonObject &unlisted) {
                        return QJsonDocument(QJsonArray(records) << withoutDate(unlisted)).toJson();
                    }},
        IndexDamage{"CutOffBytes",
                    [](const QJsonArray &records, const QJsonObject &unlisted) {
                        const QByteArray whole = envelope(QJsonArray(records) << unlisted);
                        return whole.left(whole.size() / 2);
                    }}),
    [](const ::testing::TestParamInfo<IndexDamage> &info) { return std::string(info.param.name); });

// A copy whose record was lost is taken back in once, and kept through later starts, adds and
// the cap until the user moves it; the records that did decode meet retention as usual.
TEST_F(PeldaStoreTest, ACopyTakenBackInIsKeptUntilTheUserMovesIt)
{
    // The lost copy is the oldest, so a cap of one loose item would take it first.
    const QJsonObject listed = keptFile(QStringLiteral("lista.pdf"), 100);
    const QJsonObject lost = keptFile(QStringLiteral("perdido.pdf"), 200);
    folder.write(QStringLiteral("Pelda/items.json"), envelope(QJsonArray{listed, withoutDate(lost)}));
    makeStore(1)->ensureLoaded();

    // The next start reads the repaired index.
    auto store = makeStore(1);
    store->ensureLoaded();
    ASSERT_EQ(store->items().size(), 2);
    EXPECT_EQ(countOf(*store, lost), 1);
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/items.json.damaged-2")));

    const auto added = store->add(source(QStringLiteral("novo.pdf")));
    ASSERT_TRUE(added);
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + folderOf(listed)));
    EXPECT_TRUE(folder.exists(QStringLiteral("Pelda/") + folderOf(lost) + QStringLiteral("/perdido.pdf")));
    EXPECT_EQ(countOf(*store, lost), 1);

    const auto found = std::find_if(store->items().cbegin(), store->items().cend(),
                                    [&](const PeldaItem &item) { return item.folderName() == folderOf(lost); });
    ASSERT_NE(found, store->items().cend());
    // Moved into a stack and out again by the user: from then on a loose item like any other.
    const PeldaItem recovered = *found;
    store->setStack(recovered, QStringLiteral("Pasta"));
    scheduler.advance(1);
    store->ungroup(QStringLiteral("Pasta"));
    scheduler.advance(1);
    store->add(source(QStringLiteral("outro.pdf")));
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + folderOf(lost)));
    EXPECT_EQ(store->items().size(), 1);
}

struct RecordDamage
{
    const char *name;
    // Whether the first load must set the index aside and tell of it.
    bool repairs;
    // Alters the index of the shelf (two stacked records, then four loose ones) and returns the
    // record of the file the damage concerns.
    QJsonObject (*apply)(QJsonArray &records);
};

void PrintTo(const RecordDamage &damage, std::ostream *out)
{
    *out << damage.name;
}

// The first (stacked) record with another stack value.
QJsonObject withStack(QJsonArray &records, const QJsonValue &stack)
{
    QJsonObject record = records.at(0).toObject();
    record.insert(QStringLiteral("stack"), stack);
    records.replace(0, record);
    return record;
}

class PeldaRecordDamageTest : public PeldaStoreTest, public ::testing::WithParamInterface<RecordDamage>
{
protected:
    // The folders of the records that name a stack.
    static QStringList stackedFolders(const QJsonArray &records)
    {
        QStringList folders;
        for (const QJsonValue &record : records) {
            if (record.toObject().value(QStringLiteral("stack")).isString())
                folders.append(folderOf(record.toObject()));
        }
        folders.removeDuplicates();
        folders.sort();
        return folders;
    }

    static QStringList folderNames(const QList<PeldaItem> &items)
    {
        QStringList names;
        for (const PeldaItem &item : items)
            names.append(item.folderName());
        names.sort();
        return names;
    }
};

// A record that reads but disagrees with the folders costs no file: with the stacked files a
// month old, expiry at a week and exactly the cap of loose files, two starts keep every copy and
// the stack, each folder listed once, and the index set aside and told of once where it was wrong.
TEST_P(PeldaRecordDamageTest, TwoStartsKeepEveryFileAndTheStack)
{
    defaults.setValue(QStringLiteral("rodudovirer.pelda.expiryDays"), 7);
    QJsonArray records;
    for (int i = 0; i < 2; ++i)
        records.append(keptFile(QStringLiteral("pilha%1.pdf").arg(i), 30 * 86400 + i, QStringLiteral("Projeto")));
    for (int i = 0; i < 4; ++i)
        records.append(keptFile(QStringLiteral("solto%1.pdf").arg(i), 3600 + i));
    QStringList copies;
    for (const QJsonValue &record : std::as_const(records))
        copies.append(QStringLiteral("Pelda/") + folderOf(record.toObject()) + u'/'
                      + record.toObject().value(QStringLiteral("fileName")).toString());
    const QJsonObject subject = GetParam().apply(records);
    const QByteArray written = envelope(records);
    folder.write(QStringLiteral("Pelda/items.json"), written);
    const QStringList folders = itemFolders();

    auto first = makeStore(4);
    first->ensureLoaded();
    auto store = makeStore(4);
    store->ensureLoaded();

    for (const QString &copy : std::as_const(copies))
        EXPECT_TRUE(folder.exists(copy)) << copy.toStdString();
    EXPECT_EQ(folderNames(store->items()), folders);
    EXPECT_EQ(folderNames(store->stacked(QStringLiteral("Projeto"))), stackedFolders(records));
    const QStringList setAside = GetParam().repairs ? QStringList{folder.file(QStringLiteral("Pelda/items.json.damaged"))}
                                                    : QStringList();
    EXPECT_EQ(first->takeSetAsideCopies(), setAside);
    EXPECT_TRUE(store->takeSetAsideCopies().isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json.damaged")), GetParam().repairs ? written : QByteArray());
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/items.json.damaged-2")));

    // The one item left for the folder takes only that folder with it.
    const auto named = std::find_if(store->items().cbegin(), store->items().cend(),
                                    [&](const PeldaItem &item) { return item.folderName() == folderOf(subject); });
    if (named == store->items().cend())
        return;
    const PeldaItem survivor = *named;
    store->remove(survivor);
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + folderOf(subject)));
    EXPECT_EQ(itemFolders().size(), folders.size() - 1);
    EXPECT_EQ(folderNames(store->items()), itemFolders());
}

INSTANTIATE_TEST_SUITE_P(
    Records, PeldaRecordDamageTest,
    ::testing::Values(
        RecordDamage{"StackAsObject", true,
                     [](QJsonArray &records) {
                         return withStack(records, QJsonObject{{QStringLiteral("name"), QStringLiteral("Projeto")}});
                     }},
        RecordDamage{"StackAsNull", true, [](QJsonArray &records) { return withStack(records, QJsonValue::Null); }},
        RecordDamage{"StackAsTrue", true, [](QJsonArray &records) { return withStack(records, true); }},
        RecordDamage{"StackAsArray", true,
                     [](QJsonArray &records) { return withStack(records, QJsonArray{QStringLiteral("Projeto")}); }},
        RecordDamage{"StackAsNumber", true, [](QJsonArray &records) { return withStack(records, 1); }},
        // A month-old copy taken back in once, whose mark no longer reads as one.
        RecordDamage{"RecoveredMarkAsText", true,
                     [](QJsonArray &records) {
                         QJsonObject record = records.at(0).toObject();
                         record.remove(QStringLiteral("stack"));
                         record.insert(QStringLiteral("recovered"), QStringLiteral("true"));
                         records.replace(0, record);
                         return record;
                     }},
        RecordDamage{"LooseCopyOfAStackedRecord", true,
                     [](QJsonArray &records) {
                         QJsonObject copy = records.at(0).toObject();
                         copy.remove(QStringLiteral("stack"));
                         records.append(copy);
                         return records.at(0).toObject();
                     }},
        RecordDamage{"LooseCopyReadBeforeItsStackedRecord", true,
                     [](QJsonArray &records) {
                         QJsonObject copy = records.at(0).toObject();
                         copy.remove(QStringLiteral("stack"));
                         records.prepend(copy);
                         return records.at(1).toObject();
                     }},
        RecordDamage{"ExactDuplicateOfALooseRecord", true,
                     [](QJsonArray &records) {
                         records.append(records.at(2));
                         return records.at(2).toObject();
                     }},
        // A file the user deleted in its folder takes its record with it, quietly.
        RecordDamage{"RecordWhoseFolderIsGone", false,
                     [](QJsonArray &records) {
                         QJsonObject record = records.at(2).toObject();
                         record.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
                         records.append(record);
                         return record;
                     }},
        RecordDamage{"UnnamedFolderWhileTheIndexIsWhole", false,
                     [](QJsonArray &records) { return records.takeAt(records.size() - 1).toObject(); }}),
    [](const ::testing::TestParamInfo<RecordDamage> &info) { return std::string(info.param.name); });

// A folder under another spelling of an id (lower case) is left alone: a record read back names
// the upper-case folder, so taking it in would make every later start a repair.
TEST_F(PeldaStoreTest, AFolderNamedInLowerCaseIsNotTakenIn)
{
    const QJsonObject listed = keptFile(QStringLiteral("lista.pdf"), 100);
    folder.write(QStringLiteral("Pelda/") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/a.pdf"), "abc");
    folder.write(QStringLiteral("Pelda/items.json"), envelope(QJsonArray{listed}));

    for (int start = 0; start < 2; ++start) {
        auto store = makeStore();
        store->ensureLoaded();
        EXPECT_EQ(store->items().size(), 1);
        EXPECT_TRUE(store->takeSetAsideCopies().isEmpty());
    }
    EXPECT_EQ(itemFolders().size(), 2);
}

// Only a value of another type refuses the record; what the writer leaves out, or writes as
// null, reads as loose and not recovered.
TEST_F(PeldaStoreTest, AStackRecoveredMarkOrKindOfAnotherTypeRefusesTheRecord)
{
    // Each stored value (Undefined: the key left out) and what the field reads as; none: refused.
    auto expectRead = [&](const QString &key, const auto &cases, auto field) {
        for (const auto &[stored, expected] : cases) {
            QJsonObject record = itemJson(QUuid::createUuid(), QStringLiteral("ok.pdf"), 1);
            if (!stored.isUndefined())
                record.insert(key, stored);
            const std::optional<PeldaItem> read = peldaItemFromJson(record);
            ASSERT_EQ(read.has_value(), expected.has_value()) << QJsonDocument(record).toJson().toStdString();
            if (read) {
                EXPECT_EQ((*read).*field, *expected);
            }
        }
    };
    const std::pair<QJsonValue, std::optional<std::optional<QString>>> stacks[] = {
        {QStringLiteral("Projeto"), std::optional<QString>(QStringLiteral("Projeto"))},
        {QJsonValue::Undefined, std::optional<QString>()},
        {QJsonValue::Null, std::nullopt},
        {QJsonObject{}, std::nullopt},
        {true, std::nullopt},
        {QJsonArray{QStringLiteral("Projeto")}, std::nullopt},
        {7, std::nullopt},
    };
    expectRead(QStringLiteral("stack"), stacks, &PeldaItem::stack);
    const std::pair<QJsonValue, std::optional<bool>> marks[] = {
        {true, true}, {false, false}, {QJsonValue::Undefined, false}, {QJsonValue::Null, std::nullopt},
        {QStringLiteral("true"), std::nullopt}, {1, std::nullopt},
    };
    expectRead(QStringLiteral("recovered"), marks, &PeldaItem::recovered);
    using Kind = PeldaItem::Kind;
    const std::pair<QJsonValue, std::optional<std::optional<Kind>>> kinds[] = {
        {QStringLiteral("file"), std::optional<Kind>(Kind::file)},
        {QStringLiteral("folder"), std::optional<Kind>(Kind::folder)},
        {QStringLiteral("other"), std::optional<Kind>(Kind::other)},
        {QJsonValue::Undefined, std::optional<Kind>()},
        {QJsonValue::Null, std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("File"), std::nullopt},
        {QStringLiteral("link"), std::nullopt},
        {0, std::nullopt},
        {true, std::nullopt},
        {QJsonObject{{QStringLiteral("kind"), QStringLiteral("file")}}, std::nullopt},
    };
    expectRead(QStringLiteral("kind"), kinds, &PeldaItem::kind);
}

// The kind is written only when known, under the names the reader takes, and read back as it was.
TEST_F(PeldaStoreTest, EachKindIsWrittenByNameAndReadBack)
{
    using Kind = PeldaItem::Kind;
    const std::pair<std::optional<Kind>, QJsonValue> cases[] = {
        {std::nullopt, QJsonValue::Undefined},
        {Kind::file, QStringLiteral("file")},
        {Kind::folder, QStringLiteral("folder")},
        {Kind::other, QStringLiteral("other")},
    };
    for (const auto &[kind, written] : cases) {
        PeldaItem item{QUuid::createUuid(), QStringLiteral("nota.txt"), scheduler.wallNow(), QStringLiteral("Pilha"), 3};
        item.kind = kind;
        const QJsonObject object = toJson(item);
        EXPECT_EQ(object.value(QStringLiteral("kind")), written);
        EXPECT_EQ(peldaItemFromJson(object), std::optional<PeldaItem>(item)) << QJsonDocument(object).toJson().toStdString();
    }
}

// An index from before the kinds were kept loads as it is: whatever stands under an item's name
// is its copy, as it always was, a folder in place of a file included, and from then on the
// record says what it is.
TEST_F(PeldaStoreTest, AnIndexWithoutKindsTakesWhatIsThereAndLearnsItsKind)
{
    const QJsonObject file = keptFile(QStringLiteral("nota.txt"), 100);
    const QJsonObject kept = itemJson(QUuid::createUuid(), QStringLiteral("pasta"), 50);
    folder.write(QStringLiteral("Pelda/") + folderOf(kept) + QStringLiteral("/pasta/dentro.txt"), "abc");
    const QJsonObject replaced = keptFile(QStringLiteral("velho.txt"), 200, QStringLiteral("Pilha"));
    const QString replacedCopy = QStringLiteral("Pelda/") + folderOf(replaced) + QStringLiteral("/velho.txt");
    ASSERT_TRUE(QFile::remove(folder.file(replacedCopy)));
    folder.write(replacedCopy + QStringLiteral("/meu.txt"), "meu");
    const QJsonArray records{kept, file, replaced};
    folder.write(QStringLiteral("Pelda/items.json"), envelope(records));

    auto store = makeStore();
    store->ensureLoaded();
    EXPECT_TRUE(store->takeSetAsideCopies().isEmpty());
    const PeldaItem::Kind kinds[] = {PeldaItem::Kind::folder, PeldaItem::Kind::file, PeldaItem::Kind::folder};
    ASSERT_EQ(store->items().size(), 3);
    for (int i = 0; i < 3; ++i) {
        PeldaItem read = *peldaItemFromJson(records.at(i));
        read.kind = kinds[i];
        EXPECT_EQ(store->items().at(i), read) << read.fileName.toStdString();
    }
    const QJsonArray written = index().value(QStringLiteral("payload")).toArray();
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(1).toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("file"));

    auto next = makeStore();
    next->ensureLoaded();
    EXPECT_EQ(next->items(), store->items());
}

TEST_F(PeldaStoreTest, AFileNameThatLeavesItsFolderIsRefused)
{
    for (const QString &name : {QStringLiteral("../../outside"), QStringLiteral(".."), QStringLiteral("a/b")}) {
        QJsonObject item = itemJson(QUuid::createUuid(), name, 1);
        EXPECT_FALSE(peldaItemFromJson(item)) << name.toStdString();
    }
    EXPECT_TRUE(peldaItemFromJson(itemJson(QUuid::createUuid(), QStringLiteral("ok.pdf"), 1)));
}

// A size that no file can have reads as a size of the wrong type does: unknown, 0.
TEST_F(PeldaStoreTest, ASizeOutsideAnyFilesRangeReadsAsUnknown)
{
    const std::pair<QJsonValue, qint64> sizes[] = {{1234, 1234}, {1e300, 0}, {-1e300, 0}, {2.5, 0}, {QStringLiteral("1234"), 0}};
    for (const auto &[stored, expected] : sizes) {
        QJsonObject item = itemJson(QUuid::createUuid(), QStringLiteral("ok.pdf"), 1);
        item.insert(QStringLiteral("size"), stored);
        const std::optional<PeldaItem> read = peldaItemFromJson(item);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->size, expected) << QJsonDocument(item).toJson().toStdString();
    }
}

TEST_F(PeldaStoreTest, NothingIsWrittenBeforeTheIndexIsRead)
{
    const QUuid id = QUuid::createUuid();
    folder.write(QStringLiteral("Pelda/") + id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("/a"), "abc");
    folder.write(QStringLiteral("Pelda/items.json"),
                 QJsonDocument(QJsonObject{{QStringLiteral("schema"), 1},
                                           {QStringLiteral("payload"), QJsonArray{itemJson(id, QStringLiteral("a"), 5)}}})
                     .toJson());
    auto store = makeStore();
    PeldaItem stranger;
    stranger.id = QUuid::createUuid();
    store->remove(stranger);
    EXPECT_EQ(index().value(QStringLiteral("payload")).toArray().size(), 1);
}

TEST_F(PeldaStoreTest, RetentionDropsTheOldestLooseItemAndNeverAStackedOne)
{
    auto store = makeStore(3);
    const auto stacked = store->add(source(QStringLiteral("s.pdf")));
    store->setStack(*stacked, QStringLiteral("  Rebrand  "));
    EXPECT_EQ(store->items().at(0).stack, QStringLiteral("Rebrand"));
    QList<PeldaItem> loose;
    for (int i = 0; i < 3; ++i) {
        scheduler.advance(1);
        loose.append(*store->add(source(QStringLiteral("f%1.pdf").arg(i))));
    }
    EXPECT_EQ(store->items().size(), 4);
    scheduler.advance(1);
    store->add(source(QStringLiteral("f3.pdf")));
    EXPECT_EQ(store->loose().size(), 3);
    EXPECT_EQ(store->stacked(QStringLiteral("Rebrand")).size(), 1);
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + loose.at(0).folderName()));
    EXPECT_TRUE(std::none_of(store->items().cbegin(), store->items().cend(),
                             [&](const PeldaItem &item) { return item.id == loose.at(0).id; }));
}

TEST_F(PeldaStoreTest, ExpiryKeepsAnItemExactlySevenDaysOld)
{
    auto store = makeStore();
    const auto older = store->add(source(QStringLiteral("older.pdf")));
    scheduler.advance(1);
    const auto exact = store->add(source(QStringLiteral("exact.pdf")));
    scheduler.advance(7 * 86400);
    store->setExpiryDays(7);
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().at(0).id, exact->id);
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + older->folderName()));
    EXPECT_EQ(defaults.value(QStringLiteral("rodudovirer.pelda.expiryDays")).toInt(), 7);
}

TEST_F(PeldaStoreTest, StacksAreRenamedMergedUngroupedAndDeleted)
{
    auto store = makeStore();
    const auto a = store->add(source(QStringLiteral("a.pdf")));
    const auto b = store->add(source(QStringLiteral("b.pdf")));
    store->setStack(*a, QStringLiteral("Um"));
    store->setStack(*b, QStringLiteral("Dois"));
    store->renameStack(QStringLiteral("Um"), QStringLiteral(" Um "));
    EXPECT_EQ(store->stackNames(), (QStringList{QStringLiteral("Dois"), QStringLiteral("Um")}));
    store->renameStack(QStringLiteral("Um"), QStringLiteral("Dois"));
    EXPECT_EQ(store->stackNames(), QStringList{QStringLiteral("Dois")});
    scheduler.advance(60);
    store->ungroup(QStringLiteral("Dois"));
    EXPECT_EQ(store->loose().size(), 2);
    EXPECT_EQ(store->items().at(0).addedAt, scheduler.wallNow());
    store->setStack(store->items().at(0), QStringLiteral("Três"));
    store->deleteStack(QStringLiteral("Três"));
    EXPECT_EQ(store->items().size(), 1);
}

TEST_F(PeldaStoreTest, AFolderIsCopiedWholeWithoutFollowingLinks)
{
    folder.write(QStringLiteral("sources/pasta/a.txt"), "a");
    folder.write(QStringLiteral("sources/pasta/sub/b.txt"), "b");
    folder.write(QStringLiteral("secret.txt"), "segredo");
    QFile::link(folder.file(QStringLiteral("secret.txt")), folder.file(QStringLiteral("sources/pasta/link")));
    auto store = makeStore();
    const auto item = store->add(folder.file(QStringLiteral("sources/pasta")));
    ASSERT_TRUE(item);
    const QString copy = QStringLiteral("Pelda/") + item->folderName() + QStringLiteral("/pasta/");
    EXPECT_EQ(folder.read(copy + QStringLiteral("sub/b.txt")), "b");
    EXPECT_TRUE(QFileInfo(folder.file(copy + QStringLiteral("link"))).isSymLink());
    EXPECT_EQ(item->size, 0);
}

// A way the shelf deletes an item's copy; `newer` is a file to add when the way needs one.
struct ItemDeletion
{
    const char *name;
    // The user's own choice (Remover, "Apagar pilha"), not the cap or expiry.
    bool asked;
    void (*run)(PeldaStore &store, const PeldaItem &item, test::ManualScheduler &scheduler, const QString &newer);
};

void PrintTo(const ItemDeletion &deletion, std::ostream *out)
{
    *out << deletion.name;
}

class PeldaLinkedItemFolderTest : public PeldaStoreTest, public ::testing::WithParamInterface<ItemDeletion>
{
};

// An item's folder that a link has taken the place of goes as a link: the folder it points to is
// not the shelf's, and its files stay.
TEST_P(PeldaLinkedItemFolderTest, DeletingTheItemLeavesTheLinkedFolderWhole)
{
    auto store = makeStore(1);
    const std::optional<PeldaItem> item = store->add(source(QStringLiteral("nota.txt")));
    ASSERT_TRUE(item);
    folder.write(QStringLiteral("elsewhere/nota.txt"), "alheio");
    folder.write(QStringLiteral("elsewhere/sub/outro.txt"), "outro");
    const QString itemFolder = folder.file(QStringLiteral("Pelda/") + item->folderName());
    ASSERT_TRUE(QDir(itemFolder).removeRecursively());
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("elsewhere")), itemFolder));

    GetParam().run(*store, *item, scheduler, source(QStringLiteral("nova.txt")));

    EXPECT_TRUE(std::none_of(store->items().cbegin(), store->items().cend(),
                             [&](const PeldaItem &kept) { return kept.id == item->id; }));
    EXPECT_FALSE(QFileInfo(itemFolder).isSymLink());
    EXPECT_EQ(folder.read(QStringLiteral("elsewhere/nota.txt")), "alheio");
    EXPECT_EQ(folder.read(QStringLiteral("elsewhere/sub/outro.txt")), "outro");
}

const ItemDeletion itemDeletions[] = {
    ItemDeletion{"Removed", true,
                 [](PeldaStore &store, const PeldaItem &item, test::ManualScheduler &, const QString &) {
                     store.remove(item);
                 }},
    ItemDeletion{"Expired", false,
                 [](PeldaStore &store, const PeldaItem &, test::ManualScheduler &scheduler, const QString &) {
                     scheduler.advance(2 * 86400);
                     store.setExpiryDays(1);
                 }},
    ItemDeletion{"PushedOutByANewerOne", false,
                 [](PeldaStore &store, const PeldaItem &, test::ManualScheduler &scheduler, const QString &newer) {
                     scheduler.advance(1);
                     ASSERT_TRUE(store.add(newer));
                 }},
    ItemDeletion{"ItsStackDeleted", true,
                 [](PeldaStore &store, const PeldaItem &item, test::ManualScheduler &, const QString &) {
                     store.setStack(item, QStringLiteral("Pasta"));
                     store.deleteStack(QStringLiteral("Pasta"));
                 }},
};

std::string deletionName(const ::testing::TestParamInfo<ItemDeletion> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Deletions, PeldaLinkedItemFolderTest, ::testing::ValuesIn(itemDeletions), deletionName);

class PeldaFilesBesideACopyTest : public PeldaStoreTest, public ::testing::WithParamInterface<ItemDeletion>
{
};

// Files the user saved in an item's folder through "Mostrar na pasta" are the user's: deleting
// the item takes its own copy only, and the next start lists each of them as an item of its own,
// which no expiry or cap removes until the user moves it.
TEST_P(PeldaFilesBesideACopyTest, OutliveTheItemAndAreListedAtTheNextStart)
{
    const QStringList besides{QStringLiteral("meu.txt"), QStringLiteral("outro.txt")};
    {
        auto store = makeStore(1);
        const std::optional<PeldaItem> item = store->add(source(QStringLiteral("nota.txt")));
        ASSERT_TRUE(item);
        for (const QString &name : besides)
            folder.write(QStringLiteral("Pelda/") + item->folderName() + u'/' + name, name.toUtf8());

        GetParam().run(*store, *item, scheduler, source(QStringLiteral("nova.txt")));

        EXPECT_TRUE(std::none_of(store->items().cbegin(), store->items().cend(),
                                 [&](const PeldaItem &kept) { return kept.id == item->id; }));
        EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + item->folderName() + QStringLiteral("/nota.txt")));
        for (const QString &name : besides)
            EXPECT_EQ(folder.read(QStringLiteral("Pelda/") + item->folderName() + u'/' + name), name.toUtf8());
    }

    scheduler.advance(30 * 86400);
    auto next = makeStore(1);
    next->ensureLoaded();
    for (const QString &name : besides) {
        const auto found = std::find_if(next->items().cbegin(), next->items().cend(),
                                        [&](const PeldaItem &kept) { return kept.fileName == name; });
        ASSERT_NE(found, next->items().cend()) << name.toStdString();
        EXPECT_TRUE(found->recovered);
        EXPECT_FALSE(found->stack);
        EXPECT_EQ(QFile(next->filePath(*found)).size(), name.size());
    }
    EXPECT_TRUE(next->takeSetAsideCopies().isEmpty());
    // One file a folder, as the shelf keeps them.
    EXPECT_EQ(itemFolders().size(), next->items().size());
}

INSTANTIATE_TEST_SUITE_P(Deletions, PeldaFilesBesideACopyTest, ::testing::ValuesIn(itemDeletions), deletionName);

struct HandInAFolder
{
    const char *name;
    bool stacked;
    // What the item's folder holds once the user is done: nothing when the file was deleted or
    // moved out, another name when it was renamed.
    QStringList leftThere;
};

void PrintTo(const HandInAFolder &hand, std::ostream *out)
{
    *out << hand.name;
}

class PeldaUsersHandTest : public PeldaStoreTest, public ::testing::WithParamInterface<HandInAFolder>
{
};

// What the user does in an item's folder is no damage: no copy of the index, no message, and
// retention runs on that start as on any other. A renamed file keeps its place (and its stack)
// under its new name, and no expiry takes it, since the store cannot tie a date to it.
TEST_P(PeldaUsersHandTest, IsTakenQuietlyAndLosesNoFile)
{
    defaults.setValue(QStringLiteral("rodudovirer.pelda.expiryDays"), 7);
    const std::optional<QString> stack = GetParam().stacked ? std::optional<QString>(QStringLiteral("Projeto")) : std::nullopt;
    const QJsonObject touched = keptFile(QStringLiteral("contrato.pdf"), 30 * 86400, stack);
    const QJsonObject expired = keptFile(QStringLiteral("velho.pdf"), 30 * 86400);
    const QJsonObject recent = keptFile(QStringLiteral("novo.pdf"), 3600);
    folder.write(QStringLiteral("Pelda/items.json"), envelope(QJsonArray{touched, expired, recent}));
    const QString itemFolder = QStringLiteral("Pelda/") + folderOf(touched) + u'/';
    ASSERT_TRUE(QFile::remove(folder.file(itemFolder + QStringLiteral("contrato.pdf"))));
    for (const QString &name : GetParam().leftThere)
        folder.write(itemFolder + name, name.toUtf8());

    for (int start = 0; start < 2; ++start) {
        auto store = makeStore();
        store->ensureLoaded();
        EXPECT_TRUE(store->takeSetAsideCopies().isEmpty());
        EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/items.json.damaged")));
        EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + folderOf(expired)));
        EXPECT_EQ(countOf(*store, expired), 0);
        EXPECT_EQ(countOf(*store, recent), 1);

        QStringList listed;
        for (const PeldaItem &item : store->items()) {
            if (item.fileName == QLatin1String("velho.pdf") || item.fileName == QLatin1String("novo.pdf"))
                continue;
            EXPECT_EQ(folder.read(QStringLiteral("Pelda/") + item.folderName() + u'/' + item.fileName), item.fileName.toUtf8());
            EXPECT_TRUE(item.recovered);
            EXPECT_EQ(item.stack, GetParam().leftThere.size() == 1 ? stack : std::nullopt);
            listed.append(item.fileName);
        }
        listed.sort();
        EXPECT_EQ(listed, GetParam().leftThere);
        if (GetParam().leftThere.size() == 1)
            EXPECT_EQ(countOf(*store, touched), 1);
    }
    EXPECT_EQ(folder.exists(itemFolder), !GetParam().leftThere.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Hands, PeldaUsersHandTest,
    ::testing::Values(HandInAFolder{"LooseFileRemoved", false, {}}, HandInAFolder{"StackedFileRemoved", true, {}},
                      HandInAFolder{"LooseFileRenamed", false, {QStringLiteral("assinado.pdf")}},
                      HandInAFolder{"StackedFileRenamed", true, {QStringLiteral("assinado.pdf")}},
                      HandInAFolder{"StackedFileReplacedByTwoOthers", true,
                                    {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}}),
    [](const ::testing::TestParamInfo<HandInAFolder> &info) { return std::string(info.param.name); });

TEST(PeldaStoreHeadless, NeitherReadsNorWritesTheIndex)
{
    test::TempFolder folder;
    UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    folder.write(QStringLiteral("Pelda/items.json"), "[]");
    qputenv("TESMAR_PELDA_SNAPSHOT", "1");
    PeldaStore store(defaults, Scheduler::system(), {folder.file(QStringLiteral("Pelda")), std::nullopt});
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    store.loadPreview();
    EXPECT_EQ(store.items().size(), 6);
    EXPECT_EQ(store.stackNames(), QStringList{QStringLiteral("Rebrand")});
    EXPECT_EQ(folder.read(QStringLiteral("Pelda/items.json")), "[]");
}

// A stack name of any length in the index (an older file, a hand edit) is read and written whole.
TEST_F(PeldaStoreTest, ALongStackNameFromTheIndexIsKeptWholeThroughASave)
{
    const QString name = QString(1000000, u's');
    {
        auto first = makeStore();
        const std::optional<PeldaItem> item = first->add(source(QStringLiteral("a.pdf")));
        ASSERT_TRUE(item);
    }
    QJsonObject edited = index();
    QJsonArray payload = edited.value(QStringLiteral("payload")).toArray();
    QJsonObject record = payload.at(0).toObject();
    record.insert(QStringLiteral("stack"), name);
    payload.replace(0, record);
    edited.insert(QStringLiteral("payload"), payload);
    folder.write(QStringLiteral("Pelda/items.json"), QJsonDocument(edited).toJson(QJsonDocument::Compact));

    auto store = makeStore();
    store->ensureLoaded();
    // Compared whole, not printed: a million characters.
    EXPECT_TRUE(store->stackNames() == QStringList{name});
    ASSERT_TRUE(store->add(source(QStringLiteral("b.pdf"))));
    const QJsonArray written = index().value(QStringLiteral("payload")).toArray();
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(std::any_of(written.cbegin(), written.cend(), [&](const QJsonValue &value) {
        return value.toObject() == record;
    }));
}

// What the user puts in place of an item's copy through "Mostrar na pasta": an entry of another
// kind than the item, under the copy's name.
struct CopyReplacement
{
    const char *name;
    bool folderItem;
    PeldaItem::Kind kind;
    void (*apply)(const QString &copy);
};

void PrintTo(const CopyReplacement &replacement, std::ostream *out)
{
    *out << replacement.name;
}

const CopyReplacement copyReplacements[] = {
    CopyReplacement{"AFolderForAFile", false, PeldaItem::Kind::folder,
                    [](const QString &copy) {
                        ASSERT_TRUE(QFile::remove(copy));
                        writeFile(copy + QStringLiteral("/a.txt"), "a");
                        writeFile(copy + QStringLiteral("/b.txt"), "b");
                        writeFile(copy + QStringLiteral("/sub/c.txt"), "c");
                    }},
    CopyReplacement{"AFileForAFolder", true, PeldaItem::Kind::file,
                    [](const QString &copy) {
                        ASSERT_TRUE(QDir(copy).removeRecursively());
                        writeFile(copy, "meu");
                    }},
    CopyReplacement{"APipeForAFile", false, PeldaItem::Kind::other,
                    [](const QString &copy) {
                        ASSERT_TRUE(QFile::remove(copy));
                        makePipe(copy);
                    }},
};

class PeldaReplacedCopyTest : public PeldaStoreTest,
                              public ::testing::WithParamInterface<std::tuple<CopyReplacement, ItemDeletion>>
{
};

// The shelf deletes only what it wrote. An entry of another kind put in place of an item's copy
// while the program runs is the user's: neither Remover, "Apagar pilha", expiry nor the cap
// touches it (nor reads it, when it is a pipe), and the next start takes it in as a recovered
// item that retention spares.
TEST_P(PeldaReplacedCopyTest, TheUsersEntryOutlivesTheItemAndIsTakenInAtTheNextStart)
{
    const auto &[replacement, deletion] = GetParam();
    QString copy;
    QString folderName;
    QStringList before;
    {
        auto store = makeStore(1);
        const std::optional<PeldaItem> item = keep(*store, replacement.folderItem);
        ASSERT_TRUE(item);
        copy = store->filePath(*item);
        folderName = item->folderName();
        replacement.apply(copy);
        before = contentsOf(copy);

        test::BlockedPipeWatch watch({copy});
        deletion.run(*store, *item, scheduler, source(QStringLiteral("nova.txt")));
        watch.finish();
        EXPECT_FALSE(watch.hung());
        EXPECT_FALSE(itemIn(*store, folderName));
        EXPECT_EQ(contentsOf(copy), before);
    }

    scheduler.advance(30 * 86400);
    defaults.setValue(QStringLiteral("rodudovirer.pelda.expiryDays"), 1);
    auto next = makeStore(1);
    test::BlockedPipeWatch watch({copy});
    next->ensureLoaded();
    ASSERT_TRUE(next->add(source(QStringLiteral("outra.txt"))));
    scheduler.advance(1);
    ASSERT_TRUE(next->add(source(QStringLiteral("mais.txt"))));
    watch.finish();
    EXPECT_FALSE(watch.hung());
    const std::optional<PeldaItem> found = itemIn(*next, folderName);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->recovered);
    EXPECT_EQ(found->kind, replacement.kind);
    EXPECT_EQ(found->size, replacement.kind == PeldaItem::Kind::file ? 3 : 0);
    EXPECT_EQ(next->filePath(*found), copy);
    EXPECT_EQ(contentsOf(copy), before);
}

std::string replacementAndDeletionName(const ::testing::TestParamInfo<std::tuple<CopyReplacement, ItemDeletion>> &info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Replacements, PeldaReplacedCopyTest,
                         ::testing::Combine(::testing::ValuesIn(copyReplacements), ::testing::ValuesIn(itemDeletions)),
                         replacementAndDeletionName);

class PeldaReplacedAtRestTest : public PeldaStoreTest, public ::testing::WithParamInterface<CopyReplacement>
{
};

// Put in place of the copy while the program was not running, the user's entry keeps the item's
// record and its place, marked recovered and of its own kind: no expiry or cap takes it. It is
// what the item stands for from then on, so removing the item removes it.
TEST_P(PeldaReplacedAtRestTest, IsTakenInAtLoadAndSparedByRetention)
{
    QString copy;
    std::optional<PeldaItem> item;
    {
        auto store = makeStore(1);
        item = keep(*store, GetParam().folderItem);
        ASSERT_TRUE(item);
        copy = store->filePath(*item);
    }
    GetParam().apply(copy);
    const QStringList before = contentsOf(copy);

    scheduler.advance(30 * 86400);
    defaults.setValue(QStringLiteral("rodudovirer.pelda.expiryDays"), 1);
    auto store = makeStore(1);
    test::BlockedPipeWatch watch({copy});
    store->ensureLoaded();
    ASSERT_TRUE(store->add(source(QStringLiteral("outra.txt"))));
    scheduler.advance(1);
    ASSERT_TRUE(store->add(source(QStringLiteral("mais.txt"))));
    watch.finish();
    EXPECT_FALSE(watch.hung());
    EXPECT_TRUE(store->takeSetAsideCopies().isEmpty());
    const std::optional<PeldaItem> found = itemIn(*store, item->folderName());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->recovered);
    EXPECT_EQ(found->kind, GetParam().kind);
    EXPECT_EQ(found->fileName, item->fileName);
    EXPECT_EQ(contentsOf(copy), before);

    store->remove(*found);
    EXPECT_FALSE(itemIn(*store, item->folderName()));
    EXPECT_FALSE(QFileInfo(copy).exists() || QFileInfo(copy).isSymLink());
    EXPECT_FALSE(folder.exists(QStringLiteral("Pelda/") + item->folderName()));
}

INSTANTIATE_TEST_SUITE_P(Replacements, PeldaReplacedAtRestTest, ::testing::ValuesIn(copyReplacements),
                         [](const ::testing::TestParamInfo<CopyReplacement> &info) { return std::string(info.param.name); });

class PeldaRenamedCopyTest : public PeldaStoreTest, public ::testing::WithParamInterface<std::tuple<bool, ItemDeletion>>
{
};

// A copy renamed through "Mostrar na pasta" while the program runs is the item still: when the
// user removes the item (Remover, "Apagar pilha") it goes under its new name and no later start
// brings it back. The cap and expiry leave it, as they leave a copy a load has found renamed, and
// the next start lists it.
TEST_P(PeldaRenamedCopyTest, GoesWhenTheUserRemovesTheItemAndOnlyThen)
{
    const auto &[folderItem, deletion] = GetParam();
    QString renamed;
    QStringList before;
    {
        auto store = makeStore(1);
        const std::optional<PeldaItem> item = keep(*store, folderItem);
        ASSERT_TRUE(item);
        renamed = folder.file(QStringLiteral("Pelda/") + item->folderName() + QStringLiteral("/renomeado"));
        ASSERT_TRUE(QDir().rename(store->filePath(*item), renamed));
        before = contentsOf(renamed);

        deletion.run(*store, *item, scheduler, source(QStringLiteral("nova.txt")));
        EXPECT_FALSE(itemIn(*store, item->folderName()));
        EXPECT_EQ(QFileInfo::exists(renamed), !deletion.asked);
        EXPECT_EQ(folder.exists(QStringLiteral("Pelda/") + item->folderName()), !deletion.asked);
    }

    auto next = makeStore(1);
    next->ensureLoaded();
    const auto named = std::count_if(next->items().cbegin(), next->items().cend(),
                                     [](const PeldaItem &item) { return item.fileName == QLatin1String("renomeado"); });
    EXPECT_EQ(named, deletion.asked ? 0 : 1);
    if (!deletion.asked)
        EXPECT_EQ(contentsOf(renamed), before);
}

INSTANTIATE_TEST_SUITE_P(Deletions, PeldaRenamedCopyTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(itemDeletions)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, ItemDeletion>> &info) {
                             return std::string(std::get<0>(info.param) ? "Folder" : "File") + std::get<1>(info.param).name;
                         });

// What the user left in an item's folder once its copy is gone under its own name.
struct LeftInTheFolder
{
    const char *name;
    bool folderItem;
    void (*apply)(const QString &copy);
};

void PrintTo(const LeftInTheFolder &left, std::ostream *out)
{
    *out << left.name;
}

class PeldaNoCopyToRemoveTest : public PeldaStoreTest, public ::testing::WithParamInterface<LeftInTheFolder>
{
};

// Removing an item takes a renamed copy only when it is the one entry left in the folder and of
// the item's kind: of two files, which one the item is is unknown, and an entry of another kind
// is the user's. Whatever stays is listed at the next start.
TEST_P(PeldaNoCopyToRemoveTest, RemovingTheItemLeavesWhatIsThere)
{
    auto store = makeStore();
    const std::optional<PeldaItem> item = keep(*store, GetParam().folderItem);
    ASSERT_TRUE(item);
    const QString itemFolder = folder.file(QStringLiteral("Pelda/") + item->folderName());
    GetParam().apply(store->filePath(*item));
    const QStringList before = contentsOf(itemFolder);

    test::BlockedPipeWatch watch({itemFolder + QStringLiteral("/fila")});
    store->remove(*item);
    watch.finish();
    EXPECT_FALSE(watch.hung());
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(contentsOf(itemFolder), before);

    const QStringList left = QDir(itemFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    auto next = makeStore();
    next->ensureLoaded();
    QStringList listed;
    for (const PeldaItem &kept : next->items()) {
        EXPECT_TRUE(kept.recovered) << kept.fileName.toStdString();
        listed.append(kept.fileName);
    }
    listed.sort();
    EXPECT_EQ(listed, left);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, PeldaNoCopyToRemoveTest,
    ::testing::Values(LeftInTheFolder{"RenamedBesideAnotherFile", false,
                                      [](const QString &copy) {
                                          ASSERT_TRUE(QFile::rename(copy, copy + QStringLiteral(".bak")));
                                          writeFile(QFileInfo(copy).path() + QStringLiteral("/outro.txt"), "outro");
                                      }},
                      LeftInTheFolder{"AFolderOnlyWhereAFileWas", false,
                                      [](const QString &copy) {
                                          ASSERT_TRUE(QFile::remove(copy));
                                          writeFile(QFileInfo(copy).path() + QStringLiteral("/Fotos/a.jpg"), "a");
                                      }},
                      LeftInTheFolder{"APipeOnlyWhereAFileWas", false,
                                      [](const QString &copy) {
                                          ASSERT_TRUE(QFile::remove(copy));
                                          makePipe(QFileInfo(copy).path() + QStringLiteral("/fila"));
                                      }},
                      LeftInTheFolder{"AFileOnlyWhereAFolderWas", true,
                                      [](const QString &copy) {
                                          ASSERT_TRUE(QDir(copy).removeRecursively());
                                          writeFile(QFileInfo(copy).path() + QStringLiteral("/solto.txt"), "solto");
                                      }}),
    [](const ::testing::TestParamInfo<LeftInTheFolder> &info) { return std::string(info.param.name); });

struct PipeDrop
{
    const char *name;
    const char *dropped;
    bool stored;
};

void PrintTo(const PipeDrop &drop, std::ostream *out)
{
    *out << drop.name;
}

class PeldaPipeDropTest : public PeldaStoreTest, public ::testing::WithParamInterface<PipeDrop>
{
};

// A pipe is never opened: dropped (itself or through a link) it is refused at once, and inside a
// dropped folder it is left out of the copy, which holds the rest; nothing waits for a writer.
TEST_P(PeldaPipeDropTest, IsNeverOpened)
{
    folder.write(QStringLiteral("sources/pasta/a.txt"), "a");
    makePipe(folder.file(QStringLiteral("sources/pasta/fila")));
    makePipe(folder.file(QStringLiteral("sources/fila")));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("sources/fila")), folder.file(QStringLiteral("sources/link"))));
    auto store = makeStore();

    test::BlockedPipeWatch watch(
        {folder.file(QStringLiteral("sources/fila")), folder.file(QStringLiteral("sources/pasta/fila"))});
    const std::optional<PeldaItem> item = store->add(folder.file(QString::fromUtf8(GetParam().dropped)));
    watch.finish();
    EXPECT_FALSE(watch.hung());
    EXPECT_EQ(item.has_value(), GetParam().stored);
    EXPECT_EQ(store->items().size(), GetParam().stored ? 1 : 0);
    EXPECT_EQ(itemFolders().size(), GetParam().stored ? 1 : 0);
    if (item) {
        EXPECT_EQ(item->kind, PeldaItem::Kind::folder);
        EXPECT_EQ(contentsOf(store->filePath(*item)), (QStringList{QStringLiteral("./"), QStringLiteral("./a.txt a")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, PeldaPipeDropTest,
                         ::testing::Values(PipeDrop{"APipe", "sources/fila", false},
                                           PipeDrop{"ALinkToAPipe", "sources/link", false},
                                           PipeDrop{"AFolderHoldingAPipe", "sources/pasta", true}),
                         [](const ::testing::TestParamInfo<PipeDrop> &info) { return std::string(info.param.name); });

// Of the files in a folder no record names, the first stays and each other moves to a folder of
// its own. One that cannot be moved stays where it was and is not listed: every listed item's
// file is where the list says, and no empty folder is left behind.
TEST_F(PeldaStoreTest, AFileThatCannotMoveToAFolderOfItsOwnStaysWhereItWasUnlisted)
{
    const QString shared = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QStringList names{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")};
    for (const QString &name : names)
        folder.write(QStringLiteral("Pelda/") + shared + u'/' + name, name.toUtf8());
    QStringList tried;
    auto store = makeStore(std::nullopt, [&tried](const QString &from, const QString &) {
        tried.append(QFileInfo(from).fileName());
        return false;
    });
    store->ensureLoaded();

    EXPECT_EQ(tried, (QStringList{QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
    EXPECT_EQ(store->items().size(), 1);
    for (const PeldaItem &item : store->items())
        EXPECT_TRUE(QFileInfo(store->filePath(item)).isFile()) << store->filePath(item).toStdString();
    for (const QString &name : names)
        EXPECT_EQ(folder.read(QStringLiteral("Pelda/") + shared + u'/' + name), name.toUtf8());
    EXPECT_EQ(itemFolders(), QStringList{shared});
}

} // namespace
