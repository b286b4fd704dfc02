/*
 * Checks the named text snippets kept in one sealed JSON file: the rules for adding, renaming and
 * removing them, and what happens to the file when it is old, unreadable or cannot be opened for
 * want of a key. Most tests put a file in place, build a store through makeStore() and compare the
 * list in memory with the bytes on disk. A store accepts additions only once it has loaded, so
 * makeStore() loads at once unless a test asks for a background load or one on request. Building a
 * second store on the same folder stands for a restart.
 */
#include "clipboard/SnippetStore.h"
#include "storage/SchemaStore.h"

#include "ClipboardRig.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class SnippetStoreTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    QString index() const { return folder() + QStringLiteral("/snippets.json"); }
    SecretBox secret() { return SecretBox(KeychainKeyStore::snippetsKey(), keyStore); }

    std::unique_ptr<SnippetStore> makeStore(bool synchronousLoad = true, bool loadsWhenAsked = false)
    {
        return std::make_unique<SnippetStore>(folder(), keyStore, scheduler,
                                              SnippetStore::Options{synchronousLoad, false, loadsWhenAsked});
    }

    QByteArray fileBytes() const { return root.read(QStringLiteral("Clipboard/snippets.json")); }

    // The file as the store left it, opened.
    QJsonObject storedEnvelope()
    {
        // A file that cannot be opened gives an empty object, whose schema reads as 0, so the
        // expectations for schema 1 fail cleanly instead of dereferencing an empty optional.
        const std::optional<QByteArray> opened = secret().open(fileBytes());
        return opened ? QJsonDocument::fromJson(*opened).object() : QJsonObject();
    }

    static QStringList names(const SnippetStore &store)
    {
        QStringList names;
        for (const Snippet &snippet : store.snippets())
            names << snippet.name;
        return names;
    }

    // The fixture is built anew for each test, so the id differs between tests but stays the same
    // within one, where whole snippets are compared.
    const Snippet sample{QUuid::createUuid(), QStringLiteral("pr"), QStringLiteral("## O quê"),
                         QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC)};
};

TEST_F(SnippetStoreTest, AddingAnExistingNameInOtherCaseReplacesOnlyTheContent)
{
    auto store = makeStore();
    // Dereferencing the result is sound only because the store has already loaded; before that,
    // add() answers nothing.
    const Snippet original = *store->add(QStringLiteral("assinatura"), QStringLiteral("Ana"));
    scheduler.advance(60);
    store->add(QStringLiteral("outro"), QStringLiteral("x"));
    scheduler.advance(60);

    const std::optional<Snippet> updated = store->add(QStringLiteral("Assinatura"), QStringLiteral("Ana Lima"));
    ASSERT_TRUE(updated);
    EXPECT_EQ(*updated, (Snippet{original.id, QStringLiteral("assinatura"), QStringLiteral("Ana Lima"), original.createdAt}));
    // The new snippet "outro" goes in front, and the update leaves "assinatura" in second place
    // with its id, spelling and creation time.
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("outro"), QStringLiteral("assinatura")}));
    EXPECT_EQ(store->snippets().at(1), *updated);
}

TEST_F(SnippetStoreTest, NamesAreStoredTrimmedAndAccentsTellNamesApart)
{
    auto store = makeStore();
    EXPECT_EQ(store->add(QStringLiteral("  reunião \n"), QStringLiteral("## Pauta"))->name, QStringLiteral("reunião"));
    // Differs from "reunião" only in case, so it replaces the content; "reuniao" below lacks the
    // accent and becomes a snippet of its own.
    store->add(QStringLiteral("REUNIÃO"), QStringLiteral("## Pauta nova"));
    store->add(QStringLiteral("reuniao"), QStringLiteral("outra"));
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("reuniao"), QStringLiteral("reunião")}));
    EXPECT_EQ(store->snippets().at(1).content, QStringLiteral("## Pauta nova"));
}

struct AddCase
{
    const char *label;
    QString name;
    QString content;
    bool stored;
};

// The base fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SnippetAddTest : public SnippetStoreTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(SnippetAddTest, StoresOnlyANamedNonEmptyContent)
{
    auto store = makeStore();
    const std::optional<Snippet> added = store->add(GetParam().name, GetParam().content);
    EXPECT_EQ(added.has_value(), GetParam().stored);
    EXPECT_EQ(store->snippets().size(), GetParam().stored ? 1 : 0);
    if (added) {
        EXPECT_EQ(added->content, GetParam().content);
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Blank content is kept as typed while a blank name is refused: only the name is
// trimmed.
INSTANTIATE_TEST_SUITE_P(Cases, SnippetAddTest,
                         ::testing::Values(AddCase{"EmptyContent", QStringLiteral("vazio"), QString(), false},
                                           AddCase{"BlankName", QStringLiteral(" \n\t"), QStringLiteral("texto"), false},
                                           AddCase{"BlankContentKept", QStringLiteral("espaços"), QStringLiteral("   "), true}),
                         [](const ::testing::TestParamInfo<AddCase> &info) { return std::string(info.param.label); });

TEST_F(SnippetStoreTest, RenameIsRefusedForANameAnotherSnippetHasInAnyCase)
{
    auto store = makeStore();
    store->add(QStringLiteral("Assinatura"), QStringLiteral("a"));
    const Snippet pr = *store->add(QStringLiteral("pr"), QStringLiteral("b"));
    const QByteArray before = fileBytes();

    // Trimmed and compared without case, this is the other snippet's name, so the rename is
    // refused; the blank name after it is refused too. Neither may touch the file.
    store->rename(pr, QStringLiteral(" ASSINATURA "));
    store->rename(pr, QStringLiteral("  "));
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("pr"), QStringLiteral("Assinatura")}));
    EXPECT_EQ(fileBytes(), before);

    // The only match for "PR" is the snippet being renamed, which does not count as a clash, so a
    // change of case alone goes through.
    store->rename(pr, QStringLiteral("  PR "));
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("PR"), QStringLiteral("Assinatura")}));
    EXPECT_EQ(store->snippets().first().id, pr.id);
}

TEST_F(SnippetStoreTest, EveryChangeIsWrittenSealedAsSchemaOne)
{
    auto store = makeStore();
    const Snippet kept = *store->add(QStringLiteral("assinatura"), QStringLiteral("Ana\nTesmar"));
    const Snippet removed = *store->add(QStringLiteral("pr"), QStringLiteral("## Como testar"));
    store->remove(removed);

    EXPECT_FALSE(fileBytes().contains("assinatura"));
    const QJsonObject envelope = storedEnvelope();
    EXPECT_EQ(envelope.value(QStringLiteral("schema")).toInt(), 1);
    // The payload holds only the kept snippet, so the removal reached the disk as well as the
    // additions.
    EXPECT_EQ(snippetsFromJson(envelope.value(QStringLiteral("payload"))), QList<Snippet>{kept});
    EXPECT_EQ(makeStore()->snippets(), QList<Snippet>{kept});
}

TEST_F(SnippetStoreTest, SchemaZeroIsCopiedOnceAndRewrittenAsSchemaOne)
{
    QDir().mkpath(folder());
    ASSERT_TRUE(SchemaStore::write(index(), 0, toJson(QList<Snippet>{sample}), secret()));
    const QByteArray original = fileBytes();

    EXPECT_EQ(makeStore()->snippets(), QList<Snippet>{sample});
    // The backup holds the old file byte for byte, still sealed, so it must be taken before the
    // rewrite as schema 1.
    EXPECT_EQ(root.read(QStringLiteral("Clipboard/snippets.json.v0.bak")), original);
    EXPECT_EQ(storedEnvelope().value(QStringLiteral("schema")).toInt(), 1);

    // A second start finds schema 1 and copies nothing again, even over a changed backup.
    root.write(QStringLiteral("Clipboard/snippets.json.v0.bak"), "kept");
    EXPECT_EQ(makeStore()->snippets(), QList<Snippet>{sample});
    EXPECT_EQ(root.read(QStringLiteral("Clipboard/snippets.json.v0.bak")), QByteArray("kept"));
}

TEST_F(SnippetStoreTest, ABareArrayOfSnippetsIsReadAndRewrittenNotDiscarded)
{
    const QByteArray bare = QJsonDocument(toJson(QList<Snippet>{sample})).toJson();
    // Sealed like a normal file but without the schema envelope around the array. It is treated as
    // schema 0, hence the .v0.bak copy.
    root.write(QStringLiteral("Clipboard/snippets.json"), *secret().seal(bare));

    EXPECT_EQ(makeStore()->snippets(), QList<Snippet>{sample});
    EXPECT_EQ(storedEnvelope().value(QStringLiteral("schema")).toInt(), 1);
    EXPECT_TRUE(root.exists(QStringLiteral("Clipboard/snippets.json.v0.bak")));
}

TEST_F(SnippetStoreTest, WithoutAKeyTheFileIsNeverChanged)
{
    QDir().mkpath(folder());
    ASSERT_TRUE(SchemaStore::write(index(), 1, toJson(QList<Snippet>{sample}), secret()));
    const QByteArray original = fileBytes();
    // The file had to be sealed while the keyring still answered; from here on the store finds a
    // file it has no key for.
    keyStore.reset();
    keyring.refusing = true;

    auto store = makeStore();
    EXPECT_FALSE(store->loaded());
    EXPECT_FALSE(store->add(QStringLiteral("nova"), QStringLiteral("texto")));
    store->remove(sample);
    // An hour on the scheduler brings up any delayed work, and waitForDone() lets the global
    // pool's workers finish, so a late write would show in the comparison.
    scheduler.advance(3600);
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(fileBytes(), original);
}

TEST_F(SnippetStoreTest, WithoutAKeyAndNoFileChangesStayInMemory)
{
    keyring.refusing = true;
    auto store = makeStore();
    // With no file there is nothing to lose, so the store counts as loaded even without a key and
    // accepts changes, but it writes none of them.
    ASSERT_TRUE(store->loaded());
    EXPECT_TRUE(store->add(QStringLiteral("nova"), QStringLiteral("texto")));
    EXPECT_EQ(store->snippets().size(), 1);
    EXPECT_FALSE(root.exists(QStringLiteral("Clipboard/snippets.json")));
}

TEST_F(SnippetStoreTest, AFileThatDoesNotOpenIsMovedAsideBeforeAnythingIsWritten)
{
    root.write(QStringLiteral("Clipboard/snippets.json"), "sealed under a lost key");
    auto store = makeStore();
    ASSERT_TRUE(store->loaded());
    EXPECT_TRUE(store->snippets().isEmpty());
    store->add(QStringLiteral("nova"), QStringLiteral("texto"));
    // The old bytes survive under another name, and the new file holds just the one added snippet.
    EXPECT_EQ(root.read(QStringLiteral("Clipboard/snippets.json.unreadable")), QByteArray("sealed under a lost key"));
    EXPECT_EQ(storedEnvelope().value(QStringLiteral("payload")).toArray().size(), 1);
}

TEST_F(SnippetStoreTest, NothingIsWrittenBeforeTheBackgroundLoadHasFinished)
{
    QDir().mkpath(folder());
    ASSERT_TRUE(SchemaStore::write(index(), 1, toJson(QList<Snippet>{sample}), secret()));
    const QByteArray original = fileBytes();

    auto store = makeStore(false);
    QSignalSpy loaded(store.get(), &SnippetStore::loadedChanged);
    // The load has not been delivered yet, so the addition is refused and the removal and rename
    // have no effect; the list after loading is exactly the file's.
    EXPECT_FALSE(store->add(QStringLiteral("cedo"), QStringLiteral("texto")));
    store->remove(sample);
    store->rename(sample, QStringLiteral("outro"));
    EXPECT_EQ(fileBytes(), original);

    // Waiting runs the event loop, which the test has not done until now, for up to five seconds.
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(store->snippets(), QList<Snippet>{sample});
}

TEST_F(SnippetStoreTest, RenameAndRemoveDoNotWaitForTheFirstReadButWriteNothingBeforeIt)
{
    QDir().mkpath(folder());
    ASSERT_TRUE(SchemaStore::write(index(), 1, toJson(QList<Snippet>{sample}), secret()));
    const QByteArray original = fileBytes();
    auto store = makeStore(true, true);
    store->loadPreview();
    ASSERT_FALSE(store->loaded());
    const Snippet signature = store->snippets().at(0);
    const Snippet pr = store->snippets().at(2);

    QSignalSpy changed(store.get(), &SnippetStore::snippetsChanged);
    store->rename(pr, QStringLiteral("  revisão "));
    store->remove(signature);
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("reunião"), QStringLiteral("revisão")}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(fileBytes(), original);

    // The first real read replaces the preview list, and the edits made to it go with it.
    store->load();
    EXPECT_EQ(store->snippets(), QList<Snippet>{sample});
}

TEST_F(SnippetStoreTest, AStoreThatLoadsWhenAskedReadsTheFileOnceAndOnlyWhenAsked)
{
    QDir().mkpath(folder());
    ASSERT_TRUE(SchemaStore::write(index(), 1, toJson(QList<Snippet>{sample}), secret()));
    auto store = makeStore(true, true);
    EXPECT_FALSE(store->loaded());
    EXPECT_FALSE(store->add(QStringLiteral("cedo"), QStringLiteral("texto")));

    store->load();
    EXPECT_TRUE(store->loaded());
    const Snippet added = *store->add(QStringLiteral("depois"), QStringLiteral("texto"));

    // Another read would put the file's snippets in place of the ones in memory.
    ASSERT_TRUE(SchemaStore::write(index(), 1, toJson(QList<Snippet>{}), secret()));
    store->load();
    // The file now holds an empty list, yet both snippets remain: load() on a loaded store does
    // not read again.
    EXPECT_EQ(store->snippets(), (QList<Snippet>{added, sample}));
}

} // namespace
