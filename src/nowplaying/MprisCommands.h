#pragma once
#include <QDBusConnection>
#include <QStringList>

namespace rv::nowplaying {

// One-shot modes: "send 2|4|5 [PLAYER]" calls PlayPause, Next or Previous, and "seek S [PLAYER]"
// calls SetPosition with S seconds (C-locale decimal). PLAYER is the bus name that the stream
// reported, and the command acts on that player only; without it, on one that plays, else a paused
// one, else any. Returns the exit status: 0 done, 1 no such player or the player refused, 2 bad
// arguments.
int runCommand(QDBusConnection bus, const QStringList &arguments);

} // namespace rv::nowplaying
