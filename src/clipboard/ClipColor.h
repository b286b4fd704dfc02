#pragma once
#include <QColor>
#include <QString>
#include <optional>

// Lets the views show a copied text such as "#6B4FF2" as a colour swatch.
namespace rv::ClipColor {

// "#RGB", "#RRGGBB" or "#RRGGBBAA" (either case, blanks around allowed) as an sRGB colour.
std::optional<QColor> parse(const std::optional<QString> &text);

} // namespace rv::ClipColor
