#pragma once
#include "ui/CompanionPose.h"

#include <QString>
#include <optional>

namespace rv {

// The companion's keyframed reactions. Calm and rest have no beats: they only hold a pose.
enum class CompanionPerformance { Hello, Giggle, Dance, Announce, Calm, Rest };

namespace companionPerformance {

QList<CompanionPerformance> allCases();
QString rawValue(CompanionPerformance performance);
// Exact match only: "Hello" gives none.
std::optional<CompanionPerformance> fromRawValue(const QString &raw);
// The keyframes, played in order; the last one is the neutral pose.
QList<CompanionBeat> beats(CompanionPerformance performance);
// The pose shown while nothing plays, and restored at every interruption.
CompanionPose heldPose(CompanionPerformance performance);

} // namespace companionPerformance
} // namespace rv
