/*
 * Makes the C++ onboarding style usable from QML: colours pass straight through, and each look
 * record is unpacked into a map whose string keys the views read. The styling decisions stay in
 * `OnboardingStyle`; this class holds no state.
 */
#include "onboarding/QmlOnboardingStyle.h"

#include "ui/OnboardingStyle.h"

namespace rv {

QColor QmlOnboardingStyle::ink() const { return OnboardingStyle::ink(); }
QColor QmlOnboardingStyle::lilac() const { return OnboardingStyle::lilac(); }
QColor QmlOnboardingStyle::mint() const { return OnboardingStyle::mint(); }
QColor QmlOnboardingStyle::secondary() const { return OnboardingStyle::secondary(); }

QVariantMap QmlOnboardingStyle::buttonLook(bool prominent, bool enabled, bool pressed, bool hovering,
                                           bool windowActive, bool increasedContrast,
                                           bool reduceMotion) const
{
    // The record is filled by position and takes `windowActive` last, unlike this method's
    // parameters. All seven are bools, so a swapped pair would still compile.
    const OnboardingStyle::ButtonLook look = OnboardingStyle::buttonLook(
        {prominent, enabled, pressed, hovering, increasedContrast, reduceMotion, windowActive});
    // The keys are a contract with the views: a renamed one reads as undefined in QML instead of
    // failing to compile. The duration changes from seconds to whole milliseconds, so 0.15 becomes
    // 150.
    return {{QStringLiteral("foreground"), look.foreground},
            {QStringLiteral("fill"), look.fill},
            {QStringLiteral("border"), look.border},
            {QStringLiteral("horizontalPadding"), look.horizontalPadding},
            {QStringLiteral("verticalPadding"), look.verticalPadding},
            {QStringLiteral("cornerRadius"), look.cornerRadius},
            {QStringLiteral("opacity"), look.opacity},
            {QStringLiteral("scale"), look.scale},
            {QStringLiteral("animationMilliseconds"), qRound(look.animationSeconds * 1000)}};
}

bool QmlOnboardingStyle::hoveringAfterChange(bool pointerInside, bool enabled) const
{
    // Forwarded so that views apply the same hover rule as the C++ style when a control's enabled
    // state changes.
    return OnboardingStyle::hoveringAfterChange(pointerInside, enabled);
}

QVariantMap QmlOnboardingStyle::surfaceLook(const QColor &tint, bool reduceTransparency,
                                            bool increasedContrast) const
{
    const OnboardingStyle::SurfaceLook look =
        OnboardingStyle::surfaceLook(tint, reduceTransparency, increasedContrast);
    return {{QStringLiteral("fill"), look.fill},
            {QStringLiteral("border"), look.border},
            {QStringLiteral("cornerRadius"), look.cornerRadius}};
}

QVariantMap QmlOnboardingStyle::symbolBadgeLook(const QColor &color, double size) const
{
    const OnboardingStyle::SymbolBadgeLook look = OnboardingStyle::symbolBadgeLook(color, size);
    return {{QStringLiteral("glyphSize"), look.glyphSize},
            {QStringLiteral("cornerRadius"), look.cornerRadius},
            {QStringLiteral("background"), look.background}};
}

} // namespace rv
