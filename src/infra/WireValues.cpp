#include "infra/WireValues.h"

#include <QRegularExpression>
#include <cmath>

namespace rv::wire {

std::optional<QUuid> uuid(const QJsonValue &value)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!value.isString() || !pattern.match(value.toString()).hasMatch())
        return std::nullopt;
    return QUuid::fromString(value.toString());
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^63 is the first double beyond the 64-bit range.
    if (number != std::floor(number) || number < double(low) || number >= 9223372036854775808.0)
        return std::nullopt;
    const auto whole = qint64(number);
    if (whole < low || whole > high)
        return std::nullopt;
    return whole;
}

} // namespace rv::wire
