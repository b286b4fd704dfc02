#pragma once
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace rv {

class PopupArea;

// Where the island's popups open, for the views (`PopupPlacement` in QML).
class QmlPopupPlacement : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PopupPlacement)
    QML_SINGLETON
    Q_PROPERTY(double margin READ margin CONSTANT)
public:
    using QObject::QObject;

    double margin() const;
    // The popup area holding `item`, or none outside the island.
    Q_INVOKABLE rv::PopupArea *areaOf(QQuickItem *item) const;
    // The rectangle the popups of `item` stay in, in `into`'s coordinates: its popup area without
    // its side insets, or the whole window outside the island.
    Q_INVOKABLE QRectF roomOf(QQuickItem *item, QQuickItem *into) const;
    // A menu's or tooltip's top-left corner (see popupPlacement::place).
    Q_INVOKABLE QPointF below(const QRectF &area, const QRectF &anchor, const QSizeF &size) const;
    // A menu's top-left corner, with room beside it for its submenus (see popupPlacement::placeMenu).
    Q_INVOKABLE QPointF menu(const QRectF &area, const QPointF &point, const QSizeF &size, double submenuReach) const;
    // A submenu's top-left corner.
    Q_INVOKABLE QPointF beside(const QRectF &area, const QRectF &anchor, const QSizeF &size) const;
    // Whether that submenu opens left of its anchor.
    Q_INVOKABLE bool opensLeft(const QRectF &area, const QRectF &anchor, const QSizeF &size) const;
    // What a modal prompt of `item` dims: the nearest item holding it that cuts what it holds to
    // its bounds (the island's content, cut inside its outline), or the whole window outside one.
    Q_INVOKABLE QQuickItem *shadeOf(QQuickItem *item) const;
};

} // namespace rv
