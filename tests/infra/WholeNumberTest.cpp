#include "infra/WholeNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct WholeNumberCase
{
    const char *name;
    QJsonValue value;
    qint64 low;
    qint64 high;
    std::optional<qint64> expected;
};

class WholeNumberReading : public testing::TestWithParam<WholeNumberCase> {};

TEST_P(WholeNumberReading, TakesOnlyWholeNumbersWithinTheRange)
{
    EXPECT_EQ(rv::wholeNumber(GetParam().value, GetParam().low, GetParam().high), GetParam().expected);
}

constexpr qint64 least = std::numeric_limits<qint64>::min();
constexpr qint64 most = std::numeric_limits<qint64>::max();
constexpr qint64 leastInt = std::numeric_limits<int>::min();
constexpr qint64 mostInt = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumberReading,
    testing::Values(WholeNumberCase{"Zero", 0, least, most, 0}, WholeNumberCase{"Negative", -7, least, most, -7},
                    WholeNumberCase{"LargestExactDouble", 9007199254740992.0, least, most, 9007199254740992},
                    WholeNumberCase{"Fraction", 1.5, least, most, std::nullopt},
                    WholeNumberCase{"FarBeyondTheRange", 1e300, least, most, std::nullopt},
                    WholeNumberCase{"FarBelowTheRange", -1e300, least, most, std::nullopt},
                    WholeNumberCase{"TwoToTheSixtyThird", 9223372036854775808.0, least, most, std::nullopt},
                    WholeNumberCase{"MinusTwoToTheSixtyThird", -9223372036854775808.0, least, most, least},
                    WholeNumberCase{"LargestInt", 2147483647, leastInt, mostInt, mostInt},
                    WholeNumberCase{"JustAboveAnInt", 2147483648.0, leastInt, mostInt, std::nullopt},
                    WholeNumberCase{"JustBelowAnInt", -2147483649.0, leastInt, mostInt, std::nullopt},
                    WholeNumberCase{"Text", QStringLiteral("5"), least, most, std::nullopt},
                    WholeNumberCase{"Boolean", true, least, most, std::nullopt},
                    WholeNumberCase{"Null", QJsonValue(), least, most, std::nullopt}),
    [](const testing::TestParamInfo<WholeNumberCase> &info) { return std::string(info.param.name); });

TEST(WholeNumber, NoInfinityOrNaNIsWhole)
{
    EXPECT_EQ(rv::wholeNumber(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(rv::wholeNumber(-std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(rv::wholeNumber(std::nan("")), std::nullopt);
}

} // namespace
