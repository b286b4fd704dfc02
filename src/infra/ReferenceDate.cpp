#include "infra/ReferenceDate.h"

#include "infra/WholeNumber.h"

#include <cmath>

namespace rv::ReferenceDate {

QDateTime epoch()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

double toSeconds(const QDateTime &date)
{
    return double(epoch().msecsTo(date)) / 1000.0;
}

QDateTime fromSeconds(double seconds)
{
    return epoch().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

QJsonValue toJson(const QDateTime &date)
{
    return toSeconds(date);
}

std::optional<QDateTime> fromJson(const QJsonValue &value)
{
    // 2^53 milliseconds, some 285,000 years: a double holds every millisecond up to there, and
    // adding the reference date's own offset cannot overflow.
    constexpr qint64 farthest = qint64(1) << 53;
    if (!value.isDouble())
        return std::nullopt;
    const std::optional<qint64> milliseconds = wholeNumber(std::round(value.toDouble() * 1000.0), -farthest, farthest);
    if (!milliseconds)
        return std::nullopt;
    return epoch().addMSecs(*milliseconds);
}

} // namespace rv::ReferenceDate
