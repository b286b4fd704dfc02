#pragma once
#include "notch/NotchGeometry.h"

#include <QString>
#include <optional>

class QScreen;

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
