#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the island's menus, submenus and tooltips open. The panel takes the pointer only over the
// island, so a popup that reached past it could be neither seen whole nor used: each popup stays
// inside its area, a margin clear of the edge.
namespace rv::popupPlacement {

// Clear of the island's rounded bottom corners and of the ears at its top.
inline constexpr double margin = 10;

enum class Side {
    // Below the anchor, or above it where below has no room; left edges aligned. Menus, tooltips.
    Below,
    // Right of the anchor, or left of it where right has no room; top edges aligned. Submenus.
    Beside,
};

// The top-left corner for a popup of `size` next to `anchor`, both in `area`'s coordinates. Where
// neither side has room the popup overlaps the anchor; along the other axis it slides to fit. A
// popup larger than the area keeps its top-left corner inside.
QPointF place(const QRectF &area, const QRectF &anchor, const QSizeF &size, Side side);

// The top-left corner for a menu of `size` opening at `point`, placed Below it. A menu with
// submenus (`submenuReach` > 0: how far a submenu reaches past the menu's edge) keeps that much
// room on one side of it, sliding towards the roomier side where neither has it, so that its
// submenus open beside it rather than over its lines; where the area is too narrow for both, the
// menu stays where Below puts it.
QPointF placeMenu(const QRectF &area, const QPointF &point, const QSizeF &size, double submenuReach);

// Whether a popup placed Beside `anchor` opens left of it: the way the arrow of a line that opens
// a submenu points.
bool opensLeft(const QRectF &area, const QRectF &anchor, const QSizeF &size);

} // namespace rv::popupPlacement
