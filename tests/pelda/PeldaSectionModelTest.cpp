/*
 * Tests the section's model by feeding it through the rig: drags and drop results go in through
 * the island model, files through the shelf's store, and the tests read back the face, the
 * receipt, the rows and the texts. Time moves only when a test advances the rig's scheduler, so
 * each step of the feeding sequence can be pinned to the millisecond. The section has to be
 * visible for the sequence to play; tests that leave it hidden look at the resting state, the
 * receipt or the layout. Expected texts are in Portuguese, apart from one test that switches the
 * language and puts it back.
 */
#include "pelda/PeldaSectionModel.h"
#include "l10n/L10n.h"
#include "notch/IslandRig.h"
#include "pelda/PeldaText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class PeldaSectionTest : public ::testing::Test
{
protected:
    PeldaSectionTest()
    {
        section.setHost(rig.model.peldaHost());
        section.setWidth(300);
        section.setHeight(200);
    }

    // Ends the drag first and then delivers the result, which is what starts the feeding. The
    // fresh id keeps two drops with equal counts distinct.
    void drop(int stored, int failed)
    {
        rig.model.setDropActive(false);
        rig.model.setPeldaDropResult(PeldaDropResult{QUuid::createUuid(), stored, failed});
    }

    // The kind of each row from top to bottom, which is enough to compare a whole layout at once.
    QStringList kinds() const
    {
        QStringList kinds;
        for (const QVariant &row : section.rows())
            kinds.append(row.toMap().value(QStringLiteral("kind")).toString());
        return kinds;
    }

    // Writes a source file in the rig's folder and returns its path. The shelf knows nothing of it
    // until the path is passed to rig.pelda.add.
    QString keep(const QString &name, const QByteArray &bytes = "x")
    {
        const QString path = rig.folder.file(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        return path;
    }

    // Declared before the section, which is built from its scheduler and defaults and must be
    // destroyed before them.
    test::IslandRig rig;
    PeldaSectionModel section{rig.scheduler, rig.defaults};
};

TEST_F(PeldaSectionTest, WhileDroppingTheFaceFollowsThePointerInsideTheSection)
{
    section.setVisible(true);
    rig.model.setDropActive(true);
    // Both coordinates lie outside 0 to 1, as when the pointer has left the section. The face
    // still stops at 87, within half the width of 300, and at 67 upwards, within half the height
    // of 200.
    rig.model.setPeldaDragProgress(QPointF(1.4, -0.2));
    EXPECT_TRUE(section.faceFollows());
    EXPECT_EQ(section.faceOffset(), QPointF(87, -67));
    EXPECT_EQ(section.headline(), QStringLiteral("Aaaah… pode soltar!"));
    EXPECT_EQ(section.listOpacity(), 0.12);
    EXPECT_EQ(section.mouth(), 1.0);

    // At 120 wide there is no room left to move sideways, so the horizontal offset becomes 0 and
    // does not turn negative; the vertical one is unchanged.
    section.setWidth(120);
    EXPECT_EQ(section.faceOffset(), QPointF(0, -67));
}

// Three separate reasons for the face to keep still; any one of them is enough.
enum class Stillness { ReduceMotion, ReactionsOff, NotVisible };

class PeldaSectionStillTest : public PeldaSectionTest, public ::testing::WithParamInterface<Stillness>
{
};

TEST_P(PeldaSectionStillTest, TheFaceRestsAndNoDocumentFalls)
{
    // Each case sets one reason and leaves the other two conditions favourable, so a pass can be
    // credited to that reason alone.
    section.setVisible(GetParam() != Stillness::NotVisible);
    section.setReduceMotion(GetParam() == Stillness::ReduceMotion);
    if (GetParam() == Stillness::ReactionsOff)
        rig.defaults.setValue(QStringLiteral("pelda.smile.reactions"), false);
    rig.model.setDropActive(true);
    rig.model.setPeldaDragProgress(QPointF(0.9, 0.1));
    EXPECT_FALSE(section.motionAllowed());
    // The pointer is far to the right, yet the face keeps its resting place.
    EXPECT_EQ(section.faceOffset(), QPointF(0, -22));

    drop(2, 0);
    EXPECT_FALSE(section.documentShown());
    EXPECT_TRUE(section.foodGone());
    EXPECT_FALSE(section.zoneShown());
    // The feeding jumps straight to its end, so no step may be left waiting on the scheduler.
    EXPECT_EQ(rig.scheduler.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Still, PeldaSectionStillTest,
                         ::testing::Values(Stillness::ReduceMotion, Stillness::ReactionsOff, Stillness::NotVisible));

// Follows the whole sequence from the drop at 0: the document starts to fall at 0.055 s, the 270
// ms fall is over at 0.325 s, and the food is gone at 0.340 s. Each limit is checked one
// millisecond before and at the moment itself.
TEST_F(PeldaSectionTest, ADropWithSomeFailuresFeedsThenLeavesTheReceipt)
{
    section.setVisible(true);
    rig.model.setDropActive(true);
    drop(3, 1);
    EXPECT_EQ(section.headline(), QStringLiteral("Nhac!"));
    EXPECT_TRUE(section.zoneShown());
    EXPECT_FALSE(section.foodGone());
    EXPECT_FALSE(section.foodFalling());
    // The document is already in view while it waits for the fall to begin.
    EXPECT_TRUE(section.documentShown());
    EXPECT_EQ(section.listOpacity(), 1.0);

    rig.scheduler.advance(0.054);
    EXPECT_FALSE(section.foodFalling());
    rig.scheduler.advance(0.001);
    EXPECT_TRUE(section.foodFalling());
    EXPECT_EQ(section.animationDuration(), 270);
    EXPECT_EQ(section.animationEasing(), int(QEasingCurve::InQuad));
    EXPECT_EQ(section.documentScale(), 0.2);
    // 0.055 + 0.284 = 0.339 s, the last millisecond before the food goes.
    rig.scheduler.advance(0.284);
    EXPECT_FALSE(section.foodGone());
    rig.scheduler.advance(0.001);
    EXPECT_TRUE(section.foodGone());
    EXPECT_EQ(section.animationDuration(), 140);
    EXPECT_EQ(section.animationEasing(), int(QEasingCurve::OutQuad));
    EXPECT_FALSE(section.zoneShown());
    EXPECT_TRUE(section.faceHappy());

    EXPECT_TRUE(section.receiptShown());
    EXPECT_EQ(section.receiptText(), QStringLiteral("3 guardados. 1 não puderam ser copiados."));
    // One failure is enough to keep the header from being happy, although the face is, since three
    // files were stored.
    EXPECT_FALSE(section.headerHappy());
}

// With nothing stored there is nothing to eat: no document, no timers, and the zone closes without
// waiting for a sequence.
TEST_F(PeldaSectionTest, ADropThatKeptNothingHidesTheZoneAtOnce)
{
    section.setVisible(true);
    rig.model.setDropActive(true);
    EXPECT_TRUE(section.zoneShown());
    drop(0, 2);
    EXPECT_FALSE(section.zoneShown());
    EXPECT_FALSE(section.documentShown());
    EXPECT_EQ(rig.scheduler.pendingCount(), 0u);
    EXPECT_EQ(section.receiptText(),
              QStringLiteral("Não foi possível guardar os arquivos. Tente arrastar novamente."));
    EXPECT_FALSE(section.headerHappy());
}

TEST_F(PeldaSectionTest, ADropThatKeptEverythingLeavesNoReceiptAndAHappyHeader)
{
    section.setVisible(true);
    drop(2, 0);
    EXPECT_FALSE(section.receiptShown());
    EXPECT_TRUE(section.receiptText().isEmpty());
    EXPECT_TRUE(section.headerHappy());
}

TEST_F(PeldaSectionTest, ANewCueMidSequenceEndsTheFeedingAtOnce)
{
    section.setVisible(true);
    drop(2, 0);
    // Between the start of the fall at 0.055 s and its end at 0.340 s, so the change arrives with
    // a step still pending.
    rig.scheduler.advance(0.1);
    ASSERT_TRUE(section.foodFalling());
    ASSERT_FALSE(section.foodGone());
    section.setReduceMotion(true);
    EXPECT_TRUE(section.foodGone());
    EXPECT_FALSE(section.zoneShown());
    // A step left pending would fire later on a sequence that has already ended.
    EXPECT_EQ(rig.scheduler.pendingCount(), 0u);
}

// The drop result lives in the island model, not in the section, so a new section on the same host
// finds it again. While hidden it shows the finished state; becoming visible plays the feeding
// from the start, and 0.34 s later it is over.
TEST_F(PeldaSectionTest, ARebuiltSectionReplaysOnceVisibleAndShowsTheReceiptAgain)
{
    section.setVisible(true);
    drop(3, 1);
    rig.scheduler.advance(1);
    ASSERT_TRUE(section.foodGone());

    PeldaSectionModel rebuilt(rig.scheduler, rig.defaults);
    rebuilt.setHost(rig.model.peldaHost());
    EXPECT_TRUE(rebuilt.receiptShown());
    EXPECT_TRUE(rebuilt.foodGone());
    rebuilt.setVisible(true);
    EXPECT_FALSE(rebuilt.foodGone());
    EXPECT_TRUE(rebuilt.documentShown());
    rig.scheduler.advance(0.34);
    EXPECT_TRUE(rebuilt.foodGone());
    EXPECT_TRUE(rebuilt.receiptShown());
}

TEST_F(PeldaSectionTest, DismissingTheReceiptClearsTheResult)
{
    drop(0, 1);
    ASSERT_TRUE(section.receiptShown());
    section.dismissReceipt();
    // Dismissing clears the result in the shared model, so a section built later would not bring
    // the receipt back.
    EXPECT_FALSE(rig.model.peldaDropResult().has_value());
    EXPECT_FALSE(section.receiptShown());
}

TEST_F(PeldaSectionTest, ThePreviewLaysOutStacksCaptionAndLooseRows)
{
    section.setWidth(540);
    rig.pelda.loadPreview();
    EXPECT_FALSE(section.empty());
    EXPECT_EQ(kinds(), (QStringList{"stack", "caption", "cells"}));
    const QVariantMap stack = section.rows().constFirst().toMap();
    EXPECT_EQ(stack.value(QStringLiteral("name")).toString(), QStringLiteral("Rebrand"));
    EXPECT_EQ(stack.value(QStringLiteral("summary")).toString(), QStringLiteral("3 · 4.4 MB"));
    EXPECT_EQ(stack.value(QStringLiteral("items")).toList().size(), 3);
    // At 540 wide the three loose files fit in a single row of cells.
    EXPECT_EQ(section.rows().at(2).toMap().value(QStringLiteral("items")).toList().size(), 3);
    EXPECT_EQ(section.footerSummary(), QStringLiteral("6 itens · 26.9 MB"));

    // Narrower, the three loose files take two rows.
    section.setWidth(250);
    EXPECT_EQ(section.columns(), 2);
    EXPECT_EQ(kinds(), (QStringList{"stack", "caption", "cells", "cells"}));
}

// The caption separates stacks from loose files, so it appears only when both are there.
TEST_F(PeldaSectionTest, OnlyStackedFilesShowNoCaptionAndNoGridOnlyLooseShowTheGridAlone)
{
    const std::optional<PeldaItem> a = rig.pelda.add(keep(QStringLiteral("a.txt")));
    const std::optional<PeldaItem> b = rig.pelda.add(keep(QStringLiteral("b.txt")));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(kinds(), QStringList{"cells"});
    rig.pelda.setStack(*a, QStringLiteral("Pilha"));
    rig.pelda.setStack(*b, QStringLiteral("Pilha"));
    EXPECT_EQ(kinds(), QStringList{"stack"});
}

TEST_F(PeldaSectionTest, FooterSummaryAndEmptyState)
{
    rig.pelda.ensureLoaded();
    EXPECT_TRUE(section.empty());
    // With no bytes to count, the size is shown as a dash instead of zero.
    EXPECT_EQ(section.footerSummary(), QStringLiteral("0 itens · —"));
    ASSERT_TRUE(rig.pelda.add(keep(QStringLiteral("big.bin"), QByteArray(4200000, 'b'))));
    EXPECT_FALSE(section.empty());
    // Sizes use binary units: 4200000 / 1048576 is about 4.005, hence 4.0 and not 4.2.
    EXPECT_EQ(section.footerSummary(), QStringLiteral("1 item · 4.0 MB"));
}

TEST_F(PeldaSectionTest, CellsShowASizeFromOneByteAndDragTheirCopyWhileItExists)
{
    const std::optional<PeldaItem> none = rig.pelda.add(keep(QStringLiteral("none.txt"), QByteArray()));
    const std::optional<PeldaItem> one = rig.pelda.add(keep(QStringLiteral("one.txt"), "1"));
    ASSERT_TRUE(none && one);
    QHash<QString, QVariantMap> cells;
    // Reads the first row only, which works because both files fit side by side at the fixture's
    // width of 300. Keyed by name, the check does not depend on their order.
    for (const QVariant &cell : section.rows().constFirst().toMap().value(QStringLiteral("items")).toList())
        cells.insert(cell.toMap().value(QStringLiteral("name")).toString(), cell.toMap());
    EXPECT_EQ(cells.value(QStringLiteral("none.txt")).value(QStringLiteral("sizeText")).toString(), QString());
    EXPECT_EQ(cells.value(QStringLiteral("one.txt")).value(QStringLiteral("sizeText")).toString(), QStringLiteral("1 B"));

    // The section looks items up by the id in upper case without braces, the same spelling the
    // shelf uses for its folders.
    const QString id = one->id.toString(QUuid::WithoutBraces).toUpper();
    const QString copy = rig.pelda.filePath(*one);
    EXPECT_EQ(section.dragData(id),
              (QVariantMap{{QStringLiteral("text/uri-list"), QUrl::fromLocalFile(copy).toString()}}));
    // Only the shelf's copy is deleted; the item stays listed, but there is nothing left to drag,
    // so the data must be empty.
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(section.dragData(id).isEmpty());
}

TEST_F(PeldaSectionTest, AKeptFolderIsDraggedOutLikeAFile)
{
    const QString folder = rig.folder.file(QStringLiteral("Relatórios"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile inside(folder + QStringLiteral("/a.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    const std::optional<PeldaItem> kept = rig.pelda.add(folder);
    ASSERT_TRUE(kept);
    const QString copy = rig.pelda.filePath(*kept);
    ASSERT_TRUE(QFileInfo(copy).isDir());

    const QString id = kept->id.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(section.dragData(id),
              (QVariantMap{{QStringLiteral("text/uri-list"), QUrl::fromLocalFile(copy).toString()}}));
    // As with a file, the drag data depends on the copy being on disk at the time of asking.
    ASSERT_TRUE(QDir(copy).removeRecursively());
    EXPECT_TRUE(section.dragData(id).isEmpty());
}

// n columns need 84n + 14(n - 1) in width. Two need 182, so 181 still gives one, and 508 holds
// five (476) but not six (574). A width of 0 gives one column, never none.
TEST(PeldaSectionGrid, ColumnsAtLeast84WideAnd14Apart)
{
    EXPECT_EQ(PeldaSectionModel::gridColumns(508), 5);
    EXPECT_EQ(PeldaSectionModel::gridColumns(84), 1);
    EXPECT_EQ(PeldaSectionModel::gridColumns(181), 1);
    EXPECT_EQ(PeldaSectionModel::gridColumns(182), 2);
    EXPECT_EQ(PeldaSectionModel::gridColumns(0), 1);
}

TEST_F(PeldaSectionTest, ChoosingSevenDaysRemovesOlderLooseFilesAtOnce)
{
    EXPECT_EQ(section.expiryLabel(), QStringLiteral("Sem expiração"));
    const std::optional<PeldaItem> oldLoose = rig.pelda.add(keep(QStringLiteral("old.txt")));
    const std::optional<PeldaItem> oldStacked = rig.pelda.add(keep(QStringLiteral("kept.txt")));
    ASSERT_TRUE(oldLoose && oldStacked);
    rig.pelda.setStack(*oldStacked, QStringLiteral("Pilha"));
    // The first two files become eight days old while no expiry is set, so both survive until the
    // choice below; the third is added afterwards and is new.
    rig.scheduler.advance(8 * 86400);
    ASSERT_TRUE(rig.pelda.add(keep(QStringLiteral("young.txt"))));

    // Nothing advances the clock after this call, so the removal has to happen within it. The
    // stacked file is just as old, but expiry spares stacks.
    section.setExpiryDays(7);
    QStringList names;
    for (const PeldaItem &item : rig.pelda.items())
        names.append(item.fileName);
    // Sorted because the order of the shelf is not what is being tested.
    names.sort();
    EXPECT_EQ(names, (QStringList{"kept.txt", "young.txt"}));
    EXPECT_EQ(section.expiryLabel(), QStringLiteral("Expira em 7d"));
    const QVariantList menu = section.expiryMenu();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Expirar soltos"));
    QStringList checked;
    for (const QVariant &entry : menu) {
        if (entry.toMap().value(QStringLiteral("checked")).toBool())
            checked.append(entry.toMap().value(QStringLiteral("action")).toString());
    }
    // Only the current choice carries a check mark; the heading at the top of the menu does not.
    EXPECT_EQ(checked, QStringList{"7"});
}

TEST(PeldaSectionTexts, ExpiryLabelInEnglish)
{
    // These defaults are shared by the whole process, so the key is removed at the end, or later
    // tests would get English texts. The checks in between use EXPECT, which lets the test go on
    // to that removal even when one fails.
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    EXPECT_EQ(PeldaText::expiryLabel(7), QStringLiteral("Expires in 7d"));
    EXPECT_EQ(PeldaText::expiryLabel(0), QStringLiteral("No expiry"));
    UserDefaults::standard().remove(QStringLiteral("rodudovirer.language"));
}

} // namespace
