#include "platform/DesktopFileChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

namespace rv::platform {

namespace {

const QStringList builtInThemes{QStringLiteral("kde"), QStringLiteral("gnome"), QStringLiteral("generic")};
const QStringList themesWithAChooser{QStringLiteral("gtk3"), QStringLiteral("xdgdesktopportal")};
const QStringList gtkDesktops{QStringLiteral("GNOME"), QStringLiteral("X-CINNAMON"), QStringLiteral("UNITY"),
                              QStringLiteral("MATE"),  QStringLiteral("XFCE"),       QStringLiteral("LXDE")};

// The desktop as Qt names it: XDG_CURRENT_DESKTOP in capitals, else the older session variables.
QString desktopEnvironment(const QProcessEnvironment &environment)
{
    const QString current = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    if (!current.isEmpty())
        return current.toUpper();
    if (!environment.value(QStringLiteral("KDE_FULL_SESSION")).isEmpty())
        return QStringLiteral("KDE");
    if (!environment.value(QStringLiteral("GNOME_DESKTOP_SESSION_ID")).isEmpty())
        return QStringLiteral("GNOME");
    const QString session = environment.value(QStringLiteral("DESKTOP_SESSION"));
    if (session == QLatin1String("gnome"))
        return QStringLiteral("GNOME");
    if (session == QLatin1String("xfce"))
        return QStringLiteral("XFCE");
    return QStringLiteral("UNKNOWN");
}

QStringList candidateThemes(const QProcessEnvironment &environment)
{
    QStringList themes;
    const QString asked = environment.value(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    if (!asked.isEmpty())
        themes.append(asked);
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || environment.contains(QStringLiteral("SNAP")))
        themes.append(QStringLiteral("xdgdesktopportal"));
    const QString desktop = desktopEnvironment(environment);
    for (const QString &name : desktop.split(QLatin1Char(':'))) {
        if (desktop == QLatin1String("KDE")) {
            themes.append(QStringLiteral("kde"));
        } else if (gtkDesktops.contains(name)) {
            themes.append(QStringLiteral("gtk3"));
            themes.append(QStringLiteral("gnome"));
        } else {
            const QString lower = name.toLower();
            themes.append(lower.startsWith(QLatin1String("x-")) ? lower.mid(2) : lower);
        }
    }
    themes.append(QStringLiteral("generic"));
    return themes;
}

bool pluginInstalled(const QString &theme)
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QString file = QStringLiteral("/platformthemes/libq") + theme + QStringLiteral(".so");
    for (const QString &folder : folders) {
        if (QFileInfo::exists(folder + file))
            return true;
    }
    return false;
}

} // namespace

bool desktopFileChooser(const QProcessEnvironment &environment, const std::function<bool(const QString &)> &installed)
{
    for (const QString &theme : candidateThemes(environment)) {
        if (builtInThemes.contains(theme))
            return false;
        if (installed(theme))
            return themesWithAChooser.contains(theme);
    }
    return false;
}

bool desktopFileChooser()
{
    static const bool shown = desktopFileChooser(QProcessEnvironment::systemEnvironment(), pluginInstalled);
    return shown;
}

} // namespace rv::platform
