#include "screenshots/ScreenshotNames.h"

#include <QRegularExpression>

namespace rv::ScreenshotNames {

bool isScreenshot(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(screenshot|screen shot|captura de tela)[ _].*\.(png|jpe?g)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

} // namespace rv::ScreenshotNames
