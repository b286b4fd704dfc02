#pragma once
#include <QColor>

// The program-wide accent palette and the looks of the shared button, symbol badge and card that
// the onboarding, settings and recap windows use (most views of every feature read the palette).
namespace rv::OnboardingStyle {

// Near-black text on light fills; the opaque card fill when transparency is reduced.
QColor ink();
// Prominent buttons, the mascot's default tint.
QColor lilac();
// Success and copied accents, the happy mascot's tint.
QColor mint();
// Secondary text.
QColor secondary();

struct ButtonState
{
    bool prominent = false;
    bool enabled = true;
    bool pressed = false;
    bool hovering = false;
    bool increasedContrast = false;
    bool reduceMotion = false;
    bool windowActive = true;
};

struct ButtonLook
{
    QColor foreground;
    QColor fill;
    QColor border; // a 1-point line inside the rounded shape
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double cornerRadius = 0;
    double opacity = 1;
    double scale = 1;
    // Ease-out length of the press and hover changes; 0 means they are not animated.
    double animationSeconds = 0;
};

ButtonLook buttonLook(const ButtonState &state);

// The hover flag after the pointer enters or leaves: a disabled button never looks hovered.
bool hoveringAfterChange(bool pointerInside, bool enabled);

struct SurfaceLook
{
    QColor fill;
    QColor border; // a 1-point line inside the rounded shape
    double cornerRadius = 22;
};

// The tinted card behind onboarding and settings content.
SurfaceLook surfaceLook(const QColor &tint, bool reduceTransparency, bool increasedContrast);

struct SymbolBadgeLook
{
    double glyphSize = 0;
    double cornerRadius = 0;
    QColor background;
};

// The square badge of side `size` around a symbol in `color`.
SymbolBadgeLook symbolBadgeLook(const QColor &color, double size);

} // namespace rv::OnboardingStyle
