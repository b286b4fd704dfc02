/*
 * Computes the face's frames, outlines and transforms as pure functions of pose, gaze and
 * available size. The parts are placed from the centre of the face box, (50, 44), so scaling and
 * centring are left to scaleFor and faceBoxIn. Frames come first and outlines are built within
 * them: an eye rectangle goes to eyePath, and the mouth rectangle to both mouthPath and
 * tongueRect.
 */
#include "ui/SmileFaceGeometry.h"

#include <cmath>

namespace rv::SmileFaceGeometry {

namespace {

const QPointF centre(faceWidth / 2, faceHeight / 2);

constexpr double eyeWidth = 12;
constexpr double eyeHeight = 19;
constexpr double eyeSpacing = 20;
constexpr double cheekWidth = 8;
constexpr double cheekHeight = 3;
constexpr double cheekSpacing = 58;

QRectF centredRect(const QPointF &middle, double width, double height)
{
    return {middle.x() - width / 2, middle.y() - height / 2, width, height};
}

} // namespace

double scaleFor(const QSizeF &available)
{
    // The tighter side decides: 200 x 88 gives min(2, 1) = 1, and faceBoxIn then starts the box at
    // x 50. A negative size counts as 0.
    return qMax(0.0, qMin(available.width() / faceWidth, available.height() / faceHeight));
}

QRectF faceBoxIn(const QSizeF &available)
{
    const double scale = scaleFor(available);
    const double width = faceWidth * scale;
    const double height = faceHeight * scale;
    return {(available.width() - width) / 2, (available.height() - height) / 2, width, height};
}

double rightEyeOpenness(double eyes, double wink)
{
    // The wink is a switch, not a blend: with eyes at 1, a wink of 0.7 leaves the eye open and
    // 0.71 drops it to 0.08.
    return wink > 0.7 && eyes > 0.5 ? 0.08 : eyes;
}

QPainterPath eyePath(const QRectF &rect, double openness)
{
    // Openness is taken within 0...1; NaN fails both comparisons and counts as closed.
    const double k = 22 * (openness >= 1 ? 1.0 : openness > 0 ? openness : 0.0);
    const double start = rect.center().y() + 2;
    // Height of the lower lid's control points. At openness 0 they lie 5 above the middle, higher
    // than the corners, so the lower lid arches upward too and leaves a crescent; at 1 they lie 17
    // below and the lid bulges down into an oval.
    const double lower = rect.center().y() - 5 + k;
    QPainterPath path;
    path.moveTo(rect.left(), start);
    path.cubicTo(rect.left(), rect.top() - 3, rect.right(), rect.top() - 3, rect.right(), start);
    path.cubicTo(rect.right(), lower, rect.left(), lower, rect.left(), start);
    path.closeSubpath();
    return path;
}

QPainterPath mouthPath(const QRectF &rect, double open, double smile)
{
    const double top = rect.top() + 3;
    // With smile 1 the depth is 18. At open 0 both lips share the control point 18 below `top`, so
    // the shape has no area and only its outline shows. At open 1 the upper lip is straight and
    // the lower one's control point is 40 below, which brings the curve 20 down at its middle.
    const double depth = 12 * smile + 6;
    const double middle = rect.center().x();
    QPainterPath path;
    path.moveTo(rect.left(), top);
    path.quadTo(middle, top + (1 - open) * depth, rect.right(), top);
    path.quadTo(middle, top + depth + 22 * open, rect.left(), top);
    path.closeSubpath();
    return path;
}

QRectF leftEyeRect(const QPointF &gaze)
{
    const double pairWidth = 2 * eyeWidth + eyeSpacing;
    // The eyes follow the gaze sideways twice as far as the mouth: a gaze x of 3 moves them 6 and
    // the mouth 3. At rest the left eye starts at x 28 and the right one at 60.
    const QPointF pairCentre = centre + QPointF(2 * gaze.x(), gaze.y() - 14);
    return {pairCentre.x() - pairWidth / 2, pairCentre.y() - eyeHeight / 2, eyeWidth, eyeHeight};
}

QRectF rightEyeRect(const QPointF &gaze)
{
    return leftEyeRect(gaze).translated(eyeWidth + eyeSpacing, 0);
}

QRectF mouthRect(double mouth, const QPointF &gaze)
{
    return centredRect(centre + QPointF(gaze.x(), gaze.y() + 16), 42 + 4 * mouth, 26);
}

QRectF tongueRect(const QRectF &mouthFrame)
{
    return centredRect(QPointF(mouthFrame.left() + 0.5 * mouthFrame.width(),
                               mouthFrame.top() + 0.72 * mouthFrame.height()),
                       20, 10);
}

QPointF cheekPivot()
{
    return centre + QPointF(0, 5);
}

QRectF leftCheekRect()
{
    const double pairWidth = 2 * cheekWidth + cheekSpacing;
    const QPointF pivot = cheekPivot();
    // The pair is 74 wide around the pivot (50, 49), so the left cheek starts at x 13 and the
    // right one at 79.
    return {pivot.x() - pairWidth / 2, pivot.y() - cheekHeight / 2, cheekWidth, cheekHeight};
}

QRectF rightCheekRect()
{
    return leftCheekRect().translated(cheekWidth + cheekSpacing, 0);
}

QColor blush()
{
    return QColor::fromRgbF(1.0f, 0.64f, 0.75f);
}

QTransform faceTransform(const CompanionPose &pose)
{
    // QTransform applies the last call first: the stretch, then the tilt, then the offsets.
    QTransform transform;
    transform.translate(pose.travel, 0.6 * pose.bounce);
    transform.translate(centre.x(), centre.y());
    transform.rotate(pose.tilt);
    // The width gives way as the height grows: a stretch of 0.1 scales by 0.94 across and 1.1
    // down, and a negative stretch widens and flattens the face.
    transform.scale(1 - 0.6 * pose.stretch, 1 + pose.stretch);
    // Brings the centre to the origin, so that the scale and the turn leave it in place.
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

Particle particle(int index, double joy)
{
    Particle result;
    const bool heart = index == 1;
    result.symbol = heart ? QStringLiteral("heart.fill") : QStringLiteral("sparkle");
    result.usesTint = !heart;
    result.pointSize = heart ? 10 : 8;
    // Indices 0, 1 and 2 sit 34 left of the centre, on it and 34 right. Joy lifts them from 28 to
    // 36 above it while they grow from 0.6 to full size and fade in.
    result.centre = centre + QPointF((index - 1) * 34.0, -28 - 8 * joy);
    result.scale = 0.6 + 0.4 * joy;
    result.opacity = joy;
    return result;
}

QColor heartPink()
{
    return QColor(255, 55, 95);
}

} // namespace rv::SmileFaceGeometry
