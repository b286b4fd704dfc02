/*
 * Draws a progress arc along the notch outline: first a soft glow, then the gradient line on top.
 * Setters store a changed value, emit its signal and ask for a repaint; the path and the gradient
 * are built anew in each paint from the current values.
 */
#include "notch/RimProgressItem.h"

#include "notch/NotchShape.h"
#include "ui/PaintedStroke.h"

#include <QLinearGradient>
#include <QPainter>

namespace rv {

RimProgressItem::RimProgressItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void RimProgressItem::setProgress(qreal progress)
{
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

void RimProgressItem::setColors(const QList<QColor> &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    Q_EMIT colorsChanged();
    update();
}

QVariantList RimProgressItem::colorValues() const
{
    return paintedStroke::colorValues(m_colors);
}

void RimProgressItem::setColorValues(const QVariantList &values)
{
    // Converted before the comparison in setColors, so a list that yields the same colours causes
    // no signal and no repaint.
    setColors(paintedStroke::colorsFrom(values));
}

void RimProgressItem::setTopRadius(qreal radius)
{
    if (qFuzzyCompare(m_topRadius, radius))
        return;
    m_topRadius = radius;
    Q_EMIT topRadiusChanged();
    update();
}

void RimProgressItem::setBottomRadius(qreal radius)
{
    if (qFuzzyCompare(m_bottomRadius, radius))
        return;
    m_bottomRadius = radius;
    Q_EMIT bottomRadiusChanged();
    update();
}

void RimProgressItem::setGlowsOutside(bool glowsOutside)
{
    if (m_glowsOutside == glowsOutside)
        return;
    m_glowsOutside = glowsOutside;
    Q_EMIT glowsOutsideChanged();
    update();
}

void RimProgressItem::paint(QPainter *painter)
{
    // Without colours nothing is drawn; the code below takes the first and last entries and needs
    // at least one.
    if (m_colors.isEmpty())
        return;
    // The reach is 2.5 / 2 + 4 + 1 = 6.25, so an item 200 wide leaves 187.5 for the outline.
    const QRectF area = boundingRect().adjusted(reach, reach, -reach, -reach);
    QLinearGradient gradient(area.topLeft(), area.topRight());
    // A single colour is handled apart because the spacing below would divide by zero. Three
    // colours land at 0, 0.5 and 1.
    if (m_colors.size() == 1) {
        gradient.setColorAt(0, m_colors.first());
        gradient.setColorAt(1, m_colors.first());
    } else {
        for (int index = 0; index < m_colors.size(); ++index)
            gradient.setColorAt(qreal(index) / qreal(m_colors.size() - 1), m_colors.at(index));
    }
    const QPainterPath arc = rimProgress::path(area, m_topRadius, m_bottomRadius, m_progress);
    painter->setRenderHint(QPainter::Antialiasing);

    // Saving and restoring confines the clip to the glow; the line drawn afterwards keeps its full
    // width on both sides of the outline.
    painter->save();
    if (!m_glowsOutside)
        painter->setClipPath(notchShape::path(area, m_topRadius, m_bottomRadius));
    paintedStroke::strokeGlow(*painter, arc, m_colors.last(), lineWidth, glowRadius, glowOpacity);
    painter->restore();

    QPen pen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->strokePath(arc, pen);
}

} // namespace rv
