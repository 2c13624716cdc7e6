/*
 * Checks the point-based perpendicular calls of CGeoLine: PtPerpendicToLine finds the foot on the
 * endless line through two points, while IsPerpendicular asks whether that foot lies between them.
 */
#include "figures/geometry/CGeoLine.h"

#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

TEST(CGeoLinePerpendicular, FootLiesOnTheInfiniteLine)
{
    struct Case {
        CDPoint p1, p2, p, foot;
    };
    const Case cases[] = {
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(5, 3), CDPoint(5, 0)},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(-4, -3), CDPoint(-4, 0)},   // beyond the start
        {CDPoint(0, 1), CDPoint(1, 1), CDPoint(0.5, 5), CDPoint(0.5, 1)},
        {CDPoint(0, 0), CDPoint(10, 10), CDPoint(0, 10), CDPoint(5, 5)},
        {CDPoint(2, 2), CDPoint(4, 4), CDPoint(3, 3), CDPoint(3, 3)},         // on the line: itself
    };
    const CGeoLine geo;
    for (const Case& c : cases) {
        CDPoint foot;
        ASSERT_TRUE(geo.PtPerpendicToLine(c.p1, c.p2, c.p, foot));
        // For the diagonal and (0, 10), the projection is 100 / 200 = 0.5 of the way to (10, 10),
        // which gives (5, 5).
        EXPECT_EQ(foot, c.foot);
    }
}

TEST(CGeoLinePerpendicular, DegenerateLineLeavesTheOutputUntouched)
{
    const CGeoLine geo;
    CDPoint foot(7, 7);
    // Points 0.00005 apart count as one, so there is no direction to project on.
    EXPECT_FALSE(geo.PtPerpendicToLine(CDPoint(1, 1), CDPoint(1.00005, 1), CDPoint(5, 5), foot));
    EXPECT_EQ(foot, CDPoint(7, 7));
}

TEST(CGeoLinePerpendicular, FootWithinTheSegmentIncludesItsEnds)
{
    struct Case {
        CDPoint q;
        BOOL expected;
    };
    // Only x decides here, as the segment lies on the x axis. A foot 0.000005 before the start is
    // tolerated, one 0.01 outside either end is not.
    const Case cases[] = {
        {CDPoint(5, 9), TRUE},   {CDPoint(0, 3), TRUE},   {CDPoint(10, -3), TRUE},
        {CDPoint(-0.000005, 1), TRUE}, {CDPoint(-0.01, 1), FALSE}, {CDPoint(10.01, 0), FALSE},
    };
    const CGeoLine geo;
    for (const Case& c : cases) {
        EXPECT_EQ(geo.IsPerpendicular(CDPoint(0, 0), CDPoint(10, 0), c.q), c.expected) << c.q.X() << "," << c.q.Y();
    }
}
