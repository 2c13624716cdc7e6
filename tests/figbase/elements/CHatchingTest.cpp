/*
 * Builds regions from a hatch's frame and islands and compares them with expected boxes and probe
 * points, then checks unit conversion, line offset, the island list and the stored record. The
 * region tests put curves into a map under fixed ids, give the hatch the same ids and run
 * CreateHatchingFrame on a context with a recorder attached. The curves must be in the map before
 * the build, because the hatch holds ids and not shapes. The success flag and the region are read
 * separately, since a build can succeed without yielding an area.
 */
#include "figures/elements/CHatching.h"

#include "tests/figbase/codes/ArchiveBytes.h"
#include "tests/figbase/elements/HatchTestSupport.h"

#include <gtest/gtest.h>

using namespace archive_bytes;
using namespace hatchtest;

namespace {

// These ids are both the map keys and the values handed to the hatch, so the two sides must agree;
// 99 is left out of the map for the missing-island case.
constexpr UINT kFrame = 10;
constexpr UINT kIsland = 20;

class CHatchingRegionTest : public ::testing::Test {
protected:
    CHatchingRegionTest() { AttachRecorder(m_dc); }

    // Builds the hatch's region from the map; the region (may be null).
    const CRgn* Build(CHatching& hatch, double ratio = 1.0)
    {
        // The result goes into m_built, which lets a test tell a failed build from one that
        // succeeded with an empty region.
        m_built = hatch.CreateHatchingFrame(&m_dc, kWndScale, ratio, m_curves);
        return hatch.HatchingRegion();
    }

    static CHatching Hatch(const CUIntArray& islands = CUIntArray())
    {
        CHatching hatch;
        hatch.SetHatchingFrame(kFrame, static_cast<UINT>(islands.GetSize()), islands, 1, 0);
        return hatch;
    }

    static CRect Box(const CRgn* region)
    {
        CRect box;
        // The region is used without a null check, so callers need a build that gave one.
        region->GetRgnBox(&box);
        return box;
    }

    CDC m_dc;
    CCompoundCurveMap m_curves;
    BOOL m_built = FALSE;
};

}  // namespace

TEST_F(CHatchingRegionTest, HatchWithoutFrameBuildsNothing)
{
    CHatching hatch;
    EXPECT_EQ(Build(hatch), nullptr);
    EXPECT_FALSE(m_built);
    EXPECT_FALSE(hatch.ChangeFrameShapeID(5));
}

TEST_F(CHatchingRegionTest, FrameMissingFromTheMapFails)
{
    // The map is still empty here, so the id 10 held by the hatch finds no curve. A missing frame
    // fails the build, whereas a missing island is skipped.
    CHatching hatch = Hatch();
    Build(hatch);
    EXPECT_FALSE(m_built);
}

// Invariant: the region is the frame's area in device units (window scale
// times drawing units, then the context's mapping), scaled by the ratio.
TEST_F(CHatchingRegionTest, PolylineFrameGivesItsPolygonScaledByTheRatio)
{
    // The square spans x 1 to 4 and y 2 to 5, and one drawing unit comes out as 100 device units.
    // Ratio 1 therefore gives 100, 200, 400, 500, and ratio 2 doubles all four edges.
    m_curves[kFrame] = Outline(Square(1, 2, 3));
    const struct {
        double ratio;
        CRect box;
    } cases[] = {{1.0, CRect(100, 200, 400, 500)}, {2.0, CRect(200, 400, 800, 1000)}};
    for (const auto& c : cases) {
        // A new hatch is needed for each ratio, because a second build on the same undrawn hatch
        // is united with the first region.
        CHatching hatch = Hatch();
        const CRgn* region = Build(hatch, c.ratio);
        ASSERT_TRUE(m_built);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(Box(region), c.box) << c.ratio;
    }
}

TEST_F(CHatchingRegionTest, CircleFrameIsTwoUnitsLargerToTheRightAndBottom)
{
    m_curves[kFrame] = Outline(CDCircle(2, 2, 1));
    CHatching hatch = Hatch();
    const CRgn* region = Build(hatch);
    ASSERT_TRUE(m_built);
    CRgn expected;
    // Centre 2 and radius 1 span 100 to 300 in device units; the right and bottom edges are then
    // moved out by two, to 302.
    expected.CreateEllipticRgn(100, 100, 302, 302);
    EXPECT_TRUE(region->EqualRgn(&expected));
}

TEST_F(CHatchingRegionTest, ArcFrameIsTheSegmentBeyondItsChord)
{
    // Both probes of a case lie within the circle around (100, 100), so only the chord separates
    // them. For 90 degrees the chord is x + y = 300: 163 + 163 = 326 lies beyond it, 115 + 115 =
    // 230 on the centre's side. For 270 degrees it is x - y = 100, and 163 - 37 = 126 falls in the
    // part cut away.
    const struct {
        double sweep;
        CPoint inside;
        CPoint outside;
    } cases[] = {
        // 90 degrees from (2, 1) to (1, 2): the small segment.
        {90.0, CPoint(163, 163), CPoint(115, 115)},
        // 270 degrees: the circle minus the small segment about 315 degrees.
        {270.0, CPoint(100, 100), CPoint(163, 37)},
    };
    for (const auto& c : cases) {
        m_curves[kFrame] = Outline(CDArc(1, 1, 1, 0, 0, c.sweep));
        CHatching hatch = Hatch();
        const CRgn* region = Build(hatch);
        ASSERT_TRUE(m_built) << c.sweep;
        EXPECT_TRUE(region->PtInRegion(c.inside)) << c.sweep;
        EXPECT_FALSE(region->PtInRegion(c.outside)) << c.sweep;
    }
}

TEST_F(CHatchingRegionTest, NearlyFullArcIsItsWholeCircle)
{
    // The gap of 0.00005 degrees leaves the two ends practically on one point, so a chord between
    // them could not divide the circle. The probes are the centre and a point close to that seam.
    m_curves[kFrame] = Outline(CDArc(1, 1, 1, 0, 0, 359.99995));
    CHatching hatch = Hatch();
    const CRgn* region = Build(hatch);
    ASSERT_TRUE(m_built);
    EXPECT_TRUE(region->PtInRegion(CPoint(100, 100)));
    EXPECT_TRUE(region->PtInRegion(CPoint(190, 100)));
}

TEST_F(CHatchingRegionTest, ArcsOnlyFrameIsCounterClockwiseCirclesMinusClockwiseOnes)
{
    CDArcArray arcs;
    arcs.Add(CDArc(2, 2, 1, 0, 0, 90));
    arcs.Add(CDArc(6, 2, 1, 0, 0, 90));
    arcs.Add(CDArc(4, 2, 1, 0, 0, 90));
    arcs.Add(CDArc(4, 4, 1, 0, 0, 90));
    arcs.Add(CDArc(4, 2, 0.4, 1, 0, 90));
    m_curves[kFrame] = CCompoundCurve(CDClineArray(), arcs, CDEllipseArcArray(), CDSplineArray(), 1, 1, 1, 1, 0);
    CHatching hatch = Hatch();
    const CRgn* region = Build(hatch);
    ASSERT_TRUE(m_built);
    // The probes lie on the centre's side of the arcs' chords, so they would be outside if each 90
    // degree arc gave just its segment. The last probe is the common centre of a counter-clockwise
    // circle and the clockwise one of radius 0.4, which cuts it out.
    EXPECT_TRUE(region->PtInRegion(CPoint(200, 200)));
    EXPECT_TRUE(region->PtInRegion(CPoint(600, 200)));
    EXPECT_TRUE(region->PtInRegion(CPoint(400, 460)));
    EXPECT_FALSE(region->PtInRegion(CPoint(400, 200)));
}

// A frame of mixed kinds has no area: the call succeeds, the region has no
// handle, and the drawing refuses.
TEST_F(CHatchingRegionTest, MixedFrameYieldsNoArea)
{
    CDClineArray polylines;
    polylines.Add(Square(0, 0, 5));
    CDArcArray arcs;
    arcs.Add(CDArc(0, 0, 5, 0, 0, 90));
    m_curves[kFrame] = CCompoundCurve(polylines, arcs, CDEllipseArcArray(), CDSplineArray(), 1, 1, 1, 1, 0);
    CHatching hatch = Hatch();
    const CRgn* region = Build(hatch);
    EXPECT_TRUE(m_built);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetSafeHandle(), nullptr);
}

TEST_F(CHatchingRegionTest, IslandsCombineByExclusiveOrAndMissingOnesAreIgnored)
{
    m_curves[kFrame] = Outline(Square(0, 0, 10));
    m_curves[kIsland] = Outline(Square(8, 8, 4));

    CHatching partlyOutside = Hatch(Ids({kIsland}));
    const CRgn* region = Build(partlyOutside);
    ASSERT_TRUE(m_built);
    // The frame covers 0 to 1000 and the island 800 to 1200. A point in one of them is kept, a
    // point in both cancels out, so the island's part outside the frame is hatched too.
    EXPECT_TRUE(region->PtInRegion(CPoint(500, 500)));
    EXPECT_FALSE(region->PtInRegion(CPoint(900, 900)));
    EXPECT_TRUE(region->PtInRegion(CPoint(1100, 1100)));

    CHatching missing = Hatch(Ids({99}));
    region = Build(missing);
    ASSERT_TRUE(m_built);
    EXPECT_EQ(Box(region), CRect(0, 0, 1000, 1000));
    EXPECT_TRUE(region->PtInRegion(CPoint(900, 900)));
}

TEST_F(CHatchingRegionTest, SecondFrameBeforeDrawingIsUnitedWithTheFirst)
{
    m_curves[kFrame] = Outline(Square(0, 0, 10));
    CHatching hatch = Hatch();
    Build(hatch);
    // Replacing the map entry does not touch the region already built. The box runs from 0 to 3000
    // and includes the gap between 1000 and 2000.
    m_curves[kFrame] = Outline(Square(20, 0, 10));
    const CRgn* region = Build(hatch);
    EXPECT_EQ(Box(region), CRect(0, 0, 3000, 1000));
}

TEST(CHatchingConversion, LogicalRectangleBackToDrawingUnitsIsOrdered)
{
    const CDRect rect = CHatching::ScaleSizeToRealSize(0, CRect(10, 20, 0, 0));
    EXPECT_TRUE(rect.Equals(CDRect(0, 0, 0.1, 0.2)));
    // The factor is 100, so 0.4 and -0.6 round to the nearest whole numbers, 0 and -1; cutting off
    // the fraction would give 0 for both.
    EXPECT_EQ(CHatching::RealSizeToScaleSize(0, CDPoint(0.004, -0.006)), CPoint(0, -1));
}

TEST(CHatchingOffset, PositiveDistanceShiftsToTheLeft)
{
    // The line runs along +x, so its left is +y and the start moves from (0, 0) to (0, 2). A line
    // of length zero has no direction and is refused.
    CDSline line(0, 0, 10, 0);
    EXPECT_TRUE(CHatching::OffsetLine(2, line));
    EXPECT_EQ(line.StartPt(), CDPoint(0, 2));
    CDSline point(1, 1, 1, 1);
    EXPECT_FALSE(CHatching::OffsetLine(2, point));
}

// The island list is replaced whole: the stated number is kept beside it and
// never trims it.
TEST(CHatchingIslands, ChangeHollowOutShapeKeepsTheWholeList)
{
    CHatching hatch;
    // The change is refused while no frame is set, and later also for a stated number of 0 or an
    // empty list.
    EXPECT_FALSE(hatch.ChangeHollowOutShape(1, Ids({3})));
    hatch.SetHatchingFrame(kFrame, 0, CUIntArray(), 7, 1);
    EXPECT_FALSE(hatch.ChangeHollowOutShape(0, Ids({3})));
    EXPECT_FALSE(hatch.ChangeHollowOutShape(2, CUIntArray()));
    EXPECT_TRUE(hatch.ChangeHollowOutShape(1, Ids({3, 4})));
    CUIntArray islands;
    EXPECT_TRUE(hatch.GetHollowOutShapeID(islands));
    EXPECT_EQ(islands.GetSize(), 2);
    EXPECT_EQ(hatch.GetHollowOutShapeNumber(), 1u);
    EXPECT_EQ(hatch.LayerCode(), 7u);
}

TEST(CHatchingRecord, RoundTripAndLayout)
{
    CHatching hatch;
    hatch.SetHatchingFrame(kFrame, 2, Ids({4, 5}), 3, 1);
    const QByteArray bytes = Store(hatch);
    // The base part takes 56 bytes, then follow the frame id, the stated island number, a two-byte
    // list count and two ids of four bytes, 74 in all.
    EXPECT_EQ(bytes.size(), 56 + 4 + 4 + 2 + 8);
    EXPECT_EQ(bytes.mid(56), U32(kFrame) + U32(2) + Count16(2) + U32(4) + U32(5));
    CHatching loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == hatch);
    EXPECT_THROW(Load(bytes.left(60) + Count16(5000), loaded), CArchiveException);
}
