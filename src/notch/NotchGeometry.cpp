/*
 * Turns a screen's safe area into the island's collapsed rectangle, and sizes the stage, the
 * island's place on it and the drag zone from that by plain arithmetic without shared state.
 */
#include "notch/NotchGeometry.h"

#include <algorithm>

namespace rv {

NotchGeometry NotchGeometry::resolve(const ScreenArea &screen)
{
    double width = fallbackWidth;
    double height = fallbackHeight;
    // The housing is what the side areas leave free: 1512 - 656 - 656 gives 200. Without both
    // widths the fallback size stands, while hasNotch follows the inset alone.
    if (screen.topInset > 0 && screen.leftAreaWidth && screen.rightAreaWidth) {
        width = screen.frame.width() - *screen.leftAreaWidth - *screen.rightAreaWidth;
        height = screen.topInset;
    }
    NotchGeometry geometry;
    geometry.hasNotch = screen.topInset > 0;
    geometry.rect = QRectF(screen.frame.center().x() - width / 2, screen.frame.top(), width, height);
    return geometry;
}

namespace notchLayout {

QSizeF stageSize(const QRectF &notchRect, double topInset)
{
    constexpr double widestIsland = 700;
    // A housing 200 wide with an inset of 38 gives 780 x 458.
    return {std::max(widestIsland, notchRect.width()) + 80, std::max(240.0, topInset + 360) + 60};
}

QRectF islandRect(const QSizeF &stage, const QSizeF &island)
{
    return {(stage.width() - island.width()) * 0.5, 0, island.width(), island.height()};
}

QRectF dragHotZone(const QRectF &island)
{
    return island.adjusted(-70, -24, 70, 24);
}

} // namespace notchLayout
} // namespace rv
