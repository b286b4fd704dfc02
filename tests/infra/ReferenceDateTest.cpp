#include "infra/ReferenceDate.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    const char *name;
    QJsonValue value;
    QDateTime expected; // invalid: no date
};

class ReferenceDateReading : public testing::TestWithParam<DateCase> {};

TEST_P(ReferenceDateReading, ReadsSecondsSinceTheStartOf2001)
{
    const std::optional<QDateTime> date = rv::ReferenceDate::fromJson(GetParam().value);
    if (GetParam().expected.isValid())
        EXPECT_EQ(date, GetParam().expected);
    else
        EXPECT_EQ(date, std::nullopt) << date->toString(Qt::ISODateWithMs).toStdString();
}

QDateTime utc(int year, int month, int day, int msecs = 0)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

// A date far outside any calendar would overflow the millisecond arithmetic: it reads as no date.
INSTANTIATE_TEST_SUITE_P(
    Values, ReferenceDateReading,
    testing::Values(DateCase{"TheReferenceDate", 0, utc(2001, 1, 1)},
                    DateCase{"WithAFraction", 10.5, utc(2001, 1, 1, 10500)},
                    DateCase{"BeforeIt", -31622400, utc(2000, 1, 1)},
                    DateCase{"InTheYear9999", 252392457600.0, utc(9999, 1, 1)},
                    DateCase{"BeyondAnyCalendar", 9.2e15, QDateTime()},
                    DateCase{"FarBeyond", 1e300, QDateTime()},
                    DateCase{"FarBefore", -1e300, QDateTime()},
                    DateCase{"Text", QStringLiteral("10"), QDateTime()}),
    [](const testing::TestParamInfo<DateCase> &info) { return std::string(info.param.name); });

} // namespace
