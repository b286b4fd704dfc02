/*
 * Converts a spring's response and damping fraction into stiffness and damping for a unit mass,
 * both multiplied by animationStep.
 */
#include "ui/Spring.h"

#include <numbers>

namespace rv::springs {

SpringAnimationParameters animationParameters(Spring spring)
{
    // The response must not be 0. One of 0.5 gives a frequency of about 12.57 and a stiffness of
    // about 157.9 before the step.
    const double angularFrequency = 2 * std::numbers::pi / spring.response;
    const double stiffness = angularFrequency * angularFrequency;
    const double damping = 2 * spring.dampingFraction * angularFrequency;
    return {stiffness * animationStep, damping * animationStep};
}

} // namespace rv::springs
