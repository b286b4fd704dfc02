#pragma once
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace rv::CoverImage {

// Draws `image` over `frame`, scaled to fill it with its aspect kept and what overflows cut off
// around the centre, inside a rounded rectangle of corner `radius` (half the side: a circle).
void paint(QPainter &painter, const QImage &image, const QRectF &frame, double radius);

// `image` scaled down, smoothly and with its aspect kept, to the smallest size that still covers
// `pixels`; as it is when it is no larger than that.
QImage scaledToCover(const QImage &image, const QSize &pixels);

} // namespace rv::CoverImage
