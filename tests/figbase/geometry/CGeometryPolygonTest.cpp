#include "figures/geometry/CGeometry.h"

#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CDPoint> Square(double left, double bottom, double size)
{
    return {CDPoint(left, bottom), CDPoint(left + size, bottom), CDPoint(left + size, bottom + size),
            CDPoint(left, bottom + size), CDPoint(left, bottom)};
}

std::vector<CDPoint> Reversed(std::vector<CDPoint> points)
{
    return std::vector<CDPoint>(points.rbegin(), points.rend());
}

// A bow tie: its second and fourth edges cross at (5, 5).
const std::vector<CDPoint> kBowTie{CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(0, 0)};

// Exposes the protected walk so that a crossing missing from the other
// outline can be handed to it directly.
class XorWalk : public CGeometry {
public:
    using CGeometry::RegionXorProcess;
};

}  // namespace

TEST(CGeometryPolygonShape, SelfCrossingNeedsTwoNonAdjacentEdgesMeeting)
{
    const CGeometry geo;
    EXPECT_TRUE(geo.IsPolygonCross(Points(kBowTie)));
    EXPECT_FALSE(geo.IsPolygonCross(Points(Square(0, 0, 10))));
    EXPECT_FALSE(geo.IsPolygonCross(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 10), CDPoint(0, 0)})));
    // A vertex touching a non-adjacent edge counts as crossing.
    EXPECT_TRUE(geo.IsPolygonCross(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(5, 0),
                                           CDPoint(0, 10), CDPoint(0, 0)})));
}

TEST(CGeometryPolygonShape, NormalizeTurnsClockwiseOutlinesAndRefusesCrossingOnes)
{
    const CGeometry geo;
    CArray<CDPoint> clockwise = Points(Reversed(Square(0, 0, 10)));
    ASSERT_TRUE(geo.NormalizePolygon(clockwise));
    EXPECT_EQ(ToVector(clockwise), Square(0, 0, 10));
    CArray<CDPoint> counterClockwise = Points(Square(0, 0, 10));
    ASSERT_TRUE(geo.NormalizePolygon(counterClockwise));
    EXPECT_EQ(ToVector(counterClockwise), Square(0, 0, 10));
    CArray<CDPoint> bowTie = Points(kBowTie);
    EXPECT_FALSE(geo.NormalizePolygon(bowTie));
    CArray<CDPoint> empty;
    EXPECT_FALSE(geo.NormalizePolygon(empty));
}

TEST(CGeometryPolygonShape, AreaAndCentroidOfClosedOutlinesInEitherOrientation)
{
    const CGeometry geo;
    // An L of area 75 with its centroid computed by hand from two rectangles.
    const std::vector<CDPoint> ell{CDPoint(0, 0),  CDPoint(10, 0), CDPoint(10, 5), CDPoint(5, 5),
                                   CDPoint(5, 10), CDPoint(0, 10), CDPoint(0, 0)};
    for (const auto& outline : {ell, Reversed(ell)}) {
        EXPECT_DOUBLE_EQ(geo.AreaOfPolygon(Points(outline)), 75.0);
        CDPoint centre;
        ASSERT_TRUE(geo.CenterPointPolygon(Points(outline), centre));
        EXPECT_NEAR(centre.X(), (50 * 5.0 + 25 * 2.5) / 75, 1e-12);
        EXPECT_NEAR(centre.Y(), (50 * 2.5 + 25 * 7.5) / 75, 1e-12);
    }
    EXPECT_DOUBLE_EQ(geo.AreaOfPolygon(Points(Reversed(Square(0, 0, 10)))), 100.0);
}

TEST(CGeometryPolygonShape, InvalidOutlinesHaveNoAreaAndNoCentroid)
{
    const CGeometry geo;
    const std::vector<std::vector<CDPoint>> invalid{
        {},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 0)},                        // under four points
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10)},      // not closed
        kBowTie,
    };
    for (const auto& outline : invalid) {
        EXPECT_EQ(geo.AreaOfPolygon(Points(outline)), 0.0);
        CDPoint centre(7, 7);
        EXPECT_FALSE(geo.CenterPointPolygon(Points(outline), centre));
        EXPECT_EQ(centre, CDPoint(7, 7));
    }
    // Closed but flat: no area, so no centroid.
    CDPoint centre;
    EXPECT_FALSE(geo.CenterPointPolygon(Points({CDPoint(0, 0), CDPoint(5, 0), CDPoint(10, 0), CDPoint(0, 0)}),
                                        centre));
}

TEST(CGeometryPolygonPoints, InsideOnAndOutsideTests)
{
    struct Case {
        CDPoint point;
        BOOL inside;
        BOOL on;
    };
    const Case cases[] = {
        {CDPoint(5, 5), TRUE, FALSE},     {CDPoint(10, 5), TRUE, TRUE},  {CDPoint(0, 0), TRUE, TRUE},
        {CDPoint(15, 5), FALSE, FALSE},   {CDPoint(5, -0.001), FALSE, FALSE},
        {CDPoint(5, 10.000005), TRUE, TRUE},
    };
    const CGeometry geo;
    // Clockwise input: both tests orient a copy first.
    const CArray<CDPoint> square = Points(Reversed(Square(0, 0, 10)));
    const CArray<CDPoint> convex = Points(Square(0, 0, 10));
    for (const Case& c : cases) {
        EXPECT_EQ(geo.PtInPolygon(square, c.point), c.inside) << c.point.X() << "," << c.point.Y();
        EXPECT_EQ(geo.PtOnPolygon(square, c.point), c.on) << c.point.X() << "," << c.point.Y();
        EXPECT_EQ(geo.PtInPolyConvex(convex, c.point), c.inside) << c.point.X() << "," << c.point.Y();
    }
    // The notch of an L is outside although inside its bounding square.
    const CArray<CDPoint> ell = Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 5), CDPoint(5, 5), CDPoint(5, 10),
                                        CDPoint(0, 10), CDPoint(0, 0)});
    EXPECT_FALSE(geo.PtInPolygon(ell, CDPoint(7, 7)));
    EXPECT_TRUE(geo.PtInPolygon(ell, CDPoint(2, 7)));
    EXPECT_FALSE(geo.PtInPolygon(Points(kBowTie), CDPoint(5, 2)));
}

TEST(CGeometryPolygonCrossings, CrossingPointsOfOverlappingOutlinesExcludeVertices)
{
    const CGeometry geo;
    CArray<CDPoint> crossings = Points({CDPoint(99, 99)});
    ASSERT_TRUE(geo.PtIntersectRgn(Points(Square(0, 0, 10)), Points(Square(5, 5, 10)), crossings));
    EXPECT_EQ(ToVector(crossings), (std::vector<CDPoint>{CDPoint(10, 5), CDPoint(5, 10)}));
}

// Outlines must overlap with a point strictly inside the other and cross
// properly; otherwise there are no crossings and the output is emptied.
TEST(CGeometryPolygonCrossings, TouchingNestedAndPlusShapedOutlinesHaveNone)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> a;
        std::vector<CDPoint> b;
    };
    const std::vector<CDPoint> wideBar{CDPoint(0, 4), CDPoint(20, 4), CDPoint(20, 6), CDPoint(0, 6), CDPoint(0, 4)};
    const std::vector<CDPoint> tallBar{CDPoint(9, -5), CDPoint(11, -5), CDPoint(11, 15), CDPoint(9, 15),
                                       CDPoint(9, -5)};
    const Case cases[] = {
        {"sharing an edge", Square(0, 0, 10), Square(10, 0, 10)},
        {"nested", Square(0, 0, 10), Square(2, 2, 3)},
        {"plus sign", wideBar, tallBar},
        {"apart", Square(0, 0, 10), Square(20, 20, 1)},
        {"empty", Square(0, 0, 10), {}},
    };
    const CGeometry geo;
    for (const Case& c : cases) {
        CArray<CDPoint> crossings = Points({CDPoint(99, 99)});
        EXPECT_FALSE(geo.PtIntersectRgn(Points(c.a), Points(c.b), crossings)) << c.name;
        EXPECT_TRUE(crossings.IsEmpty()) << c.name;
        CArray<CDPoint> a = Points(c.a);
        CArray<CDPoint> b = Points(c.b);
        EXPECT_FALSE(geo.PolygonXorPolygon(a, b)) << c.name;
    }
}

TEST(CGeometryPolygonXor, OverlappingSquaresLoseTheirCommonPart)
{
    const CGeometry geo;
    CArray<CDPoint> a = Points(Square(0, 0, 10));
    CArray<CDPoint> b = Points(Square(5, 5, 10));
    ASSERT_TRUE(geo.PolygonXorPolygon(a, b));
    EXPECT_EQ(ToVector(a), (std::vector<CDPoint>{CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 5), CDPoint(5, 5),
                                                 CDPoint(5, 10), CDPoint(0, 10), CDPoint(0, 0)}));
    // b's first point lies inside a, so its outline starts at a crossing.
    EXPECT_EQ(ToVector(b), (std::vector<CDPoint>{CDPoint(10, 5), CDPoint(15, 5), CDPoint(15, 15), CDPoint(5, 15),
                                                 CDPoint(5, 10), CDPoint(10, 10), CDPoint(10, 5)}));
}

TEST(CGeometryPolygonXor, ClockwiseInputsAreNormalisedFirst)
{
    const CGeometry geo;
    CArray<CDPoint> a = Points(Reversed(Square(0, 0, 10)));
    CArray<CDPoint> b = Points(Reversed(Square(5, 5, 10)));
    ASSERT_TRUE(geo.PolygonXorPolygon(a, b));
    EXPECT_DOUBLE_EQ(geo.AreaOfPolygon(a), 75.0);
    EXPECT_DOUBLE_EQ(geo.AreaOfPolygon(b), 75.0);
    EXPECT_FALSE(geo.PtInPolygon(a, CDPoint(7, 7)));
    EXPECT_FALSE(geo.PtInPolygon(b, CDPoint(7, 7)));
}

// Fault mended: a crossing that is not on the other outline used to send the
// backward walk round that outline for ever. The walk now gives up after one
// full turn and leaves the target as it was.
TEST(CGeometryPolygonXor, WalkStopsAfterOneTurnWhenACrossingIsMissing)
{
    const XorWalk walk;
    const CArray<CDPoint> other = Points(Square(5, 5, 10));
    const std::vector<std::vector<CDPoint>> crossingLists{
        {CDPoint(10, 5), CDPoint(7, 10)},   // second crossing on the target only
        {CDPoint(10, 7), CDPoint(5, 10)},   // first crossing on the target only
    };
    for (const auto& list : crossingLists) {
        CArray<CDPoint> target = Points(Square(0, 0, 10));
        CArray<CDPoint> crossings = Points(list);
        EXPECT_FALSE(walk.RegionXorProcess(other, target, crossings));
        EXPECT_EQ(ToVector(target), Square(0, 0, 10));
    }
}

TEST(CGeometryPolygonXor, WalkRefusesEmptyInputs)
{
    const XorWalk walk;
    CArray<CDPoint> target = Points(Square(0, 0, 10));
    CArray<CDPoint> none;
    EXPECT_FALSE(walk.RegionXorProcess(Points(Square(5, 5, 10)), target, none));
    EXPECT_FALSE(walk.RegionXorProcess(CArray<CDPoint>(), target, none));
    EXPECT_EQ(ToVector(target), Square(0, 0, 10));
}
