#include "home/MusicLauncher.h"

namespace rv::musicLauncher {

const QList<Row> &rows()
{
    static const QList<Row> table{
        {QStringLiteral("Música"),
         {QStringLiteral("org.gnome.Music"), QStringLiteral("org.gnome.Rhythmbox3"), QStringLiteral("rhythmbox"),
          QStringLiteral("org.kde.elisa")}},
        {QStringLiteral("Spotify"), {QStringLiteral("spotify"), QStringLiteral("com.spotify.Client")}},
        {QStringLiteral("Podcasts"), {QStringLiteral("org.gnome.Podcasts"), QStringLiteral("org.kde.kasts")}},
    };
    return table;
}

QList<MusicLauncher> installed(const QStringList &applicationFolders)
{
    QList<MusicLauncher> launchers;
    for (const Row &row : rows()) {
        for (const QString &id : row.ids) {
            const std::optional<QString> path = desktopEntries::installedPath(id, applicationFolders);
            if (!path)
                continue;
            launchers.append({id, row.name, *path, desktopEntries::icon(id, applicationFolders).value_or(QString())});
            break;
        }
    }
    return launchers;
}

} // namespace rv::musicLauncher
