#include "ui/OnboardingStyle.h"

#include "ui/Theme.h"

namespace rv::OnboardingStyle {

QColor ink()
{
    return QColor::fromRgbF(0.035f, 0.035f, 0.065f);
}

QColor lilac()
{
    return QColor::fromRgbF(0.77f, 0.71f, 1.00f);
}

QColor mint()
{
    return QColor::fromRgbF(0.58f, 0.91f, 0.87f);
}

QColor secondary()
{
    return QColor::fromRgbF(0.70f, 0.71f, 0.78f);
}

ButtonLook buttonLook(const ButtonState &state)
{
    const QColor white(Qt::white);
    ButtonLook look;
    look.foreground = state.prominent ? ink() : white;
    look.horizontalPadding = state.prominent ? 22 : 14;
    look.verticalPadding = state.prominent ? 15 : 10;
    look.cornerRadius = state.prominent ? 16 : 11;
    // Hovering is already false on a disabled button, so the disabled look needs no case here.
    if (state.prominent)
        look.fill = lilac();
    else
        look.fill = Theme::withOpacity(white, state.pressed || state.hovering ? 0.16 : 0.08);
    const double borderOpacity = state.increasedContrast ? 0.65 : state.hovering ? 0.35 : 0.13;
    look.border = Theme::withOpacity(white, borderOpacity);
    look.opacity = !state.enabled ? 0.5 : state.pressed ? 0.8 : 1.0;
    look.scale = state.pressed && !state.reduceMotion ? 0.98 : 1.0;
    look.animationSeconds = state.reduceMotion || !state.windowActive ? 0.0 : 0.16;
    return look;
}

bool hoveringAfterChange(bool pointerInside, bool enabled)
{
    return pointerInside && enabled;
}

SurfaceLook surfaceLook(const QColor &tint, bool reduceTransparency, bool increasedContrast)
{
    SurfaceLook look;
    look.fill = reduceTransparency ? ink() : Theme::withOpacity(tint, 0.055);
    look.border = Theme::withOpacity(tint, increasedContrast ? 0.65 : 0.16);
    return look;
}

SymbolBadgeLook symbolBadgeLook(const QColor &color, double size)
{
    return {0.42 * size, 0.3 * size, Theme::withOpacity(color, 0.12)};
}

} // namespace rv::OnboardingStyle
