#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>

// How a stored preference of one type reads as another: a number reads as its text, a text
// reads as the number it begins with (else 0), and as true when it begins with Y, T or a
// non-zero number.
namespace rv::conversion {

std::optional<QString> toText(const QJsonValue &value);
bool toBool(const QJsonValue &value);
qint64 toInteger(const QJsonValue &value);
double toDouble(const QJsonValue &value);

} // namespace rv::conversion
