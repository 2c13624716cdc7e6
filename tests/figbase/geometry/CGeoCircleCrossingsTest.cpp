/*
 * Checks the crossings, tangents and nearest points that CGeoCircle finds for lines, segments,
 * circles, ellipses, rectangles and polylines. Expected coordinates go through ExpectPoints, which
 * compares position by position, so the order in which crossings are returned is tested along with
 * their values. What a refused call does to its output depends on the operation: the two-circle
 * and tangent calls leave the caller's list alone, while the rectangle call empties it.
 */
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoCircle.h"
#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kNear = 1e-6;
// Unit circles with centres 1 apart cross at half that distance, x = 0.5, at a height of sqrt(1 -
// 0.25), which is this value.
const double kSin60 = std::sqrt(3.0) / 2.0;

// The size is asserted first so that the loop cannot index past the end of a shorter list. A
// failed assertion leaves only this helper; the calling test goes on.
void ExpectPoints(const CArray<CDPoint>& actual, const std::vector<CDPoint>& expected, double tolerance)
{
    ASSERT_EQ(actual.GetSize(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[static_cast<qsizetype>(i)].X(), expected[i].X(), tolerance) << "point " << i;
        EXPECT_NEAR(actual[static_cast<qsizetype>(i)].Y(), expected[i].Y(), tolerance) << "point " << i;
    }
}

}  // namespace

// Invariant: two circles cross in 0, 1 or 2 points; the first lies right of
// the direction from the first centre to the second. Lists are left as they
// were when the circles do not meet.
TEST(CGeoCircleTest, TwoCirclesCrossInTheirCommonPoints)
{
    // A point that is no crossing of these circles: if it is still alone in the list after a
    // refused call, the list was not touched.
    const CDPoint sentinel(99, 99);
    const struct {
        const char* name;
        CDCircle first;
        CDCircle second;
        // An empty list stands for circles that must be refused; its size is also the count
        // expected from NumberOfIntersect.
        std::vector<CDPoint> crossings;
    } cases[] = {
        {"touching within the tolerance", CDCircle(0, 0, 10), CDCircle(20.00005, 0, 10), {CDPoint(10, 0)}},
        {"touching from inside", CDCircle(0, 0, 10), CDCircle(5, 0, 5), {CDPoint(10, 0)}},
        {"unit circles", CDCircle(0, 0, 1), CDCircle(1, 0, 1), {CDPoint(0.5, -kSin60), CDPoint(0.5, kSin60)}},
        {"concentric", CDCircle(0, 0, 10), CDCircle(0, 0, 5), {}},
        {"concentric and equal", CDCircle(3, 4, 10), CDCircle(3, 4, 10), {}},
        {"apart", CDCircle(0, 0, 1), CDCircle(5, 0, 1), {}},
        {"empty", CDCircle(0, 0, 0.00005), CDCircle(0, 0, 1), {}},
    };
    CGeoCircle geo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CArray<CDPoint> points = Points({sentinel});
        const BOOL found = geo.PtIntersectRgn(c.first, c.second, points);
        // The count and the point list come from separate calls and have to agree in each case.
        EXPECT_EQ(geo.NumberOfIntersect(c.first, c.second), c.crossings.size());
        if (c.crossings.empty()) {
            EXPECT_FALSE(found);
            EXPECT_EQ(ToVector(points), std::vector<CDPoint>{sentinel});
        } else {
            EXPECT_TRUE(found);
            ExpectPoints(points, c.crossings, kNear);
        }
    }
}

// A line whose distance from the centre is within the tolerance of the
// radius touches: one crossing, the foot of the perpendicular.
TEST(CGeoCircleTest, LineCrossingsCountTouchingWithinTheTolerance)
{
    const CDCircle circle(0, 0, 10);
    const struct {
        double y;
        UINT count;
        std::vector<CDPoint> crossings;
    } cases[] = {
        {10.00005, 1, {CDPoint(0, 10.00005)}},
        {9.99995, 1, {CDPoint(0, 9.99995)}},
        {0, 2, {CDPoint(-10, 0), CDPoint(10, 0)}},
        {10.1, 0, {}},
    };
    CGeoCircle geo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const CDSline line(-20, c.y, 20, c.y);
        CArray<CDPoint> points;
        EXPECT_EQ(geo.NumberOfIntersect(circle, line), c.count);
        EXPECT_EQ(geo.PtIntersection(circle, line, points), c.count > 0 ? TRUE : FALSE);
        ExpectPoints(points, c.crossings, kNear);
    }
}

// (0, 5) is equally far from (-10, 0) and (10, 0). The tie goes to the crossing further along the
// line, not to the one met first.
TEST(CGeoCircleTest, PickHalfwayBetweenCrossingsChoosesTheSecond)
{
    CGeoCircle geo;
    CDPoint point;
    ASSERT_TRUE(geo.PtIntersection(CDCircle(0, 0, 10), CDSline(-20, 0, 20, 0), CDPoint(0, 5), point));
    EXPECT_NEAR(point.X(), 10, kNear);
    // This overload takes a number instead of a pick: 1 gives the crossing met first from the
    // line's start.
    ASSERT_TRUE(geo.PtIntersection(CDCircle(0, 0, 10), CDSline(-20, 0, 20, 0), 1, point));
    EXPECT_NEAR(point.X(), -10, kNear);
}

// Fault mended: a segment from the circumference to a point inside meets
// the circle at its start only, not also at the far crossing past its end.
TEST(CGeoCircleTest, SegmentCrossingsLieOnTheSegment)
{
    const CDCircle circle(0, 0, 10);
    const struct {
        const char* name;
        CDSline segment;
        std::vector<CDPoint> crossings;
    } cases[] = {
        {"through", CDSline(-20, 0, 20, 0), {CDPoint(-10, 0), CDPoint(10, 0)}},
        {"from inside out", CDSline(0, 0, 20, 0), {CDPoint(10, 0)}},
        {"from outside in", CDSline(-20, 0, 0, 0), {CDPoint(-10, 0)}},
        {"from the circumference inwards", CDSline(10, 0, 5, 0), {CDPoint(10, 0)}},
    };
    CGeoCircle geo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CArray<CDPoint> points;
        EXPECT_TRUE(geo.PtIntersectRgn(circle, c.segment, points));
        ExpectPoints(points, c.crossings, kNear);
    }
}

// From a point on the circle the two tangents fall together, so there is no pair to return.
TEST(CGeoCircleTest, TangentsFromAPointOnTheCircleAreRefusedAndLeaveTheList)
{
    CGeoCircle geo;
    const CDCircle circle(0, 0, 10);
    CArray<CDPoint> points = Points({CDPoint(1, 2)});
    EXPECT_FALSE(geo.PtTangent(circle, CDPoint(10, 0), points));
    EXPECT_EQ(ToVector(points), std::vector<CDPoint>{CDPoint(1, 2)});

    // The tangent points lie r * r / d = 100 / 20 = 5 along the axis, at a height of sqrt(100 -
    // 25) = 8.66. The old entry (1, 2) is gone: success replaces the list instead of adding to it.
    ASSERT_TRUE(geo.PtTangent(circle, CDPoint(20, 0), points));
    ExpectPoints(points, {CDPoint(5, -10 * kSin60), CDPoint(5, 10 * kSin60)}, kNear);
}

// The thousand is counted along X, or along Y for a vertical tangent, not along the line: at (d,
// d) the slope is -1 and each half is about 1414 long. The tangent runs towards rising X, and the
// vertical one towards rising Y.
TEST(CGeoCircleTest, TangentAtAPointIsAStretchOfThousandEitherSide)
{
    const double d = 10.0 / std::sqrt(2.0);
    const struct {
        CDPoint point;
        CDPoint start;
        CDPoint end;
    } cases[] = {
        {CDPoint(0, 10), CDPoint(-1000, 10), CDPoint(1000, 10)},
        {CDPoint(10, 0), CDPoint(10, -1000), CDPoint(10, 1000)},
        {CDPoint(d, d), CDPoint(d - 1000, d + 1000), CDPoint(d + 1000, d - 1000)},
    };
    CGeoCircle geo;
    for (const auto& c : cases) {
        CDSline tangent;
        ASSERT_TRUE(geo.TangentOfPtCircle(CDCircle(0, 0, 10), c.point, tangent));
        EXPECT_NEAR(tangent.StartPtX(), c.start.X(), kNear);
        // An error in the slope grows a thousandfold over the stretch, so Y gets a wider tolerance
        // than X.
        EXPECT_NEAR(tangent.StartPtY(), c.start.Y(), 1e-3);
        EXPECT_NEAR(tangent.EndPtX(), c.end.X(), kNear);
        EXPECT_NEAR(tangent.EndPtY(), c.end.Y(), 1e-3);
    }
}

TEST(CGeoCircleTest, CommonTangentNearestThePickPointWins)
{
    CGeoCircle geo;
    CDSline tangent;
    // Midway between equal circles the two internal tangents pass through
    // the pick point; the first of them wins.
    ASSERT_TRUE(geo.PtTangentTwoCircle(CDCircle(0, 0, 1), CDCircle(10, 0, 1), CDPoint(5, 0), tangent));
    // Both internal tangents contain the pick point, so this holds for either and does not show
    // which was taken.
    EXPECT_TRUE(geo.IsPointOnLine(tangent, CDPoint(5, 0)));
    // Above the circles the outer tangent y = 1 is nearest.
    ASSERT_TRUE(geo.PtTangentTwoCircle(CDCircle(0, 0, 1), CDCircle(10, 0, 1), CDPoint(5, 3), tangent));
    // From (5, 3) the tangent y = 1 is 2 away, the internal ones about 2.94 and y = -1 is 4 away.
    EXPECT_NEAR(tangent.StartPtY(), 1, kNear);
    EXPECT_NEAR(tangent.EndPtY(), 1, kNear);
}

TEST(CGeoCircleTest, NearestPointOfTheCircumference)
{
    CGeoCircle geo;
    CDPoint nearest;
    ASSERT_TRUE(geo.PtNormalLine(CDCircle(0, 0, 10), CDPoint(3, 4), nearest));
    EXPECT_NEAR(nearest.X(), 6, kNear);
    EXPECT_NEAR(nearest.Y(), 8, kNear);
    // The centre is equally far from the whole circumference and gives no direction to project
    // along, so it is refused.
    EXPECT_FALSE(geo.PtNormalLine(CDCircle(0, 0, 10), CDPoint(0, 0), nearest));
}

// The sizes 5 and 3 are half axes and the last value turns the ellipse in degrees: turned by 90,
// the long half axis lies along Y and the crossing moves from (0, 3) to (0, 5).
TEST(CGeoCircleTest, EllipseCrossingNearestThePick)
{
    const struct {
        CDEllipse ellipse;
        CDSline line;
        CDPoint pick;
        CDPoint crossing;
    } cases[] = {
        {CDEllipse(0, 0, 5, 3, 0), CDSline(-10, 0, 10, 0), CDPoint(6, 0), CDPoint(5, 0)},
        {CDEllipse(0, 0, 5, 3, 0), CDSline(0, -10, 0, 10), CDPoint(0, -6), CDPoint(0, -3)},
        {CDEllipse(0, 0, 5, 3, 90), CDSline(0, -10, 0, 10), CDPoint(0, 6), CDPoint(0, 5)},
    };
    CGeoCircle geo;
    for (const auto& c : cases) {
        CDPoint crossing;
        ASSERT_TRUE(geo.PtIntersection(c.ellipse, c.line, c.pick, crossing));
        EXPECT_NEAR(crossing.X(), c.crossing.X(), kNear);
        EXPECT_NEAR(crossing.Y(), c.crossing.Y(), kNear);
    }
    // An ellipse with a zero half axis is refused, and the output point must keep what the caller
    // put in it.
    CDPoint untouched(7, 7);
    EXPECT_FALSE(geo.PtIntersection(CDEllipse(0, 0, 5, 0, 0), CDSline(-10, 0, 10, 0), CDPoint(), untouched));
    EXPECT_EQ(untouched, CDPoint(7, 7));
}

// A crossing at a corner belongs to both sides; it is kept once, in order
// along the outline from the top-left corner.
TEST(CGeoCircleTest, RectangleCornersOnTheCircleAreCollectedOnce)
{
    CGeoCircle geo;
    CArray<CDPoint> points;
    // Since 3 * 3 + 4 * 4 = 25, the four corners lie on the circle, and the sides meet it nowhere
    // else.
    ASSERT_TRUE(geo.PtIntersectRgn(CDCircle(0, 0, 5), CDRect(-3, -4, 3, 4), points));
    ExpectPoints(points, {CDPoint(-3, -4), CDPoint(3, -4), CDPoint(3, 4), CDPoint(-3, 4)}, kNear);
    // The unit circle lies wholly inside the rectangle and reaches no side. The four points from
    // the call before must be gone.
    EXPECT_FALSE(geo.PtIntersectRgn(CDCircle(0, 0, 1), CDRect(-3, -4, 3, 4), points));
    EXPECT_TRUE(points.IsEmpty());
}

// Crossings come in the order of the polyline's segments. The closed square ends on its first
// vertex, so (-3, -4) is met by the first and the last segment but kept once, in first place.
TEST(CGeoCircleTest, PolylineCrossingsFollowThePolyline)
{
    CGeoCircle geo;
    CArray<CDPoint> points;
    const CDCline open(Points({CDPoint(-20, 0), CDPoint(20, 0), CDPoint(20, 20)}));
    ASSERT_TRUE(geo.PtIntersectRgn(CDCircle(0, 0, 10), open, points));
    ExpectPoints(points, {CDPoint(-10, 0), CDPoint(10, 0)}, kNear);
    const CDCline square(Points({CDPoint(-3, -4), CDPoint(3, -4), CDPoint(3, 4), CDPoint(-3, 4), CDPoint(-3, -4)}));
    ASSERT_TRUE(geo.PtIntersectRgn(CDCircle(0, 0, 5), square, points));
    ExpectPoints(points, {CDPoint(-3, -4), CDPoint(3, -4), CDPoint(3, 4), CDPoint(-3, 4)}, kNear);
}
