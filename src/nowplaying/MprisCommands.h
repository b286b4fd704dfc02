#pragma once
#include <QDBusConnection>
#include <QStringList>

namespace rv::nowplaying {

// One-shot modes: "send 2|4|5" calls PlayPause, Next or Previous, and "seek S" calls SetPosition
// with S seconds (C-locale decimal) on the player to control: one that plays, else a paused one,
// else any. Returns the exit status: 0 done, 1 no player or the player refused, 2 bad arguments.
int runCommand(QDBusConnection bus, const QStringList &arguments);

} // namespace rv::nowplaying
