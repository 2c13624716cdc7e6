/*
 * Checks a solid fill of a frame with islands cut out of it. A fill is used in a fixed order:
 * SetHatchingPaint names the curves by id, CreateHatchingFrame looks them up in the map and builds
 * a region, and DrawShape paints a rectangle through that region. The recorder attached to the
 * device context shows the rectangle and brush that were used.
 */
#include "figures/elements/CHatchPaint.h"

#include "figures/codes/CodeTablesGuard.h"
#include "tests/figbase/elements/HatchTestSupport.h"

#include <gtest/gtest.h>

using namespace hatchtest;

namespace {

constexpr UINT kFrame = 10;
constexpr UINT kIsland = 20;

class CHatchPaintTest : public ::testing::Test {
protected:
    CHatchPaintTest()
    {
        AddDrawCodes();
        AttachRecorder(m_dc);
        // The frame covers 0 to 10 and the island 8 to 12 in both directions, so the island
        // overlaps one corner and sticks out by 2.
        m_curves[kFrame] = Outline(Square(0, 0, 10));
        m_curves[kIsland] = Outline(Square(8, 8, 4));
    }

    std::vector<DcRecord> Rectangles() const
    {
        std::vector<DcRecord> found;
        for (const DcRecord& record : m_dc.GetRecorder()->GetRecords()) {
            if (record.name == QLatin1String("Rectangle")) {
                found.push_back(record);
            }
        }
        return found;
    }

    CodeTablesGuard m_guard;
    CDC m_dc;
    CCompoundCurveMap m_curves;
};

}  // namespace

// Invariant: the fill paints the bounding box through the region, so what
// is painted is exactly the frame exclusive-or the islands.
TEST_F(CHatchPaintTest, IslandPartlyOutsideWidensThePaintedBox)
{
    CHatchPaint paint;
    // Id 99 has no curve in the map; it is passed over and does not make the region fail.
    paint.SetHatchingPaint(kFrame, 1, Ids({kIsland, 99}), 1, 1, 0);
    ASSERT_TRUE(paint.CreateHatchingFrame(&m_dc, kWndScale, 1.0, m_curves));
    EXPECT_TRUE(paint.DrawShape(&m_dc, kWndScale, 100, 100, 0, 0, 0, 0));
    const auto rectangles = Rectangles();
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].points[0], CPoint(0, 0));
    // The box covers frame and island together, so it ends at 12 mm, which is 1200 units, and not
    // at the frame's 10 mm.
    EXPECT_EQ(rectangles[0].points[1], CPoint(1200, 1200));
    EXPECT_EQ(rectangles[0].brush.lbColor, RGB(255, 0, 0));
    // A successful draw uses up the region, so it has to be created again before the next one.
    EXPECT_EQ(paint.HatchingRegion(), nullptr);
}

TEST_F(CHatchPaintTest, PenColourReplacesTheColourCode)
{
    CHatchPaint paint;
    paint.SetHatchingPaint(kFrame, 0, CUIntArray(), 1, 1, 0);
    ASSERT_TRUE(paint.CreateHatchingFrame(&m_dc, kWndScale, 1.0, m_curves));
    // The sixth argument is the pen colour. A value other than 0 wins over the colour code; with
    // 0, as in the test above, the code decides.
    EXPECT_TRUE(paint.DrawShape(&m_dc, kWndScale, 100, 100, 0, RGB(0, 0, 255), 0, 0));
    ASSERT_EQ(Rectangles().size(), 1u);
    EXPECT_EQ(Rectangles()[0].brush.lbColor, RGB(0, 0, 255));
}

TEST_F(CHatchPaintTest, FrameWithoutAreaDrawsNothingAndKeepsTheRegion)
{
    CDClineArray polylines;
    polylines.Add(Square(0, 0, 5));
    CDArcArray arcs;
    arcs.Add(CDArc(0, 0, 5, 0, 0, 90));
    // One polyline and a quarter arc that do not form a closed outline make a frame without area.
    // The region object is still created, and the lack of area shows up when drawing.
    m_curves[kFrame] = CCompoundCurve(polylines, arcs, CDEllipseArcArray(), CDSplineArray(), 1, 1, 1, 1, 0);
    CHatchPaint paint;
    paint.SetHatchingPaint(kFrame, 0, CUIntArray(), 1, 1, 0);
    EXPECT_TRUE(paint.CreateHatchingFrame(&m_dc, kWndScale, 1.0, m_curves));
    EXPECT_FALSE(paint.DrawShape(&m_dc, kWndScale, 100, 100, 0, 0, 0, 0));
    EXPECT_TRUE(Rectangles().empty());
    EXPECT_NE(paint.HatchingRegion(), nullptr);
    // The clip region must be gone even after a failed draw, or later drawing on this device
    // context would be cut off.
    EXPECT_FALSE(m_dc.HasClipRegion());
}

TEST(CHatchPaintSetting, AssignmentTakesFrameLayerSelectAndColourOnly)
{
    CHatchPaint source;
    // Colour 300 is out of range, so the colour stays at 1 while the other arguments are taken.
    source.SetHatchingPaint(kFrame, 1, Ids({3}), 4, 300, 1);
    EXPECT_EQ(source.ColorCode(), 1u);
    source.SetHatchingPaint(kFrame, 1, Ids({3}), 4, 6, 1);
    // The type code is changed in the source because assignment leaves it out: the copy keeps 1,
    // and the two therefore compare as different.
    source.ChangeTypeCode(5);
    CHatchPaint copy;
    copy = source;
    EXPECT_EQ(copy.ColorCode(), 6u);
    EXPECT_EQ(copy.LayerCode(), 4u);
    EXPECT_EQ(copy.TypeCode(), 1u);
    EXPECT_EQ(copy.IsDataSelect(), 1);
    EXPECT_FALSE(copy == source);
}
