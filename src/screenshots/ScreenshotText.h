#pragma once
#include <QString>

namespace rv {

// A screenshot and its recognised text, as handed to the search index.
struct ScreenshotText
{
    QString path;
    QString text;
};

} // namespace rv
