#pragma once

// Whether every mascot of the process holds still whatever its own host asks: off in the
// program; a still capture turns it on before the first view is made. Each mascot combines it
// with its own setting (QML: Theme.companionMotionSuppressed).
namespace rv::CompanionMotion {

bool suppressed();
void suppress();

} // namespace rv::CompanionMotion
