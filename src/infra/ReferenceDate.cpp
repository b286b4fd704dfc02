#include "infra/ReferenceDate.h"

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
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return fromSeconds(value.toDouble());
}

} // namespace rv::ReferenceDate
