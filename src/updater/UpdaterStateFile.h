#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace rv {

// The updater's own settings, in "Updater/state.json" of the program folder:
// {"automaticChecks": true, "lastCheck": <seconds since 2001>}.
struct UpdaterState
{
    bool automaticChecks = true;
    // None before the first check.
    std::optional<QDateTime> lastCheck;
};

namespace updaterState {

QByteArray encode(const UpdaterState &state);
// None when the bytes are not such a file.
std::optional<UpdaterState> decode(const QByteArray &bytes);

} // namespace updaterState
} // namespace rv
