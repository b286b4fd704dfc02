#pragma once
#include "ui/CompanionPerformance.h"
#include "whatsnew/WhatsNewNotes.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

struct NoteItem;

// The decisions of the snapshot mode that depend only on the scene variables, apart from the
// views that carry them out.
namespace snapshotChoice {

// What SNAP_MODE renders. Everything that names no other scene is the island.
enum class Scene { DockUsage, LockMusicProbe, LockMusic, Companion, Onboard, Notes, Clipboard, WhatsNew, Settings,
                   Screenshots, Island };

// Compared exactly, case included: "Notes" is not "notes".
Scene scene(const QString &mode);
// The captured size of every scene but the island, whose height follows its model; the probe
// captures nothing.
std::optional<QSize> sceneSize(Scene scene);

inline constexpr double defaultPngDelay = 0.6;
// SNAP_DELAY: the whole text a finite, non-negative decimal number of seconds; anything else
// waits the default.
double pngDelay(const QByteArray &text);

// SNAP_PERFORMANCE: a performance's raw value, else hello.
CompanionPerformance performance(const QString &raw);

// SNAP_VERSION when given (even empty), else the program's version, else "0.3.0".
QString whatsNewVersion(const std::optional<QString> &requested, const QString &programVersion);
// The release notes of `version` under `resourceRoot`, or the sample notes when it has none.
WhatsNewNotes whatsNewNotes(const QString &version, const QString &resourceRoot);

// SNAP_OPEN: the first note when asked for and there is one.
std::optional<QUuid> firstNote(bool open, const QList<NoteItem> &notes);
// SNAP_OPEN: the first screenshot's path when asked for and there is one, else "".
QString firstShot(bool open, const QStringList &shots);

} // namespace snapshotChoice
} // namespace rv
