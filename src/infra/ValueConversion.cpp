#include "infra/ValueConversion.h"

#include "infra/WholeNumber.h"

#include <QRegularExpression>
#include <cmath>

namespace rv::conversion {

namespace {

// Whole numbers up to here are written out in full; larger ones in exponent form.
constexpr qint64 largestPlainWhole = 999'999'999'999'999;

// A text that holds one decimal number and nothing else.
std::optional<double> wholeTextNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*$"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double parsed = match.captured(1).toDouble(&ok);
    return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return value.toDouble();
    if (value.isString())
        return wholeTextNumber(value.toString());
    return std::nullopt;
}

} // namespace

std::optional<QString> toText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (const std::optional<qint64> whole = wholeNumber(number, -largestPlainWhole, largestPlainWhole))
            return QString::number(*whole);
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return std::nullopt;
    }
}

std::optional<bool> toBool(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return value.toDouble() == 1;
    return std::nullopt;
}

std::optional<qint64> toInteger(const QJsonValue &value)
{
    const std::optional<double> number = numberOf(value);
    return number ? wholeNumber(std::trunc(*number)) : std::nullopt;
}

std::optional<double> toDouble(const QJsonValue &value)
{
    return numberOf(value);
}

} // namespace rv::conversion
