#include "ui/CompanionPerformance.h"

namespace rv::companionPerformance {

namespace {

CompanionBeat beat(double duration, double eyes, double mouth, double bounce, double tilt,
                   double wink, double stretch, double joy, double travel = 0)
{
    CompanionPose pose;
    pose.eyes = eyes;
    pose.mouth = mouth;
    pose.bounce = bounce;
    pose.tilt = tilt;
    pose.wink = wink;
    pose.stretch = stretch;
    pose.joy = joy;
    pose.travel = travel;
    return {duration, pose};
}

const QList<CompanionBeat> &helloBeats()
{
    static const QList<CompanionBeat> table = {
        beat(0.16, 0.8, 0.1, 3, 0, 0, -0.08, 0),
        beat(0.28, 1, 0.9, -9, -9, 1, 0.08, 0),
        beat(0.22, 0.1, 0.55, 0, 7, 0.4, 0, 0),
        beat(0.26, 1, 0.8, -3, -4, 1, 0, 0),
        beat(0.20, 0.12, 0.2, 0, 0, 0.5, 0, 0),
        beat(0.26, 1, 0.65, 0, 3, 0.8, 0, 0),
        beat(0.32, 1, 0, 0, 0, 0, 0, 0),
    };
    return table;
}

const QList<CompanionBeat> &giggleBeats()
{
    static const QList<CompanionBeat> table = {
        beat(0.16, 0.1, 0.25, 3, 0, 0, -0.1, 0),
        beat(0.22, 0.08, 1, -9, -8, 0.9, 0.08, 1),
        beat(0.18, 0.08, 0.35, 0, 7, 0.7, -0.05, 0.8),
        beat(0.22, 0.08, 0.95, -5, -6, 1, 0, 1),
        beat(0.18, 0.08, 0.3, 0, 4, 0.6, 0, 0.7),
        beat(0.26, 0.15, 0.7, -2, 0, 0.8, 0, 0.4),
        beat(0.36, 1, 0, 0, 0, 0, 0, 0),
    };
    return table;
}

const QList<CompanionBeat> &danceBeats()
{
    static const QList<CompanionBeat> table = {
        beat(0.25, 1, 0.45, -3, -12, 0.9, 0, 0, -5),
        beat(0.25, 0.1, 0.65, 0, 12, 0.3, 0, 0, 5),
        beat(0.25, 1, 0.35, -4, -12, 1, 0, 0, -5),
        beat(0.25, 0.1, 0.7, 0, 12, 0.3, 0, 0, 5),
        beat(0.25, 1, 0.8, -8, 0, 1, 0.06, 0.7, 0),
        beat(0.35, 1, 0, 0, 0, 0, 0, 0, 0),
    };
    return table;
}

} // namespace

QList<CompanionPerformance> allCases()
{
    return {CompanionPerformance::Hello, CompanionPerformance::Giggle, CompanionPerformance::Dance,
            CompanionPerformance::Announce, CompanionPerformance::Calm, CompanionPerformance::Rest};
}

QString rawValue(CompanionPerformance performance)
{
    switch (performance) {
    case CompanionPerformance::Hello:
        return QStringLiteral("hello");
    case CompanionPerformance::Giggle:
        return QStringLiteral("giggle");
    case CompanionPerformance::Dance:
        return QStringLiteral("dance");
    case CompanionPerformance::Announce:
        return QStringLiteral("announce");
    case CompanionPerformance::Calm:
        return QStringLiteral("calm");
    case CompanionPerformance::Rest:
        break;
    }
    return QStringLiteral("rest");
}

std::optional<CompanionPerformance> fromRawValue(const QString &raw)
{
    for (CompanionPerformance performance : allCases()) {
        if (rawValue(performance) == raw)
            return performance;
    }
    return std::nullopt;
}

QList<CompanionBeat> beats(CompanionPerformance performance)
{
    switch (performance) {
    case CompanionPerformance::Hello:
    case CompanionPerformance::Announce:
        return helloBeats();
    case CompanionPerformance::Giggle:
        return giggleBeats();
    case CompanionPerformance::Dance:
        return danceBeats();
    case CompanionPerformance::Calm:
    case CompanionPerformance::Rest:
        break;
    }
    return {};
}

CompanionPose heldPose(CompanionPerformance performance)
{
    CompanionPose pose;
    if (performance == CompanionPerformance::Calm) {
        pose.eyes = 0.72;
        pose.smile = 0.35;
    } else if (performance == CompanionPerformance::Rest) {
        pose.eyes = 0.45;
        pose.smile = 0.65;
        pose.tilt = -5;
    }
    return pose;
}

} // namespace rv::companionPerformance
