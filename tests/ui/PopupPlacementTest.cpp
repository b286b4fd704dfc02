#include "ui/PopupPlacement.h"

#include <QRectF>
#include <gtest/gtest.h>

namespace {

using namespace rv;
using popupPlacement::Side;

// The clipboard tab's island: 540 × 397, its room 10 in from each edge (10 ... 530, 10 ... 387).
const QRectF island(0, 0, 540, 397);
const QSizeF menu(190, 172);
const QSizeF submenu(190, 106);

struct PlacementCase
{
    const char *name;
    QRectF area;
    QRectF anchor;
    QSizeF size;
    Side side;
    QPointF corner;
};

class PopupPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(PopupPlacement, OpensWhereItFitsInsideTheArea)
{
    const PlacementCase &c = GetParam();
    const QPointF corner = popupPlacement::place(c.area, c.anchor, c.size, c.side);
    EXPECT_EQ(corner, c.corner);
}

INSTANTIATE_TEST_SUITE_P(
    Island, PopupPlacement,
    ::testing::Values(
        PlacementCase{"MenuBelowThePoint", island, QRectF(100, 120, 0, 0), menu, Side::Below, QPointF(100, 120)},
        PlacementCase{"MenuAboveThePointNearTheBottom", island, QRectF(270, 330, 0, 0), menu, Side::Below,
                      QPointF(270, 158)},
        PlacementCase{"MenuJustFitsBelow", island, QRectF(100, 215, 0, 0), menu, Side::Below, QPointF(100, 215)},
        PlacementCase{"MenuSlidesLeftFromTheRightEdge", island, QRectF(480, 120, 0, 0), menu, Side::Below,
                      QPointF(340, 120)},
        PlacementCase{"MenuSlidesRightFromTheLeftEdge", island, QRectF(3, 120, 0, 0), menu, Side::Below,
                      QPointF(10, 120)},
        PlacementCase{"MenuOverItsPointWhereNeitherSideHasRoom", QRectF(0, 0, 540, 240), QRectF(100, 120, 0, 0), menu,
                      Side::Below, QPointF(100, 58)},
        PlacementCase{"TooltipBelowItsButton", island, QRectF(490, 50, 30, 30), QSizeF(150, 26), Side::Below,
                      QPointF(380, 80)},
        PlacementCase{"TooltipAboveAButtonAtTheBottom", QRectF(0, 0, 320, 71), QRectF(120, 42, 60, 24),
                      QSizeF(80, 26), Side::Below, QPointF(120, 16)},
        PlacementCase{"SubmenuRightOfItsMenu", island, QRectF(20, 150, 180, 24), submenu, Side::Beside,
                      QPointF(200, 150)},
        PlacementCase{"SubmenuLeftWhereRightHasNoRoom", island, QRectF(275, 150, 180, 24), submenu, Side::Beside,
                      QPointF(85, 150)},
        PlacementCase{"SubmenuOverItsMenuWhereNeitherSideHasRoom", QRectF(0, 0, 300, 397), QRectF(60, 150, 180, 24),
                      submenu, Side::Beside, QPointF(100, 150)},
        PlacementCase{"SubmenuRisesFromTheBottom", island, QRectF(20, 330, 180, 24), submenu, Side::Beside,
                      QPointF(200, 281)},
        PlacementCase{"AreaAwayFromTheOrigin", QRectF(110, 0, 540, 397), QRectF(600, 350, 0, 0), menu, Side::Below,
                      QPointF(450, 178)},
        PlacementCase{"LargerThanTheAreaKeepsItsCornerInside", QRectF(0, 0, 300, 120), QRectF(50, 60, 0, 0),
                      QSizeF(400, 200), Side::Below, QPointF(10, 10)}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

struct SubmenuSideCase
{
    const char *name;
    QRectF area;
    QRectF anchor;
    bool left;
};

class SubmenuSide : public ::testing::TestWithParam<SubmenuSideCase>
{
};

// The arrow of the line that opens a submenu points where the submenu goes.
TEST_P(SubmenuSide, IsLeftOnlyWhereTheSubmenuOpensLeftOfItsMenu)
{
    const SubmenuSideCase &c = GetParam();
    EXPECT_EQ(popupPlacement::opensLeft(c.area, c.anchor, submenu), c.left);
    const QPointF corner = popupPlacement::place(c.area, c.anchor, submenu, Side::Beside);
    EXPECT_EQ(corner.x() + submenu.width() <= c.anchor.left(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Island, SubmenuSide,
    ::testing::Values(SubmenuSideCase{"RightOfAMenuOnTheLeft", island, QRectF(20, 150, 180, 24), false},
                      SubmenuSideCase{"LeftOfAMenuOnTheRight", island, QRectF(275, 150, 180, 24), true},
                      SubmenuSideCase{"OverAMenuWhereNeitherSideHasRoom", QRectF(0, 0, 300, 397),
                                      QRectF(60, 150, 180, 24), false}),
    [](const ::testing::TestParamInfo<SubmenuSideCase> &info) { return std::string(info.param.name); });

// A menu opened at a point, with or without submenus that reach 185 past its edges (a submenu as
// wide as the menu, over its padding of 5).
struct MenuCase
{
    const char *name;
    QRectF area;
    QPointF point;
    double submenuReach;
    QPointF corner;
};

class MenuPlacement : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(MenuPlacement, KeepsRoomBesideItForItsSubmenus)
{
    const MenuCase &c = GetParam();
    const QPointF corner = popupPlacement::placeMenu(c.area, c.point, menu, c.submenuReach);
    EXPECT_EQ(corner, c.corner);
    // The submenu beside the menu's lines then covers none of them where the area is wide enough.
    const QRectF lines(corner.x() + 5, corner.y(), menu.width() - 10, 24);
    const QRectF opened(popupPlacement::place(c.area, lines, menu, Side::Beside), menu);
    if (c.submenuReach > 0 && c.area.width() - 2 * popupPlacement::margin >= menu.width() + c.submenuReach)
        EXPECT_FALSE(opened.intersects(lines)) << opened.x();
}

INSTANTIATE_TEST_SUITE_P(
    Island, MenuPlacement,
    ::testing::Values(MenuCase{"WithoutSubmenusAtItsPoint", island, QPointF(160, 120), 0, QPointF(160, 120)},
                      MenuCase{"RoomOnTheRightKeepsItsPoint", island, QPointF(20, 120), 185, QPointF(20, 120)},
                      MenuCase{"RoomOnTheLeftKeepsItsPoint", island, QPointF(300, 120), 185, QPointF(300, 120)},
                      MenuCase{"NeitherSideSlidesLeft", island, QPointF(160, 120), 185, QPointF(155, 120)},
                      MenuCase{"NeitherSideSlidesRight", island, QPointF(180, 120), 185, QPointF(195, 120)},
                      MenuCase{"TooNarrowForBothKeepsItsPoint", QRectF(0, 0, 300, 397), QPointF(60, 120), 185,
                               QPointF(60, 120)},
                      MenuCase{"AboveItsPointNearTheBottom", island, QPointF(160, 330), 185, QPointF(155, 158)}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

} // namespace
