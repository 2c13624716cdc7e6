// Regions, clipping and paths.

#include "CDCTestSupport.h"

#include <gtest/gtest.h>

using cdctest::InkBox;
using cdctest::InkCount;
using cdctest::WhiteImage;

// Builds regions from rectangles, ellipses, polygons and paths, and checks how they combine, which
// kind they report and how they limit drawing. Regions are made by a Create call, merged by
// CombineRgn and read back through PtInRegion and GetRgnBox; the clipping tests select them into a
// CDC attached to a white image and look at the pixels after Flush. Right and bottom edges are
// exclusive, so a rectangle ending at 60 covers columns up to 59. No state passes from one test to
// the next.
TEST(CDCRegion, XorOfOverlappingRectanglesIsComplexAndLeavesOutTheOverlap)
{
    CRgn a, b, result;
    a.CreateRectRgn(0, 0, 60, 40);
    b.CreateRectRgn(30, 20, 90, 70);
    // CombineRgn needs a created target, so the result starts as an empty rectangle that the
    // combination replaces.
    result.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(result.PtInRegion(10, 10));
    EXPECT_TRUE(result.PtInRegion(80, 60));
    EXPECT_FALSE(result.PtInRegion(40, 30));
    // (59, 39) is the last pixel of the overlap, which spans x 30 to 59 and y 20 to 39. One column
    // further the point has left a, lies in b alone and is inside again.
    EXPECT_FALSE(result.PtInRegion(59, 39));
    EXPECT_TRUE(result.PtInRegion(60, 39));
    CRect box;
    EXPECT_EQ(result.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 90, 70));
}

TEST(CDCRegion, CombineModesReportTheRegionKind)
{
    struct Case {
        int mode;
        // XOR leaves x 0 to 4 and x 10 to 14, two separate pieces and so complex; DIFF leaves the
        // single strip x 0 to 4.
        int kind;
        // Pixels covered: OR gives 100 + 100 - 50 = 150, while XOR drops the shared 50 from both
        // sides and keeps 100.
        int area;
    };
    // a = 10 x 10 at the origin, b = 10 x 10 at (5, 0): overlap 5 x 10.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, 50},
        {RGN_OR, SIMPLEREGION, 150},
        {RGN_XOR, COMPLEXREGION, 100},
        {RGN_DIFF, SIMPLEREGION, 50},
        {RGN_COPY, SIMPLEREGION, 100},
    };
    for (const Case& c : cases) {
        CRgn a, b, result;
        a.CreateRectRgn(0, 0, 10, 10);
        b.CreateRectRgn(5, 0, 15, 10);
        result.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
        int area = 0;
        // The rectangles of a region do not overlap, so adding their areas counts no pixel twice.
        for (const QRect& rect : result.GetRegion()) {
            area += rect.width() * rect.height();
        }
        EXPECT_EQ(area, c.area) << c.mode;
    }
}

TEST(CDCRegion, CombiningFailsWithoutRegionsAndEmptyResultsAreNullRegions)
{
    CRgn a, b, empty, uncreated;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 20, 30, 30);
    empty.CreateRectRgn(0, 0, 0, 0);
    // An uncreated region fails both as target and as source, and so does an unknown mode.
    EXPECT_EQ(uncreated.CombineRgn(&a, &b, RGN_OR), ERROR);
    EXPECT_EQ(empty.CombineRgn(&a, &uncreated, RGN_OR), ERROR);
    EXPECT_EQ(empty.CombineRgn(&a, &b, 99), ERROR);
    // a and b do not touch. An empty intersection is a valid result with its own kind, distinct
    // from ERROR.
    EXPECT_EQ(empty.CombineRgn(&a, &b, RGN_AND), NULLREGION);
}

TEST(CDCRegion, ClipBoxOfTheSelectedRegionIsItsBoundingBoxInLogicalUnits)
{
    QImage image = WhiteImage(100, 100);
    CDC dc;
    dc.AttachImage(&image);
    // 100 logical units make one pixel, and logical y is (100 - row) * 100.
    cdctest::SetYUpMapping(dc, 10000, 100);
    CRgn a, b, region;
    a.CreateRectRgn(10, 10, 60, 40);
    b.CreateRectRgn(30, 20, 90, 70);
    region.CreateRectRgn(0, 0, 0, 0);
    region.CombineRgn(&a, &b, RGN_XOR);
    // The clip region is taken in device pixels whatever the mapping; GetClipBox converts its box
    // back to logical units.
    EXPECT_EQ(dc.SelectClipRgn(&region), COMPLEXREGION);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    // Device (10, 10)-(90, 70) under the Y-up mapping: top stays the larger y.
    EXPECT_EQ(box, CRect(1000, 9000, 9000, 3000));
}

TEST(CDCRegion, NoClipRegionDiffersFromAnEmptyOne)
{
    QImage image = WhiteImage(50, 50);
    CDC dc;
    dc.AttachImage(&image);
    CRect box;
    EXPECT_FALSE(dc.HasClipRegion());
    // Without a clip region the clip box is the whole surface.
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 50, 50));

    CRgn empty;
    empty.CreateRectRgn(0, 0, 0, 0);
    // A created but empty region clips everything away, whereas nullptr further down removes the
    // clip region and lets the same rectangle fill the surface.
    EXPECT_EQ(dc.SelectClipRgn(&empty), NULLREGION);
    EXPECT_TRUE(dc.HasClipRegion());
    EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(0, 0, 50, 50);
    dc.Flush();
    EXPECT_EQ(InkCount(image), 0);

    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_FALSE(dc.HasClipRegion());
    dc.Rectangle(0, 0, 50, 50);
    dc.Flush();
    EXPECT_EQ(InkCount(image), 50 * 50);
}

TEST(CDCRegion, ClipRegionKeepsDrawingInside)
{
    QImage image = WhiteImage(60, 60);
    CDC dc;
    dc.AttachImage(&image);
    CRgn circle;
    circle.CreateEllipticRgn(10, 10, 50, 50);
    dc.SelectClipRgn(&circle);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(0, 0, 60, 60);
    dc.Flush();
    EXPECT_EQ(InkBox(image), QRect(10, 10, 40, 40));
    // A radius of 20 gives about 1257 pixels; the tolerance of 40 allows for the stepped edge.
    EXPECT_NEAR(InkCount(image), 3.14159 * 20 * 20, 40);
    // (11, 11) is inside the circle's bounding box but outside the circle, so clipping to the box
    // alone would fail here.
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 255, 255));
}

TEST(CDCRegion, ExclusiveOrIntoNoClipRegionCutsAHoleIntoTheSurface)
{
    QImage image = WhiteImage(40, 40);
    CDC dc;
    dc.AttachImage(&image);
    CRgn hole;
    hole.CreateRectRgn(10, 10, 20, 20);
    // With no clip region set, the whole surface serves as the first operand, so exclusive or
    // leaves the surface minus the 10 x 10 hole.
    EXPECT_EQ(dc.ExtSelectClipRgn(&hole, RGN_XOR), COMPLEXREGION);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(0, 0, 40, 40);
    dc.Flush();
    // Even without a pen the fill reaches all 40 x 40 pixels: 1600 - 100 = 1500.
    EXPECT_EQ(InkCount(image), 40 * 40 - 100);
    // A null region cannot be intersected; with RGN_COPY it is accepted and reports the same kind
    // as SelectClipRgn(nullptr).
    EXPECT_EQ(dc.ExtSelectClipRgn(nullptr, RGN_AND), ERROR);
    EXPECT_EQ(dc.ExtSelectClipRgn(nullptr, RGN_COPY), SIMPLEREGION);
}

TEST(CDCRegion, PolygonRegionsFollowTheFillMode)
{
    // A pentagram: its middle is inside only under winding filling.
    const CPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    CRgn alternate, winding;
    ASSERT_TRUE(alternate.CreatePolygonRgn(star, 5, ALTERNATE));
    ASSERT_TRUE(winding.CreatePolygonRgn(star, 5, WINDING));
    // The outline winds twice round the middle: an even count is outside under ALTERNATE, a
    // non-zero one inside under WINDING. The tip at (50, 10) is wound once.
    EXPECT_FALSE(alternate.PtInRegion(50, 50));
    EXPECT_TRUE(winding.PtInRegion(50, 50));
    EXPECT_TRUE(alternate.PtInRegion(50, 10));
    CRgn refused;
    // One point encloses no area and 7 is no fill mode; a refused creation leaves the region
    // without a handle.
    EXPECT_FALSE(refused.CreatePolygonRgn(star, 1, ALTERNATE));
    EXPECT_FALSE(refused.CreatePolygonRgn(star, 5, 7));
    EXPECT_EQ(refused.GetSafeHandle(), nullptr);
}

TEST(CDCRegion, PathBecomesARegionInDeviceUnits)
{
    CDC dc;
    dc.AttachRecorder();
    cdctest::SetYUpMapping(dc, 10000, 100);
    ASSERT_TRUE(dc.BeginPath());
    dc.MoveTo(1000, 1000);
    const CPoint curve[] = {{1000, 9000}, {9000, 9000}, {9000, 1000}};
    dc.PolyBezierTo(curve, 3);
    dc.LineTo(1000, 1000);
    ASSERT_TRUE(dc.EndPath());
    CRgn region;
    ASSERT_TRUE(region.CreateFromPath(&dc));
    CRect box;
    EXPECT_EQ(region.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_NEAR(box.left, 10, 1);
    EXPECT_NEAR(box.right, 90, 1);
    EXPECT_NEAR(box.bottom, 90, 1);   // logical y 1000 is device row 90
    // The curve peaks at three quarters of its control points' height, logical y 7000 or device
    // row 30, so row 60 is well inside the arch.
    EXPECT_TRUE(region.PtInRegion(50, 60));
    CRgn again;
    EXPECT_FALSE(again.CreateFromPath(&dc));   // the path was consumed
}

TEST(CDCRegion, AHatchStyleFillPaintsTheBoxThroughTheRegion)
{
    // A frame with an island, cut out by exclusive or, selected as clip
    // region; painting the clip box fills exactly frame minus island.
    QImage image = WhiteImage(100, 100);
    CDC dc;
    dc.AttachImage(&image);
    CRgn frame, island;
    frame.CreateRectRgn(10, 10, 90, 90);
    island.CreateEllipticRgn(30, 30, 70, 70);
    // The target may also be one of the operands.
    frame.CombineRgn(&frame, &island, RGN_XOR);
    dc.SelectClipRgn(&frame);
    CRect box;
    dc.GetClipBox(&box);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(&box);
    // The clip region is removed before the flush, yet the rectangle must keep the clipping in
    // force when it was drawn.
    dc.SelectClipRgn(nullptr);
    dc.Flush();
    // One pixel from each zone: the frame, the island and the margin outside.
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}
