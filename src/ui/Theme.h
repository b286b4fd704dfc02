#pragma once
#include <QColor>
#include <QFont>
#include <QGradientStops>

// The program's shared colours and its font. Every colour is sRGB; the island, its pills, the
// sections and the secondary windows take their accents from here.
namespace rv::Theme {

QColor violet();
QColor cyan();
QColor magenta();
QColor accent();
// The plain red, yellow and white that marks drawn over a screenshot can take.
QColor red();
QColor yellow();
QColor white();
// White at 0.08: the thin separators.
QColor hairline();
// The island's menus and tooltips: a dark grey that stands apart from the island's black.
QColor popupFill();

// The brand gradient, violet to cyan, drawn from the top-leading to the bottom-trailing corner.
QGradientStops brandStops();
// The island's rim, drawn top to bottom: clear white into a faint white edge at the bottom.
QGradientStops rimStops();

// The aurora background draws its two coloured glows only while neither Reduce Transparency nor
// increased contrast is on; otherwise it is plain black.
bool showsAuroraGlows(bool reduceTransparency, bool increasedContrast);

// A colour with its alpha set to `opacity` (0...1).
QColor withOpacity(QColor color, double opacity);

// The system font at `size` design points (one design point is one logical pixel) and `weight`.
// Every text the views draw and every width measured from a text uses it.
QFont font(double size, QFont::Weight weight);

// The advance of the widest of the ten decimal digits in `font`: the cell each digit of a
// ticking time takes, so the time keeps its width while its digits change.
double widestDigitAdvance(const QFont &font);

} // namespace rv::Theme
