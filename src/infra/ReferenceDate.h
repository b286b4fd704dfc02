#pragma once
#include <QDateTime>
#include <QJsonValue>
#include <optional>

// Dates in the program's files: seconds, with fraction, since 2001-01-01 00:00:00 UTC, as a JSON
// number.
namespace rv::ReferenceDate {

QDateTime epoch();
double toSeconds(const QDateTime &date);
QDateTime fromSeconds(double seconds);
QJsonValue toJson(const QDateTime &date);
// None unless the value is a number within some 285,000 years of the reference date.
std::optional<QDateTime> fromJson(const QJsonValue &value);

} // namespace rv::ReferenceDate
