#include "music/LockScreenMusicPolicy.h"

#include <algorithm>

namespace rv {

namespace {
constexpr double cardHeight = 184;
constexpr double maxCardWidth = 440;
constexpr double minCardWidth = 320;
constexpr double sideMargin = 32;
} // namespace

bool LockScreenMusicPolicy::decide(bool enabled, bool mediaPresent, bool playing)
{
    if (!(enabled && locked && onConsole && mediaPresent)) {
        retainedPlayback = false;
        return false;
    }
    if (playing)
        retainedPlayback = true;
    return awake && retainedPlayback;
}

std::optional<QRectF> LockScreenMusicPolicy::frame(const QRectF &screen)
{
    const double width = std::min(screen.width() - 2 * sideMargin, maxCardWidth);
    if (width < minCardWidth)
        return std::nullopt;
    const QRectF band(screen.left() + sideMargin, screen.top() + 0.28 * screen.height(),
                      screen.width() - 2 * sideMargin, 0.44 * screen.height());
    if (band.height() < cardHeight)
        return std::nullopt;
    return QRectF(screen.center().x() - width / 2, band.center().y() - cardHeight / 2, width, cardHeight);
}

} // namespace rv
