#include "infra/LinkSafeRemoval.h"

#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// What is laid out at "removed" before the removal: folder paths are relative to the test's
// folder, which already holds "outside/kept.txt" and "outside/sub/deep.txt".
struct RemovalCase
{
    const char *name;
    void (*lay)(const rv::test::TempFolder &folder);
};

void PrintTo(const RemovalCase &removal, std::ostream *out)
{
    *out << removal.name;
}

class LinkSafeRemovalTest : public testing::TestWithParam<RemovalCase>
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("outside/kept.txt"), "kept");
        folder.write(QStringLiteral("outside/sub/deep.txt"), "deep");
    }

    rv::test::TempFolder folder;
};

// Whatever was at the path goes, the path itself included; nothing a link there or inside
// pointed to is touched.
TEST_P(LinkSafeRemovalTest, RemovesThePathAndNothingALinkPointsTo)
{
    GetParam().lay(folder);
    const QString removed = folder.file(QStringLiteral("removed"));
    ASSERT_TRUE(QFileInfo(removed).isSymLink() || QFileInfo::exists(removed));

    rv::removeWithoutFollowingLinks(removed);

    EXPECT_FALSE(QFileInfo(removed).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(removed));
    EXPECT_EQ(folder.read(QStringLiteral("outside/kept.txt")), "kept");
    EXPECT_EQ(folder.read(QStringLiteral("outside/sub/deep.txt")), "deep");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LinkSafeRemovalTest,
    testing::Values(
        RemovalCase{"LinkToAFolderElsewhere",
                    [](const rv::test::TempFolder &folder) {
                        QFile::link(folder.file(QStringLiteral("outside")), folder.file(QStringLiteral("removed")));
                    }},
        RemovalCase{"PlainFolder",
                    [](const rv::test::TempFolder &folder) {
                        folder.write(QStringLiteral("removed/a.txt"), "a");
                        folder.write(QStringLiteral("removed/sub/b.txt"), "b");
                    }},
        RemovalCase{"PlainFile",
                    [](const rv::test::TempFolder &folder) { folder.write(QStringLiteral("removed"), "x"); }},
        RemovalCase{"LinkToAFile",
                    [](const rv::test::TempFolder &folder) {
                        QFile::link(folder.file(QStringLiteral("outside/kept.txt")), folder.file(QStringLiteral("removed")));
                    }},
        RemovalCase{"DanglingLink",
                    [](const rv::test::TempFolder &folder) {
                        QFile::link(folder.file(QStringLiteral("outside/missing")), folder.file(QStringLiteral("removed")));
                    }},
        RemovalCase{"FolderHoldingALinkToAFolderElsewhere",
                    [](const rv::test::TempFolder &folder) {
                        folder.write(QStringLiteral("removed/a.txt"), "a");
                        QFile::link(folder.file(QStringLiteral("outside")), folder.file(QStringLiteral("removed/away")));
                    }}),
    [](const testing::TestParamInfo<RemovalCase> &info) { return std::string(info.param.name); });

} // namespace
