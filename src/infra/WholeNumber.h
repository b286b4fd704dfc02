#pragma once
#include <QJsonValue>
#include <cstdint>
#include <optional>

// Numbers read from files and sockets become integers only through here. Converting a double
// that the integer type cannot hold is undefined behaviour, so a number outside the field's
// range, like one with a fraction, is no whole number at all: its decoder treats it as a value
// of the wrong type.
namespace rv {

// `number` when it is a whole number within [low, high].
std::optional<qint64> wholeNumber(double number, qint64 low = INT64_MIN, qint64 high = INT64_MAX);
// The same for a JSON value; none unless it is a number.
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 low = INT64_MIN, qint64 high = INT64_MAX);

} // namespace rv
