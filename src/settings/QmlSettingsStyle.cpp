#include "settings/QmlSettingsStyle.h"

#include "ui/SettingsStyle.h"

namespace rv {

QColor QmlSettingsStyle::lilac() const { return SettingsStyle::lilac(); }
QColor QmlSettingsStyle::mint() const { return SettingsStyle::mint(); }
QColor QmlSettingsStyle::secondary() const { return SettingsStyle::secondary(); }
QColor QmlSettingsStyle::peach() const { return SettingsStyle::peach(); }
QColor QmlSettingsStyle::rose() const { return SettingsStyle::rose(); }

QVariantMap QmlSettingsStyle::rowLook(const QColor &tint, bool selected, bool hovering, bool pressed, bool enabled,
                                      bool reduceTransparency, bool increasedContrast) const
{
    const SettingsStyle::RowLook look =
        SettingsStyle::rowLook(tint, {selected, hovering, pressed, enabled, reduceTransparency, increasedContrast});
    return {{QStringLiteral("fill"), look.fill},
            {QStringLiteral("border"), look.border},
            {QStringLiteral("opacity"), look.opacity}};
}

int QmlSettingsStyle::rowHoverMilliseconds(bool reduceMotion, bool windowActive) const
{
    return qRound(SettingsStyle::rowHoverSeconds(reduceMotion, windowActive) * 1000);
}

QVariantMap QmlSettingsStyle::noticeLook(bool isError) const
{
    const SettingsStyle::NoticeLook look = SettingsStyle::noticeLook(isError);
    return {{QStringLiteral("symbol"), look.symbol}, {QStringLiteral("color"), look.color}};
}

double QmlSettingsStyle::companionSparkleDegrees(bool hovering, bool reduceMotion) const
{
    return SettingsStyle::companionSparkleDegrees(hovering, reduceMotion);
}

} // namespace rv
