/*
 * Paints the companion's face from a pose, a tint and a gaze, with SmileFaceGeometry supplying the
 * shapes. The setters change a value and emit a signal, the signal schedules a repaint, and paint
 * scales the face box into the item before calling paintSmileFace. In character mode the pose also
 * transforms the whole face, and the particles are drawn afterwards.
 */
#include "ui/SmileFace.h"

#include "ui/SmileFaceGeometry.h"
#include "ui/SymbolIcon.h"
#include "ui/SymbolPainter.h"
#include "ui/Theme.h"

#include <QPainter>

namespace rv {

namespace geometry = SmileFaceGeometry;

SmileFace::SmileFace(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(geometry::faceWidth, geometry::faceHeight);
    // update() only schedules a repaint, so several pose values changed before the next frame cost
    // one painting.
    connect(this, &SmileFace::poseChanged, this, [this] { update(); });
    connect(this, &SmileFace::lookChanged, this, [this] { update(); });
}

void SmileFace::setField(double &field, double value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT poseChanged();
}

void SmileFace::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    Q_EMIT lookChanged();
}

void SmileFace::setGaze(const QPointF &gaze)
{
    if (m_gaze == gaze)
        return;
    m_gaze = gaze;
    Q_EMIT lookChanged();
}

void SmileFace::setCharacter(bool character)
{
    if (m_character == character)
        return;
    m_character = character;
    Q_EMIT lookChanged();
}

void paintSmileFace(QPainter &painter, const CompanionPose &pose, const QColor &tint, const QPointF &gaze)
{
    // The outer save and restore give the caller back its pen, brush and transform, including the
    // cheeks' turn below.
    painter.save();
    painter.setPen(Qt::NoPen);

    painter.setBrush(tint);
    painter.drawPath(geometry::eyePath(geometry::leftEyeRect(gaze), pose.eyes));
    // Only the right eye takes the wink; the left follows `eyes` alone.
    painter.drawPath(geometry::eyePath(geometry::rightEyeRect(gaze),
                                       geometry::rightEyeOpenness(pose.eyes, pose.wink)));

    const QRectF mouthFrame = geometry::mouthRect(pose.mouth, gaze);
    const QPainterPath mouth = geometry::mouthPath(mouthFrame, pose.mouth, pose.smile);
    painter.setBrush(Theme::withOpacity(tint, 0.12 * pose.mouth));
    painter.drawPath(mouth);
    painter.save();
    // The clip keeps the tongue within the lips. It has to be lifted before the outline is drawn,
    // or the 3.5 wide stroke would lose its outer half.
    painter.setClipPath(mouth, Qt::IntersectClip);
    painter.setBrush(Theme::withOpacity(geometry::blush(), pose.mouth));
    painter.drawEllipse(geometry::tongueRect(mouthFrame));
    painter.restore();
    QPen outline(tint, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);

    painter.setPen(Qt::NoPen);
    // Joy is held within 0...1 so that the alpha stays valid: a joy of 1.3 gives 0.7 and a
    // negative one gives 0.
    painter.setBrush(Theme::withOpacity(geometry::blush(), 0.7 * qBound(0.0, pose.joy, 1.0)));
    const QPointF pivot = geometry::cheekPivot();
    // Moving the pivot to the origin and back makes the cheeks turn together about it; a bare
    // rotate would swing them about the face box's top-left corner.
    painter.translate(pivot);
    painter.rotate(-5);
    painter.translate(-pivot);
    for (const QRectF &cheek : {geometry::leftCheekRect(), geometry::rightCheekRect()})
        painter.drawRoundedRect(cheek, cheek.height() / 2, cheek.height() / 2);
    painter.restore();
}

void SmileFace::paint(QPainter *painter)
{
    const QRectF box = geometry::faceBoxIn(size());
    // An item without width or height has scale 0 and nothing to draw.
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(box.topLeft());
    const double scale = geometry::scaleFor(size());
    painter->scale(scale, scale);

    if (!m_character) {
        paintSmileFace(*painter, m_pose, m_tint, m_gaze);
        return;
    }
    painter->save();
    // `true` combines the pose with the offset and scale set above; without it they would be
    // replaced and the face drawn at its unscaled size in the item's corner.
    painter->setTransform(geometry::faceTransform(m_pose), true);
    paintSmileFace(*painter, m_pose, m_tint, m_gaze);
    painter->restore();

    // The face transform has been restored by now, so the particles neither tilt nor stretch with
    // the face, though they share its scale.
    for (int index = 0; index < 3; ++index) {
        const geometry::Particle particle = geometry::particle(index, m_pose.joy);
        if (particle.opacity <= 0)
            continue;
        const double side = SymbolIcon::sideFor(particle.pointSize) * particle.scale;
        painter->save();
        // Only the opacity is capped: at joy 1.2 a particle is drawn at opacity 1 but at scale
        // 1.08.
        painter->setOpacity(qMin(1.0, particle.opacity));
        const QRectF target(particle.centre.x() - side / 2, particle.centre.y() - side / 2, side, side);
        paintSymbol(*painter, target, particle.symbol,
                    particle.usesTint ? m_tint : geometry::heartPink());
        painter->restore();
    }
}

} // namespace rv
