/*
 * Maps state flags to colours, opacities and durations for the settings components; nothing is
 * stored, so the same input gives the same look.
 */
#include "ui/SettingsStyle.h"

#include "ui/OnboardingStyle.h"

namespace rv::SettingsStyle {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    // Replaces the colour's alpha rather than multiplying it: a tint already at 0.5 comes out at
    // 0.12, not 0.06, when 0.12 is asked.
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

QColor lilac() { return OnboardingStyle::lilac(); }
QColor mint() { return OnboardingStyle::mint(); }
QColor secondary() { return OnboardingStyle::secondary(); }
QColor peach() { return QColor::fromRgbF(1.0f, 0.76f, 0.55f); }
QColor rose() { return QColor::fromRgbF(1.0f, 0.64f, 0.75f); }

RowLook rowLook(const QColor &tint, const RowState &state)
{
    RowLook look;
    if (state.reduceTransparency)
        look.fill = OnboardingStyle::ink();
    else
        look.fill = withOpacity(tint, state.selected ? 0.12 : state.hovering ? 0.09 : 0.035);
    if (state.increasedContrast)
        look.border = withOpacity(tint, 0.7);
    else
        look.border = withOpacity(tint, state.selected ? 0.5 : state.hovering ? 0.28 : 0.12);
    // Disabled outranks pressed, so a disabled row stays at 0.45 even while held down.
    look.opacity = !state.enabled ? 0.45 : state.pressed ? 0.7 : 1.0;
    return look;
}

double rowHoverSeconds(bool reduceMotion, bool windowActive)
{
    return reduceMotion || !windowActive ? 0 : 0.16;
}

NoticeLook noticeLook(bool isError)
{
    if (isError)
        return {QStringLiteral("exclamationmark.circle"), rose()};
    return {QStringLiteral("checkmark.circle.fill"), mint()};
}

double companionSparkleDegrees(bool hovering, bool reduceMotion)
{
    return hovering && !reduceMotion ? 12 : 0;
}

} // namespace rv::SettingsStyle
