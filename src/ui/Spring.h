#pragma once

namespace rv {

// A spring by how it feels: the time one undamped swing takes (response, seconds) and how
// strongly it is damped (1 settles without overshoot, less bounces).
struct Spring
{
    double response;
    double dampingFraction;
};

// The same spring as Qt Quick's SpringAnimation takes it. That animation advances a unit mass
// every 16 ms by velocity += spring × distance − damping × velocity, so both coefficients are the
// physical stiffness and damping scaled to that step.
struct SpringAnimationParameters
{
    double spring;
    double damping;
};

namespace springs {

constexpr double animationStep = 0.016;

// Stiffness (2π / response)² and damping 4π × fraction / response, per animation step.
SpringAnimationParameters animationParameters(Spring spring);

} // namespace springs
} // namespace rv
