/*
 * Checks a circular arc given by centre, radius, direction, start angle and sweep in degrees. Its
 * line elements and enclosing rectangle are derived from those values, so the cases change or load
 * the values and then look at what was derived. Angles are expected counter-clockwise with a start
 * from 0 up to but not including 360, and clockwise arcs are compared with their counter-clockwise
 * reading. ArcRecord() feeds raw angles to the loader, and EverySampleRect() is a slow reference
 * for the rectangle.
 */
#include "figures/elements/CDArc.h"

#include "figures/elements/CDCline.h"
#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace archive_bytes;

namespace {

// Writes the record by hand so that angles outside their ranges reach the loader unchanged. The
// layout is 56 bytes of codes and rectangle, 24 for centre and radius, 4 for the direction and 16
// for the two angles, 100 in all.
QByteArray ArcRecord(double start, double sweep)
{
    return U32(1) + U32(1) + U32(1) + U32(1) + U32(1) + U32(0) + F64(-10) + F64(-10) + F64(10) + F64(10) + F64(0)
           + F64(0) + F64(10) + U32(0) + F64(start) + F64(sweep);
}

}  // namespace

// Invariant: line elements are the exact start point, every multiple of 4
// degrees after it up to the end, and the exact end point.
TEST(CDArcLineElements, StepsBetweenTheExactEnds)
{
    // An empty angle list marks the quarter arc, which is checked by count: 0 to 88 in steps of 4
    // gives 23 points, and the exact end at 90 makes 24. From 10 through 20 degrees the first step
    // is just 2 degrees, up to the multiple 12. From 8 to 16 both ends are multiples, and neither
    // may appear twice.
    const struct {
        double start;
        double sweep;
        std::vector<double> angles;
    } cases[] = {
        {0, 90, {}},
        {10, 20, {10, 12, 16, 20, 24, 28, 30}},
        {8, 8, {8, 12, 16}},
    };
    for (const auto& c : cases) {
        const CDArc arc(0, 0, 10, 0, c.start, c.sweep);
        const CDPointArray& points = arc.LineElements();
        if (c.angles.empty()) {
            ASSERT_EQ(points.GetSize(), 24);
            EXPECT_EQ(points[23], CDPoint(0, 10));
            continue;
        }
        ASSERT_EQ(points.GetSize(), static_cast<qsizetype>(c.angles.size())) << c.start;
        for (size_t i = 0; i < c.angles.size(); ++i) {
            EXPECT_EQ(points[i], arc.PtCircumference(c.angles[i])) << c.start << " element " << i;
        }
    }
    const CDRect rect = CDArc(0, 0, 10, 0, 0, 90).GetCircumRect();
    EXPECT_TRUE(rect.Equals(CDRect(0, 0, 10, 10)));
}

TEST(CDArcAngles, EndAndMiddleWrapOnce)
{
    const CDArc quarter(0, 0, 10, 0, 0, 90);
    EXPECT_DOUBLE_EQ(quarter.EndAngle(), 90);
    EXPECT_DOUBLE_EQ(quarter.MiddleAngle(), 45);
    // The end is 300 + 100 = 400, which wraps to 40. The middle is 300 + 50 = 350 and needs no
    // wrap, so it cannot be taken as the mean of the start and the wrapped end.
    const CDArc wrapping(0, 0, 10, 0, 300, 100);
    EXPECT_DOUBLE_EQ(wrapping.EndAngle(), 40);
    EXPECT_DOUBLE_EQ(wrapping.MiddleAngle(), 350);
}

TEST(CDArcTests, PointTestsUseTheChord)
{
    const CDArc arc(0, 0, 10, 0, 0, 90);
    EXPECT_TRUE(arc.PtOnArc(CDPoint(10, 0)));
    EXPECT_TRUE(arc.PtOnArc(CDPoint(0, 10)));
    EXPECT_TRUE(arc.PtOnArc(CDPoint(7.0710678, 7.0710678)));
    // This point is on the full circle but at 180 degrees, outside the sweep.
    EXPECT_FALSE(arc.PtOnArc(CDPoint(-10, 0)));
    // Inside means between the arc and its chord, the line x + y = 10 here. (6, 6) lies beyond the
    // chord and within the radius, while (1, 1) lies on the centre's side of it.
    EXPECT_TRUE(arc.PtInArc(CDPoint(6, 6)));
    EXPECT_FALSE(arc.PtInArc(CDPoint(1, 1)));
}

TEST(CDArcTests, ClockwiseArcIsTestedAsItsNormalisedReading)
{
    // Clockwise from 90 through 90 degrees: the same quarter as above.
    const CDArc clockwise(0, 0, 10, 1, 90, 90);
    EXPECT_TRUE(clockwise.PtOnArc(CDPoint(7.0710678, 7.0710678)));
    EXPECT_FALSE(clockwise.PtOnArc(CDPoint(-10, 0)));
}

TEST(CDArcNormalize, ClockwiseBecomesCounterClockwise)
{
    // Clockwise from 30 through 50 degrees ends at -20, that is 340. That end becomes the new
    // start and the sweep stays 50, so the same points are covered. A second call finds nothing to
    // turn and returns FALSE.
    CDArc arc(0, 0, 10, 1, 30, 50);
    EXPECT_TRUE(arc.NormalizeArc());
    EXPECT_EQ(arc.GetDirection(), 0);
    EXPECT_DOUBLE_EQ(arc.StartAngle(), 340);
    EXPECT_DOUBLE_EQ(arc.SweepAngle(), 50);
    EXPECT_FALSE(arc.NormalizeArc());
}

TEST(CDArcTransform, RotationBringsTheStartBackIntoATurn)
{
    // 300 + 60 must give 0 and not 360, as the upper limit is excluded. A rotation of 1e300 has no
    // meaningful result to compare, but the start must still land within the range, and in bounded
    // time.
    const struct {
        double start;
        double rotation;
        double expected;
        bool exact;
    } cases[] = {{300, 90, 30, true}, {300, 60, 0, true}, {0, -300.00005, 59.99995, true}, {10, 1e300, 0, false}};
    for (const auto& c : cases) {
        CDArc arc(0, 0, 10, 0, c.start, 40);
        arc.RotatePoint(CDPoint(0, 0), c.rotation);
        if (c.exact) {
            EXPECT_NEAR(arc.StartAngle(), c.expected, 1e-9) << c.rotation;
        }
        EXPECT_GE(arc.StartAngle(), 0.0);
        EXPECT_LT(arc.StartAngle(), 360.0);
    }
}

TEST(CDArcTransform, MirrorKeepsTheArcCounterClockwise)
{
    CDArc arc(0, 5, 10, 0, 0, 90);
    // Mirroring in the x axis sends the span 0 to 90 to 0 to -90. Read counter-clockwise, that
    // starts at 270 with the same sweep.
    arc.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_EQ(arc.CenterPt(), CDPoint(0, -5));
    EXPECT_NEAR(arc.StartAngle(), 270, 1e-9);
    EXPECT_DOUBLE_EQ(arc.SweepAngle(), 90);
}

// Fault mended: angles from a file outside their ranges are repaired to 0,
// so no walk over the circumference starts from a wild angle.
TEST(CDArcRecord, AnglesOutsideTheirRangesLoadAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each angle is repaired on its own: a start of -10 becomes 0 while its sweep of 90 stays. A
    // start of 360 is out of range, but a sweep of 360 is a full turn and is kept. NaN compares
    // false with both limits, so a check for values too low or too high would let it through.
    const struct {
        double start;
        double sweep;
        double expectedStart;
        double expectedSweep;
    } cases[] = {
        {360, 400, 0, 0}, {-10, 90, 0, 90}, {10, 360, 10, 360}, {nan, nan, 0, 0}, {359.9, -1, 359.9, 0},
    };
    for (const auto& c : cases) {
        CDArc arc;
        Load(ArcRecord(c.start, c.sweep), arc);
        EXPECT_DOUBLE_EQ(arc.StartAngle(), c.expectedStart) << c.start;
        EXPECT_DOUBLE_EQ(arc.SweepAngle(), c.expectedSweep) << c.sweep;
    }
}

TEST(CDArcRecord, RecordIs100BytesAndRoundTrips)
{
    CDArc arc(0, 0, 10, 0, 30, 60, 2, 2, 2, 2, 1);
    const QByteArray bytes = Store(arc);
    ASSERT_EQ(bytes.size(), 100);
    CDArc loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == arc);
    // The 100 bytes have no room for the line elements, so equal counts show that loading rebuilds
    // them from the angles.
    EXPECT_EQ(loaded.LineElements().GetSize(), arc.LineElements().GetSize());
}

TEST(CDArcEmpty, TinySweepIsDataEmptyButNotArcEmpty)
{
    // A sweep of 0.05 degrees at radius 10 is about 0.0087 long. The two emptiness tests disagree
    // on it, so one cannot replace the other.
    const CDArc arc(0, 0, 10, 0, 0, 0.05);
    EXPECT_FALSE(arc.IsArcEmpty());
    EXPECT_TRUE(arc.IsDataEmpty());
}

TEST(CDArcConvert, QuarterArcClosesWithItsChord)
{
    const CDArc arc(0, 0, 10, 0, 0, 90, 1, 1, 1, 1, 1);
    CDCline polyline;
    // The 24 line elements are followed by the first point again, which draws the chord and gives
    // 25 points ending at (10, 0).
    EXPECT_TRUE(arc.GetCircumferenceLine(4, polyline));
    EXPECT_EQ(polyline.GetNumber(), 25);
    EXPECT_EQ(polyline.EndPt(), CDPoint(10, 0));

    CDCircle circle;
    EXPECT_TRUE(arc.CopyArcToCircle(circle));
    EXPECT_DOUBLE_EQ(circle.Radius(), 10);
    EXPECT_EQ(circle.IsDataSelect(), 1);
}

TEST(CDArcChange, SweepChangeKeepsTheRectangle)
{
    CDArc arc(0, 0, 10, 0, 0, 90);
    // The line elements follow the new sweep, and the point at 120 degrees has x = -5. The
    // rectangle still begins at x = 0, which shows that it was kept and not recalculated.
    EXPECT_TRUE(arc.ChangeSweepAngle(120));
    EXPECT_EQ(arc.LineElements()[arc.LineElements().GetUpperBound()], arc.PtCircumference(120));
    EXPECT_TRUE(arc.GetCircumRect().Equals(CDRect(0, 0, 10, 10)));
}

TEST(CDArcPick, OnlyTheArcItselfIsFound)
{
    const CDArc arc(0, 0, 10, 0, 0, 90);
    const struct {
        CDRect rect;
        BOOL on;
    } cases[] = {
        {CDRect(5, 5, 9, 9), TRUE},          // crosses the arc near 45 degrees
        {CDRect(-9, -9, -5, -5), FALSE},     // crosses the circle on the far side
        {CDRect(9, -1, 11, 1), TRUE},        // around the start point
        {CDRect(-1, -1, 11, 11), TRUE},      // encloses the arc
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arc.LineOnRect(c.rect), c.on) << c.rect.Left();
    }
}

namespace {

// The rectangle of the arc's points at every tenth of a degree from its
// counter-clockwise start, and of its start point, each evaluated.
CDRect EverySampleRect(const CDArc& arc)
{
    // A clockwise arc is walked from its far end. For a start of 45 and a sweep of 90 that is -45,
    // wrapped to 315.
    double start = arc.StartAngle();
    if (arc.GetDirection() != 0) {
        start -= arc.SweepAngle();
        if (start < 0.0) {
            start += 360.0;
        }
    }
    // The end is left unwrapped, possibly above 360 degrees, so that the loop can simply count
    // upwards past the zero angle.
    const double endRadians = (start + arc.SweepAngle()) * M_PI / 180.0;
    const CDPoint first = arc.PtCircumference(start);
    double minX = first.X(), minY = first.Y(), maxX = first.X(), maxY = first.Y();
    double t = start * M_PI / 180.0;
    // The angle grows by repeated addition on purpose of the exact comparison in the test: start
    // plus sample times step could round differently in the last bit. The limit of 3601 covers a
    // full turn of 3600 steps and its first point.
    for (int sample = 0; t <= endRadians && sample < 3601; ++sample, t += M_PI / 1800.0) {
        const double x = arc.CenterPtX() + arc.Radius() * std::cos(t);
        const double y = arc.CenterPtY() + arc.Radius() * std::sin(t);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    return CDRect(minX, minY, maxX, maxY);
}

}  // namespace

// Invariant: the rectangle is exactly that of all the tenth-degree samples,
// though only the samples around the quarter turns are evaluated.
TEST(CDArcCircumRect, EqualsTheRectangleOfEverySample)
{
    // The fixed seed gives a repeatable number sequence. The multiplication wraps in unsigned
    // arithmetic, and the top 53 bits divided by 2 to the power 53 give a fraction from 0 up to
    // but not including 1.
    std::uint64_t seed = 20261216;
    auto next = [&seed](double low, double high) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 3000; ++i) {
        // The first eight arcs are quarters starting at 0, 45, 90 and so on to 315, which puts
        // some ends right on the quarter turns. The direction alternates with i.
        const double start = i < 8 ? 45.0 * i : next(0.0, 360.0);
        const double sweep = i < 8 ? 90.0 : next(0.01, 359.99);
        const CDArc arc(next(-1e5, 1e5), next(-1e5, 1e5), next(0.001, 5000.0), i % 2, start, sweep);
        const CDRect expected = EverySampleRect(arc);
        const CDRect& rect = arc.GetCircumRect();
        // The sides are compared with ==, without tolerance, so one differing bit fails. Sorting
        // the expected sides keeps the check independent of which one the rectangle holds first.
        ASSERT_TRUE(rect.Left() == std::min(expected.Left(), expected.Right()) &&
                    rect.Right() == std::max(expected.Left(), expected.Right()) &&
                    rect.Top() == std::min(expected.Top(), expected.Bottom()) &&
                    rect.Bottom() == std::max(expected.Top(), expected.Bottom()))
            << "arc " << i << " start " << start << " sweep " << sweep;
    }
}

// Invariant: an end within the tolerance past a multiple of the step ends
// on that step's point; one further past adds the exact end after it, and
// one before it ends on the exact end.
TEST(CDArcLineElements, EndsNearAMultipleOfTheStep)
{
    // From 0, a sweep of 88.00005 gives 23 points like 88 itself, and 88.0002 adds a 24th. At
    // 87.99995 the steps stop at 84, the 22nd point, and the exact end is the 23rd. From 350
    // through 10 degrees the points are 350, 352, 356 and 360.
    const struct {
        double start;
        double sweep;
        qsizetype points;
    } cases[] = {
        {0, 88, 23},          {0, 88.00005, 23}, {0, 88.0002, 24},    {0, 87.99995, 23},
        {10, 78, 21},         {10, 78.00009, 21}, {10, 77.9999, 21},  {350, 10, 4},
        {356, 4, 2},          {200, 160, 41},    {200, 160.00001, 41}, {1.5, 358.5, 91},
        {0, 3.9999, 2},       {0, 4.00001, 2},   {0, 4.001, 3},
    };
    for (const auto& c : cases) {
        const CDArc arc(0, 0, 10, 0, c.start, c.sweep);
        EXPECT_EQ(arc.LineElements().GetSize(), c.points) << c.start << " + " << c.sweep;
    }
}
