#pragma once
#include <QList>

namespace rv {

// One instant of the companion's face. The neutral pose is eyes 1, smile 1, everything else 0.
struct CompanionPose
{
    double eyes = 1;    // 0 = a closed happy arc, 1 = fully open
    double smile = 1;   // depth of the smile curve
    double mouth = 0;   // 0 = a closed smile line, 1 = an open laugh
    double bounce = 0;  // vertical displacement in face-box points, negative = up (drawn at 0.6x)
    double tilt = 0;    // rotation in degrees, negative = counter-clockwise
    double travel = 0;  // horizontal displacement in face-box points, negative = left
    double wink = 0;    // above 0.7 the right eye winks shut
    double stretch = 0; // positive = taller and narrower
    double joy = 0;     // 0...1: cheeks and floating particles

    bool operator==(const CompanionPose &) const = default;
};

struct CompanionBeat
{
    double duration = 0; // seconds
    CompanionPose pose;

    bool operator==(const CompanionBeat &) const = default;
};

} // namespace rv
