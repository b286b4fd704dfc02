#pragma once
#include "app/SnapshotChoice.h"
#include "app/SnapshotScene.h"

#include <QProcessEnvironment>
#include <optional>

namespace rv {

// The scenes of the snapshot mode other than the island, each over its own stores filled with
// their sample data (headless in this mode: nothing of the user's is read or written).
namespace snapshotScenes {

// The scene `scene` with the variants of `environment`; none for a scene this builds no view for
// (the probe, the island, the first-run window).
std::optional<SnapshotScene> build(snapshotChoice::Scene scene, QQmlEngine &engine,
                                   const QProcessEnvironment &environment);

} // namespace snapshotScenes
} // namespace rv
