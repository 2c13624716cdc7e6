#include "figures/geometry/CGeoCircle.h"

// The element classes read here may be absent from a build of the
// calculators alone; the operations are then declared but not defined.
#if __has_include("figures/elements/CDSline.h")

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"

#include <gtest/gtest.h>

// A segment meets the circumference, not merely the disc.
TEST(CGeoCircleSegment, SegmentMeetsTheCircumference)
{
    struct Case {
        const char* name;
        CDSline line;
        BOOL expected;
    };
    const Case cases[] = {
        {"wholly inside", CDSline(CDPoint(-2, 0), CDPoint(2, 0)), FALSE},
        {"inside with an end on the circle", CDSline(CDPoint(0, 0), CDPoint(10, 0)), TRUE},
        {"end within the tolerance of the circle", CDSline(CDPoint(0, 0), CDPoint(10.00005, 0)), TRUE},
        {"passing outside", CDSline(CDPoint(-20, 11), CDPoint(20, 11)), FALSE},
        {"tangent", CDSline(CDPoint(-20, 10), CDPoint(20, 10)), TRUE},
        {"ending short", CDSline(CDPoint(20, 0), CDPoint(12, 0)), FALSE},
        {"through", CDSline(CDPoint(-20, 3), CDPoint(20, 3)), TRUE},
        {"from inside to outside", CDSline(CDPoint(1, 1), CDPoint(30, -5)), TRUE},
        {"degenerate", CDSline(CDPoint(10, 0), CDPoint(10, 0)), FALSE},
    };
    const CGeoCircle geo;
    const CDCircle circle(CDPoint(0, 0), 10.0);
    for (const Case& c : cases) {
        EXPECT_EQ(geo.IsIntersected(circle, c.line), c.expected) << c.name;
    }
    EXPECT_FALSE(geo.IsIntersected(CDCircle(CDPoint(0, 0), 0.00005), CDSline(CDPoint(-1, 0), CDPoint(1, 0))));
}

#endif
