/*
 * Checks the intersection tests of CGeo for circles, arcs, lines and polylines, together with its
 * distance, foot, rotation and angle calculations. The overloads of IsIntersected are picked by
 * element type, and the tables stress the borders between touching, crossing and containing.
 * Points and lengths are tried with both floating-point and integer types.
 */
#include "figures/geometry/CGeo.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CGeoCircles, CircleCircleTestTellsCrossingFromContainment)
{
    const CGeo geo;
    // Two circumferences meet when the centre distance lies between the difference and the sum of
    // the radii, limits included. With radii 10 and 2 that is 8 to 12: distance 9 crosses, 8
    // touches from inside, and 3 means the small circle is wholly contained.
    const CDCircle large(0, 0, 10);
    const struct {
        const char* name;
        CDCircle other;
        BOOL expected;
    } cases[] = {
        {"small circle inside near the edge, crossing it", CDCircle(9, 0, 2), TRUE},
        {"small circle wholly inside", CDCircle(3, 0, 2), FALSE},
        {"touching from inside", CDCircle(8, 0, 2), TRUE},
        {"apart", CDCircle(30, 0, 5), FALSE},
        {"touching from outside", CDCircle(15, 0, 5), TRUE},
        {"centre on the other's circumference", CDCircle(10, 0, 1), TRUE},
        {"same centre", CDCircle(0, 0, 5), FALSE},
        {"empty circle", CDCircle(5, 0, 0), FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geo.IsIntersected(large, c.other), c.expected) << c.name;
        EXPECT_EQ(geo.IsIntersected(c.other, large), c.expected) << c.name << " (swapped)";
    }
}

TEST(CGeoCircles, CircleSegmentTestNeedsTheLineToReachAndAnEndOutside)
{
    const CGeo geo;
    const CDCircle circle(0, 0, 10);
    EXPECT_TRUE(geo.IsIntersected(circle, CDSline(-20, 0, 20, 0)));
    // One end at the centre and one outside is enough, as the segment must pass the circumference
    // on its way out.
    EXPECT_TRUE(geo.IsIntersected(circle, CDSline(0, 0, 20, 0)));
    EXPECT_FALSE(geo.IsIntersected(circle, CDSline(-5, 0, 5, 0)));     // wholly inside
    // This line has both ends outside, but it runs at distance 11 from the centre, more than the
    // radius of 10.
    EXPECT_FALSE(geo.IsIntersected(circle, CDSline(-20, 11, 20, 11)));  // passes by
    EXPECT_FALSE(geo.IsIntersected(circle, CDSline(3, 3, 3, 3)));       // degenerate
}

TEST(CGeoArcs, ArcSegmentTestLooksAtTheArcNotItsCircle)
{
    const CGeo geo;
    const CDArc quarter(0, 0, 10, 0, 0, 90);   // from (10, 0) to (0, 10), counter-clockwise
    const struct {
        const char* name;
        // Each line is judged against the first quadrant only. The one at y = -5 crosses the full
        // circle, but below the arc. The line from (12, 0) to (0, 12) passes about 8.5 from the
        // centre and cuts the arc twice, near (9.74, 2.26) and (2.26, 9.74).
        CDSline line;
        BOOL expected;
    } cases[] = {
        {"through the arc from inside", CDSline(2, 2, 20, 20), TRUE},
        {"across the circle away from the arc", CDSline(-20, -5, 20, -5), FALSE},
        {"across the arc twice, both ends outside", CDSline(12, 0, 0, 12), TRUE},
        {"along the chord side only", CDSline(-5, -5, -1, -1), FALSE},
        {"starting on the arc", CDSline(0, 10, 0, 30), TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geo.IsIntersected(quarter, c.line), c.expected) << c.name;
    }
}

TEST(CGeoArcs, ArcsOfOneCircleMeetOnlyEndToEnd)
{
    const CGeo geo;
    const CDArc first(0, 0, 10, 0, 0, 90);
    // The second arc starts at 90 degrees, where the first one ends, so they share (0, 10). The
    // arc starting at 180 degrees has no end in common with it.
    EXPECT_TRUE(geo.IsIntersected(first, CDArc(0, 0, 10, 0, 90, 90)));
    EXPECT_FALSE(geo.IsIntersected(first, CDArc(0, 0, 10, 0, 180, 90)));
    // Compared with itself the arc overlaps along its whole length, which, as with collinear
    // lines, doesn't count as an intersection.
    EXPECT_FALSE(geo.IsIntersected(first, first));
    // Circles crossing at an end point of one of the arcs.
    EXPECT_TRUE(geo.IsIntersected(first, CDArc(20, 0, 10, 0, 90, 180)));
}

TEST(CGeoLines, DegenerateLinesNeverIntersect)
{
    const CGeo geo;
    EXPECT_TRUE(geo.IsIntersected(CDSline(0, 0, 10, 10), CDSline(0, 10, 10, 0)));
    EXPECT_TRUE(geo.IsIntersected(CDSline(0, 0, 10, 0), CDSline(10, 0, 20, 0)));    // joined end to end
    EXPECT_FALSE(geo.IsIntersected(CDSline(0, 0, 10, 0), CDSline(5, 0, 20, 0)));    // overlapping
    // The point (5, 0) lies on the first line, yet a line without length is refused wherever it
    // is.
    EXPECT_FALSE(geo.IsIntersected(CDSline(0, 0, 10, 0), CDSline(5, 0, 5, 0)));     // degenerate
}

TEST(CGeoLines, PolylineIntersectsWhenOneSegmentDoes)
{
    const CGeo geo;
    CDCline polyline;
    polyline.SetDCline(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}));
    // Only the second segment, on x = 10, is crossed, at (10, 5); the first one is missed. The
    // search must therefore go on after a segment without a hit.
    EXPECT_TRUE(geo.IsIntersected(polyline, CDSline(5, 5, 15, 5)));
    EXPECT_FALSE(geo.IsIntersected(polyline, CDSline(20, 5, 30, 5)));
}

TEST(CGeoPoints, PerpendicularFootAndDistance)
{
    const CGeo geo;
    CDPoint foot(-1, -1);
    ASSERT_TRUE(geo.PtPerpendicToLine(CDPoint(0, 0), CDPoint(10, 10), CDPoint(0, 10), foot));
    EXPECT_EQ(foot, CDPoint(5, 5));
    EXPECT_FALSE(geo.PtPerpendicToLine(CDPoint(1, 1), CDPoint(1, 1), CDPoint(0, 10), foot));
    // The foot still holds the result of the earlier successful call, so the failed one wrote
    // nothing.
    EXPECT_EQ(foot, CDPoint(5, 5));

    EXPECT_NEAR(geo.GetLengthPtToLine(CDPoint(0, 0), CDPoint(10, 0), CDPoint(3, 4)), 4.0, 1e-12);
    // Two equal line points: the distance to that point.
    EXPECT_NEAR(geo.GetLengthPtToLine(CDPoint(0, 0), CDPoint(0, 0), CDPoint(3, 4)), 5.0, 1e-12);
    // The integer overload has the same fallback for equal line points and returns a whole number.
    EXPECT_EQ(geo.GetLengthPtToLine(CPoint(0, 0), CPoint(0, 0), CPoint(3, 4)), 5);
}

TEST(CGeoPoints, IntegerRotationGoesThroughTheCalculator)
{
    const CGeo geo;
    CPoint p(10, 0);
    // The angle is in tenths of a degree: 900 is a quarter turn counter-clockwise, taking (10, 0)
    // to (0, 10). The point is rotated in place.
    geo.RotatePoint(LONG(900), CPoint(0, 0), p);
    EXPECT_EQ(p, CPoint(0, 10));
    EXPECT_EQ(geo.GetLength(CPoint(0, 0), CPoint(3, 4)), 5);
    // A direction straight down is given as 270 degrees, not as -90.
    EXPECT_DOUBLE_EQ(geo.GetAngle(CDPoint(0, 0), CDPoint(0, -1)), 270.0);
    // Only directions matter for these two tests; the lines need not touch, and here they don't.
    EXPECT_TRUE(geo.IsOrthogonal(CDSline(0, 0, 10, 0), CDSline(3, 3, 3, 9)));
    EXPECT_TRUE(geo.IsParallel(CDSline(0, 0, 10, 0), CDSline(3, 3, 9, 3)));
}
