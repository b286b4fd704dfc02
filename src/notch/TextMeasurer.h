#pragma once
#include <QString>
#include <functional>

namespace rv {

// The natural single-line width of a text in the collapsed island's label font.
using TextMeasurer = std::function<double(const QString &text)>;

// The system font at 12.5 logical pixels, semibold, measured with QFontMetricsF.
TextMeasurer labelTextMeasurer();

} // namespace rv
