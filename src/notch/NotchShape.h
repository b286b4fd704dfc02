#pragma once
#include <QPainterPath>
#include <QRectF>
#include <QRegion>

namespace rv {

// The island's outline: a rounded rectangle whose two top corners curve outwards into "ears"
// that meet the top edge at full width, so the island seems to grow out of the screen's top.
// Rectangles use Qt's convention (y down, top() is the top edge); every curve is quadratic.
namespace notchShape {

struct Radii
{
    double top;
    double bottom;
};

// The radii the outline really uses: the ears never exceed half the width or the height, and the
// bottom corners fit in what the ears leave; both at least 0.
Radii effectiveRadii(const QRectF &rect, double topRadius, double bottomRadius);

// The closed outline. The body spans left + t ... right - t; only the top edge is full width.
QPainterPath path(const QRectF &rect, double topRadius, double bottomRadius);

// The whole pixels the outline covers: what a window without translucency is cut to so that the
// desktop shows around the island's outline.
QRegion region(const QRectF &rect, double topRadius, double bottomRadius);

// The outline and the band outside it that a stroke `rimWidth` wide, centred on the rim arc,
// covers: a window without translucency cut to this shows the rim meter whole, its dot at the
// top of the left side included.
QRegion regionWithRim(const QRectF &rect, double topRadius, double bottomRadius, double rimWidth);

// The largest rectangle inside the outline that keeps the body's top edge and is inset equally
// from the sides and the bottom: where content can be cut with a rectangular clip and still never
// show beside the ears or past the rounded bottom corners. A quadratic corner of radius b reaches
// b / 4 into the body at its middle.
QRectF innerRect(const QRectF &rect, double topRadius, double bottomRadius);

} // namespace notchShape

// The same outline without its top edge and ears: an open U from the end of the left ear down,
// along the bottom and up to the start of the right ear.
namespace rimArc {
QPainterPath path(const QRectF &rect, double topRadius, double bottomRadius);
} // namespace rimArc

// The rim used as a progress meter.
namespace rimProgress {

// The drawn fraction: progress clamped to 0.002 ... 1, so even nothing shows a dot.
double drawnFraction(double progress);
// The first drawnFraction(progress) of the rim arc's length, starting at the top of the left side.
QPainterPath path(const QRectF &rect, double topRadius, double bottomRadius, double progress);
// The first `fraction` (0 ... 1) of a path's length, curves split exactly where the cut falls.
QPainterPath trimmed(const QPainterPath &path, double fraction);

} // namespace rimProgress
} // namespace rv
