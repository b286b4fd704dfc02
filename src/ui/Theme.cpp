/*
 * Colours, gradient stops and fonts are built anew on each call, so nothing here holds state. The
 * translucent whites go through withOpacity, and the brand gradient takes its ends from violet and
 * cyan, so a change to either colour changes the gradient too.
 */
#include "ui/Theme.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

namespace rv::Theme {

QColor violet()
{
    return QColor::fromRgbF(0.42f, 0.31f, 0.95f);
}

QColor cyan()
{
    return QColor::fromRgbF(0.20f, 0.65f, 0.95f);
}

QColor magenta()
{
    return QColor::fromRgbF(0.95f, 0.35f, 0.65f);
}

QColor accent()
{
    return QColor::fromRgbF(0.55f, 0.42f, 1.00f);
}

QColor red()
{
    return QColor::fromRgbF(1.00f, 0.23f, 0.19f);
}

QColor yellow()
{
    return QColor::fromRgbF(1.00f, 0.80f, 0.00f);
}

QColor white()
{
    return QColor(Qt::white);
}

QColor hairline()
{
    return withOpacity(Qt::white, 0.08);
}

QColor popupFill()
{
    return QColor(0x1E, 0x1E, 0x22);
}

QGradientStops brandStops()
{
    return {{0.0, violet()}, {1.0, cyan()}};
}

QGradientStops rimStops()
{
    return {{0.0, withOpacity(Qt::white, 0.0)},
            {0.55, withOpacity(Qt::white, 0.07)},
            {1.0, withOpacity(Qt::white, 0.22)}};
}

bool showsAuroraGlows(bool reduceTransparency, bool increasedContrast)
{
    return !reduceTransparency && !increasedContrast;
}

QColor withOpacity(QColor color, double opacity)
{
    // The bound comes before setAlphaF, which expects 0 to 1: an opacity of 1.4 becomes 1 and -0.2
    // becomes 0.
    color.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return color;
}

// A size of 12.5 rounds to 13; one that rounds to 0 or less is raised to 1, since Qt refuses such
// pixel sizes.
QFont font(double size, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    // Pixel sizes keep the views' sizes whatever resolution the screen reports; Qt takes
    // whole pixels only.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

// All ten are measured because a proportional font may give "1" a narrower advance than "8".
double widestDigitAdvance(const QFont &font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

} // namespace rv::Theme
