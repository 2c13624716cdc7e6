/*
 * Checks CGeoArc against shapes whose answers can be worked out by hand: exclusive-or outlines of
 * two circles, meetings of arcs and segments, sorting along an arc, nearest points, moved ends and
 * crossing sides. Results come back partly as return values and partly through output arguments,
 * so a call that must succeed is asserted before its output is read. Angles are in degrees from
 * the +X axis; direction 0 runs towards rising angles and direction 1 towards falling ones, with
 * the sweep positive in both.
 */
#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoArc.h"
#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kNear = 1e-6;

struct ArcShape {
    CDPoint centre;
    double radius;
    int direction;
    double start;
    double sweep;
};

// Angles are compared as plain numbers, not modulo a turn: a start of 360 would fail against an
// expected 0. The direction must match exactly, because the same start and sweep trace another arc
// when it differs.
void ExpectArc(const CDArc& arc, const ArcShape& shape)
{
    EXPECT_NEAR(arc.CenterPtX(), shape.centre.X(), kNear);
    EXPECT_NEAR(arc.CenterPtY(), shape.centre.Y(), kNear);
    EXPECT_NEAR(arc.Radius(), shape.radius, kNear);
    EXPECT_EQ(arc.GetDirection(), shape.direction);
    EXPECT_NEAR(arc.StartAngle(), shape.start, 1e-6);
    EXPECT_NEAR(arc.SweepAngle(), shape.sweep, 1e-6);
}

}  // namespace

// Invariant: outline 1 is circle 1 minus circle 2 traversed P -> Q -> P,
// outline 2 the other crescent traversed Q -> P -> Q.
TEST(CGeoArcTest, ExclusiveOrOfUnitCirclesGivesTwoCrescents)
{
    CGeoArc geo;
    CArray<CDArc> outline1;
    CArray<CDArc> outline2;
    ASSERT_TRUE(geo.CircleXorCircle(CDCircle(0, 0, 1), CDCircle(1, 0, 1), outline1, outline2));
    ASSERT_EQ(outline1.GetSize(), 2);
    ASSERT_EQ(outline2.GetSize(), 2);
    // On circle 1, P = (0.5, 0.866) lies at 60 degrees and Q at 300, so 60 + 240 runs the long way
    // round through (-1, 0).
    ExpectArc(outline1[0], {CDPoint(0, 0), 1, 0, 60, 240});
    // Seen from (1, 0), Q is at 240 degrees. Direction 1 counts down, 240 - 120 = 120, which is P
    // again, so the outline closes.
    ExpectArc(outline1[1], {CDPoint(1, 0), 1, 1, 240, 120});
    // 240 + 240 = 480, which is 120 degrees after a full turn: from Q round the outer side to P.
    ExpectArc(outline2[0], {CDPoint(1, 0), 1, 0, 240, 240});
    ExpectArc(outline2[1], {CDPoint(0, 0), 1, 1, 60, 120});
    const CDPoint p = outline1[0].StartPt();
    const CDPoint q = outline1[0].EndPt();
    EXPECT_NEAR(p.X(), 0.5, 1e-3);
    EXPECT_NEAR(p.Y(), 0.866, 1e-3);
    EXPECT_NEAR(q.X(), 0.5, 1e-3);
    EXPECT_NEAR(q.Y(), -0.866, 1e-3);
}

// The centres are 2 apart and the radii add up to 2, so the circles share only (1, 0) and there
// are no two points to split the outlines at.
TEST(CGeoArcTest, TouchingCirclesHaveNoExclusiveOrOutlines)
{
    CGeoArc geo;
    CArray<CDArc> outline1;
    CArray<CDArc> outline2;
    // Both lists start with an arc in them, so the test also shows that a refused call empties
    // them.
    outline1.Add(CDArc(0, 0, 1, 0, 0, 90));
    outline2.Add(CDArc(0, 0, 1, 0, 0, 90));
    EXPECT_FALSE(geo.CircleXorCircle(CDCircle(0, 0, 1), CDCircle(2, 0, 1), outline1, outline2));
    EXPECT_TRUE(outline1.IsEmpty());
    EXPECT_TRUE(outline2.IsEmpty());
}

// The first and last cases use the same segment, which leaves the circle at (0, -1), or 270
// degrees. The half arc covers 0 to 180 and misses it; the full sweep includes it.
TEST(CGeoArcTest, SegmentMeetsTheArcNotOnlyItsCircle)
{
    const CDArc upperHalf(0, 0, 1, 0, 0, 180);
    const struct {
        const char* name;
        CDArc arc;
        CDSline segment;
        BOOL meets;
    } cases[] = {
        {"leaves below the chord", upperHalf, CDSline(0, -0.5, 0, -2), FALSE},
        {"leaves through the arc", upperHalf, CDSline(0, 0.5, 0, 2), TRUE},
        {"ends at the arc's start", upperHalf, CDSline(2, 0, 1, 0), TRUE},
        {"full circle", CDArc(0, 0, 1, 0, 0, 360), CDSline(0, -0.5, 0, -2), TRUE},
    };
    CGeoArc geo;
    for (const auto& c : cases) {
        EXPECT_EQ(geo.IsIntersected(c.arc, c.segment), c.meets) << c.name;
    }
}

// Arcs of one circle that overlap have endless common points and count as not meeting, even an arc
// with itself. Only a shared end, here (0, 10) at 90 degrees, is a crossing.
TEST(CGeoArcTest, ArcsOnOneCircleMeetOnlyWhereTheyJoin)
{
    CGeoArc geo;
    const CDArc first(0, 0, 10, 0, 0, 90);
    const CDArc joined(0, 0, 10, 0, 90, 90);
    const CDArc overlapping(0, 0, 10, 0, 45, 90);
    EXPECT_TRUE(geo.IsIntersected(first, joined));
    EXPECT_FALSE(geo.IsIntersected(first, overlapping));
    EXPECT_FALSE(geo.IsIntersected(first, first));
    CArray<CDPoint> points;
    ASSERT_TRUE(geo.PtIntersectArc(first, joined, points));
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_EQ(points[0], CDPoint(0, 10));
}

TEST(CGeoArcTest, PointsAreSortedFromTheStartThroughZeroDegrees)
{
    CGeoArc geo;
    const CDArc arc(0, 0, 10, 0, 350, 20);
    const auto at = [&](double angle) { return arc.PtCircumference(angle); };
    // Measured from the start at 350, these points lie 5, 15 and 10 degrees along the arc. Sorting
    // by the bare angle would wrongly put 355 last.
    CArray<CDPoint> points = Points({at(355), at(5), at(0)});
    ASSERT_TRUE(geo.SortPoints(arc, points));
    EXPECT_EQ(ToVector(points), (std::vector<CDPoint>{at(355), at(0), at(5)}));
}

TEST(CGeoArcTest, NearestPointOffTheArcIsTheNearerEndOrTheEndOnATie)
{
    CGeoArc geo;
    const CDArc quarter(0, 0, 10, 0, 0, 90);
    CDPoint nearest;
    // (-5, -5) lies at 225 degrees, outside the quarter, and is equally far from (10, 0) and (0,
    // 10), so the tie rule decides.
    ASSERT_TRUE(geo.PtNormalLineToArc(quarter, CDPoint(-5, -5), nearest));
    EXPECT_EQ(nearest, quarter.EndPt());
    // (3, 4) is 5 from the centre and within the arc's angles, so it is carried out along its
    // radius by 10 / 5 to (6, 8).
    ASSERT_TRUE(geo.PtNormalLineToArc(quarter, CDPoint(3, 4), nearest));
    EXPECT_NEAR(nearest.X(), 6, kNear);
    EXPECT_NEAR(nearest.Y(), 8, kNear);
}

// A new end at the start's angle could mean a sweep of 0 or of 360; the full circle is chosen, so
// the arc does not vanish.
TEST(CGeoArcTest, MovingTheEndOntoTheStartMakesAFullCircle)
{
    CGeoArc geo;
    CDArc arc(0, 0, 10, 0, 30, 90);
    // This point is at 30 degrees but 20 from the centre, off the arc itself, so its direction is
    // what must match the start.
    const CDPoint onStartRadius(20 * std::cos(std::acos(-1.0) / 6), 20 * std::sin(std::acos(-1.0) / 6));
    ASSERT_TRUE(geo.ElasticElement(onStartRadius, FALSE, arc));
    EXPECT_NEAR(arc.StartAngle(), 30, 1e-6);
    EXPECT_NEAR(arc.SweepAngle(), 360, 1e-6);
}

// The crossing on the arc is (5, 8.66) at 60 degrees. Picks at a smaller angle give the arc's
// start part; picks outside the circle give the line's end part. For example, (6, 9) is at about
// 56 degrees and 10.8 from the centre, hence AS_START_END.
TEST(CGeoArcTest, CrossingSideOfArcAndLineFollowsThePick)
{
    CGeoArc geo;
    const CDArc upperHalf(0, 0, 10, 0, 0, 180);
    const CDSline vertical(5, -20, 5, 20);
    const struct {
        CDPoint pick;
        CROSSSIDE side;
    } cases[] = {
        {CDPoint(6, 9), AS_START_END},
        {CDPoint(4.5, 9.5), AS_END_END},
        {CDPoint(6, 7), AS_START_START},
        {CDPoint(4, 8), AS_END_START},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geo.IsSideIntersect(upperHalf, vertical, c.pick), c.side)
            << c.pick.X() << ", " << c.pick.Y();
    }
    // The line x = 20 stays clear of the radius 10, so there is no crossing to take sides of.
    EXPECT_EQ(geo.IsSideIntersect(upperHalf, CDSline(20, -20, 20, 20), CDPoint(20, 0)), NOT_CROSS);
}
