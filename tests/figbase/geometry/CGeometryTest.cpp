/*
 * Pins down the scalar, angle, length, transform, segment and sorting results of CGeometry,
 * including the tolerances and the degenerate inputs. Most tests run one const CGeometry over a
 * table of cases and stream the input into the failure message, so a new case is normally one more
 * row. Where a method writes through a reference, the test starts from known values, which also
 * shows when a refused call leaves its output alone. CDPoint equality has a tolerance just under
 * 0.0001 per coordinate, so EXPECT_EQ on points is looser than EXPECT_EQ on doubles.
 */
#include "figures/geometry/CGeometry.h"

#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Computed because standard C++ before C++20 names no pi constant.
const double kPi = std::acos(-1.0);

}  // namespace

// Rounding works on multiples of 10^power, half away from zero for RoundOff.
TEST(CGeometryRounding, RoundsToPowersOfTen)
{
    enum class Mode { Up, Down, Off };
    struct Case {
        Mode mode;
        double value;
        int power;
        double expected;
    };
    // Up goes towards plus infinity and Down towards minus infinity, so the sign matters: -1.01
    // becomes -1 going up and -2 going down. For Off, -0.0449 at power -2 is -4.49 hundredths,
    // which rounds to -4 and gives -0.04.
    const Case cases[] = {
        {Mode::Off, 12.34, -1, 12.3},  {Mode::Off, 1.26, -1, 1.3},   {Mode::Off, 1234.5, 1, 1230.0},
        {Mode::Off, -2.5, 0, -3.0},    {Mode::Off, 2.5, 0, 3.0},     {Mode::Off, -0.0449, -2, -0.04},
        {Mode::Up, 1.01, 0, 2.0},      {Mode::Up, 0.0, -3, 0.0},     {Mode::Up, -1.01, 0, -1.0},
        {Mode::Down, -1.01, 0, -2.0},  {Mode::Down, 1.99, 0, 1.0},   {Mode::Down, 1234.0, 2, 1200.0},
    };
    const CGeometry geo;
    for (const Case& c : cases) {
        const double result = c.mode == Mode::Up     ? geo.RoundUp(c.value, c.power)
                              : c.mode == Mode::Down ? geo.RoundDown(c.value, c.power)
                                                     : geo.RoundOff(c.value, c.power);
        // Multiples of 0.1 or 0.01 have no exact double, so the results are compared with a small
        // margin.
        EXPECT_NEAR(result, c.expected, 1e-12) << c.value << " at power " << c.power;
    }
}

TEST(CGeometryRounding, ValuesBeyondThirtyTwoBitsStillRound)
{
    const CGeometry geo;
    // Both magnitudes exceed what 32 bits hold, so a detour through a 32-bit integer would spoil
    // them. The second is -30000000000.5, whose floor is -30000000001.
    EXPECT_DOUBLE_EQ(geo.RoundOff(5e12 + 0.4, 0), 5e12);
    EXPECT_DOUBLE_EQ(geo.RoundDown(-3e10 - 0.5, 0), -3e10 - 1.0);
}

TEST(CGeometryScalars, QuotientsNearOneZeroOrMinusOneSnap)
{
    const CGeometry geo;
    // 1 / 1.00005 is about 0.99995, close enough to 1 to be returned as exactly 1.0; EXPECT_EQ is
    // meant to be exact here.
    EXPECT_EQ(geo.DiscrimDiv(1.0, 1.00005), 1.0);
    EXPECT_EQ(geo.DiscrimDiv(-1.0, 1.00005), -1.0);
    EXPECT_EQ(geo.DiscrimDiv(0.00005, 1.0), 0.0);
    EXPECT_EQ(geo.DiscrimDiv(1.0, 2.0), 0.5);
    // 0.0002 away from 1 is too far to snap, so the plain quotient comes back unchanged.
    EXPECT_EQ(geo.DiscrimDiv(1.0002, 1.0), 1.0002);
    EXPECT_EQ(geo.DiscrimSub(1.00005, 1.0), 0.0);
    EXPECT_NEAR(geo.DiscrimSub(1.0002, 1.0), 0.0002, 1e-12);
}

// Directions are degrees in [0, 360); a value that counts as 0 or 360 is 0.
TEST(CGeometryAngles, LineAngleIsDegreesFromZeroBelowThreeSixty)
{
    struct Case {
        CDPoint to;
        double expected;
    };
    // Angles grow counterclockwise from the positive X axis, so straight down is 270 and not -90.
    // Two coincident points have no direction and give 0.
    const Case cases[] = {
        {CDPoint(0, -1), 270.0}, {CDPoint(-1, 0), 180.0}, {CDPoint(1, 0), 0.0},
        {CDPoint(1, 1), 45.0},   {CDPoint(-1, -1), 225.0}, {CDPoint(0, 0), 0.0},
    };
    const CGeometry geo;
    for (const Case& c : cases) {
        EXPECT_NEAR(geo.GetLineAngle(CDPoint(0, 0), c.to), c.expected, 1e-9) << c.to.X() << "," << c.to.Y();
    }
    // Just below the X axis: -0.00000006 degrees counts as zero.
    EXPECT_EQ(geo.GetLineAngle(CDPoint(0, 0), CDPoint(1, -1e-9)), 0.0);
    // Further below it stays just under 360.
    const double justUnder = geo.GetLineAngle(CDPoint(0, 0), CDPoint(1, -1e-5));
    // 1e-5 radians is about 0.00057 degrees, so the expected angle is near 359.99943: too far from
    // 360 to become 0, yet still inside the range.
    EXPECT_LT(justUnder, 360.0);
    EXPECT_GT(justUnder, 359.999);
    // The integer overload keeps the same orientation: a falling Y is 270 degrees, with no flip
    // for screen coordinates.
    EXPECT_NEAR(geo.GetLineAngle(CPoint(10, 10), CPoint(10, 0)), 270.0, 1e-9);
}

TEST(CGeometryAngles, ArgumentIsSignedRadiansWithOppositeDirectionsPositive)
{
    struct Case {
        CDPoint p2;
        double expected;
    };
    // The sign tells the turning side from the first direction to p2: positive is
    // counterclockwise. The point (-1, -0.00001) lies a hair past the half turn, where the plain
    // angle would be close to -pi; it is reported as +pi so that opposite directions do not flip
    // sign on rounding noise.
    const Case cases[] = {
        {CDPoint(-1, 0), kPi},         {CDPoint(-1, -0.00001), kPi}, {CDPoint(0, -1), -kPi / 2},
        {CDPoint(0, 1), kPi / 2},      {CDPoint(1, 0), 0.0},          {CDPoint(-1, -1), -3 * kPi / 4},
        {CDPoint(-1, 1), 3 * kPi / 4},
    };
    const CGeometry geo;
    for (const Case& c : cases) {
        EXPECT_NEAR(geo.GetArgument(CDPoint(0, 0), CDPoint(1, 0), c.p2), c.expected, 1e-9)
            << c.p2.X() << "," << c.p2.Y();
    }
}

TEST(CGeometryLengths, DistancesOfPointsAndFromLines)
{
    const CGeometry geo;
    EXPECT_DOUBLE_EQ(geo.GetLineLength(CDPoint(0, 0), CDPoint(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(geo.GetLineLength(CTriDPoint(0, 0, 0), CTriDPoint(2, 3, 6)), 7.0);
    EXPECT_EQ(geo.GetLineLength(CPoint(0, 0), CPoint(1, 1)), 1);     // 1.414 rounds down
    EXPECT_EQ(geo.GetLineLength(CPoint(0, 0), CPoint(2, 2)), 3);     // 2.83 rounds up
    EXPECT_DOUBLE_EQ(geo.GetLengthPtToLine(CDPoint(0, 0), CDPoint(10, 0), CDPoint(4, -3)), 3.0);
    EXPECT_EQ(geo.GetLengthPtToLine(CPoint(0, 0), CPoint(10, 0), CPoint(4, -3)), 3);
    // Truncating division by the rounded length: 14 / 3 (3 is |(2, 2)| rounded).
    EXPECT_EQ(geo.GetLengthPtToLine(CPoint(0, 0), CPoint(2, 2), CPoint(0, 7)), 4);
}

TEST(CGeometryLengths, IntegerFormsSaturateAndSurviveDegenerateLines)
{
    const CGeometry geo;
    const LONG big = 2147483647;
    // Written as a subtraction because 2147483648 does not fit a 32-bit integer before the minus
    // sign is applied.
    const LONG small = -2147483647 - 1;
    // The true diagonal is about 6.07e9, so the result is held at the largest LONG instead of
    // wrapping.
    EXPECT_EQ(geo.GetLineLength(CPoint(small, small), CPoint(big, big)), big);
    // A line shorter than half a unit is a point: the distance to it.
    EXPECT_EQ(geo.GetLengthPtToLine(CPoint(5, 5), CPoint(5, 5), CPoint(8, 9)), 5);
    // The line is 4294967295 long, more than a LONG can hold, while the distance asked for is
    // exactly big.
    EXPECT_EQ(geo.GetLengthPtToLine(CPoint(small, 0), CPoint(big, 0), CPoint(0, big)), big);
    // Each product is near 4.6e18 and the difference is -4294967295, so both the method and the
    // expected value need 64-bit arithmetic; the casts come before the multiplication for that
    // reason.
    EXPECT_EQ(geo.CrossProduct(CSize(big, small), CSize(small, big)),
              static_cast<LONGLONG>(big) * big - static_cast<LONGLONG>(small) * small);
}

TEST(CGeometryTransforms, RotationIsCounterClockwiseAboutTheCentre)
{
    const CGeometry geo;
    CDPoint point(11, 10);
    geo.RotatePoint(90.0, CDPoint(10, 10), point);
    EXPECT_NEAR(point.X(), 10.0, 1e-12);
    EXPECT_NEAR(point.Y(), 11.0, 1e-12);
    // The centre and the point may be one object.
    CDPoint self(3, 4);
    geo.RotatePoint(45.0, self, self);
    EXPECT_EQ(self, CDPoint(3, 4));

    CPoint integer(1000, 0);
    // The integer overload takes tenths of a degree, and the LONG cast selects it. 1000 * cos 30
    // is 866.03, rounded to 866.
    geo.RotatePoint(LONG(300), CPoint(0, 0), integer);   // 30 degrees
    EXPECT_EQ(integer, CPoint(866, 500));
    CPoint near(1000, 0);
    // The offset from the centre is (995, -5). A quarter turn clockwise makes it (-5, -995), and
    // adding (5, 5) back gives (0, -990).
    geo.RotatePoint(LONG(-900), CPoint(5, 5), near);
    EXPECT_EQ(near, CPoint(0, -990));

    CDPoint scaled(4, 6);
    // The offset (2, 4) from the centre is halved to (1, 2), giving (3, 4).
    geo.MovePtMagnif(0.5, CDPoint(2, 2), scaled);
    EXPECT_EQ(scaled, CDPoint(3, 4));
    // Continues from (3, 4): the offset (2, 3) becomes (4, -3), so a negative factor mirrors that
    // axis about the centre.
    geo.MovePtMagnif(CDSize(2, -1), CDPoint(1, 1), scaled);
    EXPECT_EQ(scaled, CDPoint(5, -2));
}

TEST(CGeometryProducts, ThreeDimensionalCrossProductIsTheSameForPointsAndSizes)
{
    const CGeometry geo;
    EXPECT_EQ(geo.CrossProduct(CTriDSize(1, 0, 0), CTriDSize(0, 1, 0)), CTriDPoint(0, 0, 1));
    EXPECT_EQ(geo.CrossProduct(CTriDPoint(1, 0, 0), CTriDPoint(0, 1, 0)), CTriDPoint(0, 0, 1));
    // Swapping the operands flips the sign, so argument order matters to callers.
    EXPECT_EQ(geo.CrossProduct(CTriDPoint(0, 1, 0), CTriDPoint(1, 0, 0)), CTriDPoint(0, 0, -1));
    EXPECT_DOUBLE_EQ(geo.DotProduct(CTriDPoint(1, 2, 3), CTriDPoint(4, 5, 6)), 32.0);
    EXPECT_DOUBLE_EQ(geo.DotProduct(CDSize(1, 2), CDSize(3, 4)), 11.0);
    EXPECT_DOUBLE_EQ(geo.CrossProduct(CDPoint(1, 0), CDPoint(0, 1)), 1.0);
}

// The tolerance of PtOnSegment is relative to the segment's extent per axis.
TEST(CGeometrySegments, PointOnSegmentWithinTheProportionTolerance)
{
    struct Case {
        CDPoint p1, p2, p;
        BOOL expected;
    };
    // Along X the extent is 10, so an overshoot of 0.0005 is a proportion of 0.00005 and passes,
    // while 0.002 is 0.0002 and fails. The last row shows that a segment without length contains
    // nothing, not even its own end.
    const Case cases[] = {
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10.0005, 0), TRUE},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(-0.0005, 0), TRUE},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10.002, 0), FALSE},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(5, 0.00005), TRUE},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(5, 0.001), FALSE},
        {CDPoint(0, 0), CDPoint(0, 10), CDPoint(0, 5), TRUE},
        {CDPoint(0, 0), CDPoint(10, 10), CDPoint(5, 5), TRUE},
        {CDPoint(0, 0), CDPoint(10, 10), CDPoint(11, 11), FALSE},
        {CDPoint(0, 0), CDPoint(10, 10), CDPoint(5, 6), FALSE},
        {CDPoint(1, 1), CDPoint(1, 1), CDPoint(1, 1), FALSE},
    };
    const CGeometry geo;
    for (const Case& c : cases) {
        EXPECT_EQ(geo.PtOnSegment(c.p1, c.p2, c.p), c.expected) << c.p.X() << "," << c.p.Y();
    }
}

TEST(CGeometrySegments, SegmentsIntersectWhenTheyCrossOrTouchAndAreNotParallel)
{
    struct Case {
        CDPoint p3, p4;
        BOOL expected;
    };
    const CDPoint p1(0, 0);
    const CDPoint p2(10, 0);
    // Parallel segments are refused even when they overlap or coincide, so FALSE does not mean
    // that the two share no point.
    const Case cases[] = {
        {CDPoint(5, 0), CDPoint(5, 5), TRUE},     // touching (T junction)
        {CDPoint(5, -5), CDPoint(5, 5), TRUE},    // crossing
        {CDPoint(10, 0), CDPoint(12, 5), TRUE},   // sharing an end
        {CDPoint(0, 1), CDPoint(10, 1), FALSE},   // parallel
        {CDPoint(0, 0), CDPoint(10, 0), FALSE},   // identical
        {CDPoint(2, 0), CDPoint(8, 0), FALSE},    // overlapping
        {CDPoint(11, -5), CDPoint(11, 5), FALSE}, // beyond the end
        {CDPoint(5, 1), CDPoint(5, 5), FALSE},    // short of the line
        {CDPoint(3, 3), CDPoint(3, 3), FALSE},    // degenerate
    };
    const CGeometry geo;
    for (const Case& c : cases) {
        EXPECT_EQ(geo.IsIntersected(p1, p2, c.p3, c.p4), c.expected) << c.p3.X() << "," << c.p3.Y();
    }
    // A rise of 0.000001 over 10 still counts as parallel; a rise of 0.001 over 10 does not.
    EXPECT_TRUE(geo.IsParallel(p1, p2, CDPoint(0, 1), CDPoint(10, 1.000001)));
    EXPECT_FALSE(geo.IsParallel(p1, p2, CDPoint(0, 1), CDPoint(10, 1.001)));
}

TEST(CGeometrySegments, IntersectionOfInfiniteLines)
{
    const CGeometry geo;
    CDPoint crossing(99, 99);
    EXPECT_TRUE(geo.PtIntersection(CDPoint(0, 0), CDPoint(1, 0), CDPoint(5, 5), CDPoint(5, 6), crossing));
    EXPECT_EQ(crossing, CDPoint(5, 0));   // beyond both segments
    CDPoint untouched(99, 99);
    EXPECT_FALSE(geo.PtIntersection(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, 1), CDPoint(1, 1), untouched));
    // The first line has two equal ends and therefore no direction, so it is refused like the
    // parallel pair above. One check afterwards covers both calls.
    EXPECT_FALSE(geo.PtIntersection(CDPoint(0, 0), CDPoint(0, 0), CDPoint(0, 1), CDPoint(1, 1), untouched));
    EXPECT_EQ(untouched, CDPoint(99, 99));
}

TEST(CGeometrySorting, PointsAreOrderedAlongALineWithoutDuplicates)
{
    const CGeometry geo;
    // 3.00005 is within the point tolerance of 3, so the two count as duplicates and one is
    // dropped.
    CArray<CDPoint> points = Points({CDPoint(7, 0), CDPoint(3, 0), CDPoint(3.00005, 0)});
    ASSERT_TRUE(geo.SortPoints(CDPoint(0, 0), CDPoint(10, 0), points));
    // Fatal on a mismatch, because the lines below index the array.
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_EQ(points[0], CDPoint(3, 0));
    EXPECT_EQ(points[1], CDPoint(7, 0));

    // The order follows the direction from the first line point to the second, here descending.
    // (-1, -1) lies past the second point and is kept, so the whole line counts and not just the
    // segment.
    CArray<CDPoint> backward = Points({CDPoint(2, 2), CDPoint(8, 8), CDPoint(-1, -1)});
    ASSERT_TRUE(geo.SortPoints(CDPoint(10, 10), CDPoint(0, 0), backward));
    EXPECT_EQ(ToVector(backward), (std::vector<CDPoint>{CDPoint(8, 8), CDPoint(2, 2), CDPoint(-1, -1)}));
}

TEST(CGeometrySorting, PointOffTheLineOrDegenerateLineIsRefused)
{
    const CGeometry geo;
    // One point off the line makes the whole call fail, even though the other two are on it.
    CArray<CDPoint> offLine = Points({CDPoint(7, 0), CDPoint(3, 0), CDPoint(5, 1)});
    EXPECT_FALSE(geo.SortPoints(CDPoint(0, 0), CDPoint(10, 0), offLine));
    CArray<CDPoint> single = Points({CDPoint(5, 1)});
    EXPECT_FALSE(geo.SortPoints(CDPoint(0, 0), CDPoint(10, 0), single));
    CArray<CDPoint> empty;
    EXPECT_FALSE(geo.SortPoints(CDPoint(0, 0), CDPoint(10, 0), empty));
    // The line's ends differ by 0.00005, which is below the point tolerance, so it is degenerate
    // although the listed point lies on it.
    CArray<CDPoint> some = Points({CDPoint(1, 1)});
    EXPECT_FALSE(geo.SortPoints(CDPoint(1, 1), CDPoint(1, 1.00005), some));
}

TEST(CGeometrySorting, PointsAreOrderedAlongAPolylineAndOthersDropped)
{
    const CGeometry geo;
    const CArray<CDPoint> polyline = Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10)});
    // (10, 0) is the first segment's end: it is collected once, as the second's start.
    CArray<CDPoint> points =
        Points({CDPoint(5, 10), CDPoint(10, 5), CDPoint(20, 20), CDPoint(10, 0), CDPoint(2, 0), CDPoint(0, 10)});
    // (20, 20) is on no segment and disappears. (0, 10) ends the last segment and has no successor
    // to collect it as a start, yet it must be kept.
    ASSERT_TRUE(geo.SortPoints(polyline, points));
    EXPECT_EQ(ToVector(points), (std::vector<CDPoint>{CDPoint(2, 0), CDPoint(10, 0), CDPoint(10, 5), CDPoint(5, 10),
                                                      CDPoint(0, 10)}));
    CArray<CDPoint> none;
    EXPECT_FALSE(geo.SortPoints(polyline, none));
}
