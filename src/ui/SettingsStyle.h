#pragma once
#include <QColor>
#include <QString>

// The palette and the looks of the settings window's components. Lilac, mint and secondary are
// the program's accent palette; peach and rose are the settings' own.
namespace rv::SettingsStyle {

QColor lilac();
QColor mint();
QColor secondary();
QColor peach();
// Errors; the focus tile of the recap.
QColor rose();

struct RowState
{
    bool selected = false;
    bool hovering = false;
    bool pressed = false;
    bool enabled = true;
    bool reduceTransparency = false;
    bool increasedContrast = false;
};

struct RowLook
{
    QColor fill;
    QColor border; // a 1-point line inside the rounded shape
    double opacity = 1;
};

// The look of an actionable row tinted `tint`. Reduce transparency changes only the fill,
// increased contrast only the border.
RowLook rowLook(const QColor &tint, const RowState &state);

// Ease-out length of a row's hover change; 0 when it is not animated.
double rowHoverSeconds(bool reduceMotion, bool windowActive);

struct NoticeLook
{
    QString symbol;
    QColor color; // of the text, the symbol and the card
};

NoticeLook noticeLook(bool isError);

// The turn of the small sparkle beside the companion vignette's mascot, in degrees clockwise.
double companionSparkleDegrees(bool hovering, bool reduceMotion);

} // namespace rv::SettingsStyle
