/*
 * Exercises the calculation helper through small worked cases: decimal rounding, angles, rotation,
 * snapping of near values, integer forms at the 32-bit limits, and creation by class name.
 */
#include "figures/geometry/CCalculate.h"

#include <gtest/gtest.h>

#include <cstdint>

// Rounding keeps the quotient a double, so values far beyond the 32-bit
// range round to the right multiple too.
TEST(CCalculateRounding, RoundsToMultiplesOfPowersOfTen)
{
    const CCalculate calc;
    // The power is the exponent of ten: 1 takes 123.4 up to 130, and -2 takes 1.234 to 1.23.
    // Rounding down goes towards minus infinity (-1.5 gives -2), while halves round away from zero
    // (-2.5 gives -3).
    const struct {
        const char* name;
        double (CCalculate::*round)(double, int) const;
        double value;
        int power;
        double expected;
    } cases[] = {
        {"up beyond 32 bits", &CCalculate::RoundUp, 1e12 + 0.1, 0, 1e12 + 1},
        {"up to tens", &CCalculate::RoundUp, 123.4, 1, 130},
        {"down negative", &CCalculate::RoundDown, -1.5, 0, -2},
        {"down beyond 32 bits", &CCalculate::RoundDown, 5e12 + 0.9, 0, 5e12},
        {"off half negative", &CCalculate::RoundOff, -2.5, 0, -3},
        {"off half positive", &CCalculate::RoundOff, 2.5, 0, 3},
        {"off hundredths", &CCalculate::RoundOff, 1.234, -2, 1.23},
        {"zero", &CCalculate::RoundUp, 0.0, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ((calc.*c.round)(c.value, c.power), c.expected) << c.name;
    }
}

TEST(CCalculateAngles, AnglesAreDegreesFromZeroUpToThreeSixty)
{
    const CCalculate calc;
    // Straight down is 270, not -90: results do not go negative.
    EXPECT_DOUBLE_EQ(calc.GetAngle(0.0, 0.0, 0.0, -1.0), 270.0);
    EXPECT_DOUBLE_EQ(calc.GetAngle(0.0, 0.0, -1.0, 0.0), 180.0);
    // The LONG casts select the integer form.
    EXPECT_DOUBLE_EQ(calc.GetAngle(LONG(5), LONG(5), LONG(6), LONG(5)), 0.0);
}

TEST(CCalculateRotation, IntegerRotationTakesTenthsOfADegreeAndRounds)
{
    const CCalculate calc;
    LONG x = 10;
    LONG y = 0;
    // 900 tenths are 90 degrees, which take (10, 0) to (0, 10) in place. The double form below
    // takes whole degrees instead.
    calc.MoveRotate(LONG(900), 0, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);

    double dx = 12.0;
    double dy = 2.0;
    calc.MoveRotate(180.0, 10.0, 2.0, dx, dy);
    EXPECT_NEAR(dx, 8.0, 1e-12);
    EXPECT_NEAR(dy, 2.0, 1e-12);
}

TEST(CCalculateSnapping, QuotientsNearOneOrZeroSnap)
{
    const CCalculate calc;
    // Exact comparison is intended: a quotient 0.00005 away from 1 becomes 1 itself, and the sign
    // is kept for -1. A value such as 0.5 passes unchanged.
    EXPECT_EQ(calc.DiscrimDiv(0.99995, 1.0), 1.0);
    EXPECT_EQ(calc.DiscrimDiv(0.5, 1.0), 0.5);
    EXPECT_EQ(calc.DiscrimDiv(-1.00005, 1.0), -1.0);
    EXPECT_EQ(calc.DiscrimSub(10.00005, 10.0), 0.0);
}

// Integer forms work in 64 bits: coordinates at the 32-bit limits neither
// overflow the products nor the scaled points.
TEST(CCalculateIntegers, ExtremeCoordinatesDoNotOverflow)
{
    const CCalculate calc;
    EXPECT_EQ(calc.CrossProduct(0, 0, INT32_MAX, 0, 0, INT32_MAX),
              static_cast<LONGLONG>(INT32_MAX) * INT32_MAX);
    // (2^32 - 1)^2 is beyond 64 signed bits: the product saturates.
    EXPECT_EQ(calc.CrossProduct(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX), INT64_MAX);
    EXPECT_EQ(calc.DotProduct(0, 0, 3, 4, 4, -3), 0);
    // The true length is 2^32 - 1, which a LONG cannot hold, so the result stops at INT32_MAX. The
    // expanded x below is limited in the same way.
    EXPECT_EQ(calc.GetLength(INT32_MIN, 0, INT32_MAX, 0), INT32_MAX);
    LONG x = INT32_MAX;
    LONG y = -5;
    calc.MoveExpand(LONG(1000), 0, 0, x, y);
    EXPECT_EQ(x, INT32_MAX);
    EXPECT_EQ(y, -5000);
}

TEST(CCalculateClass, IsCreatableByNameWithoutSchema)
{
    const CRuntimeClass* rtc = CRuntimeClass::FromName("CCalculate");
    ASSERT_NE(rtc, nullptr);
    EXPECT_FALSE(rtc->IsSerializable());
    // The caller owns the created object and must delete it.
    CObject* object = rtc->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CCalculate)));
    delete object;
}
