#pragma once
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QScreen;

namespace rv {

// A screen's frame, the height of the band the camera housing takes at its top (0 without one),
// and the widths of the usable areas left and right of the housing when the screen reports them.
// Coordinates are Qt's: y grows downwards.
struct ScreenArea
{
    QRectF frame;
    double topInset = 0;
    std::optional<double> leftAreaWidth;
    std::optional<double> rightAreaWidth;
};

} // namespace rv

namespace rv::screenSafeArea {

// Linux screens have no camera housing. RODUDOVIRER_NOTCH="WxH" pretends that every screen has
// one of that size at its top centre, so the notch layouts can be tried out.
ScreenArea of(const QScreen &screen);
ScreenArea of(const QScreen &screen, const QString &simulatedNotch);

// "200x32" -> 200 x 32; none for anything else (zero or negative sizes included).
std::optional<QSizeF> parseNotchSize(const QString &text);

// The band that panels and the menu bar take at the top of the screen.
double menuBarInset(const QScreen &screen);

} // namespace rv::screenSafeArea
