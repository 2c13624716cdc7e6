// Crossing points and the crossing side of lines, polylines and rectangles.
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

namespace {

CDSline Line(double x1, double y1, double x2, double y2)
{
    return CDSline(CDPoint(x1, y1), CDPoint(x2, y2));
}

CDCline Polyline(const std::vector<CDPoint>& points)
{
    return CDCline(Points(points));
}

// Allows 1e-9 for calculated points. Tests that need a shared end returned bit for bit compare the
// coordinates with EXPECT_EQ instead.
void ExpectPoint(const CDPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9) << "x of (" << actual.X() << ", " << actual.Y() << ")";
    EXPECT_NEAR(actual.Y(), y, 1e-9) << "y of (" << actual.X() << ", " << actual.Y() << ")";
}

// In the expected value the first word names the part of the first line and the second word that
// of the second line, each seen from the crossing.
struct SideCase {
    CDSline first;
    CDSline second;
    CDPoint pick;
    CROSSSIDE expected;
};

}  // namespace

TEST(CGeoLineCrossing, TJunctionNeverSelectsTheMissingStartPartOfTheStem)
{
    // The stem (5,0)-(5,5) starts on the bar: it has no start part, so the
    // value is 2 or 4 and the bar's part follows the pick.
    const CDSline bar = Line(0, 0, 10, 0);
    const CDSline stem = Line(5, 0, 5, 5);
    // The picks below the bar lie where a start part of the stem would be, yet give the same
    // values as those above. Only x matters here: 3 is on the bar's start side of the crossing at
    // x = 5, and 7 on its end side.
    const std::vector<std::pair<CDPoint, CROSSSIDE>> cases = {
        {CDPoint(3, 1), SS_START_END}, {CDPoint(7, 1), SS_END_END},
        {CDPoint(3, -1), SS_START_END}, {CDPoint(7, -1), SS_END_END}};
    CGeoLine geo;
    for (const auto& [pick, expected] : cases) {
        EXPECT_EQ(geo.IsSideIntersect(bar, stem, pick), expected) << pick.X() << ", " << pick.Y();
    }
}

TEST(CGeoLineCrossing, CrossingSideFollowsThePickOrTheExistingParts)
{
    // In the first four cases the crossing is (5, 0): (2, -2) is left of it and below, hence both
    // start parts. Where neither line reaches the crossing, the two picks lie far apart and still
    // give one answer: the first line stops before (10, 0) and has only a start part, the second
    // begins past it and has only an end part.
    const std::vector<SideCase> cases = {
        // A proper crossing: each quadrant its own value.
        {Line(0, 0, 10, 0), Line(5, -5, 5, 5), CDPoint(2, -2), SS_START_START},
        {Line(0, 0, 10, 0), Line(5, -5, 5, 5), CDPoint(2, 2), SS_START_END},
        {Line(0, 0, 10, 0), Line(5, -5, 5, 5), CDPoint(8, -2), SS_END_START},
        {Line(0, 0, 10, 0), Line(5, -5, 5, 5), CDPoint(8, 2), SS_END_END},
        // Neither line reaches the crossing (10, 0): the parts that exist.
        {Line(0, 0, 4, 0), Line(10, 2, 10, 8), CDPoint(-3, 7), SS_START_END},
        {Line(0, 0, 4, 0), Line(10, 2, 10, 8), CDPoint(30, -7), SS_START_END},
        // Lines sharing their start point.
        {Line(0, 0, 10, 0), Line(0, 0, 0, 10), CDPoint(1, 1), SS_END_END},
        // Parallel lines have no crossing.
        {Line(0, 0, 10, 0), Line(0, 1, 10, 1), CDPoint(1, 1), NOT_CROSS},
    };
    CGeoLine geo;
    for (const SideCase& c : cases) {
        EXPECT_EQ(geo.IsSideIntersect(c.first, c.second, c.pick), c.expected)
            << "pick (" << c.pick.X() << ", " << c.pick.Y() << ")";
    }
}

// Collinear lines normally have no single crossing, but these two share just the point (10, 0), so
// it counts. IsIntersected accepts such a shared end where IsIntersected2 does not, so the two
// cannot be swapped.
TEST(CGeoLineCrossing, CollinearSegmentsSharingOneEndAreJoinedAndMeetExactlyThere)
{
    CGeoLine geo;
    const CDSline first = Line(0, 0, 10, 0);
    const CDSline second = Line(10, 0, 20, 0);
    EXPECT_TRUE(geo.IsJoinLine(first, second));
    EXPECT_TRUE(geo.IsIntersected(first, second));
    EXPECT_FALSE(geo.IsIntersected2(first, second));
    CDPoint cross;
    ASSERT_TRUE(geo.PtIntersection(first, second, cross));
    // The comparison is exact on purpose, as the shared end must come back without rounding.
    EXPECT_EQ(cross.X(), 10.0);
    EXPECT_EQ(cross.Y(), 0.0);

    // At an angle the shared end is returned as it is, not recomputed.
    const CDSline slanted1 = Line(0.1, 0.2, 10.3, 7.7);
    const CDSline slanted2 = Line(10.3, 7.7, 3.1, -4.9);
    ASSERT_TRUE(geo.PtIntersection(slanted1, slanted2, cross));
    EXPECT_EQ(cross.X(), 10.3);
    EXPECT_EQ(cross.Y(), 7.7);
}

// Segments that share a whole stretch have no single point to return. That is reported as no
// crossing, and IsDuplicate is the test that detects it. A segment compared with itself shares
// both ends, which does not count as joined either.
TEST(CGeoLineCrossing, OverlappingOrIdenticalSegmentsHaveNoCrossingPoint)
{
    CGeoLine geo;
    const CDSline first = Line(0, 0, 10, 0);
    const CDSline overlapping = Line(5, 0, 15, 0);
    // The start value (-1, -1) lies off both segments and shows afterwards that the refused call
    // did not write to its output.
    CDPoint cross(-1, -1);
    EXPECT_FALSE(geo.IsIntersected(first, overlapping));
    EXPECT_FALSE(geo.PtIntersection(first, overlapping, cross));
    EXPECT_TRUE(geo.IsDuplicate(first, overlapping));
    ExpectPoint(cross, -1, -1);
    EXPECT_FALSE(geo.IsJoinLine(first, first));
    EXPECT_FALSE(geo.IsIntersected(first, first));
}

// IsStartOrEnd is TRUE for a point nearer the start, so a tie counts as the end. IsPointOnLine
// takes the line as endless, while PtOnLine stops at its ends: (20, 10) passes the first and fails
// the second.
TEST(CGeoLineCrossing, PointTestsOnAndBesideTheLine)
{
    CGeoLine geo;
    const CDSline line = Line(0, 0, 10, 5);
    EXPECT_FALSE(geo.IsStartOrEnd(line, CDPoint(5, 2.5)));   // halfway: a tie
    EXPECT_TRUE(geo.IsStartOrEnd(line, CDPoint(4, 2)));
    EXPECT_TRUE(geo.IsPointOnLine(line, CDPoint(20, 10)));  // on the prolongation
    EXPECT_FALSE(line.PtOnLine(CDPoint(20, 10)));
    EXPECT_FALSE(geo.IsPointOnLine(line, CDPoint(20, 11)));
    // A point lying on the line itself is accepted too.
    EXPECT_TRUE(geo.IsSideOfLine(line, CDPoint(5, 2.5)));
    // The directions (10, 5) and (-5, 10) have the product -50 + 50 = 0, so the lines are at right
    // angles.
    EXPECT_TRUE(geo.IsOrthogonal(line, Line(0, 0, -5, 10)));
    EXPECT_TRUE(geo.IsParallel(line, Line(1, 0, 11, 5)));
}

TEST(CGeoLineCrossing, ExtensionCodesLimitWhereTheCrossingMayLie)
{
    // The crossing (10, 0) lies beyond the end of the first line and beyond
    // the end of the second.
    const CDSline first = Line(0, 0, 4, 0);
    const CDSline second = Line(10, -5, 10, -1);
    struct Case {
        UINT extend1;
        UINT extend2;
        BOOL expected;
    };
    // The codes 0 and 2 let the crossing lie beyond a line's end, while 1 and 3 do not. Both lines
    // must allow it: in {2, 1} the second one refuses. The code 7 acts like 0 here.
    const std::vector<Case> cases = {{0, 0, TRUE}, {1, 0, FALSE}, {2, 0, TRUE}, {3, 0, FALSE},
                                     {0, 2, TRUE}, {0, 3, FALSE}, {2, 1, FALSE}, {7, 0, TRUE}};
    CGeoLine geo;
    for (const Case& c : cases) {
        CDPoint cross;
        EXPECT_EQ(geo.PtIntersection(first, second, c.extend1, c.extend2, cross), c.expected)
            << c.extend1 << "/" << c.extend2;
        // Checked for the refused cases as well: the codes decide the return value only, and the
        // crossing is written either way.
        ExpectPoint(cross, 10, 0);
    }
}

// A corner lies on two sides and would be found twice; it is kept once. The same list serves the
// three calls, so the sizes also show that each call starts it afresh.
TEST(CGeoLineCrossing, LineThroughARectangleCornerGivesTheCornerOnce)
{
    CGeoLine geo;
    const CDRect rect(0, 0, 10, 10);
    CArray<CDPoint> points;
    ASSERT_TRUE(geo.PtIntersection(rect, Line(-5, 5, 5, -5), points));
    ASSERT_EQ(points.GetSize(), 1);
    ExpectPoint(points[0], 0, 0);

    ASSERT_TRUE(geo.PtIntersection(rect, Line(15, 15, -5, -5), points));
    ASSERT_EQ(points.GetSize(), 2);
    ExpectPoint(points[0], 10, 10);   // ordered from the line's start
    ExpectPoint(points[1], 0, 0);
    // The same diagonal drawn the other way now gives (0, 0) first, so the order follows the line
    // and not the rectangle's sides.
    ASSERT_TRUE(geo.PtIntersectRgn(rect, Line(-5, -5, 15, 15), points));
    ASSERT_EQ(points.GetSize(), 2);
    ExpectPoint(points[0], 0, 0);
}

// PtIntersectRgn looks only between the segment's ends, whereas PtIntersection treats it as an
// endless line. Prolonged, this one meets x = 0 at y = 1.67 and x = 10 at y = 3.33.
TEST(CGeoLineCrossing, SegmentInsideARectangleCrossesNoSideButItsLineMeetsTwo)
{
    CGeoLine geo;
    const CDRect rect(0, 0, 10, 10);
    const CDSline inside = Line(2, 2, 8, 3);
    CArray<CDPoint> points;
    EXPECT_FALSE(geo.PtIntersectRgn(rect, inside, points));
    EXPECT_TRUE(points.IsEmpty());
    EXPECT_TRUE(geo.PtIntersection(rect, inside, points));
    EXPECT_EQ(points.GetSize(), 2);
}

TEST(CGeoLineCrossing, PolylineCrossingsAreFoundOnceInDiscoveryOrder)
{
    CGeoLine geo;
    const CDCline cline = Polyline({{0, 0}, {10, 0}, {10, 10}});
    CArray<CDPoint> points;
    // Through the vertex (10, 0): found on both segments, kept once.
    ASSERT_TRUE(geo.PtIntersection(cline, Line(5, -5, 15, 5), points));
    ASSERT_EQ(points.GetSize(), 1);
    ExpectPoint(points[0], 10, 0);

    const CDCline other = Polyline({{5, -5}, {5, 5}, {15, 5}});
    // The crossing (5, 0) is on the first segment of cline and (10, 5) on its second, and the list
    // keeps that order.
    ASSERT_TRUE(geo.PtIntersection(cline, other, points));
    ASSERT_EQ(points.GetSize(), 2);
    ExpectPoint(points[0], 5, 0);
    ExpectPoint(points[1], 10, 5);
    EXPECT_TRUE(geo.IsIntersected(cline, other));
    // The line x = 20 would be reached by prolonging the first segment, but IsIntersected does not
    // prolong.
    EXPECT_FALSE(geo.IsIntersected(cline, Line(20, 0, 20, 10)));
}

TEST(CGeoLineCrossing, NearestPolylineCrossingMayProlongTheOpenEnds)
{
    CGeoLine geo;
    // The last segment of the open polyline is prolonged to the line x = 15.
    const CDCline cline = Polyline({{0, 0}, {10, 0}, {10, 10}, {12, 10}});
    CDPoint cross;
    ASSERT_TRUE(geo.PtIntersection(cline, Line(15, -5, 15, 20), CDPoint(14, 9), cross));
    ExpectPoint(cross, 15, 10);
    // The crossing lies past the polyline's last vertex, so only its start part exists. The pick's
    // y of 9 is below the crossing at y = 10, on the start side of the upward line.
    EXPECT_EQ(geo.IsSideIntersect(cline, Line(15, -5, 15, 20), CDPoint(14, 9)), CS_START_START);
}

// For two rectangles the shared part must have an area, so a common edge or a rectangle without
// height is not an overlap. With polylines the test goes by vertices, and crossing outlines alone
// are not enough.
TEST(CGeoLineCrossing, RegionsOverlapOnlyByAreaOrByAContainedVertex)
{
    CGeoLine geo;
    EXPECT_TRUE(geo.IsOverlapRegion(CDRect(0, 0, 10, 10), CDRect(5, 5, 15, 15)));
    EXPECT_FALSE(geo.IsOverlapRegion(CDRect(0, 0, 10, 10), CDRect(10, 0, 20, 10)));   // shared edge
    EXPECT_FALSE(geo.IsOverlapRegion(CDRect(0, 0, 10, 0), CDRect(0, -5, 10, 5)));     // no height

    // A plus sign: the outlines cross but neither holds a vertex of the other.
    const CDCline across = Polyline({{0, 4}, {10, 4}, {10, 6}, {0, 6}, {0, 4}});
    const CDCline upright = Polyline({{4, 0}, {6, 0}, {6, 10}, {4, 10}, {4, 0}});
    // The bars share the square from (4, 4) to (6, 6), yet the answer is FALSE because no vertex
    // of one lies inside the other.
    EXPECT_FALSE(geo.IsOverlapRegion(across, upright, FALSE));
    const CDCline corner = Polyline({{5, 5}, {20, 5}, {20, 20}, {5, 20}, {5, 5}});
    // The vertex (5, 5) lies strictly inside the rectangle, so this counts even without the
    // boundary.
    EXPECT_TRUE(geo.IsOverlapRegion(CDRect(0, 0, 10, 10), corner, FALSE));
    // A vertex on the outline counts only with onBoundary.
    const CDCline touching = Polyline({{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}});
    EXPECT_FALSE(geo.IsOverlapRegion(CDRect(0, 0, 10, 10), touching, FALSE));
    EXPECT_TRUE(geo.IsOverlapRegion(CDRect(0, 0, 10, 10), touching, TRUE));
}
