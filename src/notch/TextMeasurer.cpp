#include "notch/TextMeasurer.h"

#include "ui/Theme.h"

#include <QTextLayout>

namespace rv {

TextMeasurer labelTextMeasurer()
{
    return [](const QString &text) {
        QTextLayout layout(text, Theme::font(12.5, QFont::DemiBold));
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Without wrapping the line holds the whole text, whatever width it is given.
        if (line.isValid())
            line.setLineWidth(0);
        layout.endLayout();
        return line.isValid() ? line.naturalTextWidth() : 0.0;
    };
}

} // namespace rv
