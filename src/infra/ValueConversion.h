#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>

// How a stored preference reads as the type its reader wants. A value that is not of that kind
// reads as nothing, so that the reader falls back to its default: a hand-edited or damaged
// preference never turns into 0 or false by accident. A number reads as its text; a text that
// is wholly a number (spaces around it aside) reads as that number; a Boolean is true, false or
// the number 1 or 0.
namespace rv::conversion {

std::optional<QString> toText(const QJsonValue &value);
std::optional<bool> toBool(const QJsonValue &value);
// A number's whole part; none when it does not fit.
std::optional<qint64> toInteger(const QJsonValue &value);
std::optional<double> toDouble(const QJsonValue &value);

} // namespace rv::conversion
