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
    QQuickItem *room = PopupArea::around(item);
    if (!room && item->window())
        room = item->window()->contentItem();
    if (!room)
        return {};
    return room->mapRectToItem(into, QRectF(0, 0, room->width(), room->height()));
}

QPointF QmlPopupPlacement::below(const QRectF &area, const QRectF &anchor, const QSizeF &size) const
{
    return popupPlacement::place(area, anchor, size, popupPlacement::Side::Below);
}

QPointF QmlPopupPlacement::beside(const QRectF &area, const QRectF &anchor, const QSizeF &size) const
{
    return popupPlacement::place(area, anchor, size, popupPlacement::Side::Beside);
}

} // namespace rv
