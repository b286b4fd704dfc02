#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The picture of a file on a tile, made off the interface thread and kept nowhere.
namespace rv::FileThumbnail {

// The side a thumbnail is decoded to cover: two pixels per point of the largest tile.
inline constexpr QSize coveredPixels{320, 320};

// The file's picture, scaled down to cover `pixels` (never enlarged), or a PDF's first page drawn
// to cover them. Null for a file that is neither a picture this program reads nor a readable PDF,
// or that is missing.
QImage decode(const QString &path, const QSize &pixels = coveredPixels);

} // namespace rv::FileThumbnail
