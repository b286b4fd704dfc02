#include "ui/PopupPlacement.h"

#include <algorithm>

namespace rv::popupPlacement {

namespace {

// A popup's start along one axis: past the anchor's far edge, else before its near edge, else as
// far along as the room allows.
double across(double low, double high, double anchorNear, double anchorFar, double extent)
{
    if (anchorFar + extent <= high)
        return anchorFar;
    if (anchorNear - extent >= low)
        return anchorNear - extent;
    return std::max(low, high - extent);
}

// A popup's start along the other axis: level with the anchor, slid back to fit.
double along(double low, double high, double anchorNear, double extent)
{
    return std::max(low, std::min(anchorNear, high - extent));
}

} // namespace

QPointF place(const QRectF &area, const QRectF &anchor, const QSizeF &size, Side side)
{
    const QRectF room = area.adjusted(margin, margin, -margin, -margin);
    if (side == Side::Below)
        return {along(room.left(), room.right(), anchor.left(), size.width()),
                across(room.top(), room.bottom(), anchor.top(), anchor.bottom(), size.height())};
    return {across(room.left(), room.right(), anchor.left(), anchor.right(), size.width()),
            along(room.top(), room.bottom(), anchor.top(), size.height())};
}

QPointF placeMenu(const QRectF &area, const QPointF &point, const QSizeF &size, double submenuReach)
{
    QPointF corner = place(area, QRectF(point, QSizeF(0, 0)), size, Side::Below);
    if (submenuReach <= 0)
        return corner;
    const QRectF room = area.adjusted(margin, margin, -margin, -margin);
    const double leftRoom = corner.x() - room.left();
    const double rightRoom = room.right() - (corner.x() + size.width());
    if (leftRoom >= submenuReach || rightRoom >= submenuReach || leftRoom + rightRoom < submenuReach)
        return corner;
    if (rightRoom >= leftRoom)
        corner.setX(room.right() - size.width() - submenuReach);
    else
        corner.setX(room.left() + submenuReach);
    return corner;
}

bool opensLeft(const QRectF &area, const QRectF &anchor, const QSizeF &size)
{
    return place(area, anchor, size, Side::Beside).x() < anchor.left();
}

} // namespace rv::popupPlacement
