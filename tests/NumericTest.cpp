// The control's own conversions to whole numbers: nearest, ties to even,
// and an overflow error for what does not fit, for values small and large.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Numeric.h"
#include "support/HostErrors.h"

namespace velmora::testing {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

template <class Convert>
bool Overflows(Convert convert, double x) {
    return HostErrorNumberOf([&] { convert(x); }) == host::ErrorNumber::Overflow;
}

TEST(NumericToLong, RoundsHalfToEvenAndRefusesWhatDoesNotFit) {
    struct Case {
        double x;
        int32_t expected;
    };
    const Case cases[] = {
        {0.5, 0},           {1.5, 2},           {2.5, 2},          {-0.5, 0},
        {-1.5, -2},         {-2.5, -2},         {0.49999999999999994, 0},
        {2.500000000000001, 3}, {-7.51, -8},     {1e-300, 0},
        {2147483647.4, 2147483647},             {2147483646.5, 2147483646},
        {-2147483648.5, INT32_MIN},             {-2147483647.5, INT32_MIN},
        {2147483647.4999998, 2147483647},       {-2147483647.4999998, -2147483647},
    };
    for (const Case c : cases) EXPECT_EQ(numeric::ToLong(c.x), c.expected) << c.x;

    const auto toLong = [](double x) { return numeric::ToLong(x); };
    for (double x : {2147483647.5, 2147483648.0, -2147483649.0, 0x1p51, -0x1p52, 1e300, Inf, -Inf, NaN})
        EXPECT_TRUE(Overflows(toLong, x)) << x;
}

TEST(NumericToInteger, RoundsHalfToEvenAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(numeric::ToInteger(32766.5), 32766);
    EXPECT_EQ(numeric::ToInteger(32767.49), 32767);
    EXPECT_EQ(numeric::ToInteger(-32768.5), -32768);
    EXPECT_EQ(numeric::ToInteger(-3.5), -4);
    const auto toInteger = [](double x) { return numeric::ToInteger(x); };
    for (double x : {32767.5, -32769.0, 1e20, NaN, -Inf}) EXPECT_TRUE(Overflows(toInteger, x)) << x;
}

// Beyond 2^51 a Double is a whole number already (or nearly so), and the
// rounding there must still be exact.
TEST(NumericRoundHalfEven, IsExactOnBothSidesOfTheLargeValueBound) {
    EXPECT_EQ(numeric::RoundHalfEven(0x1p51 - 0.5), 0x1p51);         // a tie; 2^51 is even
    EXPECT_EQ(numeric::RoundHalfEven(0x1p51 - 1.5), 0x1p51 - 2);     // a tie to the even neighbour
    EXPECT_EQ(numeric::RoundHalfEven(0x1p51 + 0.5), 0x1p51);         // 2^51 + 1/2 is exact: a tie
    EXPECT_EQ(numeric::RoundHalfEven(-(0x1p51 + 1.5)), -(0x1p51 + 2));
    EXPECT_EQ(numeric::RoundHalfEven(0x1p60), 0x1p60);
    EXPECT_TRUE(std::isnan(numeric::RoundHalfEven(NaN)));
    EXPECT_EQ(numeric::RoundHalfEven(-Inf), -Inf);
}

}  // namespace
}  // namespace velmora::testing
