#include "screenshots/ScreenshotThumbnail.h"

#include "images/FileThumbnail.h"

#include <cmath>

namespace rv::ScreenshotThumbnail {

QSize pixels(Box box, double pixelRatio)
{
    const QSizeF points = box == Box::Tile ? QSizeF(118, 74) : QSizeF(434, 128);
    return QSize(int(std::ceil(points.width() * pixelRatio)), int(std::ceil(points.height() * pixelRatio)));
}

QImage decode(const QString &path, Box box, double pixelRatio)
{
    return FileThumbnail::decode(path, pixels(box, pixelRatio));
}

} // namespace rv::ScreenshotThumbnail
