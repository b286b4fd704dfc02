#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The pictures of screenshots on the tab's tiles and the hub's cards: decoded off the interface
// thread at the size they are drawn, at the screen's pixels per point, and kept nowhere.
namespace rv::ScreenshotThumbnail {

enum class Box { Tile, Card };

// The box in pixels: a tile's 118 × 74 points, or a card's picture, 128 points high and as wide
// as the hub's widest card (one column: two of its narrowest and the gap between them).
QSize pixels(Box box, double pixelRatio);

// The screenshot scaled down to cover the box with its aspect ratio kept, never enlarged. Null
// for a file that is missing or not a readable picture: the tile keeps its placeholder.
QImage decode(const QString &path, Box box, double pixelRatio);

} // namespace rv::ScreenshotThumbnail
