#include "notch/NotchShapeItem.h"

#include "notch/NotchShape.h"

#include <QPainter>

namespace rv {

NotchShapeItem::NotchShapeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NotchShapeItem::setTopRadius(qreal radius)
{
    if (qFuzzyCompare(m_topRadius, radius))
        return;
    m_topRadius = radius;
    Q_EMIT topRadiusChanged();
    update();
}

void NotchShapeItem::setBottomRadius(qreal radius)
{
    if (qFuzzyCompare(m_bottomRadius, radius))
        return;
    m_bottomRadius = radius;
    Q_EMIT bottomRadiusChanged();
    update();
}

void NotchShapeItem::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void NotchShapeItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(notchShape::path(boundingRect(), m_topRadius, m_bottomRadius), m_color);
}

} // namespace rv
