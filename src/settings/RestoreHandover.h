#pragma once
#include <QStringList>
#include <optional>

namespace rv {

// What a restore hands to the run it restarts (the running stores must not write over the
// restored files, so the program starts again on them): how the restore ended and whether its
// settings window was open, so that the new run says so where the user was looking. It travels
// as the new process's arguments.
struct RestoreHandover
{
    // False: the restore failed after it had begun writing.
    bool restored = false;
    bool settingsOpen = false;

    QStringList arguments() const;
    // None unless the arguments carry an outcome.
    static std::optional<RestoreHandover> fromArguments(const QStringList &arguments);

    bool operator==(const RestoreHandover &) const = default;
};

// The handover of the restore that asked for the restart, for the entry point to pass on; set and
// read on the interface thread.
namespace restoreHandover {
void setPending(const RestoreHandover &handover);
std::optional<RestoreHandover> pending();
} // namespace restoreHandover

} // namespace rv
