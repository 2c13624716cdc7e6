#include "figures/geometry/FastRounding.h"

#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Invariant: the fast rounding gives exactly what Numbers::RoundHalfUp gives,
// at halves, around zero, at and past the LONG limits, and for NaN and
// infinities.
TEST(FastRoundingTest, MatchesTheGeneralRoundingForEveryKindOfValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {
        0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
        1e-300, -1e-300, 12345.678, -12345.678, 4503599627370495.5, -4503599627370495.5,
        2147483646.5, 2147483646.49, 2147483647.0, -2147483647.5, -2147483647.49, -2147483648.0,
        -2147483648.5, -2147483649.0, 2147483648.0, 1e12, -1e12, inf, -inf,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::nextafter(-0.5, 0.0), std::nextafter(-0.5, -1.0),
    };
    for (double value : values) {
        EXPECT_EQ(Geo::RoundHalfUpFast(value), Numbers::RoundHalfUp(value)) << value;
    }
    // A sweep across quarter steps near zero and near the upper limit.
    for (int i = -4000; i <= 4000; ++i) {
        const double near = i * 0.25 + i * 1e-9;
        EXPECT_EQ(Geo::RoundHalfUpFast(near), Numbers::RoundHalfUp(near)) << near;
        const double high = 2147483647.0 + i * 0.25;
        EXPECT_EQ(Geo::RoundHalfUpFast(high), Numbers::RoundHalfUp(high)) << high;
        const double low = -2147483648.0 + i * 0.25;
        EXPECT_EQ(Geo::RoundHalfUpFast(low), Numbers::RoundHalfUp(low)) << low;
    }
}

}  // namespace
