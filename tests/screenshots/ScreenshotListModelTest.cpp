#include "screenshots/ScreenshotListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct ListChange
{
    const char *name;
    QStringList before;
    QStringList after;
    int removed;
    int inserted;
    int moved;
};

void PrintTo(const ListChange &change, std::ostream *os)
{
    *os << change.name;
}

class ScreenshotListModelChangeTest : public ::testing::TestWithParam<ListChange>
{
};

// Each change touches only the rows that differ, never resets, and ends on the new list.
TEST_P(ScreenshotListModelChangeTest, ChangesOnlyTheRowsThatDiffer)
{
    const ListChange &change = GetParam();
    ScreenshotListModel list([](const QString &) { return std::nullopt; });
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setPaths(change.before);

    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.setPaths(change.after);

    EXPECT_EQ(list.paths(), change.after);
    EXPECT_EQ(removed.size(), change.removed);
    EXPECT_EQ(inserted.size(), change.inserted);
    EXPECT_EQ(moved.size(), change.moved);
    EXPECT_EQ(reset.size(), 0);
    QStringList shown;
    for (int row = 0; row < list.rowCount(); ++row)
        shown << list.data(list.index(row), ScreenshotListModel::PathRole).toString();
    EXPECT_EQ(shown, change.after);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScreenshotListModelChangeTest,
    ::testing::Values(ListChange{"Same", {"/a", "/b", "/c"}, {"/a", "/b", "/c"}, 0, 0, 0},
                      ListChange{"Narrowed", {"/a", "/b", "/c", "/d"}, {"/b", "/d"}, 2, 0, 0},
                      ListChange{"Widened", {"/b", "/d"}, {"/a", "/b", "/c", "/d"}, 0, 2, 0},
                      ListChange{"NewestOnTop", {"/a", "/b"}, {"/n", "/a", "/b"}, 0, 1, 0},
                      ListChange{"Reordered", {"/a", "/b", "/c"}, {"/c", "/a", "/b"}, 0, 0, 1},
                      ListChange{"Everything", {"/a", "/b", "/c"}, {"/c", "/x", "/a"}, 1, 1, 1},
                      ListChange{"Emptied", {"/a", "/b"}, {}, 2, 0, 0}),
    [](const ::testing::TestParamInfo<ListChange> &info) { return std::string(info.param.name); });

TEST(ScreenshotListModelTest, ARecognisedTextChangesOnlyItsRowsSnippet)
{
    QHash<QString, QString> texts;
    ScreenshotListModel list([&texts](const QString &path) -> std::optional<QString> {
        if (!texts.contains(path))
            return std::nullopt;
        return texts.value(path);
    });
    list.setPaths({QStringLiteral("/a"), QStringLiteral("/b")});
    EXPECT_FALSE(list.data(list.index(1), ScreenshotListModel::SnippetRole).isValid());

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    texts.insert(QStringLiteral("/b"), QStringLiteral("olá"));
    list.textChanged(QStringLiteral("/b"));
    list.textChanged(QStringLiteral("/not-listed"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{ScreenshotListModel::SnippetRole});
    EXPECT_EQ(list.data(list.index(1), ScreenshotListModel::SnippetRole).toString(), QStringLiteral("olá"));
}

} // namespace
