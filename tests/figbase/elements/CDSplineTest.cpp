/*
 * Checks Bezier splines: which point lists are accepted, the extent and picking of the curve,
 * interactive building, drawing and the record. Points come as one start followed by groups of
 * three, two handles and an end, so a valid count is 3n + 1. Two views of the same points are kept
 * apart: extent and picking follow the sampled curve, whereas the drawing receives the scaled
 * control points and leaves the curve to a single PolyBezier call.
 */
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSpline.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"
#include "../codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CDPointArray Array(const std::vector<CDPoint>& points)
{
    CDPointArray array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return array;
}

// At the middle of this curve each handle weighs 3/8, so y is 3/8 x 10 + 3/8 x 10 = 7.5 and x is
// 5. The handles themselves reach 10, which makes the two easy to tell apart.
const std::vector<CDPoint> kArch = {CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(10, 0)};

}  // namespace

// Invariant: the extent covers the sampled curve, not the control polygon.
TEST(CDSplineTest, ExtentCoversTheCurveNotItsHandles)
{
    const CDSpline spline(Array(kArch));
    EXPECT_EQ(spline.GetNumber(), 4);
    EXPECT_EQ(spline.GetOpenClose(), 1);
    const CDRect& extent = spline.GetCircumRect();
    EXPECT_NEAR(extent.Top(), 0, 1e-9);
    EXPECT_NEAR(extent.Bottom(), 7.5, 1e-3);
    EXPECT_NEAR(extent.Left(), 0, 1e-9);
    EXPECT_NEAR(extent.Right(), 10, 0.01);
}

TEST(CDSplineTest, OnlyWholeSegmentsMakeASpline)
{
    // 4 and 7 points are whole segments; 2, 3 and 5 are not, and the whole list is dropped instead
    // of being cut to the last full segment. GetOpenClose is 0 only in the case whose last point
    // equals the first, and an empty spline reports 1.
    const struct {
        std::vector<CDPoint> points;
        int number;
        int openClose;
    } cases[] = {
        {{CDPoint(0, 0), CDPoint(1, 1)}, 0, 1},
        {{CDPoint(0, 0), CDPoint(1, 1), CDPoint(2, 0)}, 0, 1},
        {{CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(10, 0), CDPoint(20, 0)}, 0, 1},
        {{CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(0, 0)}, 4, 0},
        {{CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(10, 0), CDPoint(10, -5), CDPoint(20, -5),
          CDPoint(20, 0)},
         7, 1},
    };
    for (const auto& c : cases) {
        const CDSpline spline(Array(c.points));
        EXPECT_EQ(spline.GetNumber(), c.number) << c.points.size() << " points";
        EXPECT_EQ(spline.GetOpenClose(), c.openClose) << c.points.size() << " points";
        EXPECT_EQ(spline.IsSplineEmpty(), c.number < 4 ? TRUE : FALSE);
    }
    // An unusable list also replaces a good one: the four old points are gone afterwards, but the
    // layer code survives.
    CDSpline spline(Array(kArch), 3, 2, 1, 1, 0);
    spline.SetDSpline(Array({CDPoint(0, 0), CDPoint(1, 0), CDPoint(2, 0), CDPoint(3, 0), CDPoint(4, 0)}));
    EXPECT_TRUE(spline.IsSplineEmpty());
    EXPECT_EQ(spline.LayerCode(), 1u);
}

TEST(CDSplineTest, ToolBuildsAndUndoesSegments)
{
    // The number runs 0, 1, 4, 7 and back. A start can be set only once. DelElement takes away
    // three points at a time and refuses when just the start is left, which DelStartPoint has to
    // remove.
    CDSpline spline;
    ASSERT_TRUE(spline.AddStartPoint(CDPoint(0, 0)));
    EXPECT_FALSE(spline.AddStartPoint(CDPoint(1, 1)));
    ASSERT_TRUE(spline.AddElement(Array({CDPoint(0, 10), CDPoint(10, 10), CDPoint(10, 0)})));
    EXPECT_EQ(spline.GetNumber(), 4);
    EXPECT_NEAR(spline.GetCircumRect().Bottom(), 7.5, 1e-3);
    // This group begins with a handle on the current end (10, 0) and is refused; the one below,
    // starting at (10, -5), is accepted. The number of 7 afterwards shows that the refused group
    // left no points behind.
    EXPECT_FALSE(spline.AddElement(Array({CDPoint(10, 0), CDPoint(20, 10), CDPoint(20, 0)})));
    ASSERT_TRUE(spline.AddElement(Array({CDPoint(10, -5), CDPoint(20, -5), CDPoint(20, 0)})));
    EXPECT_EQ(spline.GetNumber(), 7);

    EXPECT_TRUE(spline.DelElement());
    EXPECT_EQ(spline.GetNumber(), 4);
    EXPECT_TRUE(spline.DelElement());
    EXPECT_EQ(spline.GetNumber(), 1);
    EXPECT_FALSE(spline.DelElement());
    EXPECT_TRUE(spline.DelStartPoint());
    EXPECT_EQ(spline.GetNumber(), 0);
}

// The control points are scaled by the drawing scale over the layer's and
// kept as one polyline whatever the pen type.
TEST(CDSplineTest, DrawElementsAreTheScaledControlPoints)
{
    // With a drawing scale of 100, a layer scale of 50 doubles the points, so (1, 2) goes to (200,
    // 400) and not (100, 200). A layer scale of 0 cannot be divided by and gives the same result
    // as 100.
    const struct {
        double layerScale;
        UINT penType;
        CPoint first;
    } cases[] = {{50, 1, CPoint(200, 400)}, {0, 1, CPoint(100, 200)}, {100, 2, CPoint(100, 200)}};
    for (const auto& c : cases) {
        CDSpline spline(Array({CDPoint(1, 2), CDPoint(1, 10), CDPoint(10, 10), CDPoint(10, 0)}), 1, 1, c.penType,
                        1, 0);
        spline.InitializeDrawElements(100, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, c.layerScale));
        ASSERT_EQ(spline.PolylineCount(), 1);
        ASSERT_EQ(spline.DevicePoints().size(), 4u);
        EXPECT_EQ(spline.DevicePoints()[0], c.first);
        EXPECT_EQ(spline.TypeCode(), c.penType);
        // The sampled curve is not stored as line elements, so code reading them finds nothing for
        // a spline.
        EXPECT_TRUE(spline.LineElements().IsEmpty());
    }
}

TEST(CDSplineTest, DrawShapeRecordsOneBezierCall)
{
    CDSpline spline(Array(kArch));
    spline.InitializeDrawElements(100, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, 100));
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    const UINT scale = 100;
    ASSERT_TRUE(spline.DrawShape(&dc, scale, scale, scale, 0, 0, 0, 0));
    ASSERT_EQ(recorder->GetRecords().size(), 1u);
    const DcRecord& call = recorder->GetRecords()[0];
    EXPECT_EQ(call.name, QStringLiteral("PolyBezier"));
    EXPECT_EQ(call.points,
              (std::vector<CPoint>{CPoint(0, 0), CPoint(0, 1000), CPoint(1000, 1000), CPoint(1000, 0)}));

    // Cleared so that the next count covers one drawing only. With the marker switch on, two
    // records join the curve.
    recorder->Clear();
    ASSERT_TRUE(spline.DrawShape(&dc, scale, scale, scale, 1, 0, 0, 0));
    EXPECT_EQ(recorder->GetRecords().size(), 3u);

    // A spline in the making, with nothing but its start, is no curve yet and is refused.
    CDSpline started;
    started.AddStartPoint(CDPoint(0, 0));
    EXPECT_FALSE(started.DrawShape(&dc, scale, scale, scale, 0, 0, 0, 0));
}

TEST(CDSplineTest, RecordRoundTrips)
{
    CDSpline spline(Array(kArch), 2, 3, 1, 1, 0);
    const QByteArray bytes = archive_bytes::Store(spline);
    // Base 56, flag 4, number 4, a 16-bit count and 4 points of 16 bytes.
    EXPECT_EQ(bytes.size(), 56 + 4 + 4 + 2 + 64);
    CDSpline loaded;
    archive_bytes::Load(bytes, loaded);
    EXPECT_TRUE(loaded == spline);
}

// Fault mended: a record whose number exceeds its stored points would send
// the extent and picking walks past the array; the number follows the array.
TEST(CDSplineTest, NumberDisagreeingWithThePointsFollowsThePoints)
{
    CDSpline spline(Array(kArch));
    QByteArray bytes = archive_bytes::Store(spline);
    // Byte 60 is the number, after the 56-byte base and the 4-byte flag. The array carries its own
    // 16-bit count at byte 64, which stays at 4.
    bytes.replace(60, 4, archive_bytes::U32(1000));
    CDSpline loaded;
    archive_bytes::Load(bytes, loaded);
    EXPECT_EQ(loaded.GetNumber(), 4);
    // The rectangle encloses the curve's top at (5, 7.5) and none of the control points, so the
    // hit proves that the curve is walked with the corrected number.
    EXPECT_TRUE(loaded.LineOnRect(CDRect(4, 7, 6, 8)));
}
