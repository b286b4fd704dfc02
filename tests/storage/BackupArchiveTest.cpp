#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"

#include "HandMadePlist.h"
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
    QDirIterator walk(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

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
    source.write(QStringLiteral("Clipboard/images/.keep"), QByteArrayLiteral("x"));
    QDir().mkpath(source.file(QStringLiteral("Empty/Deeper")));

    const BackupArchive::Entries packed = BackupArchive::collect(source.path());
    const QByteArray file = rv::BackupCrypto::seal(BackupArchive::pack(packed), QStringLiteral("senha"));
    rv::test::TempFolder destination;
    BackupArchive::writeInto(BackupArchive::unpack(rv::BackupCrypto::open(file, QStringLiteral("senha"))),
                             destination.path());

    EXPECT_EQ(packed.size(), 5u);
    EXPECT_EQ(filesUnder(destination.path()), filesUnder(source.path()));
    EXPECT_FALSE(QFileInfo::exists(destination.file(QStringLiteral("Empty"))));
}

TEST(BackupArchive, SymbolicLinksAreNeverPackedOrFollowed)
{
    rv::test::TempFolder outside;
    outside.write(QStringLiteral("secret.txt"), QByteArrayLiteral("elsewhere"));
    rv::test::TempFolder source;
    source.write(QStringLiteral("real.txt"), QByteArrayLiteral("here"));
    QFile::link(outside.file(QStringLiteral("secret.txt")), source.file(QStringLiteral("file-link")));
    QFile::link(outside.path(), source.file(QStringLiteral("folder-link")));

    const BackupArchive::Entries packed = BackupArchive::collect(source.path());

    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(packed.begin()->first, QStringLiteral("real.txt"));
}

TEST(BackupArchive, ReadingAMissingFolderGivesNothing)
{
    rv::test::TempFolder folder;
    EXPECT_TRUE(BackupArchive::collect(folder.file(QStringLiteral("never-made"))).empty());
}

struct EscapeCase
{
    const char *name;
    const char *key;
};

class BackupArchiveEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(BackupArchiveEscape, IsRefusedAndNothingIsWritten)
{
    rv::test::TempFolder root;
    const QString destination = root.file(QStringLiteral("RodudoVirer"));
    QDir().mkpath(destination + QStringLiteral("/a"));
    const BackupArchive::Entries entries{{QStringLiteral("a/good.txt"), QByteArrayLiteral("ok")},
                                         {QString::fromUtf8(GetParam().key), QByteArrayLiteral("escaped")}};

    EXPECT_EQ(failureOf([&] { BackupArchive::writeInto(entries, destination); }), BackupError::badFormat);
    EXPECT_FALSE(root.exists(QStringLiteral("RodudoVirer/a/good.txt")));
    EXPECT_FALSE(root.exists(QStringLiteral("outside.txt")));
    EXPECT_FALSE(root.exists(QStringLiteral("b")));
    EXPECT_FALSE(root.exists(QStringLiteral("RodudoVirer/b")));
}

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

    for (const QString &key : {QStringLiteral("Pelda/new.txt"), QStringLiteral("focus.json")}) {
        const BackupArchive::Entries entries{{QStringLiteral("aaa.txt"), QByteArrayLiteral("first")},
                                             {key, QByteArrayLiteral("through the link")}};
        EXPECT_EQ(failureOf([&] { BackupArchive::writeInto(entries, destination.path()); }), BackupError::badFormat)
            << key.toStdString();
    }
    EXPECT_FALSE(destination.exists(QStringLiteral("aaa.txt")));
    EXPECT_FALSE(outside.exists(QStringLiteral("new.txt")));
    EXPECT_EQ(outside.read(QStringLiteral("target.txt")), QByteArrayLiteral("untouched"));
}

TEST(BackupArchive, ArchivesThatAreNotADictionaryOfDataAreBadFormat)
{
    plist_t numberValue = plist_new_dict();
    plist_dict_set_item(numberValue, "focus.json", plist_new_uint(7));
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_data("x", 1));

    for (const QByteArray &archive : {binaryPlist(numberValue), binaryPlist(array), QByteArrayLiteral("not a plist")})
        EXPECT_EQ(failureOf([&] { BackupArchive::unpack(archive); }), BackupError::badFormat);
}

TEST(BackupArchive, WritingReplacesFilesAndKeepsOthers)
{
    rv::test::TempFolder destination;
    destination.write(QStringLiteral("focus.json"), QByteArrayLiteral("old"));
    destination.write(QStringLiteral("Pelda/kept.txt"), QByteArrayLiteral("kept"));

    BackupArchive::writeInto({{QStringLiteral("focus.json"), QByteArrayLiteral("new")},
                              {QStringLiteral("Notes/notes.json"), QByteArrayLiteral("[]")}},
                             destination.path());

    EXPECT_EQ(destination.read(QStringLiteral("focus.json")), QByteArrayLiteral("new"));
    EXPECT_EQ(destination.read(QStringLiteral("Notes/notes.json")), QByteArrayLiteral("[]"));
    EXPECT_EQ(destination.read(QStringLiteral("Pelda/kept.txt")), QByteArrayLiteral("kept"));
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
    EXPECT_EQ(failureOf([] { BackupArchive::unpack(GetParam().archive); }), BackupError::badFormat);
}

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

TEST(BackupArchive, KeysWrittenInUtf16AreRead)
{
    for (const QString &key : {QStringLiteral("relat\u00f3rio.pdf"), QStringLiteral("Pelda/stacks/Trabalho/relat\u00f3rio de mar\u00e7o.pdf")}) {
        const QByteArray archive =
            rv::test::oneEntryDictionary(rv::test::utf16Object(key), rv::test::dataObject("conteudo"));
        EXPECT_EQ(BackupArchive::unpack(archive), (BackupArchive::Entries{{key, QByteArrayLiteral("conteudo")}}))
            << key.toStdString();
    }
}
