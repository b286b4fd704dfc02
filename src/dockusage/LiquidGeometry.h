#pragma once
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

// The liquid of the usage badges: a rounded square filled from the bottom up to the used percent,
// its surface two travelling waves. Pure geometry, so the drawing can be checked without a screen.
namespace rv::liquid {

// Points across each wave, edge to edge.
inline constexpr int wavePoints = 49;
// The waves redraw at most this often while they move.
inline constexpr double frameSeconds = 1.0 / 30.0;

// How full the square is, 0…1: the percent clamped to 0…100, 0 when it is not a number.
double level(double percent);

struct Surface
{
    // The still surface's height from the top.
    double baseline = 0;
    double amplitude = 0;
    double backAmplitude = 0;
    // Left to right, `wavePoints` each.
    QList<QPointF> back;
    QList<QPointF> front;
};

// The liquid in a view of `size` at wave phase `phase` (seconds); none when it is empty.
std::optional<Surface> surface(double percent, QSizeF size, double phase);

// The wave phase at `now`: seconds since 1 January 2001, or 0 when motion is reduced.
double phase(const QDateTime &now, bool reduceMotion);

// The rounded square's corner radius and the surface line's width for a view of `side`.
double cornerRadius(double side);
double surfaceLineWidth(double side);

// How opaque each fill is; `solid` when transparency is reduced.
struct Opacities
{
    double back;
    double frontTop;
    double frontBottom;
};
Opacities opacities(bool solid);

} // namespace rv::liquid
