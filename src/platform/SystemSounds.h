#pragma once
#include <QString>

namespace rv {

// Short cues from the desktop's sound theme, named by freedesktop sound event ids ("complete",
// "bell", ...). The standard instance plays them through libcanberra; tests hand in a recorder.
class SystemSounds
{
public:
    virtual ~SystemSounds() = default;

    // Starts the theme's sound for `eventId` and returns at once. A sound the theme lacks, or
    // a missing audio server, is skipped silently.
    virtual void play(const QString &eventId) = 0;

    static SystemSounds &standard();
};

} // namespace rv
