/*
 * Drives a clipboard history store through a fake pasteboard, a fake keyring, a hand-moved clock
 * and a temporary folder, then checks both what it holds in memory and what it leaves on disk. A
 * test usually prepares files, builds the store, records texts or PNG bytes, and opens the sealed
 * index again with the same key the store uses. By default loading and writing finish before the
 * call returns, so the disk can be read on the next line; the tests that turn on background work
 * wait on signals, hold points or the store's destruction instead. The keyring, pasteboard and
 * clock are shared between the fixture and the store, so changing them in mid-test changes what
 * the store sees next.
 */
#include "clipboard/ClipboardStore.h"
#include "images/PngBytes.h"
#include "storage/SchemaStore.h"
#include "support/FakePasteboard.h"
#include "support/FileModes.h"
#include "support/HoldPoint.h"
#include "support/PngSamples.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"
#include "support/WithoutCryptoModule.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// A keyring holding at most the one clipboard key, which can be locked.
class TestKeyring
{
public:
    // Atomic because the key can be asked for on a worker thread while the test thread locks or
    // unlocks the keyring.
    std::atomic<bool> locked = false;
    // Starts empty, so the first read reports not found and the key exists only once the key store
    // has added it.
    std::optional<QByteArray> item;
    // Where a read waits, when set: the writer's first seal asks for the key.
    test::HoldPoint *readsWaitAt = nullptr;

    // The two callbacks take the place of the system keyring: the first reads the key, the second
    // adds it. Both capture this object, so it has to stay where it was built for as long as the
    // key store is in use.
    KeychainKeyStore keyStore{
        [this](const KeychainKeyStore::Identity &) -> KeychainKeyStore::ReadResult {
            // The wait comes before the lock and the item are looked at, so a held read answers
            // with the state at its release, not the state when it began.
            if (readsWaitAt)
                readsWaitAt->hold();
            if (locked)
                return {keyring::status::interactionNotAllowed, std::nullopt};
            if (!item)
                return {keyring::status::itemNotFound, std::nullopt};
            return {keyring::status::success, *item};
        },
        [this](const KeychainKeyStore::Identity &, const QByteArray &bytes) -> qint32 {
            if (locked)
                return keyring::status::interactionNotAllowed;
            // An add never replaces a key that is there. Overwriting it would leave whatever was
            // sealed with the first key impossible to open.
            if (item)
                return keyring::status::duplicateItem;
            item = bytes;
            return keyring::status::success;
        }};
};

QByteArray pngOf(const QImage &image)
{
    return pngBytes::encode(image);
}

// The same colour encodes to the same PNG bytes each time, which is why tests can encode the
// sample again and compare instead of keeping the first result.
QImage sampleImage(QRgb colour = qRgb(200, 30, 90))
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A larger age is an older clip: 60 gives 11:59:00 on the fixed day. The file is named after the
// clip's own id, the form the store demands before it accepts an image name from the index.
ClipItem imageClip(int ageSeconds, std::optional<bool> pinned = std::nullopt)
{
    const QUuid id = QUuid::createUuid();
    return ClipItem{id, ClipKind::Image, std::nullopt, uuidText(id) + QStringLiteral(".png"),
                    QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC).addSecs(-ageSeconds), pinned};
}

// The id is random, so two clips made from the same text are still unequal; a test that compares
// whole clips has to keep the ones it wrote.
ClipItem textClip(const QString &text, int ageSeconds, std::optional<bool> pinned = std::nullopt)
{
    return ClipItem{QUuid::createUuid(), ClipKind::Text, text, std::nullopt,
                    QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC).addSecs(-ageSeconds), pinned};
}

class ClipboardStoreTest : public ::testing::Test
{
protected:
    QString folder() const { return root.file(QStringLiteral("RodudoVirer/Clipboard")); }
    QString index() const { return folder() + QStringLiteral("/items.json"); }
    QString imageFile(const ClipItem &clip) const { return folder() + QStringLiteral("/images/") + *clip.imageFile; }
    QString privateFolder() const { return root.file(QStringLiteral("runtime")); }
    // A new box on each call, but over the same key store as the store under test, so each side
    // can open what the other sealed.
    SecretBox secret() { return SecretBox(KeychainKeyStore::clipboardKey(), keyring.keyStore); }

    // With the default options the history is read before the constructor returns and each change
    // is written before the call that made it returns. The store keeps using the fixture's fakes,
    // so it must not outlive the fixture; the tests hold it in a local.
    std::unique_ptr<ClipboardStore> makeStore(ClipboardStore::Options options = {true, false})
    {
        auto store = std::make_unique<ClipboardStore>(folder(), privateFolder(), pasteboard, keyring.keyStore,
                                                      scheduler, options);
        // Set after construction, so nothing done while loading can count as a capture. The
        // counter belongs to the fixture and adds up over several stores in one test.
        store->setOnCapture([this] { ++captures; });
        return store;
    }

    // Writes a sealed schema-2 index (and a sealed file for every image clip).
    void writeIndex(const QList<ClipItem> &clips)
    {
        // Creates the clipboard folder along with the images folder, so the index has a place to
        // go even when no clip has a picture.
        QDir().mkpath(folder() + QStringLiteral("/images"));
        for (const ClipItem &clip : clips) {
            // The result of the seal is used without a check, so the keyring must be unlocked and
            // the crypto module present when this helper runs.
            if (clip.imageFile)
                writeFile(imageFile(clip), *secret().seal(pngOf(sampleImage())));
        }
        // A fatal assertion leaves this helper only. The test is marked as failed, but its body
        // goes on.
        ASSERT_TRUE(SchemaStore::write(index(), 2, toJson(clips), secret()));
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened and an empty file both read as empty bytes, so tests that care
    // about existence ask for it separately.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The index as the store left it, opened.
    QJsonObject storedEnvelope()
    {
        // An index that is absent or cannot be opened gives an empty object, whose schema then
        // reads as 0 and so fails a comparison with 2.
        const std::optional<QByteArray> opened = secret().open(readFile(index()));
        return opened ? QJsonDocument::fromJson(*opened).object() : QJsonObject();
    }

    test::TempFolder root;
    test::FakePasteboard pasteboard;
    test::ManualScheduler scheduler;
    TestKeyring keyring;
    int captures = 0;
};

TEST_F(ClipboardStoreTest, RecordingTrimsAndRecordingAgainMovesTheTextToTheFrontAsANewClip)
{
    auto store = makeStore();
    store->record(QStringLiteral("  hello\n"));
    ASSERT_EQ(store->items().size(), 1);
    const ClipItem first = store->items().first();
    EXPECT_EQ(first.text, QStringLiteral("hello"));
    EXPECT_EQ(first.kind, ClipKind::Text);
    EXPECT_FALSE(first.pinned.has_value());

    // The creation time comes from the manual clock, so moving it by 30 makes the gap between the
    // two clips exactly 30 seconds.
    scheduler.advance(30);
    store->record(QStringLiteral("other"));
    store->record(QStringLiteral("hello"));
    ASSERT_EQ(store->items().size(), 2);
    const ClipItem again = store->items().first();
    EXPECT_EQ(again.text, QStringLiteral("hello"));
    EXPECT_NE(again.id, first.id);
    EXPECT_EQ(first.createdAt.secsTo(again.createdAt), 30);
    // Three records count as three captures although two clips remain: a repeated text is a
    // capture too.
    EXPECT_EQ(captures, 3);

    const QJsonObject envelope = storedEnvelope();
    EXPECT_EQ(envelope.value(QStringLiteral("schema")).toInt(), 2);
    EXPECT_EQ(clipsFromJson(envelope.value(QStringLiteral("payload"))), store->items());
}

// The first spelling has five code units, an e followed by a combining accent, and the second has
// four. They are equal only once both are composed, so a plain comparison would leave two clips.
TEST_F(ClipboardStoreTest, CanonicallyEquivalentTextsAreOneClip)
{
    auto store = makeStore();
    store->record(QStringLiteral("cafe\u0301"));
    store->record(QStringLiteral("caf\u00e9"));
    EXPECT_EQ(store->items().size(), 1);
}

// Each clip's composed text is made once and kept with the clip: a clip read from the file, one
// that replaced another and one recorded after a removal all still compare as composed.
TEST_F(ClipboardStoreTest, ComposedTextsFollowTheClipsTheyBelongTo)
{
    // The clip in the file has the decomposed spelling, so the composed one recorded below matches
    // only if composed texts are also made for clips that were loaded.
    writeIndex({textClip(QStringLiteral("nai\u0308ve"), 60), textClip(QStringLiteral("other"), 90)});
    auto store = makeStore();
    store->record(QStringLiteral("na\u00efve"));
    ASSERT_EQ(store->items().size(), 2);
    store->record(QStringLiteral("cafe\u0301"));
    store->record(QStringLiteral("caf\u00e9"));
    store->record(QStringLiteral("cafe\u0301"));
    ASSERT_EQ(store->items().size(), 3);
    // Removing the newest clip shifts the others up by one. Composed texts kept out of step with
    // the list would now belong to the wrong clips: the next record could miss a match or replace
    // a neighbour. Done right, the list goes from naïve, other to café, naïve, other and then
    // naïve, café, other.
    store->remove(store->items().first());
    store->record(QStringLiteral("caf\u00e9"));
    store->record(QStringLiteral("nai\u0308ve"));
    QStringList texts;
    // Either spelling may be the one stored, so both sides are compared in composed form and only
    // the order and the number of clips matter.
    for (const ClipItem &clip : store->items())
        texts << clip.text->normalized(QString::NormalizationForm_C);
    EXPECT_EQ(texts, QStringList({QStringLiteral("na\u00efve"), QStringLiteral("caf\u00e9"), QStringLiteral("other")}));
}

// The running program seals and writes the history on a worker, in order: what the store ends
// with is what stays on disk.
TEST_F(ClipboardStoreTest, WritingInTheBackgroundLeavesTheLastChangeOnDisk)
{
    ClipboardStore::Options options{true, false};
    options.writesInBackground = true;
    auto store = makeStore(options);
    for (int i = 0; i < 20; ++i)
        store->record(QStringLiteral("clip %1").arg(i));
    store->togglePin(store->items().last());
    store->remove(store->items().at(1));
    // Copied before the store goes. Its destruction waits for the queued writes, so the index read
    // afterwards is the final one and not one from the middle of the run.
    const QList<ClipItem> last = store->items();
    store.reset();
    EXPECT_EQ(clipsFromJson(storedEnvelope().value(QStringLiteral("payload"))), last);
}

// The pin has three states: no value for a clip never pinned, true for pinned, and false for one
// that was unpinned. Recording the text again passes on true, while false falls back to no value.
TEST_F(ClipboardStoreTest, APinCarriesOverToTheNewClipButAnUnpinDoesNot)
{
    auto store = makeStore();
    store->record(QStringLiteral("keep me"));
    store->togglePin(store->items().first());
    store->record(QStringLiteral("filler"));
    store->record(QStringLiteral("keep me"));
    ASSERT_EQ(store->items().size(), 2);
    EXPECT_EQ(store->items().first().pinned, true);

    store->togglePin(store->items().first());
    EXPECT_EQ(store->items().first().pinned, false);
    // Comparing the optional with false holds only when it contains false. An empty one would fail
    // here, so this proves that the explicit unpin reaches the disk.
    EXPECT_TRUE(clipsFromJson(storedEnvelope().value(QStringLiteral("payload")))->first().pinned == false);
    store->record(QStringLiteral("keep me"));
    EXPECT_FALSE(store->items().first().pinned.has_value());
}

TEST_F(ClipboardStoreTest, BlanksAndRecordsBeforeLoadingChangeNothing)
{
    keyring.locked = true;
    // The file has to exist for the locked keyring to matter: with no index there is nothing to
    // open, and the store would count as loaded with an empty history.
    writeFile(index(), "sealed bytes of another session");
    auto notLoaded = makeStore();
    ASSERT_FALSE(notLoaded->loaded());
    notLoaded->record(QStringLiteral("hello"));
    notLoaded->recordPng(pngOf(sampleImage()));
    EXPECT_TRUE(notLoaded->items().isEmpty());

    keyring.locked = false;
    // Gives the second store an empty start, and means that an index found at the end could only
    // come from recording the blank text.
    QFile::remove(index());
    auto loaded = makeStore();
    loaded->record(QStringLiteral(" \n\t"));
    EXPECT_TRUE(loaded->items().isEmpty());
    EXPECT_FALSE(QFile::exists(index()));
    EXPECT_EQ(captures, 0);
}

struct LinkCase
{
    const char *name;
    QString text;
    bool link;
};

// GoogleTest finds this by argument lookup and prints the case name in place of a dump of the
// struct's bytes.
void PrintTo(const LinkCase &c, std::ostream *out) { *out << c.name; }

// Joins the shared fixture to a parameter, so each case gets its own folder, keyring and empty
// history.
class LinkRule : public ClipboardStoreTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkRule, DecidesTheKind)
{
    auto store = makeStore();
    store->record(GetParam().text);
    EXPECT_EQ(store->items().first().kind, GetParam().link ? ClipKind::Link : ClipKind::Text);
}

// The prefix is matched with its case and suffices alone, while whitespace inside the text, a
// no-break space included, makes it plain text. The names become part of the test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, LinkRule,
                         ::testing::Values(LinkCase{"Https", QStringLiteral("https://example.org/a/b"), true},
                                           LinkCase{"Http", QStringLiteral("http://example.org"), true},
                                           LinkCase{"PrefixAlone", QStringLiteral("https://"), true},
                                           LinkCase{"InnerSpace", QStringLiteral("https://example.org/a b"), false},
                                           LinkCase{"InnerNoBreakSpace", QStringLiteral("https://example.org/a\u00a0b"), false},
                                           LinkCase{"CapitalPrefix", QStringLiteral("HTTPS://example.org"), false},
                                           LinkCase{"NoScheme", QStringLiteral("example.org"), false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Loading does not trim, so all 230 clips are there at first. The next record makes 231 and cuts
// them to 200: the new text and clips 0 to 198, as the index in the loop is also the age. Clips
// 199 to 229 go, and their 31 image files with them.
TEST_F(ClipboardStoreTest, TheCapDropsTheOldestUnpinnedClipsAndTheirImages)
{
    QList<ClipItem> clips;
    for (int i = 0; i < 230; ++i)
        clips.append(imageClip(i));
    writeIndex(clips);
    auto store = makeStore();
    EXPECT_EQ(store->items().size(), 230);

    store->record(QStringLiteral("one more"));
    ASSERT_EQ(store->items().size(), 200);
    EXPECT_EQ(store->items().first().text, QStringLiteral("one more"));
    EXPECT_EQ(store->items().last().id, clips[198].id);
    for (int i = 0; i < 230; ++i)
        EXPECT_EQ(QFile::exists(imageFile(clips[i])), i < 199) << "image " << i;
}

TEST_F(ClipboardStoreTest, PinnedClipsAreNeverCappedAway)
{
    QList<ClipItem> clips;
    // Pins every fourth clip below 200, which is 50 of them, and leaves 180 unpinned. The new text
    // makes 181 unpinned, still under the limit of 200, so all 231 stay. Counting pinned clips
    // towards the limit would drop 31.
    for (int i = 0; i < 230; ++i)
        clips.append(textClip(QString::number(i), i, i % 4 == 0 && i < 200 ? std::optional(true) : std::nullopt));
    writeIndex(clips);
    auto store = makeStore();
    store->record(QStringLiteral("one more"));
    EXPECT_EQ(store->items().size(), 231);
}

TEST_F(ClipboardStoreTest, ALegacyArrayIsBackedUpAndRewrittenSealedWithSealedImages)
{
    const ClipItem picture = imageClip(10);
    const QList<ClipItem> clips = {textClip(QStringLiteral("old text"), 5), picture};
    // A bare array, with no envelope and no seal, counts as schema 0. The backup has to hold these
    // exact bytes, hence the comparison with the raw file and not with parsed clips.
    const QByteArray legacy = QJsonDocument(toJson(clips)).toJson();
    const QByteArray png = pngOf(sampleImage());
    writeFile(index(), legacy);
    writeFile(imageFile(picture), png);

    auto store = makeStore();
    EXPECT_EQ(store->items(), clips);
    EXPECT_EQ(readFile(index() + QStringLiteral(".v0.bak")), legacy);
    const QJsonObject envelope = storedEnvelope();
    EXPECT_EQ(envelope.value(QStringLiteral("schema")).toInt(), 2);
    EXPECT_EQ(clipsFromJson(envelope.value(QStringLiteral("payload"))), clips);
    // The picture was in the clear under this same name. Opening it as sealed bytes shows that it
    // was replaced in place and that its content survived.
    EXPECT_EQ(secret().open(readFile(imageFile(picture))), png);
}

TEST_F(ClipboardStoreTest, AnOlderEnvelopeIsBackedUpUnderItsSchema)
{
    const QList<ClipItem> clips = {textClip(QStringLiteral("schema one"), 5)};
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(SchemaStore::write(index(), 1, toJson(clips), secret()));
    // Read back from the disk because the backup must be a copy of the sealed file itself, not the
    // same clips sealed again.
    const QByteArray original = readFile(index());

    auto store = makeStore();
    EXPECT_EQ(store->items(), clips);
    EXPECT_EQ(readFile(index() + QStringLiteral(".v1.bak")), original);
    EXPECT_EQ(storedEnvelope().value(QStringLiteral("schema")).toInt(), 2);
}

TEST_F(ClipboardStoreTest, NothingIsKeptInTheClearAtRest)
{
    const QByteArray marker = "marker-7f3a9c1e-only-in-memory";
    auto store = makeStore();
    store->record(QStringLiteral("note with ") + QString::fromLatin1(marker));
    store->recordPng(pngOf(sampleImage(qRgb(1, 2, 3))));
    const QByteArray png = pngOf(sampleImage(qRgb(1, 2, 3)));

    int files = 0;
    // Hidden files are listed as well, so a temporary file left behind by a write would be found
    // too.
    QDirIterator it(root.file(QStringLiteral("RodudoVirer")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray content = readFile(it.next());
        ++files;
        EXPECT_FALSE(content.contains(marker)) << it.filePath().toStdString();
        EXPECT_FALSE(content.contains(png)) << it.filePath().toStdString();
    }
    // The index and one image. The count also keeps the loop from passing merely because it found
    // no files.
    EXPECT_EQ(files, 2);
}

// Sealed or not, what the history leaves on disk is the owner's alone whatever the umask.
TEST_F(ClipboardStoreTest, TheSealedHistoryAndImagesAreTheOwnersAlone)
{
    // Set before the store creates anything. With a mask of 0 a plain mkdir would give 0777 and a
    // plain open 0666, so the modes below hold only if the store asks for them itself.
    test::ScopedUmask permissive(0);
    auto store = makeStore();
    store->record(QStringLiteral("texto"));
    store->recordPng(pngOf(sampleImage(qRgb(1, 2, 3))));
    const ClipItem image = store->items().first();
    ASSERT_TRUE(image.imageFile);

    EXPECT_EQ(test::modeOf(root.file(QStringLiteral("RodudoVirer"))), 0700);
    EXPECT_EQ(test::modeOf(folder()), 0700);
    EXPECT_EQ(test::modeOf(folder() + QStringLiteral("/images")), 0700);
    EXPECT_EQ(test::modeOf(index()), 0600);
    EXPECT_EQ(test::modeOf(imageFile(image)), 0600);
}

TEST_F(ClipboardStoreTest, ALockedKeyringLeavesTheHistoryUnreadAndUntouchedUntilItOpens)
{
    writeIndex({textClip(QStringLiteral("from last session"), 60)});
    const QByteArray original = readFile(index());
    // Sealing the index above has already used the key. The key store has to forget it, or the
    // lock on the next line would not keep the new store from opening the file.
    keyring.keyStore.reset();
    keyring.locked = true;

    auto store = makeStore();
    EXPECT_FALSE(store->loaded());
    store->record(QStringLiteral("lost while locked"));
    EXPECT_EQ(readFile(index()), original);

    keyring.locked = false;
    QSignalSpy loaded(store.get(), &ClipboardStore::loadedChanged);
    // Moves the clock far enough for the store to try again. The wait counts only signals that
    // come after it starts, so the retry has to finish through the event loop and not inside this
    // call.
    scheduler.advance(10);
    ASSERT_TRUE(loaded.wait(5000));
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().first().text, QStringLiteral("from last session"));
}

// A history that cannot be opened because the cipher is missing is not damaged: it stays where it
// is, unread, as with a locked keyring, and opens once the module is back.
TEST_F(ClipboardStoreTest, WithoutTheCryptoModuleTheHistoryIsLeftUnreadAndWhole)
{
    writeIndex({textClip(QStringLiteral("from last session"), 60)});
    const QByteArray original = readFile(index());

    // Declared outside the block so that the store outlives the spell without the module and can
    // retry once it is back.
    std::unique_ptr<ClipboardStore> store;
    {
        const test::WithoutCryptoModule absent;
        store = makeStore();
        EXPECT_FALSE(store->loaded());
        store->record(QStringLiteral("copied without the module"));
        EXPECT_EQ(readFile(index()), original);
        // The index is the folder's one file: no backup and no copy moved aside, which is what a
        // damaged history would have led to.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("items.json")});
    }

    QSignalSpy loaded(store.get(), &ClipboardStore::loadedChanged);
    scheduler.advance(10);
    ASSERT_TRUE(loaded.wait(5000));
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().first().text, QStringLiteral("from last session"));
}

TEST_F(ClipboardStoreTest, WithoutTheCryptoModuleNewClipsStayInMemory)
{
    const test::WithoutCryptoModule absent;
    auto store = makeStore();
    // There is no index to open, so the store loads as empty even without the cipher. That is what
    // lets it take the clips below, unlike a store with an unread history.
    ASSERT_TRUE(store->loaded());
    store->record(QStringLiteral("texto"));
    store->recordPng(pngOf(sampleImage()));

    EXPECT_EQ(store->items().size(), 2);
    EXPECT_EQ(QImage::fromData(store->storedPng(store->items().first()).value_or(QByteArray())).pixel(0, 0), sampleImage().pixel(0, 0));
    QDirIterator files(root.file(QStringLiteral("RodudoVirer")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Clips that cannot be sealed are not written in the clear either. The file name after the
    // check is read only if the check fails.
    EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
}

TEST_F(ClipboardStoreTest, AnUndecodableHistoryIsMovedAsideBeforeTheFirstSave)
{
    QDir().mkpath(folder());
    const QByteArray damaged = "\x01\x02 not a sealed index \x03";
    writeFile(index(), damaged);
    // Takes the first name for a file moved aside, so the store has to go on to the next number.
    // Reusing the name would destroy the history saved there earlier.
    writeFile(index() + QStringLiteral(".unreadable"), "an earlier one");

    auto store = makeStore();
    // Damage differs from a locked key: waiting cannot help, so the store counts as loaded, starts
    // empty and accepts new clips.
    EXPECT_TRUE(store->loaded());
    EXPECT_TRUE(store->items().isEmpty());
    store->record(QStringLiteral("fresh start"));
    EXPECT_EQ(readFile(index() + QStringLiteral(".unreadable-2")), damaged);
    EXPECT_EQ(readFile(index() + QStringLiteral(".unreadable")), QByteArray("an earlier one"));
    EXPECT_EQ(clipsFromJson(storedEnvelope().value(QStringLiteral("payload")))->size(), 1);
}

TEST_F(ClipboardStoreTest, WithoutAKeyImagesStayInMemoryUntilTheyCanBeSealed)
{
    keyring.locked = true;
    auto store = makeStore();
    ASSERT_TRUE(store->loaded());
    store->recordPng(pngOf(sampleImage()));
    const ClipItem clip = store->items().first();
    EXPECT_FALSE(QFile::exists(imageFile(clip)));
    EXPECT_FALSE(QFile::exists(index()));
    EXPECT_EQ(store->storedPng(clip), pngOf(sampleImage()));

    keyring.locked = false;
    // The clock is not moved here. It is this record, the next save after the key became
    // available, that seals the waiting picture as well as the index naming both clips.
    store->record(QStringLiteral("now sealable"));
    EXPECT_EQ(secret().open(readFile(imageFile(clip))), pngOf(sampleImage()));
    EXPECT_EQ(storedEnvelope().value(QStringLiteral("payload")).toArray().size(), 2);
}

TEST_F(ClipboardStoreTest, CopyBackWritesTheClipAndRecordsTheChangeAsItsOwn)
{
    auto store = makeStore();
    store->record(QStringLiteral("paste me"));
    store->recordPng(pngOf(sampleImage()));
    // The newest clip comes first, so the picture recorded last is at 0 and the text at 1.
    const ClipItem picture = store->items().at(0);
    const ClipItem text = store->items().at(1);

    EXPECT_TRUE(store->copyBack(text));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("paste me"));
    // The store remembers the change count its own write produced, so that this change can be told
    // apart from a copy made by another program.
    EXPECT_EQ(store->lastSelfWriteChangeCount(), pasteboard.changeCount());

    EXPECT_TRUE(store->copyBack(picture));
    EXPECT_EQ(pasteboard.contents()->data(QStringLiteral("image/png")), pngOf(sampleImage()));
    EXPECT_EQ(store->lastSelfWriteChangeCount(), pasteboard.changeCount());
    // The text was copied back as well, yet the picture is still first: copying back neither
    // reorders the history nor adds to it.
    EXPECT_EQ(store->items().first().id, picture.id);
}

TEST_F(ClipboardStoreTest, CopyBackOfAMissingImageLeavesTheClipboardAlone)
{
    auto store = makeStore();
    store->recordPng(pngOf(sampleImage()));
    const ClipItem picture = store->items().first();
    pasteboard.copyTextFromOutside(QStringLiteral("the user's own copy"));
    const int count = pasteboard.changeCount();
    // The picture is on disk by now, so without its file there is nothing to copy. The store has
    // to find that out before it clears or writes the clipboard.
    QFile::remove(imageFile(picture));

    EXPECT_FALSE(store->copyBack(picture));
    EXPECT_EQ(pasteboard.changeCount(), count);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("the user's own copy"));
    // No write of its own has happened, and -1 stands for that.
    EXPECT_EQ(store->lastSelfWriteChangeCount(), -1);
}

TEST_F(ClipboardStoreTest, ViewableCopiesArePrivateAndGoWithTheirClip)
{
    auto store = makeStore();
    store->record(QStringLiteral("not an image"));
    EXPECT_FALSE(store->revealableURL(store->items().first()).has_value());
    store->recordPng(pngOf(sampleImage()));
    store->recordPng(pngOf(sampleImage(qRgb(9, 9, 9))));
    const ClipItem kept = store->items().at(0);
    const ClipItem removed = store->items().at(1);

    // Opens the sealed picture into a plain PNG that a viewer can read. Since it is unsealed, it
    // must be readable by its owner alone and must go when the clip is removed, when unpinned
    // clips are cleared, or when the store ends; the test takes these three in turn.
    const std::optional<QString> path = store->revealableURL(removed);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, privateFolder() + QStringLiteral("/clip-") + uuidText(removed.id) + QStringLiteral(".png"));
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(*path).constData(), &status), 0);
    // The mask drops the file type bits from the mode and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(QImage(*path).pixel(0, 0), sampleImage().pixel(0, 0));

    store->remove(removed);
    EXPECT_FALSE(QFile::exists(*path));
    EXPECT_FALSE(QFile::exists(imageFile(removed)));

    const std::optional<QString> keptCopy = store->revealableURL(kept);
    ASSERT_TRUE(keptCopy.has_value());
    store->clearUnpinned();
    EXPECT_FALSE(QFile::exists(*keptCopy));

    store->recordPng(pngOf(sampleImage()));
    const std::optional<QString> atExit = store->revealableURL(store->items().first());
    ASSERT_TRUE(atExit.has_value());
    store.reset();
    EXPECT_FALSE(QFile::exists(*atExit));
}

TEST_F(ClipboardStoreTest, ViewableCopiesLeftByAnEarlierSessionGoAtStart)
{
    const QString stale = privateFolder() + QStringLiteral("/clip-") + uuidText(QUuid::createUuid()) + QStringLiteral(".png");
    // Each name misses the pattern in its own way: no prefix at all, the prefix with another
    // ending, and the right ending with the prefix not at the start. A looser match at startup
    // would delete files that are not the store's.
    const QStringList unrelated{privateFolder() + QStringLiteral("/instance.sock.lock"),
                                privateFolder() + QStringLiteral("/clip-notes.txt"),
                                privateFolder() + QStringLiteral("/old-clip-1.png")};
    writeFile(stale, pngOf(sampleImage()));
    for (const QString &path : unrelated)
        writeFile(path, "kept");
    auto store = makeStore();
    EXPECT_FALSE(QFile::exists(stale));
    for (const QString &path : unrelated)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST_F(ClipboardStoreTest, ViewableCopiesGoWhenTheCapDropsTheirClip)
{
    auto store = makeStore();
    store->recordPng(pngOf(sampleImage()));
    const std::optional<QString> copy = store->revealableURL(store->items().first());
    ASSERT_TRUE(copy.has_value());
    // The picture is the oldest clip and unpinned, so this many newer texts put it one place past
    // the limit, and the last record drops it.
    for (int i = 0; i < ClipboardStore::cap; ++i)
        store->record(QString::number(i));
    EXPECT_FALSE(QFile::exists(*copy));
}

TEST_F(ClipboardStoreTest, AnImageNameFromTheIndexMustBeTheClipsOwnFileInTheImagesFolder)
{
    ClipItem wrongName = imageClip(1);
    wrongName.imageFile = QStringLiteral("../outside.png");
    ClipItem otherClipsName = imageClip(2);
    otherClipsName.imageFile = uuidText(QUuid::createUuid()) + QStringLiteral(".png");
    // This name is the right one for its clip, but the file will be a symbolic link to a picture
    // outside the images folder, so checking the name alone would let it through.
    const ClipItem linkedOut = imageClip(3);
    QDir().mkpath(folder() + QStringLiteral("/images"));
    const QString outside = root.file(QStringLiteral("outside.png"));
    writeFile(outside, pngOf(sampleImage()));
    ASSERT_TRUE(QFile::link(outside, imageFile(linkedOut)));
    // Written directly because the fixture's helper also writes a file for each image name, which
    // would follow the parent path and the link and overwrite the picture outside.
    ASSERT_TRUE(SchemaStore::write(index(), 2, toJson(QList<ClipItem>{wrongName, otherClipsName, linkedOut}), secret()));

    auto store = makeStore();
    ASSERT_EQ(store->items().size(), 3);
    for (const ClipItem &clip : store->items()) {
        // The clips stay in the history but lose their image names, so a later copy or removal has
        // no path to follow.
        EXPECT_FALSE(clip.imageFile.has_value());
        EXPECT_FALSE(store->copyBack(clip));
    }
    store->remove(store->items().last());
    EXPECT_TRUE(QFile::exists(outside));
}

// Pictures are not merged as equal texts are. Each has a file named after its own id, so removing
// one clip cannot take away the other's picture.
TEST_F(ClipboardStoreTest, TheSameImageTwiceGivesTwoClipsAndTwoFiles)
{
    auto store = makeStore();
    store->recordPng(pngOf(sampleImage()));
    store->recordPng(pngOf(sampleImage()));
    ASSERT_EQ(store->items().size(), 2);
    EXPECT_TRUE(QFile::exists(imageFile(store->items().at(0))));
    EXPECT_TRUE(QFile::exists(imageFile(store->items().at(1))));
    EXPECT_NE(store->items().at(0).imageFile, store->items().at(1).imageFile);
}

TEST_F(ClipboardStoreTest, TheFirstReadRunsInTheBackgroundAndLandsOnTheMainThread)
{
    writeIndex({textClip(QStringLiteral("a"), 2), textClip(QStringLiteral("b"), 1)});
    // With the first option off the read goes to a worker. Its result needs the event loop to
    // land, so nothing can arrive before the spies below are connected.
    auto store = makeStore({false, false});
    QSignalSpy items(store.get(), &ClipboardStore::itemsChanged);
    EXPECT_FALSE(store->loaded());
    QSignalSpy loaded(store.get(), &ClipboardStore::loadedChanged);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(store->items().size(), 2);
    // The whole list arrives as one change, not one for each clip.
    EXPECT_EQ(items.count(), 1);
}

TEST_F(ClipboardStoreTest, AStoreThatLoadsWhenAskedReadsTheHistoryOnceAndOnlyWhenAsked)
{
    writeIndex({textClip(QStringLiteral("earlier"), 2)});
    // The third option puts the first read off until load is called. Until then the store counts
    // as not loaded and drops what is recorded, as it does with a locked keyring.
    auto store = makeStore({true, false, true});
    EXPECT_FALSE(store->loaded());
    store->record(QStringLiteral("too early"));
    EXPECT_TRUE(store->items().isEmpty());

    store->load();
    EXPECT_TRUE(store->loaded());
    store->record(QStringLiteral("later"));
    ASSERT_EQ(store->items().size(), 2);

    // Another read would put the file's history in place of the one in memory.
    writeIndex({textClip(QStringLiteral("from elsewhere"), 1)});
    store->load();
    ASSERT_EQ(store->items().size(), 2);
    EXPECT_EQ(store->items().at(0).text, QStringLiteral("later"));
    EXPECT_EQ(store->items().at(1).text, QStringLiteral("earlier"));
}

TEST_F(ClipboardStoreTest, HeadlessNeverTouchesTheIndexAndShowsTheDemoClips)
{
    writeIndex({textClip(QStringLiteral("real history"), 2)});
    const QByteArray original = readFile(index());
    // With the second option on, the store is ready at once and empty although an index exists.
    // Records still reach memory and the capture callback, but the file keeps its bytes.
    auto store = makeStore({false, true});
    EXPECT_TRUE(store->loaded());
    EXPECT_TRUE(store->items().isEmpty());
    store->record(QStringLiteral("snapshot"));
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(readFile(index()), original);

    store->loadPreview();
    ASSERT_EQ(store->items().size(), 8);
    EXPECT_EQ(store->items().at(1).text, QStringLiteral("#6B4FF2"));
    EXPECT_EQ(store->items().at(3).text, QStringLiteral("git rebase -i HEAD~3"));
    EXPECT_TRUE(store->items().at(0).isPinned());
    EXPECT_FALSE(store->items().at(2).isPinned());
    EXPECT_EQ(readFile(index()), original);
}

// A clip over the longest text a copy records (an older file, a restored backup) is read and
// sealed again whole: only what is shown or searched of it is cut.
TEST_F(ClipboardStoreTest, AClipOverTheLongestTextFromAFileIsKeptWholeThroughASave)
{
    // With its first line of six characters the text is 506 over the limit, so a cut made on
    // loading or on saving would show in the comparisons.
    const ClipItem longClip = textClip(QStringLiteral("longo\n") + QString(ClipItem::longestText + 500, u'c'), 60);
    writeIndex({longClip});
    auto store = makeStore();
    // Compared whole, not printed: a quarter of a million characters.
    ASSERT_TRUE(store->items() == QList<ClipItem>{longClip});
    store->record(QStringLiteral("curto"));
    const std::optional<QList<ClipItem>> stored = clipsFromJson(storedEnvelope().value(QStringLiteral("payload")));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2);
    EXPECT_EQ(stored->at(0).text, QStringLiteral("curto"));
    EXPECT_TRUE(stored->at(1) == longClip);
}

TEST_F(ClipboardStoreTest, APictureIsKeptAsTheBytesItWasCopiedAs)
{
    // Decoding the picture and encoding it again would lose the extra chunk, so equal bytes show
    // that the store kept what it was given.
    const QByteArray png = test::withPrivateChunk(pngOf(sampleImage()));
    auto store = makeStore();
    store->recordPng(png);
    ASSERT_EQ(store->items().size(), 1);
    const ClipItem clip = store->items().first();
    EXPECT_EQ(clip.kind, ClipKind::Image);
    EXPECT_EQ(secret().open(readFile(imageFile(clip))), png);
    EXPECT_EQ(store->storedPng(clip), png);
    EXPECT_EQ(captures, 1);
}

struct NotTaken
{
    const char *name;
    QByteArray bytes;
};

void PrintTo(const NotTaken &c, std::ostream *out) { *out << c.name; }

// Runs each refused input against a fresh store, so no file or capture from one case can hide a
// failure in another.
class ClipboardStoreRefuses : public ClipboardStoreTest, public ::testing::WithParamInterface<NotTaken>
{
};

TEST_P(ClipboardStoreRefuses, BytesThatAreNoPngItTakes)
{
    auto store = makeStore();
    store->recordPng(GetParam().bytes);
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(captures, 0);
    // An images folder that was never created counts as empty too.
    EXPECT_TRUE(QDir(folder() + QStringLiteral("/images")).isEmpty());
}

// A PNG signature and header chunk take 33 bytes, so 30 bytes end inside the header. The last case
// states 12000 by 9000, which is 108 million pixels, and is refused on the size it claims.
INSTANTIATE_TEST_SUITE_P(Bytes, ClipboardStoreRefuses,
                         ::testing::Values(NotTaken{"Nothing", QByteArray()}, NotTaken{"Text", "no picture here"},
                                           NotTaken{"CutHeader", pngOf(sampleImage()).left(30)},
                                           NotTaken{"HundredAndEightMegapixels", test::pngClaiming(QSize(12000, 9000))}),
                         [](const ::testing::TestParamInfo<NotTaken> &info) { return std::string(info.param.name); });

// Another program asks for the picture as PNG and gets the stored bytes: nothing is decoded to
// put it there, nor encoded when it is asked for.
TEST_F(ClipboardStoreTest, CopyBackOffersThePictureAsTheStoredPng)
{
    const QByteArray png = test::withPrivateChunk(pngOf(sampleImage()));
    auto store = makeStore();
    store->recordPng(png);
    ASSERT_TRUE(store->copyBack(store->items().first()));
    // PNG is the one type on offer; a further image type would need the picture decoded.
    EXPECT_EQ(pasteboard.types(), QStringList{QStringLiteral("image/png")});
    EXPECT_EQ(pasteboard.contents()->data(QStringLiteral("image/png")), png);
    EXPECT_EQ(store->lastSelfWriteChangeCount(), pasteboard.changeCount());
}

// The running program seals and writes on a worker: the clip is in the history at once, its
// picture in memory until it is on disk, and the index that names it comes after it.
TEST_F(ClipboardStoreTest, APictureWaitsInMemoryUntilItIsOnDisk)
{
    // Declared before the store so that it is destroyed after it, since the worker may still be
    // using it while the store shuts down.
    test::HoldPoint sealing;
    keyring.readsWaitAt = &sealing;
    auto store = makeStore({true, false, false, true});
    const QByteArray png = pngOf(sampleImage());
    store->recordPng(png);
    ASSERT_EQ(store->items().size(), 1);
    const ClipItem clip = store->items().first();
    // Once this returns, the worker is stopped at its request for the key, so the checks below see
    // the moment before anything is sealed and do not depend on timing.
    sealing.waitUntilHeld();
    EXPECT_EQ(store->storedPng(clip), png);
    EXPECT_FALSE(QFile::exists(imageFile(clip)));
    EXPECT_FALSE(QFile::exists(index()));

    sealing.release();
    // The picture leaves memory once it is on disk. Waiting this way also runs the event loop,
    // which a plain sleep would not do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->unsealedImage(clip); }));
    EXPECT_EQ(secret().open(readFile(imageFile(clip))), png);
    // The index is written after the picture and may still be on its way, so the store is ended
    // first to wait for it.
    store.reset();
    EXPECT_EQ(clipsFromJson(storedEnvelope().value(QStringLiteral("payload")))->size(), 1);
}

// What ends the program (the store going) waits for the pictures on their way to the disk.
TEST_F(ClipboardStoreTest, APictureRecordedJustBeforeTheEndIsThereAtTheNextStart)
{
    const QByteArray png = pngOf(sampleImage(qRgb(4, 5, 6)));
    // The store is a temporary and is destroyed at the end of this statement, right after the
    // record, while the write may not even have begun.
    makeStore({true, false, false, true})->recordPng(png);
    auto next = makeStore();
    ASSERT_EQ(next->items().size(), 1);
    EXPECT_EQ(next->storedPng(next->items().first()), png);
}

TEST_F(ClipboardStoreTest, APictureRemovedWhileItIsWrittenLeavesNoFile)
{
    test::HoldPoint sealing;
    keyring.readsWaitAt = &sealing;
    auto store = makeStore({true, false, false, true});
    store->recordPng(pngOf(sampleImage()));
    const ClipItem clip = store->items().first();
    sealing.waitUntilHeld();
    store->remove(clip);
    // The release has to come before the reset: the store waits for its worker when it ends, and a
    // worker still held would never finish.
    sealing.release();
    store.reset();
    EXPECT_FALSE(QFile::exists(imageFile(clip)));
    EXPECT_TRUE(clipsFromJson(storedEnvelope().value(QStringLiteral("payload")))->isEmpty());
}

// The running program reads and opens a picture being copied back on a worker; it goes onto the
// clipboard once it is in, unless the user copied something else meanwhile.
TEST_F(ClipboardStoreTest, InTheRunningProgramAPictureGoesBackOnceReadUnlessSomethingElseWasCopied)
{
    const QByteArray png = test::withPrivateChunk(pngOf(sampleImage()));
    auto store = makeStore({true, false, false, true});
    store->recordPng(png);
    const ClipItem clip = store->items().first();
    // Waits until the picture is no longer in memory, so that copying it back has to read and open
    // the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->unsealedImage(clip); }));

    // True here means that the copy has begun; the picture reaches the clipboard later, through
    // the event loop.
    ASSERT_TRUE(store->copyBack(clip));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pasteboard.types() == QStringList{QStringLiteral("image/png")}; }));
    EXPECT_EQ(pasteboard.contents()->data(QStringLiteral("image/png")), png);
    EXPECT_EQ(store->lastSelfWriteChangeCount(), pasteboard.changeCount());

    ASSERT_TRUE(store->copyBack(clip));
    // The event loop has not run since the copy began, so the outside copy is certain to come
    // before the picture can land.
    pasteboard.copyTextFromOutside(QStringLiteral("copiado depois"));
    QThreadPool::globalInstance()->waitForDone();
    // The worker has finished, and this delivers its result. Without it the check below would pass
    // simply because the picture had not been offered yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("copiado depois"));

    QFile::remove(imageFile(clip));
    // A file that is gone is noticed before any work is handed to the worker, so the caller learns
    // of the failure at once.
    EXPECT_FALSE(store->copyBack(clip));
}

} // namespace

