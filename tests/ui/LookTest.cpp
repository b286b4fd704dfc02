#include "infra/PrefsStore.h"
#include "infra/UserDefaults.h"
#include "ui/OnboardingStyle.h"
#include "platform/A11ySettings.h"
#include "support/TempFolder.h"
#include "ui/Haptics.h"
#include "ui/Theme.h"

#include <QDBusVariant>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace rv;
using OnboardingStyle::ButtonState;

QColor white(double opacity)
{
    return Theme::withOpacity(Qt::white, opacity);
}

TEST(OnboardingButton, DisabledQuietButtonKeepsItsRestingLookUnderThePointer)
{
    ButtonState state;
    state.enabled = false;
    state.hovering = OnboardingStyle::hoveringAfterChange(true, state.enabled);
    EXPECT_FALSE(state.hovering);
    const OnboardingStyle::ButtonLook look = OnboardingStyle::buttonLook(state);
    EXPECT_EQ(look.fill, white(0.08));
    EXPECT_EQ(look.border, white(0.13));
    EXPECT_EQ(look.opacity, 0.5);
    EXPECT_EQ(look.foreground, QColor(Qt::white));
}

TEST(OnboardingButton, PressedProminentButtonKeepsLilacAndOnlyShrinksWithMotion)
{
    ButtonState state;
    state.prominent = true;
    state.pressed = true;
    OnboardingStyle::ButtonLook look = OnboardingStyle::buttonLook(state);
    EXPECT_EQ(look.fill, OnboardingStyle::lilac());
    EXPECT_EQ(look.foreground, OnboardingStyle::ink());
    EXPECT_EQ(look.opacity, 0.8);
    EXPECT_EQ(look.scale, 0.98);
    EXPECT_EQ(look.cornerRadius, 16);
    EXPECT_EQ(look.horizontalPadding, 22);
    EXPECT_EQ(look.animationSeconds, 0.16);
    state.reduceMotion = true;
    look = OnboardingStyle::buttonLook(state);
    EXPECT_EQ(look.scale, 1.0);
    EXPECT_EQ(look.animationSeconds, 0.0);
}

TEST(OnboardingButton, QuietButtonHoverContrastAndInactiveWindow)
{
    ButtonState state;
    state.hovering = true;
    OnboardingStyle::ButtonLook look = OnboardingStyle::buttonLook(state);
    EXPECT_EQ(look.fill, white(0.16));
    EXPECT_EQ(look.border, white(0.35));
    EXPECT_EQ(look.cornerRadius, 11);
    EXPECT_EQ(look.verticalPadding, 10);
    state.increasedContrast = true;
    EXPECT_EQ(OnboardingStyle::buttonLook(state).border, white(0.65));
    state.windowActive = false;
    EXPECT_EQ(OnboardingStyle::buttonLook(state).animationSeconds, 0.0);
}

TEST(OnboardingSurface, ReducedTransparencyIsOpaqueInkAndContrastStrengthensTheBorder)
{
    const QColor tint = OnboardingStyle::mint();
    OnboardingStyle::SurfaceLook look = OnboardingStyle::surfaceLook(tint, false, false);
    EXPECT_EQ(look.fill, Theme::withOpacity(tint, 0.055));
    EXPECT_EQ(look.border, Theme::withOpacity(tint, 0.16));
    look = OnboardingStyle::surfaceLook(tint, true, false);
    EXPECT_EQ(look.fill, OnboardingStyle::ink());
    look = OnboardingStyle::surfaceLook(tint, false, true);
    EXPECT_EQ(look.fill, Theme::withOpacity(tint, 0.055));
    EXPECT_EQ(look.border, Theme::withOpacity(tint, 0.65));
}

TEST(Aurora, GlowsOnlyWithoutReducedTransparencyOrIncreasedContrast)
{
    EXPECT_TRUE(Theme::showsAuroraGlows(false, false));
    EXPECT_FALSE(Theme::showsAuroraGlows(true, false));
    EXPECT_FALSE(Theme::showsAuroraGlows(false, true));
}

TEST(SymbolBadge, ScalesWithItsSide)
{
    const OnboardingStyle::SymbolBadgeLook look = OnboardingStyle::symbolBadgeLook(Theme::cyan(), 50);
    EXPECT_DOUBLE_EQ(look.glyphSize, 21);
    EXPECT_DOUBLE_EQ(look.cornerRadius, 15);
    EXPECT_EQ(look.background, Theme::withOpacity(Theme::cyan(), 0.12));
}

TEST(Haptics, OffUntilTheUserTurnsThemOn)
{
    test::TempFolder folder;
    UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    PrefsStore prefs(QStringLiteral("rodudovirer"), defaults);
    EXPECT_FALSE(Haptics::perform(prefs));
    defaults.setValue(QStringLiteral("rodudovirer.hapticsOn"), true);
    EXPECT_TRUE(Haptics::perform(prefs));
    EXPECT_FALSE(Haptics::perform()); // the standard preferences of this test process hold nothing
}

TEST(A11ySettings, DesktopValuesFromThePortal)
{
    A11ySettings settings;
    QSignalSpy changes(&settings, &A11ySettings::changed);
    EXPECT_FALSE(settings.reduceMotion());
    settings.applyDesktopSetting(QStringLiteral("org.gnome.desktop.interface"),
                                 QStringLiteral("enable-animations"),
                                 QVariant::fromValue(QDBusVariant(false)));
    EXPECT_TRUE(settings.reduceMotion());
    settings.applyDesktopSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"), 1u);
    EXPECT_TRUE(settings.increasedContrast());
    EXPECT_EQ(changes.count(), 2);
    settings.applyDesktopSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"), 1u);
    settings.applyDesktopSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 3u);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(settings.reduceTransparency());
}

TEST(A11ySettings, EnvironmentOverridesWinOverTheDesktop)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("RODUDOVIRER_REDUCE_MOTION"), QStringLiteral("0"));
    environment.insert(QStringLiteral("RODUDOVIRER_REDUCE_TRANSPARENCY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("RODUDOVIRER_INCREASE_CONTRAST"), QStringLiteral("yes"));
    A11ySettings settings(A11ySettings::overridesFrom(environment));
    settings.applyDesktopSetting(QStringLiteral("org.freedesktop.appearance"),
                                 QStringLiteral("reduced-motion"), 1u);
    EXPECT_FALSE(settings.reduceMotion());
    EXPECT_TRUE(settings.reduceTransparency());
    settings.applyDesktopSetting(QStringLiteral("org.gnome.desktop.a11y.interface"),
                                 QStringLiteral("high-contrast"), true);
    EXPECT_TRUE(settings.increasedContrast()); // "yes" is no override
}

} // namespace
