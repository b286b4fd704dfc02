#include "infra/WholeNumber.h"

#include <cmath>

namespace rv {

std::optional<qint64> wholeNumber(double number, qint64 low, qint64 high)
{
    // 2^63 is the first double beyond the 64-bit range; NaN fails both comparisons.
    if (!(number >= double(low) && number < 9223372036854775808.0) || number != std::floor(number))
        return std::nullopt;
    const auto whole = qint64(number);
    if (whole < low || whole > high)
        return std::nullopt;
    return whole;
}

std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    return wholeNumber(value.toDouble(), low, high);
}

} // namespace rv
