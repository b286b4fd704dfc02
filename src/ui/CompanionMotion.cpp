#include "ui/CompanionMotion.h"

#include <atomic>

namespace rv::CompanionMotion {

namespace {

std::atomic<bool> motionSuppressed{false};

} // namespace

bool suppressed()
{
    return motionSuppressed.load();
}

void suppress()
{
    motionSuppressed = true;
}

} // namespace rv::CompanionMotion
