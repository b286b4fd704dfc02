#include "screenshots/ScreenshotNames.h"

#include <QRegularExpression>

namespace rv::ScreenshotNames {

bool isScreenshot(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(screenshot|screen shot|captura de tela|captura de ecrã)[ _].*\.(png|jpe?g)$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Composed, so that a name whose accent came as a combining mark still matches.
    return pattern.match(fileName.normalized(QString::NormalizationForm_C)).hasMatch();
}

} // namespace rv::ScreenshotNames
