/*
 * Gives the two collapsed pills fixed property values, with no model behind them, so the owner
 * argument goes unused.
 */
#include "ui/Theme.h"
#include "views/ViewSamples.h"

namespace rv::test {
namespace {

// The width of 440 leaves 240 beside the gap of 200, while the agenda pill below, at 370, has 170
// left.
const ViewSample collapsedToast("CollapsedToast", [](QObject *) {
    return QVariantMap{{QStringLiteral("icon"), QStringLiteral("doc.on.clipboard")},
                       {QStringLiteral("text"), QStringLiteral("Copiado para o histórico")},
                       {QStringLiteral("tint"), Theme::violet()},
                       {QStringLiteral("notchGap"), 200},
                       {QStringLiteral("width"), 440},
                       {QStringLiteral("height"), 37}};
});

// The countdown is finished text, not worked out from a clock, so it reads the same at any hour.
const ViewSample collapsedAgenda("CollapsedAgenda", [](QObject *) {
    return QVariantMap{{QStringLiteral("countdown"), QStringLiteral("em 25 min")},
                       {QStringLiteral("canJoin"), true},
                       {QStringLiteral("joinLabel"), QStringLiteral("Entrar")},
                       {QStringLiteral("joinAccessibleName"), QStringLiteral("Entrar na reunião pelo Google Meet")},
                       {QStringLiteral("hovering"), true},
                       {QStringLiteral("notchGap"), 200},
                       {QStringLiteral("width"), 370},
                       {QStringLiteral("height"), 37}};
});

} // namespace
} // namespace rv::test
