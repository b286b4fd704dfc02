#include "dockusage/LiquidGeometry.h"

#include "infra/ReferenceDate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rv::liquid {

double level(double percent)
{
    if (!std::isfinite(percent))
        return 0;
    return std::clamp(percent, 0.0, 100.0) / 100.0;
}

std::optional<Surface> surface(double percent, QSizeF size, double phase)
{
    const double fill = level(percent);
    if (fill <= 0)
        return std::nullopt;
    const double width = size.width();
    const double height = size.height();
    Surface liquid;
    liquid.baseline = height * (1 - fill);
    // The waves flatten as the level nears empty or full.
    liquid.amplitude = std::min(std::min(fill, 1 - fill) * height * 0.5, 0.022 * height);
    liquid.backAmplitude = 0.8 * liquid.amplitude;
    liquid.back.reserve(wavePoints);
    liquid.front.reserve(wavePoints);
    for (int k = 0; k < wavePoints; ++k) {
        const double x = width * k / (wavePoints - 1);
        const double t = std::numbers::pi * k / (wavePoints - 1);
        const double back = liquid.baseline + liquid.backAmplitude * std::sin(2 * t + 1.7 * phase + 1.8) +
                            0.25 * liquid.backAmplitude * std::sin(3 * t - 0.8 * phase);
        const double front = liquid.baseline + liquid.amplitude * std::sin(2 * t + 1.7 * phase) +
                             0.25 * liquid.amplitude * std::sin(3 * t - 0.8 * phase);
        liquid.back.append(QPointF(x, back));
        liquid.front.append(QPointF(x, front));
    }
    return liquid;
}

double phase(const QDateTime &now, bool reduceMotion)
{
    return reduceMotion ? 0 : ReferenceDate::toSeconds(now);
}

double cornerRadius(double side)
{
    return 0.225 * side;
}

double surfaceLineWidth(double side)
{
    return std::max(0.008 * side, 0.7);
}

Opacities opacities(bool solid)
{
    return solid ? Opacities{0.8, 1.0, 1.0} : Opacities{0.22, 0.38, 0.68};
}

} // namespace rv::liquid
