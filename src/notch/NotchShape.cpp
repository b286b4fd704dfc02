/*
 * Builds the island's outline and its open rim from the same clamped radii, so that the two
 * coincide along the sides and the bottom. The outline can be turned into pixel regions for
 * cutting a window, alone or widened by the rim's stroke, and into an inner rectangle for clipping
 * content. The progress meter takes the rim path and walks it element by element, keeping the
 * length that matches the progress. Nothing is stored between calls.
 */
#include "notch/NotchShape.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <array>

namespace rv {

namespace {

QRegion strokeRegion(const QPainterPath &path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QRegion covered;
    // The stroke's polygons are united one by one; winding fill keeps places where the stroke
    // overlaps itself filled.
    for (const QPolygonF &polygon : stroker.createStroke(path).toFillPolygons())
        covered += QRegion(polygon.toPolygon(), Qt::WindingFill);
    return covered;
}

} // namespace

namespace notchShape {

Radii effectiveRadii(const QRectF &rect, double topRadius, double bottomRadius)
{
    const double w = rect.width();
    const double h = rect.height();
    // The ears are fitted first and the bottom corners get what is left. A 40 x 32 rectangle with
    // radii 10 and 24 gives t = 10, then b = min(24, 20 - 10, 32 - 10) = 10.
    const double t = std::max(0.0, std::min({topRadius, w / 2, h}));
    const double b = std::max(0.0, std::min({bottomRadius, w / 2 - t, h - t}));
    return {t, b};
}

QPainterPath path(const QRectF &rect, double topRadius, double bottomRadius)
{
    const auto [t, b] = effectiveRadii(rect, topRadius, bottomRadius);
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();
    QPainterPath outline;
    outline.moveTo(left, top);
    // The control point lies on the top edge above the body's side, so the curve leaves along the
    // edge and arrives heading straight down: the ear bends outwards.
    outline.quadTo(left + t, top, left + t, top + t);
    outline.lineTo(left + t, bottom - b);
    outline.quadTo(left + t, bottom, left + t + b, bottom);
    outline.lineTo(right - t - b, bottom);
    outline.quadTo(right - t, bottom, right - t, bottom - b);
    outline.lineTo(right - t, top + t);
    outline.quadTo(right - t, top, right, top);
    outline.closeSubpath();
    return outline;
}

QRegion region(const QRectF &rect, double topRadius, double bottomRadius)
{
    // The curves are flattened and the points rounded to whole pixels, so the region's edge is
    // stepped where the drawn outline is smooth.
    return QRegion(path(rect, topRadius, bottomRadius).toFillPolygon().toPolygon(), Qt::WindingFill);
}

QRegion regionWithRim(const QRectF &rect, double topRadius, double bottomRadius, double rimWidth)
{
    // The plus unites the two regions. The stroke is centred on the rim, so a width of 3 reaches
    // 1.5 beyond the body.
    return region(rect, topRadius, bottomRadius)
        + strokeRegion(rimArc::path(rect, topRadius, bottomRadius), rimWidth);
}

QRectF innerRect(const QRectF &rect, double topRadius, double bottomRadius)
{
    const auto [t, b] = effectiveRadii(rect, topRadius, bottomRadius);
    // The ear's full width goes, plus the corner's reach: t = 8 and b = 16 give 12 on each side
    // and 4 off the bottom.
    const double inset = t + b / 4;
    return QRectF(rect.left() + inset, rect.top(), std::max(0.0, rect.width() - 2 * inset),
                  std::max(0.0, rect.height() - b / 4));
}

} // namespace notchShape

namespace rimArc {

QPainterPath path(const QRectF &rect, double topRadius, double bottomRadius)
{
    const auto [t, b] = notchShape::effectiveRadii(rect, topRadius, bottomRadius);
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();
    QPainterPath arc;
    // The direction matters: the meter fills from this first point, down the left side and round
    // to the right.
    arc.moveTo(left + t, top + t);
    arc.lineTo(left + t, bottom - b);
    arc.quadTo(left + t, bottom, left + t + b, bottom);
    arc.lineTo(right - t - b, bottom);
    arc.quadTo(right - t, bottom, right - t, bottom - b);
    arc.lineTo(right - t, top + t);
    return arc;
}

} // namespace rimArc

namespace rimProgress {
namespace {

QPointF lerp(const QPointF &a, const QPointF &b, double t)
{
    return a + (b - a) * t;
}

// The first part (0 ... t) of a cubic curve, by de Casteljau.
std::array<QPointF, 3> cubicHead(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double t)
{
    const QPointF a = lerp(p0, p1, t);
    const QPointF b = lerp(p1, p2, t);
    const QPointF c = lerp(p2, p3, t);
    const QPointF d = lerp(a, b, t);
    const QPointF e = lerp(b, c, t);
    // The two new control points and the cut point; the head starts at p0, which the caller
    // already has as its current point.
    return {a, d, lerp(d, e, t)};
}

} // namespace

double drawnFraction(double progress)
{
    return std::clamp(progress, 0.002, 1.0);
}

QPainterPath path(const QRectF &rect, double topRadius, double bottomRadius, double progress)
{
    return trimmed(rimArc::path(rect, topRadius, bottomRadius), drawnFraction(progress));
}

QPainterPath trimmed(const QPainterPath &path, double fraction)
{
    if (fraction >= 1)
        return path;
    QPainterPath head;
    // Length still to be drawn. With 25 left and a first side of 20, the side is taken whole and
    // the next segment is cut after 5.
    double remaining = std::max(0.0, fraction) * path.length();
    QPointF current;
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        if (element.isMoveTo()) {
            current = element;
            head.moveTo(current);
            continue;
        }
        QPainterPath segment(current);
        QPointF end;
        if (element.isLineTo()) {
            end = element;
            segment.lineTo(end);
        } else {
            // Qt stores a curve as three elements, the two control points and the end, and turns
            // quadratic curves into cubic ones, so the rim's corners arrive here as cubics.
            const QPointF c1 = element;
            const QPointF c2 = path.elementAt(index + 1);
            end = path.elementAt(index + 2);
            segment.cubicTo(c1, c2, end);
        }
        const double length = segment.length();
        if (length <= remaining) {
            if (element.isLineTo())
                head.lineTo(end);
            else
                head.cubicTo(path.elementAt(index), path.elementAt(index + 1), end);
            remaining -= length;
        } else {
            // On a curve the parameter is not the share of its length, so Qt converts the
            // remaining length into it. The segment is longer than what remains, hence never of
            // zero length here.
            const double t = segment.percentAtLength(remaining);
            if (element.isLineTo()) {
                head.lineTo(lerp(current, end, t));
            } else {
                const auto [c1, c2, cut] = cubicHead(current, element, path.elementAt(index + 1), end, t);
                head.cubicTo(c1, c2, cut);
            }
            return head;
        }
        // Steps over the curve's other two elements, which would otherwise be read as segments of
        // their own.
        if (element.isCurveTo())
            index += 2;
        current = end;
    }
    // Reached when no segment had to be cut, as for an empty path or when rounding leaves the last
    // segment whole.
    return head;
}

} // namespace rimProgress
} // namespace rv
