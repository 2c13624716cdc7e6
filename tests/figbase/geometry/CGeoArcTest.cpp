/*
 * Checks when a segment meets an arc, as opposed to meeting the rest of the arc's circle or its
 * chord. A table of segments runs against one quarter arc, placing the ends outside the circle,
 * inside it on either side of the chord, on the chord and on the arc. Two further tests cover the
 * limits of the sweep: a full turn, which has no missing part, and arcs too small to be met.
 */
#include "figures/geometry/CGeoArc.h"

// The element classes read here may be absent from a build of the
// calculators alone; the operations are then declared but not defined.
#if __has_include("figures/elements/CDSline.h")

#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"

#include <gtest/gtest.h>

// The quarter arc of radius 10 from 0 to 90 degrees; its chord runs from
// (10, 0) to (0, 10) and the arc region is the disc beyond that chord.
TEST(CGeoArcSegment, SegmentMeetsTheArcNotJustItsCircle)
{
    struct Case {
        const char* name;
        CDSline line;
        BOOL expected;
    };
    // The chord is the line x + y = 10, so (7, 7), 9.9 from the centre, lies in the arc region and
    // (5, 5) on the chord. Crossing the chord alone is not a meeting. The segment on x = 9 counts
    // because it meets the circle at (9, 4.36), about 26 degrees. The one on x + y = 13 misses the
    // chord but cuts the arc twice, near 22 and 68 degrees. The degenerate segment sits on the
    // arc's start and still does not count.
    const Case cases[] = {
        {"crossing the circle on the far side only", CDSline(CDPoint(-20, -5), CDPoint(20, -5)), FALSE},
        {"ending at the arc's start", CDSline(CDPoint(20, 0), CDPoint(10, 0)), TRUE},
        {"from the centre out through the arc", CDSline(CDPoint(0, 0), CDPoint(20, 20)), TRUE},
        {"from the centre out away from the arc", CDSline(CDPoint(0, 0), CDPoint(-20, -20)), FALSE},
        {"both ends outside, crossing the chord", CDSline(CDPoint(9, -20), CDPoint(9, 20)), TRUE},
        {"both ends outside, cutting off the arc's middle", CDSline(CDPoint(23, -10), CDPoint(-10, 23)), TRUE},
        {"both ends outside, cutting off the far side", CDSline(CDPoint(-23, 10), CDPoint(10, -23)), FALSE},
        {"from the arc region out through the arc", CDSline(CDPoint(7, 7), CDPoint(20, 20)), TRUE},
        {"from the arc region across the chord", CDSline(CDPoint(7, 7), CDPoint(-20, -20)), FALSE},
        {"from the chord out through the arc", CDSline(CDPoint(5, 5), CDPoint(20, 20)), TRUE},
        {"from the chord out away from the arc", CDSline(CDPoint(5, 5), CDPoint(-20, -20)), FALSE},
        {"from outside into the arc region", CDSline(CDPoint(20, 20), CDPoint(6, 7)), TRUE},
        {"from outside across the far side to the chord", CDSline(CDPoint(-20, -20), CDPoint(5, 5)), FALSE},
        {"degenerate", CDSline(CDPoint(10, 0), CDPoint(10, 0)), FALSE},
    };
    const CGeoArc geo;
    const CDArc arc(CDPoint(0, 0), 10.0, 0, 0.0, 90.0);
    for (const Case& c : cases) {
        EXPECT_EQ(geo.IsIntersected(arc, c.line), c.expected) << c.name;
    }
}

// With a sweep of 360 the start angle of 30 no longer matters: y = -5 now meets the arc, though it
// missed the quarter. A segment wholly inside still meets nothing.
TEST(CGeoArcSegment, FullCircleArcIsMetWhereverItsCircleIs)
{
    const CGeoArc geo;
    const CDArc full(CDPoint(0, 0), 10.0, 0, 30.0, 360.0);
    EXPECT_TRUE(geo.IsIntersected(full, CDSline(CDPoint(-20, -5), CDPoint(20, -5))));
    EXPECT_FALSE(geo.IsIntersected(full, CDSline(CDPoint(-2, 0), CDPoint(2, 0))));
}

// The first segment passes through (10, 0), the arc's start, and the second through the centre of
// the tiny circle. Both are refused, because a sweep or a radius of 0.00005 counts as empty.
TEST(CGeoArcSegment, EmptyArcIsNeverMet)
{
    const CGeoArc geo;
    EXPECT_FALSE(geo.IsIntersected(CDArc(CDPoint(0, 0), 10.0, 0, 0.0, 0.00005), CDSline(CDPoint(0, 0), CDPoint(20, 0))));
    EXPECT_FALSE(geo.IsIntersected(CDArc(CDPoint(0, 0), 0.00005, 0, 0.0, 90.0), CDSline(CDPoint(-1, 0), CDPoint(1, 0))));
}

#endif
