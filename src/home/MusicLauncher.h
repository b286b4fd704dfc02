#pragma once
#include "platform/DesktopEntries.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rv {

// A music player the home's empty music tile can open: the first installed desktop entry of its
// row, with the row's name as written (never translated) and the entry's Icon value.
struct MusicLauncher
{
    QString id;
    QString name;
    QString entryPath;
    QString icon;

    friend bool operator==(const MusicLauncher &, const MusicLauncher &) = default;
};

namespace musicLauncher {

struct Row
{
    QString name;
    // Desktop entry ids, preferred first.
    QStringList ids;
};

// Music, Spotify and Podcasts, in the order the tile shows them.
const QList<Row> &rows();

// The rows whose player is installed in `applicationFolders`, in row order; looked up afresh on
// every call.
QList<MusicLauncher> installed(const QStringList &applicationFolders = desktopEntries::applicationFolders());

} // namespace musicLauncher
} // namespace rv
