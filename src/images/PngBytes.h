#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// Pictures as PNG bytes, the form in which the program keeps and hands over copied pictures.
// Their header is read without decoding anything: enough to keep a copied picture as it was
// offered, and to refuse one that is no PNG or is larger than the program takes.
namespace rv::pngBytes {

// The picture's size, when `bytes` begin with the PNG signature and a well-formed header chunk
// (its length and name, a bit depth that goes with its colour type, the only compression and
// filter methods there are, and an interlace method there is); none otherwise.
std::optional<QSize> dimensions(const QByteArray &bytes);

// Whether `bytes` begin as a PNG whose size fits the program's limits (pictureLimits::fits).
bool acceptable(const QByteArray &bytes);

// `image` encoded as PNG; empty for a null image or one larger than the program takes. Slow for
// a large picture: any thread but the interface's.
QByteArray encode(const QImage &image);

} // namespace rv::pngBytes
