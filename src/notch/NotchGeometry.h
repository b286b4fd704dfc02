#pragma once
#include "platform/ScreenSafeArea.h"

#include <QRectF>
#include <QSizeF>

namespace rv {

// Where the camera housing is on a screen, with a 220 x 32 fallback at the top centre of
// screens that have none.
struct NotchGeometry
{
    static constexpr double fallbackWidth = 220;
    static constexpr double fallbackHeight = 32;

    bool hasNotch = false;
    QRectF rect;

    static NotchGeometry resolve(const ScreenArea &screen);
};

// The stage window that carries the island and the island's place in it.
namespace notchLayout {

// The expanded island's shadow: offset below it and soft over its radius on every side.
constexpr double shadowOffset = 10;
constexpr double shadowRadius = 22;

// As large as the island can ever grow: the widest section (700) or the notch, and the tallest
// section below the top inset (360, at least 240), plus a margin of 80 x 60 that leaves room for
// the shadow beside and below the island.
QSizeF stageSize(const QRectF &notchRect, double topInset);
// The island hangs from the top centre of the stage (stage coordinates, y down).
QRectF islandRect(const QSizeF &stage, const QSizeF &island);
// File drags are taken a little around the island: 70 left and right, 24 above and below.
QRectF dragHotZone(const QRectF &island);

} // namespace notchLayout
} // namespace rv
