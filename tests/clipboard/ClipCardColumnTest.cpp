/*
 * Checks that ClipCardColumn, a Qt item model, signals no more than what changed in its rows, and
 * that clipCard::preview cuts a text to a bounded length. Each model test fills the column first
 * and only then attaches Changes and the signal spies, so the first fill is not recorded and the
 * later setCards or setAge calls are what gets measured. The fixture's model tester watches the
 * same column throughout. The preview cases need no model: one table of inputs runs through a
 * single parameterised test.
 */
#include "clipboard/ClipCardColumn.h"
#include "clipboard/ClipCardRules.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Two cards built from the same strings compare equal as maps, so a test can pass an unchanged
// card again simply by building it anew.
QVariantMap card(const char *id, const char *text)
{
    return {{QStringLiteral("id"), QString::fromUtf8(id)}, {QStringLiteral("text"), QString::fromUtf8(text)}};
}

QStringList texts(const ClipCardColumn &column)
{
    QStringList texts;
    // Reads through index() and data() as a view does, so the comparison covers what the model
    // answers and not just the list it was given.
    for (int row = 0; row < column.rowCount(); ++row)
        texts << column.data(column.index(row), ClipCardColumn::CardRole).toMap().value(QStringLiteral("text")).toString();
    return texts;
}

// Each signalled change of rows, as "first-last" and the roles it names.
struct Changes
{
    // The connection keeps this object's address and has no context object, so it lasts as long as
    // the column: the column must not signal a data change after its Changes is gone.
    explicit Changes(ClipCardColumn &column)
    {
        QObject::connect(&column, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                             // Both lists grow by one per signal, so the same position in each
                             // belongs to the same change. The parameter hides the field called
                             // roles, hence the this-> below.
                             rows << QStringLiteral("%1-%2").arg(first.row()).arg(last.row());
                             this->roles << roles;
                         });
    }
    QStringList rows;
    QList<QList<int>> roles;
};

class ClipCardColumnTest : public ::testing::Test
{
protected:
    ClipCardColumn column;
    // Declared after the column because it holds its address and has to be destroyed first. In
    // Fatal mode a breach of the model contract ends the process instead of failing one
    // expectation.
    QAbstractItemModelTester tester{&column, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// A new clip at the top shifts every card one place down the grid: the rows stay where they are
// and show the cards now at their places, so the view keeps each delegate it made.
TEST_F(ClipCardColumnTest, ANewListChangesTheRowsInPlaceAndAddsOnlyAtTheEnd)
{
    column.setCards({card("A", "a"), card("B", "b"), card("C", "c")}, {"agora", "1min", "2min"});
    Changes changes(column);
    QSignalSpy inserted(&column, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&column, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&column, &QAbstractItemModel::modelReset);

    // Rows 0 to 2 go from a, b, c to n, a, b, so all three differ and are joined in one signal; c
    // lands in row 3, which is the only new one.
    column.setCards({card("N", "n"), card("A", "a"), card("B", "b"), card("C", "c")},
                    {"agora", "agora", "1min", "2min"});
    EXPECT_EQ(texts(column), QStringList({"n", "a", "b", "c"}));
    EXPECT_EQ(changes.rows, QStringList({"0-2"}));
    ASSERT_EQ(inserted.size(), 1);
    // Argument 0 of the signal is the parent index, 1 the first row and 2 the last.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(reset.size(), 0);
}

TEST_F(ClipCardColumnTest, OnlyTheRowsThatDifferAreSignalledAndAShorterListDropsTheEnd)
{
    column.setCards({card("A", "a"), card("B", "b"), card("C", "c"), card("D", "d")}, {"", "", "", ""});
    Changes changes(column);
    QSignalSpy removed(&column, &QAbstractItemModel::rowsRemoved);

    column.setCards({card("A", "a"), card("X", "x"), card("C", "c")}, {"", "", ""});
    EXPECT_EQ(texts(column), QStringList({"a", "x", "c"}));
    EXPECT_EQ(changes.rows, QStringList({"1-1"}));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 3);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 3);

    // The same list once more: the count stays at the one change recorded above.
    column.setCards({card("A", "a"), card("X", "x"), card("C", "c")}, {"", "", ""});
    EXPECT_EQ(changes.rows.size(), 1);
}

TEST_F(ClipCardColumnTest, ANewAgeChangesOnlyTheAgeOfItsRowAndOnlyWhenItDiffers)
{
    column.setCards({card("A", "a"), card("B", "b")}, {"agora", "5min"});
    Changes changes(column);
    column.setAge(0, QStringLiteral("1min"));
    // Row 1 already shows this age, so the call must stay silent.
    column.setAge(1, QStringLiteral("5min"));
    EXPECT_EQ(changes.rows, QStringList({"0-0"}));
    EXPECT_EQ(changes.roles, QList<QList<int>>({{ClipCardColumn::AgeRole}}));
    EXPECT_EQ(column.data(column.index(0), ClipCardColumn::AgeRole), QStringLiteral("1min"));
    EXPECT_EQ(column.data(column.index(1), ClipCardColumn::AgeRole), QStringLiteral("5min"));
}

// What a card shows of a text: enough that it draws and elides as with the whole text.
struct PreviewCase
{
    const char *name;
    QString text;
    // Lines the card shows; the preview may keep one more, so that the card still knows to elide.
    int lines;
    QString preview;
};

class ClipPreview : public ::testing::TestWithParam<PreviewCase>
{
};

TEST_P(ClipPreview, KeepsOneLineMoreThanTheCardShows)
{
    EXPECT_EQ(clipCard::preview(GetParam().text, GetParam().lines), GetParam().preview);
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

// One character that takes two UTF-16 units in a QString, which makes it possible to cut it in
// half.
const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");

// The length limit is 1024 units for each kept line: 8 shown lines keep 9, so 9 × 1024 = 9216.
// With 2 shown lines the limit is 3 × 1024 = 3072; after 3071 x's the two-unit character would
// straddle it, so it is dropped whole and 3071 units remain.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipPreview,
    ::testing::Values(PreviewCase{"AShortTextIsWhole", QStringLiteral("hello\nworld"), 8, QStringLiteral("hello\nworld")},
                      PreviewCase{"NineLinesAreWhole", numberedLines(9), 8, numberedLines(9)},
                      PreviewCase{"TwentyLinesKeepNine", numberedLines(20), 8, numberedLines(9)},
                      PreviewCase{"ALinkKeepsThree", numberedLines(5), 2, numberedLines(3)},
                      PreviewCase{"ALongLineKeepsAThousandCharactersALine", QString(20000, u'x'), 8, QString(9216, u'x')},
                      PreviewCase{"AnEmptyLineCounts", QStringLiteral("a\n\nb\nc"), 1, QStringLiteral("a\n")},
                      PreviewCase{"ACharacterOutsideTheBasicPlaneStaysWhole", QString(3071, u'x') + face + QStringLiteral("tail"),
                                  2, QString(3071, u'x')}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
