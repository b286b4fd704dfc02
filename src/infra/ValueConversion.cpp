#include "infra/ValueConversion.h"

#include "infra/WholeNumber.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace rv::conversion {

namespace {

QString leadingNumber(const QString &text, bool allowFraction)
{
    static const QRegularExpression integerPrefix(QStringLiteral("^\\s*([+-]?\\d+)"));
    static const QRegularExpression realPrefix(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto match = (allowFraction ? realPrefix : integerPrefix).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Whole numbers up to here are written out in full; larger ones in exponent form.
constexpr qint64 largestPlainWhole = 999'999'999'999'999;

qint64 clampToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (const std::optional<qint64> whole = wholeNumber(std::trunc(value)))
        return *whole;
    return value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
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

bool toBool(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString trimmed = value.toString().trimmed();
        if (trimmed.isEmpty())
            return false;
        const QChar first = trimmed.front().toUpper();
        if (first == QLatin1Char('Y') || first == QLatin1Char('T'))
            return true;
        return toInteger(value) != 0;
    }
    default:
        return false;
    }
}

qint64 toInteger(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return clampToInteger(value.toDouble());
    case QJsonValue::String: {
        bool ok = false;
        const qint64 parsed = leadingNumber(value.toString(), false).toLongLong(&ok);
        return ok ? parsed : 0;
    }
    default:
        return 0;
    }
}

double toDouble(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String: {
        bool ok = false;
        const double parsed = leadingNumber(value.toString(), true).toDouble(&ok);
        return ok ? parsed : 0;
    }
    default:
        return 0;
    }
}

} // namespace rv::conversion
