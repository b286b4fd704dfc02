/*
 * Holds one process-wide atomic switch that starts on and can only be turned off.
 */
#include "ui/ViewTransitions.h"

#include <atomic>

namespace rv::ViewTransitions {

namespace {

std::atomic<bool> transitionsOn{true};

} // namespace

bool enabled()
{
    return transitionsOn.load();
}

void disable()
{
    transitionsOn = false;
}

} // namespace rv::ViewTransitions
