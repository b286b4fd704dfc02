#include "ui/CoverImage.h"

#include <QPainterPath>

namespace rv::CoverImage {

void paint(QPainter &painter, const QImage &image, const QRectF &frame, double radius)
{
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shape);
    const QSizeF filled = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(frame.center().x() - filled.width() / 2, frame.center().y() - filled.height() / 2,
                        filled.width(), filled.height());
    painter.drawImage(target, image);
    painter.restore();
}

QImage scaledToCover(const QImage &image, const QSize &pixels)
{
    const QSize covering = image.size().scaled(pixels, Qt::KeepAspectRatioByExpanding);
    if (covering.width() >= image.width())
        return image;
    return image.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace rv::CoverImage
