#pragma once
#include <QString>
#include <functional>

namespace rv {

// The natural single-line width of a text in the collapsed island's label font.
using TextMeasurer = std::function<double(const QString &text)>;

// Theme::font(12.5, DemiBold), the font the collapsed pills draw their texts in, measured as a
// Qt Quick Text lays out a line (with the font's design metrics), so that a width taken from it
// holds the drawn text whole.
TextMeasurer labelTextMeasurer();

} // namespace rv
