/*
 * Fills the notch outline with one colour and, if a stroke width is set, draws an edge along its
 * inside. Setters ignore a value equal to the stored one; otherwise they store it, emit their
 * signal and ask for a repaint. Painting and hit testing share one cached path, rebuilt on demand
 * when the size or a radius no longer matches it, so the setters need not clear it.
 */
#include "notch/NotchShapeItem.h"

#include "notch/NotchShape.h"

#include <QLinearGradient>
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
    // The inner rectangle is computed from the radii too, so its bindings must hear of a radius
    // change and not only of a new size.
    Q_EMIT outlineChanged();
    update();
}

void NotchShapeItem::setBottomRadius(qreal radius)
{
    if (qFuzzyCompare(m_bottomRadius, radius))
        return;
    m_bottomRadius = radius;
    Q_EMIT bottomRadiusChanged();
    Q_EMIT outlineChanged();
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

void NotchShapeItem::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(m_strokeWidth, width))
        return;
    m_strokeWidth = width;
    Q_EMIT strokeChanged();
    update();
}

void NotchShapeItem::setStrokeColor(const QColor &color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    Q_EMIT strokeChanged();
    update();
}

void NotchShapeItem::setStrokeStops(const QVariantList &stops)
{
    if (m_strokeStops == stops)
        return;
    m_strokeStops = stops;
    Q_EMIT strokeChanged();
    update();
}

void NotchShapeItem::setStrokeBlur(qreal blur)
{
    if (qFuzzyCompare(m_strokeBlur, blur))
        return;
    m_strokeBlur = blur;
    Q_EMIT strokeChanged();
    update();
}

QRectF NotchShapeItem::innerRect() const
{
    return notchShape::innerRect(boundingRect(), m_topRadius, m_bottomRadius);
}

void NotchShapeItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The outline lies in item coordinates, so a move without a resize leaves it and the inner
    // rectangle as they were.
    if (newGeometry.size() != oldGeometry.size())
        Q_EMIT outlineChanged();
}

const QPainterPath &NotchShapeItem::outline() const
{
    const QRectF rect = boundingRect();
    // The size and both radii are stored beside the path as its key. The returned reference points
    // into this cache and holds only until a later call rebuilds it.
    if (!m_outline || m_outline->rect != rect || m_outline->topRadius != m_topRadius
        || m_outline->bottomRadius != m_bottomRadius)
        m_outline = Outline{rect, m_topRadius, m_bottomRadius, notchShape::path(rect, m_topRadius, m_bottomRadius)};
    return m_outline->path;
}

bool NotchShapeItem::contains(const QPointF &point) const
{
    return outline().contains(point);
}

void NotchShapeItem::paint(QPainter *painter)
{
    const QPainterPath &outline = this->outline();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outline, m_color);
    if (m_strokeWidth <= 0)
        return;

    QBrush brush(m_strokeColor);
    if (!m_strokeStops.isEmpty()) {
        QLinearGradient gradient(0, 0, 0, height());
        for (const QVariant &stop : m_strokeStops) {
            const QVariantMap fields = stop.toMap();
            gradient.setColorAt(fields.value(QStringLiteral("position")).toDouble(),
                                fields.value(QStringLiteral("color")).value<QColor>());
        }
        brush = QBrush(gradient);
    }
    // A stroke is centred on its path, so the clip cuts away the outer half: a width of 2 shows as
    // 1 inside the edge.
    painter->setClipPath(outline);
    // Blurred: wider and fainter strokes whose overlap fades out over the blur radius, instead of
    // the sharp line.
    if (m_strokeBlur > 0) {
        QColor glow = brush.color();
        // The alpha is shared among the strokes, one more than the blur. With blur 4 and width 1,
        // five strokes at a fifth of the alpha are 9, 7, 5, 3 and 1 wide; all five overlap at the
        // outline and only the widest reaches the far end of the fade.
        glow.setAlphaF(float(glow.alphaF() / (m_strokeBlur + 1)));
        for (int step = int(m_strokeBlur); step >= 0; --step)
            painter->strokePath(outline, QPen(glow, m_strokeWidth + 2 * step));
        return;
    }
    painter->strokePath(outline, QPen(brush, m_strokeWidth));
}

} // namespace rv
