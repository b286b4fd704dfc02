#pragma once
#include "ui/CompanionPose.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

// Where each part of the companion goes. Everything is laid out in a face box of 100 x 88
// points and scaled uniformly into whatever size the host gives.
namespace rv::SmileFaceGeometry {

inline constexpr double faceWidth = 100;
inline constexpr double faceHeight = 88;

// min(w / 100, h / 88): the face box always fits whole.
double scaleFor(const QSizeF &available);
// The face box, scaled, centred in `available`.
QRectF faceBoxIn(const QSizeF &available);

// The right eye closes to 0.08 when it winks (wink above 0.7) while the eyes are open (above 0.5).
double rightEyeOpenness(double eyes, double wink);
// The eye in `rect`: a full oval at openness 1, an upward crescent (a closed, happy eye) near 0.
QPainterPath eyePath(const QRectF &rect, double openness);
// The mouth in `rect`: a smile line at open 0, an open laugh with the lower lip 22 points deeper at 1.
QPainterPath mouthPath(const QRectF &rect, double open, double smile);

// In face coordinates: the eyes' two frames, the mouth's frame, the tongue and the two cheeks
// (before their common -5 degree turn about `cheekPivot`).
QRectF leftEyeRect(const QPointF &gaze);
QRectF rightEyeRect(const QPointF &gaze);
QRectF mouthRect(double mouth, const QPointF &gaze);
QRectF tongueRect(const QRectF &mouthFrame);
QRectF leftCheekRect();
QRectF rightCheekRect();
QPointF cheekPivot();
QColor blush();

// Squash and stretch, tilt, then travel and bounce, about the centre of the face box.
QTransform faceTransform(const CompanionPose &pose);

struct Particle
{
    QString symbol;
    bool usesTint = false; // else the system pink
    double pointSize = 0;
    QPointF centre;        // in face coordinates
    double scale = 1;      // about its own centre
    double opacity = 0;
};

// The floating heart (index 1) and the two sparkles (0 and 2).
Particle particle(int index, double joy);
QColor heartPink();

} // namespace rv::SmileFaceGeometry
