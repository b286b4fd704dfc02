/*
 * Exercises how a folder becomes an archive and an archive becomes files again: listing, packing,
 * checking keys against a destination, unpacking and moving a staged file into place. Expected
 * values come from a plain directory walk, from literal entries or from libplist, which packs the
 * same dictionary for a byte comparison. Refusals pass through failureOf, which turns a thrown
 * BackupError into a value that EXPECT_EQ can compare. Parameter tables feed the key checks, the
 * hand-made archives and the layout comparison, and the name in a row becomes the suffix of its
 * test.
 */
#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"

#include "HandMadePlist.h"
#include "support/FileModes.h"
#include "support/TempFolder.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <plist/plist.h>

namespace BackupArchive = rv::BackupArchive;
using rv::BackupError;

namespace {

// Every file under a folder, by relative path, with its bytes.
BackupArchive::Entries filesUnder(const QString &root)
{
    BackupArchive::Entries files;
    // Hidden is needed for the round trip: without it the walk would miss .hidden, which the
    // archive does hold. FollowSymlinks is not set, so links to folders are not descended into.
    QDirIterator walk(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

// Returns the case of the BackupError that work throws. If nothing is thrown it records a test
// failure and returns ioFailure just to have a value; callers here expect badFormat, so their
// comparison fails as well. Exceptions of other types pass through to the test framework.
BackupError::Case failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const BackupError &error) {
        return error.value();
    }
    ADD_FAILURE() << "no BackupError";
    return BackupError::ioFailure;
}

// Takes ownership of root and frees it together with its children, so a caller must not touch the
// node afterwards. The bytes are copied into the QByteArray before libplist's own buffer is
// released.
QByteArray binaryPlist(plist_t root)
{
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    return result;
}

} // namespace

TEST(BackupArchive, RoundTripKeepsEveryFileAndDropsEmptyFolders)
{
    rv::test::TempFolder source;
    source.write(QStringLiteral("focus.json"), QByteArrayLiteral("{\"schema\":1}"));
    source.write(QStringLiteral(".hidden"), QByteArrayLiteral("oculto"));
    source.write(QStringLiteral("Pelda/vazio.txt"), QByteArray());
    source.write(QStringLiteral("Pelda/stacks/Trabalho/relatório.pdf"), QByteArray::fromHex("25504446000102ff"));
    // 3145733 bytes: several megabytes plus a remainder of 5, so code that reads in round blocks
    // has to handle a short last one.
    source.write(QStringLiteral("Pelda/grande.bin"), QByteArray(3 * 1024 * 1024 + 5, 'g'));
    QDir().mkpath(source.file(QStringLiteral("Empty/Deeper")));

    const BackupArchive::Members members = BackupArchive::list(source.path());
    QByteArray archive;
    // The number of entries is given before the first file is added. The callback holds archive by
    // reference, so archive has to outlive the writer, and its bytes are complete only after
    // finish().
    BackupArchive::Writer writer([&archive](QByteArrayView part) { archive.append(part); }, qsizetype(members.size()));
    for (const BackupArchive::Member &member : members)
        writer.addFile(member.key, member.path);
    writer.finish();
    const QByteArray file = rv::BackupCrypto::seal(archive, QStringLiteral("senha"));

    // Five files were written above. Empty and Empty/Deeper hold no file and so add no member.
    EXPECT_EQ(members.size(), 5u);
    EXPECT_EQ(BackupArchive::unpack(rv::BackupCrypto::open(file, QStringLiteral("senha"))), filesUnder(source.path()));
    // Adding files one by one must give the same bytes as packing a ready map. That can hold only
    // if list() returns the members in the order pack() uses for its entries.
    EXPECT_EQ(archive, BackupArchive::pack(filesUnder(source.path())));
}

// One link leads to a file and the other to a folder, both outside the listed tree. Following
// either would carry content from elsewhere into a backup of this folder.
TEST(BackupArchive, SymbolicLinksAreNeverPackedOrFollowed)
{
    rv::test::TempFolder outside;
    outside.write(QStringLiteral("secret.txt"), QByteArrayLiteral("elsewhere"));
    rv::test::TempFolder source;
    source.write(QStringLiteral("real.txt"), QByteArrayLiteral("here"));
    QFile::link(outside.file(QStringLiteral("secret.txt")), source.file(QStringLiteral("file-link")));
    QFile::link(outside.path(), source.file(QStringLiteral("folder-link")));

    const BackupArchive::Members packed = BackupArchive::list(source.path());

    // An assertion rather than an expectation, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(packed.front().key, QStringLiteral("real.txt"));
}

// A program folder that does not exist yet is an empty backup source, not an error.
TEST(BackupArchive, ReadingAMissingFolderGivesNothing)
{
    rv::test::TempFolder folder;
    EXPECT_TRUE(BackupArchive::list(folder.file(QStringLiteral("never-made"))).empty());
}

struct EscapeCase
{
    // The test framework accepts only letters, digits and underscores in a test name, so the key
    // itself could not serve as one.
    const char *name;
    const char *key;
};

class BackupArchiveEscape : public testing::TestWithParam<EscapeCase> {};

// The good key is first checked alone, to prove that the destination itself is acceptable. It then
// goes in together with the bad one, so the refusal can be blamed on the second key, and one bad
// key is enough to refuse the whole list.
TEST_P(BackupArchiveEscape, IsRefused)
{
    rv::test::TempFolder root;
    const QString destination = root.file(QStringLiteral("RodudoVirer"));
    // With a present on disk, keys such as a/../b pass through a real folder, so their refusal
    // does not depend on a missing one.
    QDir().mkpath(destination + QStringLiteral("/a"));

    EXPECT_NO_THROW(BackupArchive::checkKeys({QStringLiteral("a/good.txt")}, destination));
    EXPECT_EQ(failureOf([&] {
                  BackupArchive::checkKeys({QStringLiteral("a/good.txt"), QString::fromUtf8(GetParam().key)}, destination);
              }),
              BackupError::badFormat);
}

// From the destination, a/../../b ends one level above it, while a/../b ends at b inside it. The
// second is refused too, so resolving the path and checking where it lands is not enough to
// satisfy these cases. The empty key and the single dot name no file below the destination.
INSTANTIATE_TEST_SUITE_P(
    Keys, BackupArchiveEscape,
    testing::Values(EscapeCase{"ParentFolder", "../outside.txt"}, EscapeCase{"Absolute", "/etc/x"},
                    EscapeCase{"ParentInside", "a/../../b"}, EscapeCase{"ParentThatStaysInside", "a/../b"},
                    EscapeCase{"Empty", ""},
                    EscapeCase{"DestinationItself", "."}),
    [](const testing::TestParamInfo<EscapeCase> &info) { return std::string(info.param.name); });

TEST(BackupArchive, EntriesThroughASymbolicLinkInsideTheDestinationAreRefused)
{
    rv::test::TempFolder outside;
    outside.write(QStringLiteral("target.txt"), QByteArrayLiteral("untouched"));
    rv::test::TempFolder destination;
    QFile::link(outside.path(), destination.file(QStringLiteral("Pelda")));
    QFile::link(outside.file(QStringLiteral("target.txt")), destination.file(QStringLiteral("focus.json")));

    // Peldax begins with the same letters as the link Pelda but is another folder. A check that
    // compared bare string prefixes instead of whole path parts would refuse it wrongly.
    EXPECT_NO_THROW(BackupArchive::checkKeys({QStringLiteral("aaa.txt"), QStringLiteral("Peldax/new.txt")},
                                             destination.path()));
    // The first key passes through a linked folder and the second names a link to a file. Neither
    // spelling shows the problem, so the check has to look at the disk.
    for (const QString &key : {QStringLiteral("Pelda/new.txt"), QStringLiteral("focus.json")})
        EXPECT_EQ(failureOf([&] { BackupArchive::checkKeys({QStringLiteral("aaa.txt"), key}, destination.path()); }),
                  BackupError::badFormat)
            << key.toStdString();
}

TEST(BackupArchive, ArchivesThatAreNotADictionaryOfDataAreBadFormat)
{
    plist_t numberValue = plist_new_dict();
    // The dictionary takes ownership of the new node, so freeing the dictionary in binaryPlist
    // frees this value as well.
    plist_dict_set_item(numberValue, "focus.json", plist_new_uint(7));
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_data("x", 1));

    // Three levels of mismatch: a dictionary whose value is not data, a valid property list whose
    // root is not a dictionary, and bytes that are no property list.
    for (const QByteArray &archive : {binaryPlist(numberValue), binaryPlist(array), QByteArrayLiteral("not a plist")})
        EXPECT_EQ(failureOf([&] { BackupArchive::unpack(archive); }), BackupError::badFormat);
}

TEST(BackupArchive, MovingInReplacesTheFileAndMakesMissingFoldersTheOwnersAlone)
{
    // With a umask of 0, a folder made with default permissions would come out as 0777. The 0700
    // expected below must therefore be asked for by moveInto itself.
    rv::test::ScopedUmask permissive(0);
    rv::test::TempFolder staging;
    staging.write(QStringLiteral("0"), QByteArrayLiteral("new"));
    staging.write(QStringLiteral("1"), QByteArrayLiteral("[]"));
    rv::test::TempFolder destination;
    destination.write(QStringLiteral("focus.json"), QByteArrayLiteral("old"));
    destination.write(QStringLiteral("Pelda/kept.txt"), QByteArrayLiteral("kept"));

    BackupArchive::moveInto(staging.file(QStringLiteral("0")), QStringLiteral("focus.json"), destination.path());
    // Neither Notes nor Notes/deep exists, so two levels have to be made, and the mode of both is
    // checked.
    BackupArchive::moveInto(staging.file(QStringLiteral("1")), QStringLiteral("Notes/deep/notes.json"), destination.path());

    EXPECT_EQ(destination.read(QStringLiteral("focus.json")), QByteArrayLiteral("new"));
    EXPECT_EQ(destination.read(QStringLiteral("Notes/deep/notes.json")), QByteArrayLiteral("[]"));
    EXPECT_EQ(destination.read(QStringLiteral("Pelda/kept.txt")), QByteArrayLiteral("kept"));
    EXPECT_EQ(rv::test::modeOf(destination.file(QStringLiteral("Notes"))), 0700);
    EXPECT_EQ(rv::test::modeOf(destination.file(QStringLiteral("Notes/deep"))), 0700);
    // The staged file is moved, not copied, so its old name is gone.
    EXPECT_FALSE(staging.exists(QStringLiteral("0")));
}

struct HandMadeCase
{
    const char *name;
    QByteArray archive;
};

class BackupArchiveHandMade : public testing::TestWithParam<HandMadeCase> {};

// Debian's libplist would end the process on some of these (a key holding U+0000 in UTF-16);
// every one is refused as a damaged backup instead.
TEST_P(BackupArchiveHandMade, IsRefusedAsBadFormat)
{
    // GetParam is static, which is why the lambda needs no capture.
    EXPECT_EQ(failureOf([] { BackupArchive::unpack(GetParam().archive); }), BackupError::badFormat);
}

// The explicit length of 3 keeps the byte after the NUL; a QByteArray built from the bare pointer
// would stop at "a". QStringLiteral takes its length from the literal, so embedded and trailing
// NULs survive there. The last row has 8 bytes, fewer than the 32 that the trailer of a binary
// property list takes.
INSTANTIATE_TEST_SUITE_P(
    Archives, BackupArchiveHandMade,
    testing::Values(
        HandMadeCase{"Utf16KeyHoldingNul",
                     rv::test::oneEntryDictionary(rv::test::utf16Object(QStringLiteral("a\0\u00e9")), rv::test::dataObject("x"))},
        HandMadeCase{"LongUtf16KeyEndingInNul",
                     rv::test::oneEntryDictionary(rv::test::utf16Object(QStringLiteral("Pelda/relat\u00f3rio.pdf\0")),
                                                  rv::test::dataObject("x"))},
        HandMadeCase{"AsciiKeyHoldingNul",
                     rv::test::oneEntryDictionary(rv::test::asciiObject(QByteArray("a\0b", 3)),
                                                  rv::test::dataObject("x"))},
        HandMadeCase{"KeyLongerThanTheObjects",
                     rv::test::oneEntryDictionary(QByteArray::fromHex("6f10ff00e9"), rv::test::dataObject("x"))},
        HandMadeCase{"KeyLengthOfNoIntegerSize",
                     rv::test::oneEntryDictionary(QByteArray::fromHex("6f1400000001") + QByteArray(2, 'a'),
                                                  rv::test::dataObject("x"))},
        HandMadeCase{"OffsetTableBeyondTheEnd",
                     rv::test::oneEntryDictionary(rv::test::asciiObject("a"), rv::test::dataObject("x"), 4096)},
        HandMadeCase{"ShorterThanATrailer", QByteArrayLiteral("bplist00")}),
    [](const testing::TestParamInfo<HandMadeCase> &info) { return std::string(info.param.name); });

// The two keys cover both ways a length is stored. The first has 13 UTF-16 units, which fits in
// the marker byte of the object; the second has 44, and counts of 15 or more are written as a
// separate integer after the marker.
TEST(BackupArchive, KeysWrittenInUtf16AreRead)
{
    for (const QString &key : {QStringLiteral("relat\u00f3rio.pdf"), QStringLiteral("Pelda/stacks/Trabalho/relat\u00f3rio de mar\u00e7o.pdf")}) {
        const QByteArray archive =
            rv::test::oneEntryDictionary(rv::test::utf16Object(key), rv::test::dataObject("conteudo"));
        EXPECT_EQ(BackupArchive::unpack(archive), (BackupArchive::Entries{{key, QByteArrayLiteral("conteudo")}}))
            << key.toStdString();
    }
}

// Entries that reach every width and form libplist writes below 4 GB.
struct ArchiveLayoutCase
{
    const char *name;
    // A function instead of a ready map, so the dictionary of 33000 entries is built when its test
    // runs and not while the suite is being registered.
    std::function<BackupArchive::Entries()> entries;
};

class BackupArchiveLayout : public testing::TestWithParam<ArchiveLayoutCase> {};

// A backup is written here a piece at a time; it must be the very list libplist writes for the
// same dictionary, so that every reader of earlier backups reads the new ones the same way. The
// contents differ from each other: libplist now and then shares one object between equal values.
TEST_P(BackupArchiveLayout, IsByteForByteWhatLibplistWrites)
{
    const BackupArchive::Entries entries = GetParam().entries();
    // Ownership passes to binaryPlist in the comparison below, which frees the dictionary; it must
    // not be freed here again.
    plist_t dictionary = plist_new_dict();
    for (const auto &[key, content] : entries)
        plist_dict_set_item(dictionary, key.toUtf8().constData(),
                            plist_new_data(content.constData(), uint64_t(content.size())));

    const QByteArray archive = BackupArchive::pack(entries);

    EXPECT_EQ(archive, binaryPlist(dictionary));
    EXPECT_EQ(BackupArchive::unpack(archive), entries);
}

// Sizes sit on the borders where the format changes width. With the single key k and 300 bytes of
// content, the dictionary starts at offset 8, the key at 11 and the data at 13, all within one
// byte, but the offset table starts at 317.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, BackupArchiveLayout,
    testing::Values(
        ArchiveLayoutCase{"Empty", [] { return BackupArchive::Entries{}; }},
        ArchiveLayoutCase{"OneEmptyFile", [] { return BackupArchive::Entries{{QStringLiteral("Pelda/vazio.txt"), QByteArray()}}; }},
        ArchiveLayoutCase{"ShortAndFifteenByteContents",
                   [] {
                       // 14 is the largest count the marker byte can hold, and 15 is the first
                       // that needs an integer behind it.
                       return BackupArchive::Entries{{QStringLiteral("a"), QByteArray(14, 'a')},
                                                     {QStringLiteral("b"), QByteArray(15, 'b')}};
                   }},
        ArchiveLayoutCase{"TwoAndFourByteLengthsAndOffsets",
                   [] {
                       // 255 is the last length that fits in one byte, 300 needs two, and 70000 is
                       // above 65535 and so needs four.
                       return BackupArchive::Entries{{QStringLiteral("focus.json"), QByteArray(300, 'f')},
                                                     {QStringLiteral("Pelda/grande.bin"), QByteArray(70000, 'g')},
                                                     {QStringLiteral("z"), QByteArray(255, 'z')}};
                   }},
        ArchiveLayoutCase{"TableBeyondTheLastOneByteOffset",
                   [] { return BackupArchive::Entries{{QStringLiteral("k"), QByteArray(300, 'k')}}; }},
        ArchiveLayoutCase{"KeysBeyondAscii",
                   [] {
                       // A four-byte UTF-8 character becomes two units in UTF-16, where a string's
                       // length counts units and not characters. The last key is plain ASCII, but
                       // too long for the marker byte.
                       return BackupArchive::Entries{
                           {QStringLiteral("Pelda/Relat\u00f3rio de mar\u00e7o.pdf"), QByteArrayLiteral("%PDF")},
                           {QStringLiteral("\u00e9"), QByteArrayLiteral("e")},
                           {QString::fromUtf8("Notes/\xf0\x9f\x93\x9d.json"), QByteArrayLiteral("[]")},
                           {QStringLiteral("a-key-longer-than-fifteen-characters.txt"), QByteArrayLiteral("x")}};
                   }},
        ArchiveLayoutCase{"TwoByteReferences",
                   [] {
                       BackupArchive::Entries many;
                       // 130 keys, 130 values and the dictionary make 261 objects, more than the
                       // 256 that a one-byte reference can tell apart. The length differs in each
                       // file, so no two contents are equal.
                       for (int i = 0; i < 130; ++i)
                           many[QStringLiteral("Pelda/file-%1.txt").arg(i)] = QByteArray(i, char('a' + i % 26));
                       return many;
                   }},
        ArchiveLayoutCase{"ThreeByteReferences",
                   [] {
                       BackupArchive::Entries many;
                       // 66000 keys and values plus the dictionary make 66001 objects, just past
                       // the 65536 that two bytes can number.
                       for (int i = 0; i < 33000; ++i)
                           many[QStringLiteral("Clipboard/images/%1.png").arg(i)] = QByteArray::number(i);
                       return many;
                   }}),
    [](const testing::TestParamInfo<ArchiveLayoutCase> &info) { return std::string(info.param.name); });

// An unreadable file must stop the work with an error; leaving it out quietly would give a backup
// that looks complete.
TEST(BackupArchive, AFileThatCannotBeReadStopsTheArchive)
{
    rv::test::TempFolder source;
    source.write(QStringLiteral("locked.txt"), QByteArrayLiteral("x"));
    rv::test::setMode(source.file(QStringLiteral("locked.txt")), 0);
    // The superuser can open a file of mode 0, and then the failure this test needs cannot be
    // produced.
    if (QFile(source.file(QStringLiteral("locked.txt"))).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads every file";

    BackupArchive::Writer writer([](QByteArrayView) {}, 1);
    EXPECT_THROW(writer.addFile(QStringLiteral("locked.txt"), source.file(QStringLiteral("locked.txt"))), rv::FileError);
}
