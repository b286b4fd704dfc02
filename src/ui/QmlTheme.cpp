/*
 * Gives the views the colours, fonts and motion switches held by Theme, A11ySettings,
 * ViewTransitions and CompanionMotion, and keeps no copy of them. Each getter asks its source when
 * read. A change in A11ySettings is passed on as accessibilityChanged, which makes QML read the
 * properties that name it again; the CONSTANT ones give a binding no such notice.
 */
#include "ui/QmlTheme.h"

#include "platform/A11ySettings.h"
#include "ui/CompanionMotion.h"
#include "ui/Theme.h"
#include "ui/ViewTransitions.h"

#include <QFontDatabase>

namespace rv {

namespace {

// Turns each stop into a map that the views read by key, in the same order: the pair (0.5, red)
// becomes {position: 0.5, color: red}.
QVariantList stopList(const QGradientStops &stops)
{
    QVariantList list;
    for (const auto &stop : stops)
        list.append(QVariantMap{{QStringLiteral("position"), stop.first},
                                {QStringLiteral("color"), stop.second}});
    return list;
}

} // namespace

QmlTheme::QmlTheme(QObject *parent)
    : QObject(parent)
{
    // One signal serves all the accessibility properties, so a change in one setting makes
    // bindings on the others read again too.
    connect(&A11ySettings::shared(), &A11ySettings::changed, this, &QmlTheme::accessibilityChanged);
}

QColor QmlTheme::violet() const { return Theme::violet(); }
QColor QmlTheme::cyan() const { return Theme::cyan(); }
QColor QmlTheme::magenta() const { return Theme::magenta(); }
QColor QmlTheme::accent() const { return Theme::accent(); }
QColor QmlTheme::hairline() const { return Theme::hairline(); }
QColor QmlTheme::popupFill() const { return Theme::popupFill(); }
QVariantList QmlTheme::brandStops() const { return stopList(Theme::brandStops()); }
QVariantList QmlTheme::rimStops() const { return stopList(Theme::rimStops()); }
bool QmlTheme::reduceMotion() const { return A11ySettings::shared().reduceMotion(); }
bool QmlTheme::reduceTransparency() const { return A11ySettings::shared().reduceTransparency(); }
bool QmlTheme::increasedContrast() const { return A11ySettings::shared().increasedContrast(); }

bool QmlTheme::showsAuroraGlows() const
{
    return Theme::showsAuroraGlows(reduceTransparency(), increasedContrast());
}

bool QmlTheme::transitions() const
{
    return ViewTransitions::enabled();
}

bool QmlTheme::companionMotionSuppressed() const
{
    return CompanionMotion::suppressed();
}

QFont QmlTheme::font(double size, int weight) const
{
    return Theme::font(size, QFont::Weight(weight));
}

QFont QmlTheme::monospacedFont(double size, int weight) const
{
    QFont monospaced = font(size, weight);
    // Only the family is replaced, so the size and weight set by font() stay. The style hint
    // steers Qt to another monospaced face if this family cannot be matched.
    monospaced.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    monospaced.setStyleHint(QFont::Monospace);
    return monospaced;
}

QFont QmlTheme::spacedFont(double size, int weight, double letterSpacing) const
{
    QFont spaced = font(size, weight);
    // AbsoluteSpacing adds the same distance after each letter at any font size; a percentage
    // would grow with the letters.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return spaced;
}

double QmlTheme::digitCell(const QFont &font) const
{
    return Theme::widestDigitAdvance(font);
}

QColor QmlTheme::withOpacity(const QColor &color, double opacity) const
{
    return Theme::withOpacity(color, opacity);
}

} // namespace rv
