#include "infra/PrivateFiles.h"
#include "infra/StoreWrites.h"

#include "support/FileModes.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using rv::test::modeOf;
using rv::test::setMode;

namespace {

// Every case runs with a umask that takes nothing away, as some desktops set it.
class PrivateFilesTest : public testing::Test
{
protected:
    rv::test::ScopedUmask permissive{0};
    rv::test::TempFolder folder;
};

TEST_F(PrivateFilesTest, FilesWrittenWholeAreOwnerOnlyNewOrReplaced)
{
    const QString fresh = folder.file(QStringLiteral("fresh.json"));
    const QString earlier = folder.file(QStringLiteral("earlier.json"));
    folder.write(QStringLiteral("earlier.json"), "{}");
    setMode(earlier, 0644);

    ASSERT_TRUE(rv::StoreWrites::writeAtomically(fresh, "[]"));
    ASSERT_TRUE(rv::StoreWrites::writeAtomically(earlier, "[]"));

    EXPECT_EQ(modeOf(fresh), 0600);
    EXPECT_EQ(modeOf(earlier), 0600);
}

TEST_F(PrivateFilesTest, EveryFolderMadeIsOwnerOnlyAndFoldersAlreadyThereStayAsTheyAre)
{
    const QString existing = folder.file(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(existing));
    setMode(existing, 0755);

    ASSERT_TRUE(rv::PrivateFiles::makeFolder(existing + QStringLiteral("/RodudoVirer/Pelda/stacks")));

    EXPECT_EQ(modeOf(existing), 0755);
    EXPECT_EQ(modeOf(existing + QStringLiteral("/RodudoVirer")), 0700);
    EXPECT_EQ(modeOf(existing + QStringLiteral("/RodudoVirer/Pelda")), 0700);
    EXPECT_EQ(modeOf(existing + QStringLiteral("/RodudoVirer/Pelda/stacks")), 0700);
    EXPECT_TRUE(rv::PrivateFiles::makeFolder(existing + QStringLiteral("/RodudoVirer")));
}

TEST_F(PrivateFilesTest, AFolderCannotBeMadeWhereAFileIs)
{
    folder.write(QStringLiteral("taken"), "x");
    EXPECT_FALSE(rv::PrivateFiles::makeFolder(folder.file(QStringLiteral("taken/below"))));
    EXPECT_FALSE(rv::PrivateFiles::makeFolder(folder.file(QStringLiteral("taken"))));
}

// A folder shared with the user's other programs, as it was found.
struct ClaimCase
{
    const char *name;
    // The folder's mode, or none when no folder is there.
    std::optional<int> modeFound;
    // A file (0600) stands where the folder would be.
    bool fileInTheWay;
    // Whose the folder is: this user's, or another's.
    bool ours;
    rv::PrivateFiles::Claim claim;
    int modeAfter;
    friend void PrintTo(const ClaimCase &c, std::ostream *os) { *os << c.name; }
};

class ClaimFolder : public PrivateFilesTest, public testing::WithParamInterface<ClaimCase>
{
};

TEST_P(ClaimFolder, NarrowsTheUsersOwnAndLeavesAnotherUsersAlone)
{
    const QString shared = folder.file(QStringLiteral("Tesmar"));
    if (GetParam().fileInTheWay) {
        folder.write(QStringLiteral("Tesmar"), "x");
        setMode(shared, 0600);
    }
    if (GetParam().modeFound) {
        ASSERT_TRUE(QDir().mkdir(shared));
        setMode(shared, *GetParam().modeFound);
    }
    // The folder is this process's: another user is played by the owner it is checked against.
    const uint owner = QFileInfo(folder.path()).ownerId();

    EXPECT_EQ(rv::PrivateFiles::claimFolder(shared, GetParam().ours ? owner : owner + 1), GetParam().claim);
    EXPECT_EQ(modeOf(shared), GetParam().modeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClaimFolder,
    testing::Values(ClaimCase{"Missing", std::nullopt, false, true, rv::PrivateFiles::Claim::ownerOnly, 0700},
                    ClaimCase{"OursReadableByAll", 0755, false, true, rv::PrivateFiles::Claim::ownerOnly, 0700},
                    ClaimCase{"OursOpenToAll", 0777, false, true, rv::PrivateFiles::Claim::ownerOnly, 0700},
                    ClaimCase{"OursAlready", 0700, false, true, rv::PrivateFiles::Claim::ownerOnly, 0700},
                    ClaimCase{"AnotherUsers", 0755, false, false, rv::PrivateFiles::Claim::otherOwner, 0755},
                    ClaimCase{"AFileInTheWay", std::nullopt, true, true, rv::PrivateFiles::Claim::unavailable, 0600}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrivateFilesTest, CopiesKeepTheOwnersPartOfTheirSourcesMode)
{
    const std::pair<int, int> modes[] = {{0644, 0600}, {0755, 0700}, {0600, 0600}};
    for (const auto &[source, copy] : modes) {
        const QString name = QString::number(source, 8);
        folder.write(name, "bytes");
        setMode(folder.file(name), source);

        ASSERT_TRUE(rv::PrivateFiles::copy(folder.file(name), folder.file(name + QStringLiteral(".copy"))));

        EXPECT_EQ(modeOf(folder.file(name + QStringLiteral(".copy"))), copy) << name.toStdString();
        EXPECT_EQ(folder.read(name + QStringLiteral(".copy")), "bytes");
    }
}

TEST_F(PrivateFilesTest, TighteningTakesOthersOffEverythingUnderTheFolderButFollowsNoLink)
{
    rv::test::TempFolder outside;
    outside.write(QStringLiteral("shared.txt"), "theirs");
    setMode(outside.file(QStringLiteral("shared.txt")), 0644);
    setMode(outside.path(), 0755);
    const QString root = folder.file(QStringLiteral("RodudoVirer"));
    folder.write(QStringLiteral("RodudoVirer/Notes/notes.json"), "[]");
    folder.write(QStringLiteral("RodudoVirer/Pelda/ID/script.sh"), "#!/bin/sh");
    setMode(root, 0755);
    setMode(root + QStringLiteral("/Notes"), 0775);
    setMode(root + QStringLiteral("/Notes/notes.json"), 0664);
    setMode(root + QStringLiteral("/Pelda/ID/script.sh"), 0755);
    ASSERT_TRUE(QFile::link(outside.file(QStringLiteral("shared.txt")), root + QStringLiteral("/Pelda/ID/link.txt")));
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("/Pelda/folder-link")));

    rv::PrivateFiles::tighten(root);

    EXPECT_EQ(modeOf(root), 0700);
    EXPECT_EQ(modeOf(root + QStringLiteral("/Notes")), 0700);
    EXPECT_EQ(modeOf(root + QStringLiteral("/Notes/notes.json")), 0600);
    EXPECT_EQ(modeOf(root + QStringLiteral("/Pelda/ID")), 0700);
    EXPECT_EQ(modeOf(root + QStringLiteral("/Pelda/ID/script.sh")), 0700);
    EXPECT_EQ(modeOf(outside.file(QStringLiteral("shared.txt"))), 0644);
    EXPECT_EQ(modeOf(outside.path()), 0755);
}

} // namespace
