/*
 * Answers the views' placement questions: popupPlacement does the arithmetic on plain rectangles,
 * while this class walks the item tree for the room an item's popups have and the item a prompt
 * dims. The rectangle from roomOf can serve as `area` for below, menu, beside and opensLeft,
 * provided the anchor or point is in the same coordinates.
 */
#include "ui/QmlPopupPlacement.h"

#include "ui/PopupArea.h"
#include "ui/PopupPlacement.h"

#include <QQuickWindow>

namespace rv {

double QmlPopupPlacement::margin() const
{
    return popupPlacement::margin;
}

PopupArea *QmlPopupPlacement::areaOf(QQuickItem *item) const
{
    return PopupArea::around(item);
}

QRectF QmlPopupPlacement::roomOf(QQuickItem *item, QQuickItem *into) const
{
    if (!item || !into)
        return {};
    PopupArea *area = PopupArea::around(item);
    QQuickItem *room = area;
    if (!room && item->window())
        room = item->window()->contentItem();
    if (!room)
        return {};
    // The inset comes off both sides before the mapping, so it counts in the room's own units: a
    // room 400 wide with an inset of 20 gives x 20 and width 360. The window fallback has no
    // inset.
    const double inset = area ? area->sideInset() : 0;
    return room->mapRectToItem(into, QRectF(inset, 0, room->width() - 2 * inset, room->height()));
}

QPointF QmlPopupPlacement::below(const QRectF &area, const QRectF &anchor, const QSizeF &size) const
{
    return popupPlacement::place(area, anchor, size, popupPlacement::Side::Below);
}

QPointF QmlPopupPlacement::menu(const QRectF &area, const QPointF &point, const QSizeF &size, double submenuReach) const
{
    return popupPlacement::placeMenu(area, point, size, submenuReach);
}

QPointF QmlPopupPlacement::beside(const QRectF &area, const QRectF &anchor, const QSizeF &size) const
{
    return popupPlacement::place(area, anchor, size, popupPlacement::Side::Beside);
}

bool QmlPopupPlacement::opensLeft(const QRectF &area, const QRectF &anchor, const QSizeF &size) const
{
    return popupPlacement::opensLeft(area, anchor, size);
}

QQuickItem *QmlPopupPlacement::shadeOf(QQuickItem *item) const
{
    // The walk starts at the item itself, so an item that clips is its own shade.
    for (QQuickItem *holder = item; holder; holder = holder->parentItem()) {
        if (holder->clip())
            return holder;
    }
    return item && item->window() ? item->window()->contentItem() : nullptr;
}

} // namespace rv
