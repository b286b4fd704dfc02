#pragma once

// Whether the views play their transitions: Behaviors, list transitions and entrance fades. On in
// the program. The tests turn them off before they build a view, so that every position a view
// test measures comes from a settled layout and not from one still in motion.
namespace rv::ViewTransitions {

bool enabled();
void disable();

} // namespace rv::ViewTransitions
