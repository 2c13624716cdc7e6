/*
 * Checks which points a HatchRegion holds once it is built from a polygon or from a chain of arcs.
 * A frame is added first, islands then toggle the area they cover, and PtInRegion and BoundingBox
 * read the result. Each test builds its own region, so no state passes between them.
 */
#include "core/draw_tools/HatchRegion.h"

#include <gtest/gtest.h>

namespace {

CDCline Polygon(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& p : points) {
        array.Add(p);
    }
    return CDCline(array);
}

}  // namespace

TEST(HatchRegion, FrameMinusIslandsByExclusiveOr)
{
    HatchRegion region;
    // A region without a frame holds no point.
    EXPECT_FALSE(region.PtInRegion(CDPoint(1, 1)));
    ASSERT_TRUE(region.AddFrame(Polygon({CDPoint(0, 0), CDPoint(20, 0), CDPoint(20, 10), CDPoint(0, 10),
                                         CDPoint(0, 0)})));
    ASSERT_TRUE(region.XorIsland(CDCircle(5, 5, 2)));
    // The circular segment above the chord from (12, 5) to (18, 5).
    ASSERT_TRUE(region.XorIsland(CDArc(CDPoint(15, 5), 3, 0, 0, 180, 1, 1, 1, 1, 0)));
    // An island outside the frame adds its area.
    ASSERT_TRUE(region.XorIsland(CDCircle(30, 5, 1)));
    // (5, 5) falls in the disc and (15, 6) in the half disc, so both are toggled out. (15, 4) is
    // below the chord and stays in, and (30, 5) is toggled in from outside.
    const struct {
        CDPoint point;
        bool inside;
    } cases[] = {{CDPoint(1, 1), true},   {CDPoint(5, 5), false},  {CDPoint(15, 6), false},
                 {CDPoint(15, 4), true},  {CDPoint(30, 5), true},  {CDPoint(25, 5), false},
                 {CDPoint(-1, 5), false}, {CDPoint(8, 5), true}};
    for (const auto& c : cases) {
        EXPECT_EQ(region.PtInRegion(c.point) != FALSE, c.inside) << c.point.X() << ", " << c.point.Y();
    }
    const CDRect box = region.BoundingBox();
    EXPECT_DOUBLE_EQ(box.Left(), 0.0);
    // The right edge comes from the outer island: centre 30 plus radius 1.
    EXPECT_DOUBLE_EQ(box.Right(), 31.0);
    EXPECT_DOUBLE_EQ(box.Bottom(), 10.0);
}

TEST(HatchRegion, SelfOverlappingPolygonFillsByWinding)
{
    HatchRegion region;
    // The square traced twice: winding 2 in it, still inside.
    ASSERT_TRUE(region.AddFrame(Polygon({CDPoint(0, 0), CDPoint(4, 0), CDPoint(4, 4), CDPoint(0, 4), CDPoint(0, 0),
                                         CDPoint(4, 0), CDPoint(4, 4), CDPoint(0, 4), CDPoint(0, 0)})));
    EXPECT_TRUE(region.PtInRegion(CDPoint(2, 2)));
    EXPECT_FALSE(region.PtInRegion(CDPoint(5, 2)));
}

TEST(HatchRegion, ArcChainIsItsPlainDiscsLessItsFlaggedOnes)
{
    HatchRegion region;
    CDArcArray arcs;
    arcs.Add(CDArc(CDPoint(0, 0), 5, 0, 0, 180, 1, 1, 1, 1, 0));
    arcs.Add(CDArc(CDPoint(0, 0), 2, 1, 0, 180, 1, 1, 1, 1, 0));
    ASSERT_TRUE(region.AddFrame(arcs));
    // 3 lies between the radii 2 and 5, so it is inside. 1 lies within both discs and is taken out
    // by the arc whose third argument is 1.
    EXPECT_TRUE(region.PtInRegion(CDPoint(3, 0)));
    EXPECT_FALSE(region.PtInRegion(CDPoint(1, 0)));
    EXPECT_FALSE(region.PtInRegion(CDPoint(6, 0)));
    // An empty chain and a polygon of two points enclose no area, so both are refused.
    EXPECT_FALSE(region.AddFrame(CDArcArray()));
    EXPECT_FALSE(region.AddFrame(Polygon({CDPoint(0, 0), CDPoint(1, 0)})));
}
