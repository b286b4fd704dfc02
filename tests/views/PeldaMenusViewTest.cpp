/*
 * Drives the context menus of the Pelda view with real mouse and wheel events and checks both what
 * is drawn and what happens to the kept files. A test shows the view, clicks a tile or the stack
 * button, finds the menu lines on screen and clicks one by its label. The expected entries mostly
 * come from the section model, so the menus are compared with what the model offers. Line counts
 * cover the menu and an open submenu together, so the menu's count has to be known before the
 * submenu's lines are looked up.
 */
#include "views/PeldaTabRig.h"

#include <QQmlProperty>
#include <QWheelEvent>
#include <algorithm>

namespace {

using namespace rv;
using namespace rv::test;

// The labels of the menu entries, separators left out.
QStringList labels(const QVariantList &entries)
{
    QStringList labels;
    for (const QVariant &entry : entries) {
        // Separators carry no label to compare, and the tests skip the drawn ones by `isSeparator`
        // in the same way, so both lists stay aligned.
        if (entry.toMap().value(QStringLiteral("action")) != QLatin1String("separator"))
            labels.append(entry.toMap().value(QStringLiteral("label")).toString());
    }
    return labels;
}

// Starts each test with the preview files, among them the stack "Rebrand" on which several tests
// rely.
class PeldaMenusViewTest : public ::testing::Test, protected PeldaTabRig
{
protected:
    // Runs before the test body, so the files are there when the test calls show().
    void SetUp() override { rig.pelda.loadPreview(); }

    // The tile of the kept file `name`.
    QQuickItem *tileOf(const QString &name) const
    {
        // Searches only the cells now shown, so it has to be called after show(). A name without a
        // tile gives null, which callers assert against before clicking.
        for (QQuickItem *cell : shown(view.get(), "PeldaItemCell")) {
            if (cell->property("item").toMap().value(QStringLiteral("name")) == name)
                return cell;
        }
        return nullptr;
    }

    // The section model takes ids in this form. QUuid writes lowercase digits, hence the
    // toUpper().
    static QString id(const PeldaItem &item) { return item.id.toString(QUuid::WithoutBraces).toUpper(); }
};

TEST_F(PeldaMenusViewTest, ARightClickOnATileOpensItsMenuAndRemoveRemovesTheFile)
{
    show();
    QQuickItem *tile = tileOf(QStringLiteral("final-contract.pdf"));
    ASSERT_TRUE(tile);
    // Read while the file is still kept, since the last click of this test removes it.
    const QString itemId = id(*kept(QStringLiteral("final-contract.pdf")));
    QTest::mouseClick(&window, Qt::RightButton, {}, centreOf(*tile));

    // Asking the model again gives the expected entries, so the test follows changes to the menu;
    // only "Remover" as the last label is fixed.
    const QVariantList entries = section()->itemMenu(itemId);
    const QList<QQuickItem *> lines = linesShown(entries.size());
    QStringList shownLabels;
    for (QQuickItem *line : lines) {
        if (line->property("isSeparator").toBool())
            continue;
        shownLabels.append(labelOf(*line));
        // Each line is mapped to the scene and must lie wholly inside the 540 by 420 area, so a
        // menu cut off at an edge fails here.
        EXPECT_TRUE(QRectF(0, 0, 540, 420).contains(line->mapRectToScene(line->boundingRect()))) << labelOf(*line).toStdString();
    }
    EXPECT_EQ(shownLabels, labels(entries));
    EXPECT_EQ(shownLabels.constLast(), QStringLiteral("Remover"));

    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*lineLabelled(lines, QStringLiteral("Remover"))));
    EXPECT_FALSE(kept(QStringLiteral("final-contract.pdf")));
    // The file must be gone at once, while the menu lines get time to disappear as events are
    // processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window.contentItem(), "IslandMenuItem").isEmpty(); }));
}

TEST_F(PeldaMenusViewTest, ChoosingAStackInTheSubmenuMovesTheFileThere)
{
    show();
    QQuickItem *tile = tileOf(QStringLiteral("screenshot.png"));
    ASSERT_TRUE(tile);
    QTest::mouseClick(&window, Qt::RightButton, {}, centreOf(*tile));
    // Counted before the submenu opens, because the later lookup wants the lines of both: a menu
    // of 6 lines would make it 8 with the two of the submenu.
    const qsizetype menuLines = section()->itemMenu(id(*kept(QStringLiteral("screenshot.png")))).size();
    QQuickItem *stackLine = lineLabelled(linesShown(menuLines), QStringLiteral("Pilha"));
    ASSERT_TRUE(stackLine);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*stackLine));

    // The submenu: "Rebrand" and "Nova pilha…".
    QQuickItem *rebrand = lineLabelled(linesShown(menuLines + 2), QStringLiteral("Rebrand"));
    ASSERT_TRUE(rebrand);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*rebrand));
    EXPECT_EQ(kept(QStringLiteral("screenshot.png"))->stack, QStringLiteral("Rebrand"));
}

// One tile to right-click and the side on which its submenu is expected.
struct SubmenuArrowCase
{
    const char *name;
    // The tile right-clicked: the rightmost one, else the leftmost.
    bool rightmostTile;
    // Decides both the expected chevron and the expected position of the submenu.
    bool opensLeft;
};

// Reuses the fixture with its preview files and runs the test once for each case.
class PeldaSubmenuArrowTest : public PeldaMenusViewTest, public ::testing::WithParamInterface<SubmenuArrowCase>
{
protected:
    // The arrow shown on `line`, by its symbol name.
    static QString arrowOf(QQuickItem &line)
    {
        // A line may show other icons too, so those whose name does not begin with "chevron." are
        // passed over. With no arrow the result is a null string, which equals neither expected
        // name.
        for (QQuickItem *icon : shown(&line, "rv::SymbolIcon")) {
            const QString name = icon->property("name").toString();
            if (name.startsWith(QLatin1String("chevron.")))
                return name;
        }
        return {};
    }
};

// From a tile at the right of the island the "Pilha" submenu has no room to the right of the menu
// and opens to its left: the line's arrow points there before and while it is open.
TEST_P(PeldaSubmenuArrowTest, TheArrowPointsWhereTheSubmenuOpens)
{
    show();
    QList<QQuickItem *> tiles = shown(view.get(), "PeldaItemCell");
    ASSERT_FALSE(tiles.isEmpty());
    // Sorts by the left edge in scene coordinates, which can be compared even between tiles with
    // different parents. With edges at 20, 410 and 130, the first tile is the one at 20 and the
    // last the one at 410.
    std::sort(tiles.begin(), tiles.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).x() < b->mapToScene(QPointF()).x();
    });
    QQuickItem *tile = GetParam().rightmostTile ? tiles.constLast() : tiles.constFirst();
    const QString itemId = tile->property("item").toMap().value(QStringLiteral("id")).toString();
    QTest::mouseClick(&window, Qt::RightButton, {}, centreOf(*tile));
    const qsizetype menuLines = section()->itemMenu(itemId).size();
    QQuickItem *stackLine = lineLabelled(linesShown(menuLines), QStringLiteral("Pilha"));
    ASSERT_TRUE(stackLine);
    // The lines are laid out, and the menu as wide as they are.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    const QString arrow = QLatin1String(GetParam().opensLeft ? "chevron.left" : "chevron.right");
    EXPECT_EQ(arrowOf(*stackLine), arrow);

    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*stackLine));
    // The lines themselves are not needed; the call is for the submenu to be up, with its lines
    // added to the menu's, before the two faces are measured.
    linesShown(menuLines + section()->stackSubmenu(itemId).size());
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    const QList<QQuickItem *> faces = shown(window.contentItem(), "PopupBackdrop");
    // One backdrop for the menu and one for the submenu, read below in that order.
    ASSERT_EQ(faces.size(), 2);
    const QRectF menu = faces.constFirst()->mapRectToScene(faces.constFirst()->boundingRect());
    const QRectF submenu = faces.constLast()->mapRectToScene(faces.constLast()->boundingRect());
    // Comparing centres tolerates an overlap of the two faces. A submenu centred at 230 beside a
    // menu centred at 400 gives true, which must equal `opensLeft`.
    EXPECT_EQ(submenu.center().x() < menu.center().x(), GetParam().opensLeft);
    EXPECT_EQ(arrowOf(*stackLine), arrow);
}

// The case name becomes the end of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tiles, PeldaSubmenuArrowTest,
                         ::testing::Values(SubmenuArrowCase{"LeftmostTileOpensRight", false, false},
                                           SubmenuArrowCase{"RightmostTileOpensLeft", true, true}),
                         [](const ::testing::TestParamInfo<SubmenuArrowCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(PeldaMenusViewTest, TheStackMenuButtonOpensTheStackMenuAndUngroupActs)
{
    show();
    QQuickItem *button = visibleItem(*view, named(QStringLiteral("stackMenuButton")));
    ASSERT_TRUE(button);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*button));

    const QVariantList entries = section()->stackMenu();
    const QList<QQuickItem *> lines = linesShown(entries.size());
    QStringList shownLabels;
    for (QQuickItem *line : lines) {
        if (!line->property("isSeparator").toBool())
            shownLabels.append(labelOf(*line));
    }
    EXPECT_EQ(shownLabels, labels(entries));
    // The button is at the right end of the island: the menu keeps its margin from the body's
    // edge, inside the ears.
    const QList<QQuickItem *> faces = shown(window.contentItem(), "PopupBackdrop");
    ASSERT_EQ(faces.size(), 1);
    // The right edge may reach 540 - 10 - 10 = 520 at most.
    EXPECT_LE(faces.constFirst()->mapRectToScene(faces.constFirst()->boundingRect()).right(), 540 - 10 - 10);

    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*lineLabelled(lines, QStringLiteral("Desagrupar"))));
    // "Rebrand" is the only stack in the preview, so ungrouping it leaves no names. The file
    // itself must still be kept, now without a stack.
    EXPECT_TRUE(rig.pelda.stackNames().isEmpty());
    EXPECT_FALSE(kept(QStringLiteral("design-v3.fig"))->stack);
}

// "Renomear…" opens its prompt with the stack's name, in the island's dark look.
TEST_F(PeldaMenusViewTest, RenameOpensADarkPromptHoldingTheStacksName)
{
    show();
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*visibleItem(*view, named(QStringLiteral("stackMenuButton")))));
    const QList<QQuickItem *> lines = linesShown(section()->stackMenu().size());
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*lineLabelled(lines, QStringLiteral("Renomear…"))));

    // Looked up by object name as a plain QObject, so the prompt need not be a visual item.
    QObject *prompt = view->findChild<QObject *>(QStringLiteral("renameStackPrompt"));
    ASSERT_TRUE(prompt);
    // The text and colours are read only once the prompt reports that it is open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->property("opened").toBool(); }));
    EXPECT_EQ(prompt->property("fieldText").toString(), QStringLiteral("Rebrand"));
    // The palette is a grouped property, and QObject::property() does not follow a dotted path, so
    // QQmlProperty reads it. Lightness runs from 0 to 1: below 0.25 the face is dark, above 0.9
    // the text is nearly white.
    const QColor face = QQmlProperty::read(prompt, QStringLiteral("palette.window")).value<QColor>();
    const QColor text = QQmlProperty::read(prompt, QStringLiteral("palette.text")).value<QColor>();
    EXPECT_LT(face.lightnessF(), 0.25);
    EXPECT_GT(text.lightnessF(), 0.9);
}

// A file among many stacks: the submenu listing the others is taller than the island, so it keeps
// to the island and scrolls, and its last entry can be reached and chosen.
TEST_F(PeldaMenusViewTest, ASubmenuTallerThanTheIslandScrollsToItsLastEntry)
{
    // Adds 24 files, each in a stack of its own, from "Pilha 0" to "Pilha 23". The macro ends the
    // test if an assertion inside keepInStack fails.
    for (int n = 0; n < 24; ++n)
        ASSERT_NO_FATAL_FAILURE(keepInStack(QStringLiteral("nota-%1.txt").arg(n), QStringLiteral("Pilha %1").arg(n)));
    // The low height of 240 makes sure that the submenu cannot show all its entries.
    show(240);
    QQuickItem *tile = shown(view.get(), "PeldaItemCell").constFirst();
    const QString name = tile->property("item").toMap().value(QStringLiteral("name")).toString();
    // The first tile has to be one of the files added above, since only a file in a stack has the
    // entry "Tirar da pilha" checked below.
    ASSERT_TRUE(name.startsWith(QLatin1String("nota-")));
    const QString itemId = id(*kept(name));
    QTest::mouseClick(&window, Qt::RightButton, {}, centreOf(*tile));
    const qsizetype menuLines = section()->itemMenu(itemId).size();
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*lineLabelled(linesShown(menuLines), QStringLiteral("Pilha"))));
    const QList<QQuickItem *> lines = linesShown(menuLines + section()->stackSubmenu(itemId).size());
    QQuickItem *last = lines.constLast();
    ASSERT_EQ(labelOf(*last), QStringLiteral("Tirar da pilha"));

    const QList<QQuickItem *> faces = shown(window.contentItem(), "PopupBackdrop");
    ASSERT_EQ(faces.size(), 2);
    const QRectF submenu = faces.constLast()->mapRectToScene(faces.constLast()->boundingRect());
    EXPECT_TRUE(QRectF(0, 0, 540, 240).contains(submenu));
    // The submenu's rectangle is fixed, while the last line's position is read anew on each call,
    // so the answer changes as the lines scroll.
    const auto lastInSight = [&] { return submenu.contains(last->mapRectToScene(last->boundingRect())); };
    // Without this check the test could pass with a submenu that never needed scrolling.
    EXPECT_FALSE(lastInSight());

    // The wheel over the submenu brings the last entry into it.
    const QList<QQuickItem *> scrollers = shown(window.contentItem(), "IslandMenuLines");
    ASSERT_EQ(scrollers.size(), 2);
    QQuickItem *scroller = scrollers.constLast();
    // At most 40 turns, so a submenu that does not scroll fails at the assertion after the loop
    // and cannot hang the test.
    for (int turn = 0; turn < 40 && !lastInSight(); ++turn) {
        const QPointF at = submenu.center();
        // An angle delta of 120 is one notch of a common wheel; the negative sign scrolls towards
        // the end of the list.
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The wheel's speed is reckoned from the time between its turns.
        wheel.setTimestamp(ulong(1000 + 500 * turn));
        QCoreApplication::sendEvent(&window, &wheel);
        // The lines have to be at rest before the next turn or the click, or the position just
        // measured would already be out of date.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !scroller->property("moving").toBool(); }));
    }
    ASSERT_TRUE(lastInSight());
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*last));
    EXPECT_FALSE(kept(name)->stack);
}

} // namespace
