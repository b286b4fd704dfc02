#pragma once
#include <QDateTime>
#include <QString>

namespace rv::ClipStyle {

// The short age shown on a clip: "agora" under 5 s (and for future dates), then 12s, 3min, 5h, 2d.
QString relativeTime(const QDateTime &date, const QDateTime &now);

// How many seconds from `now` relativeTime(date, …) keeps giving the same text.
double secondsUntilChange(const QDateTime &date, const QDateTime &now);

} // namespace rv::ClipStyle
