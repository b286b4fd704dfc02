#include "notch/TextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace rv {

TextMeasurer labelTextMeasurer()
{
    return [](const QString &text) {
        QFont font = QGuiApplication::font();
        // 12.5 logical pixels, whatever the screen's dots per inch.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        font.setPointSizeF(12.5 * 72.0 / (dpi > 0 ? dpi : 96.0));
        font.setWeight(QFont::DemiBold);
        return QFontMetricsF(font).horizontalAdvance(text);
    };
}

} // namespace rv
