#include "images/PictureLimits.h"

#include <QImageReader>

namespace rv::pictureLimits {

namespace {

// The most bytes a pixel takes in any format Qt decodes into (16 bits for each of four channels).
constexpr qint64 widestPixelBytes = 8;

} // namespace

bool fits(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= largestPixels;
}

void allowLargestPictures()
{
    constexpr qint64 megabyte = 1024 * 1024;
    constexpr qint64 needed = (largestPixels * widestPixelBytes + megabyte - 1) / megabyte;
    if (QImageReader::allocationLimit() < needed)
        QImageReader::setAllocationLimit(int(needed));
}

} // namespace rv::pictureLimits
