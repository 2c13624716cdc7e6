/*
 * Checks how CGeoLine judges whole line and polyline elements: whether two lines join or
 * intersect, which side a point is on, and where its perpendicular foot or nearest point lies.
 * Most tests run a table of cases through a const calculator and compare the BOOL or the point
 * written to the last argument. Failed calls are given a point preset to (7, 7), which must come
 * back unchanged.
 */
#include "figures/geometry/CGeoLine.h"

// The element classes read here may be absent from a build of the
// calculators alone; the operations are then declared but not defined.
#if __has_include("figures/elements/CDSline.h")

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

// Joined lines share exactly one end without overlapping; intersecting
// segments cross or touch, but parallel ones only when joined end to end.
TEST(CGeoLineTwoLines, JoinedAndIntersectingPairs)
{
    struct Case {
        const char* name;
        CDSline first, second;
        BOOL joined, intersected;
    };
    const CDSline base(CDPoint(0, 0), CDPoint(10, 0));
    // Sharing an end isn't enough for a join: the line from (0, 0) to (5, 0) starts where the base
    // starts but lies on top of it, so both answers are FALSE. The T junction is the reverse case,
    // touching in the middle of the base, so it intersects without being joined.
    const Case cases[] = {
        {"collinear end to end", base, CDSline(CDPoint(10, 0), CDPoint(20, 0)), TRUE, TRUE},
        {"corner", base, CDSline(CDPoint(10, 0), CDPoint(10, 10)), TRUE, TRUE},
        {"collinear overlapping", base, CDSline(CDPoint(5, 0), CDPoint(15, 0)), FALSE, FALSE},
        {"collinear sharing a start, one inside the other", base, CDSline(CDPoint(0, 0), CDPoint(5, 0)), FALSE,
         FALSE},
        {"identical", base, base, FALSE, FALSE},
        {"same ends reversed", base, CDSline(CDPoint(10, 0), CDPoint(0, 0)), FALSE, FALSE},
        {"T junction", base, CDSline(CDPoint(5, 0), CDPoint(5, 5)), FALSE, TRUE},
        {"crossing", CDSline(CDPoint(0, 0), CDPoint(10, 10)), CDSline(CDPoint(0, 10), CDPoint(10, 0)), FALSE, TRUE},
        {"parallel", base, CDSline(CDPoint(0, 1), CDPoint(10, 1)), FALSE, FALSE},
        {"short of the line", base, CDSline(CDPoint(5, 1), CDPoint(5, 5)), FALSE, FALSE},
    };
    const CGeoLine geo;
    for (const Case& c : cases) {
        EXPECT_EQ(geo.IsJoinLine(c.first, c.second), c.joined) << c.name;
        EXPECT_EQ(geo.IsIntersected(c.first, c.second), c.intersected) << c.name;
        // Intersection must not depend on the order of the arguments, so each pair is asked both
        // ways round.
        EXPECT_EQ(geo.IsIntersected(c.second, c.first), c.intersected) << c.name << " (swapped)";
    }
}

TEST(CGeoLineSide, LeftOfTheDirectionOrOnTheLine)
{
    struct Case {
        CDPoint q;
        BOOL expected;
    };
    // For this line the cross product is 10 times y. A y of -0.000005 gives -0.00005 and still
    // counts as on the line, while -0.001 gives -0.01 and is to the right. The point (20, 0) shows
    // that the line is taken as endless.
    const Case cases[] = {
        {CDPoint(5, 1), TRUE}, {CDPoint(5, 0), TRUE}, {CDPoint(20, 0), TRUE},
        {CDPoint(5, -0.000005), TRUE},   // cross product within the tolerance
        {CDPoint(5, -0.001), FALSE},     {CDPoint(-5, -1), FALSE},
    };
    const CGeoLine geo;
    const CDSline line(CDPoint(0, 0), CDPoint(10, 0));
    for (const Case& c : cases) {
        EXPECT_EQ(geo.IsSideOfLine(line, c.q), c.expected) << c.q.X() << "," << c.q.Y();
    }
    // The reversed line has its left side below, so the point (5, 1), accepted above, is now
    // refused.
    EXPECT_FALSE(geo.IsSideOfLine(CDSline(CDPoint(10, 0), CDPoint(0, 0)), CDPoint(5, 1)));
}

TEST(CGeoLinePerpendicular, LineFormsUseTheLinesEnds)
{
    const CGeoLine geo;
    CDPoint foot(7, 7);
    // The foot (0, 20) lies beyond the line's end at y = 10: this call treats the line as
    // infinite.
    ASSERT_TRUE(geo.PtPerpendicToLine(CDSline(CDPoint(0, 0), CDPoint(0, 10)), CDPoint(3, 20), foot));
    EXPECT_EQ(foot, CDPoint(0, 20));
    CDPoint untouched(7, 7);
    EXPECT_FALSE(geo.PtPerpendicToLine(CDSline(CDPoint(2, 2), CDPoint(2, 2)), CDPoint(3, 20), untouched));
    EXPECT_EQ(untouched, CDPoint(7, 7));
    EXPECT_TRUE(geo.IsPerpendicular(CDSline(CDPoint(0, 0), CDPoint(0, 10)), CDPoint(3, 10)));
    // The same point's foot falls outside the segment, so IsPerpendicular refuses what
    // PtPerpendicToLine accepts. A foot exactly on the end, as for (3, 10), is still accepted.
    EXPECT_FALSE(geo.IsPerpendicular(CDSline(CDPoint(0, 0), CDPoint(0, 10)), CDPoint(3, 20)));
}

TEST(CGeoLineNearest, NearestPointOfAPolyline)
{
    struct Case {
        CDPoint p;
        CDPoint nearest;
    };
    // The point (11, 11) has its feet at (11, 0) and (10, 11), both off their segments, so the
    // vertex (10, 10) wins. Vertices must therefore be candidates beside the feet.
    const Case cases[] = {
        {CDPoint(12, 5), CDPoint(10, 5)},
        {CDPoint(11, 11), CDPoint(10, 10)},
        {CDPoint(-3, -4), CDPoint(0, 0)},
        {CDPoint(4, 1), CDPoint(4, 0)},
        {CDPoint(10, 0), CDPoint(10, 0)},
    };
    const CGeoLine geo;
    const CDCline polyline(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}));
    for (const Case& c : cases) {
        CDPoint nearest;
        ASSERT_TRUE(geo.PtNearContinuousLine(polyline, c.p, nearest));
        EXPECT_EQ(nearest, c.nearest) << c.p.X() << "," << c.p.Y();
    }
}

TEST(CGeoLineNearest, EarliestOfEquallyNearCandidatesWins)
{
    const CGeoLine geo;
    // (5, 0) is 5 from the first vertex and 5 from the foot (10, 0) on the
    // third segment: the vertex comes first.
    const CDCline polyline(Points({CDPoint(0, 0), CDPoint(0, -10), CDPoint(10, -10), CDPoint(10, 10)}));
    CDPoint nearest;
    ASSERT_TRUE(geo.PtNearContinuousLine(polyline, CDPoint(5, 0), nearest));
    EXPECT_EQ(nearest, CDPoint(0, 0));
}

TEST(CGeoLineNearest, PolylineWithoutLengthHasNoNearestPoint)
{
    const CGeoLine geo;
    CDPoint nearest(7, 7);
    // The two points are only 0.00005 apart, which is too short to count as a segment. The
    // polyline without points must fail in the same way.
    EXPECT_FALSE(geo.PtNearContinuousLine(CDCline(Points({CDPoint(1, 1), CDPoint(1, 1.00005)})), CDPoint(5, 5),
                                          nearest));
    EXPECT_FALSE(geo.PtNearContinuousLine(CDCline(), CDPoint(5, 5), nearest));
    EXPECT_EQ(nearest, CDPoint(7, 7));
}

#endif
