#include "platform/ScreenSafeArea.h"

#include <QRegularExpression>
#include <QScreen>

namespace rv::screenSafeArea {

ScreenArea of(const QScreen &screen)
{
    return of(screen, qEnvironmentVariable("RODUDOVIRER_NOTCH"));
}

ScreenArea of(const QScreen &screen, const QString &simulatedNotch)
{
    ScreenArea area;
    area.frame = screen.geometry();
    if (const auto notch = parseNotchSize(simulatedNotch); notch && notch->width() <= area.frame.width()) {
        area.topInset = notch->height();
        const double side = (area.frame.width() - notch->width()) / 2;
        area.leftAreaWidth = side;
        area.rightAreaWidth = side;
    }
    return area;
}

std::optional<QSizeF> parseNotchSize(const QString &text)
{
    // Unset for everyone but a developer simulating a notch: no pattern to compile then.
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double width = match.captured(1).toDouble();
    const double height = match.captured(2).toDouble();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return QSizeF(width, height);
}

double menuBarInset(const QScreen &screen)
{
    return std::max(0, screen.availableGeometry().top() - screen.geometry().top());
}

} // namespace rv::screenSafeArea
