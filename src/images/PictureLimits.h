#pragma once
#include <QSize>
#include <QtGlobal>

// How large a picture the program takes: 100 megapixels (a 12,000 × 8,000 photo, well beyond any
// camera or screen of today). Smaller ones are shown, copied, annotated and converted; a larger
// one is refused before anything of it is decoded, and the user is told that it is too large.
namespace rv::pictureLimits {

constexpr qint64 largestPixels = 100'000'000;

// Whether a picture of `size` is one the program takes: not empty, and no more than largestPixels.
bool fits(const QSize &size);

// Raises Qt's allocation limit for decoded pictures (128 MB by default, which a 40-megapixel
// photo already exceeds) so that every picture that fits decodes whole, whatever the pixel format
// Qt reads it into (up to 8 bytes a pixel). Called once, at start-up, before any picture is read.
void allowLargestPictures();

} // namespace rv::pictureLimits
