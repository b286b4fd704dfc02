#pragma once
#include <QString>
#include <QVariantMap>

namespace rv {

// One entry of a menu, as its lines (IslandMenuItem, StandaloneMenuLine) read it.
inline QVariantMap menuEntry(const QString &action, const QString &label, bool enabled = true, bool destructive = false)
{
    return QVariantMap{{QStringLiteral("action"), action},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("enabled"), enabled},
                       {QStringLiteral("destructive"), destructive}};
}

inline QVariantMap menuSeparator()
{
    return menuEntry(QStringLiteral("separator"), QString());
}

// Whether a line of the menu can be chosen: neither a separator nor disabled.
inline bool isChoosable(const QVariantMap &entry)
{
    const QVariant enabled = entry.value(QStringLiteral("enabled"));
    return entry.value(QStringLiteral("action")) != QLatin1String("separator")
        && (!enabled.isValid() || enabled.isNull() || enabled.toBool());
}

} // namespace rv
