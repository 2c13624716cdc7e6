// Corner rounding, chamfer and join of lines and polylines.
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

namespace {

CDSline Line(double x1, double y1, double x2, double y2)
{
    return CDSline(CDPoint(x1, y1), CDPoint(x2, y2));
}

CDCline Polyline(const std::vector<CDPoint>& points)
{
    return CDCline(Points(points));
}

// Both messages print the whole point, so a failure in one coordinate still shows where the point
// ended up.
void ExpectPoint(const CDPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9) << "x of (" << actual.X() << ", " << actual.Y() << ")";
    EXPECT_NEAR(actual.Y(), y, 1e-9) << "y of (" << actual.X() << ", " << actual.Y() << ")";
}

void ExpectLine(const CDSline& line, double x1, double y1, double x2, double y2)
{
    ExpectPoint(line.StartPt(), x1, y1);
    ExpectPoint(line.EndPt(), x2, y2);
}

// GetNumber counts the repeated last vertex of a closed polyline, so the expected list must spell
// it out as well.
void ExpectPolyline(const CDCline& cline, const std::vector<CDPoint>& expected)
{
    ASSERT_EQ(cline.GetNumber(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ExpectPoint(cline.Points()[static_cast<qsizetype>(i)], expected[i].X(), expected[i].Y());
    }
}

}  // namespace

// The pick point lies in the corner to be rounded. At a right angle the tangent points are one
// radius from the corner, so arms of length 10 allow a radius of up to 10. With radius 1 the
// centre is (1, 1), and the arc runs from (0, 1) at 180 degrees to (1, 0) at 270, where the
// trimmed lines now begin.
TEST(CGeoLineCorner, FilletOfTwoLinesSharingTheirStart)
{
    CGeoLine geo;
    CDSline first = Line(0, 0, 10, 0);
    CDSline second = Line(0, 0, 0, 10);
    // The codes differ from one another so that a mix-up would show: 3 and 6 must come back as the
    // arc's layer and width codes, while the final 1 must not carry over as a selection.
    first.SetLineAttribute(3, 4, 5, 6, 1);
    const CDPoint pick(1, 1);
    EXPECT_NEAR(geo.CornerRoundMaxRadius(first, second, pick), 10.0, 1e-9);

    CDArc arc;
    ASSERT_TRUE(geo.TwoLineCornerRound(1.0, pick, first, second, arc));
    ExpectPoint(arc.CenterPt(), 1, 1);
    EXPECT_DOUBLE_EQ(arc.Radius(), 1.0);
    EXPECT_EQ(arc.GetDirection(), 0);
    EXPECT_NEAR(arc.StartAngle(), 180.0, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), 90.0, 1e-9);
    ExpectLine(first, 1, 0, 10, 0);
    ExpectLine(second, 0, 1, 0, 10);
    // The arc takes the first line's codes, deselected.
    EXPECT_EQ(arc.LayerCode(), 3u);
    EXPECT_EQ(arc.WidthCode(), 6u);
    EXPECT_EQ(arc.IsDataSelect(), 0);
}

TEST(CGeoLineCorner, FilletRefusesRadiusZeroAndParallelLines)
{
    CGeoLine geo;
    CDSline first = Line(0, 0, 10, 0);
    CDSline second = Line(0, 0, 0, 10);
    // The arc starts out with a real shape, so finding it empty later proves that the refusal
    // cleared it. The lines, by contrast, keep their ends.
    CDArc arc(CDPoint(5, 5), 3, 0, 10, 20);
    EXPECT_FALSE(geo.TwoLineCornerRound(0.0, CDPoint(1, 1), first, second, arc));
    EXPECT_TRUE(arc.IsArcEmpty());
    ExpectLine(first, 0, 0, 10, 0);

    CDSline low = Line(0, 0, 10, 0);
    CDSline high = Line(0, 4, 10, 4);
    // For parallel lines the largest radius is half the gap, 4 / 2 = 2. A positive value therefore
    // does not promise a fillet: radius 1 is refused just below.
    EXPECT_NEAR(geo.CornerRoundMaxRadius(low, high, CDPoint(5, 2)), 2.0, 1e-9);
    EXPECT_FALSE(geo.TwoLineCornerRound(1.0, CDPoint(5, 2), low, high, arc));
}

// The first line starts 2 and the second 3 from the corner (0, 0). The near ends are drawn back to
// the tangent points 1 away from it, so rounding can lengthen a line.
TEST(CGeoLineCorner, FilletProlongsLinesThatStopShortOfTheCorner)
{
    CGeoLine geo;
    CDSline first = Line(2, 0, 10, 0);
    CDSline second = Line(0, 3, 0, 10);
    const CDPoint pick(5, 5);
    // Measured from each far end to the crossing: 10 on both.
    EXPECT_NEAR(geo.CornerRoundMaxRadius(first, second, pick), 10.0, 1e-9);
    CDArc arc;
    ASSERT_TRUE(geo.TwoLineCornerRound(1.0, pick, first, second, arc));
    ExpectPoint(arc.CenterPt(), 1, 1);
    ExpectLine(first, 1, 0, 10, 0);
    ExpectLine(second, 0, 1, 0, 10);
}

// The polylines cross at (5, 0) and the pick (7, 2) lies up and to the right, so the right part of
// the first and the upper part of the second survive, cut at (6, 0) and (5, 1). The codes come
// from the second polyline, whereas the overload for two lines takes them from the first.
TEST(CGeoLineCorner, FilletOfTwoPolylinesCutsBothAtTheirTangentPoints)
{
    CGeoLine geo;
    CDCline first = Polyline({{0, 0}, {10, 0}});
    CDCline second = Polyline({{5, -5}, {5, 5}});
    second.SetLineAttribute(7, 8, 2, 3, 0);
    CDArc arc;
    ASSERT_TRUE(geo.TwoLineCornerRound(1.0, CDPoint(7, 2), first, second, arc));
    ExpectPoint(arc.CenterPt(), 6, 1);
    EXPECT_NEAR(arc.StartAngle(), 180.0, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), 90.0, 1e-9);
    ExpectPolyline(first, {{6, 0}, {10, 0}});
    ExpectPolyline(second, {{5, 1}, {5, 5}});
    EXPECT_EQ(arc.LayerCode(), 7u);   // the second polyline's codes
}

TEST(CGeoLineCorner, ChamferAlongADrawnLine)
{
    CGeoLine geo;
    CDSline first = Line(0, 0, 10, 0);
    CDSline second = Line(0, 0, 0, 10);
    CDSline chamfer;
    // The drawn line is x + y = 3 and overshoots both lines. What counts is where it crosses them,
    // at (3, 0) and (0, 3), not its own ends.
    ASSERT_TRUE(geo.TwoLineChamfer(Line(4, -1, -1, 4), CDPoint(1, 1), first, second, chamfer));
    ExpectLine(first, 3, 0, 10, 0);
    ExpectLine(second, 0, 3, 0, 10);
    ExpectLine(chamfer, 0, 3, 3, 0);   // turned towards +X

    // Through the corner itself both chamfer points coincide.
    CDSline a = Line(0, 0, 10, 0);
    CDSline b = Line(0, 0, 0, 10);
    // The chamfer would have no length, so it is refused: the output is emptied, losing the result
    // of the earlier call, and the line keeps its corner.
    EXPECT_FALSE(geo.TwoLineChamfer(Line(-1, 1, 1, -1), CDPoint(1, 1), a, b, chamfer));
    EXPECT_TRUE(chamfer.IsSlineEmpty());
    ExpectLine(a, 0, 0, 10, 0);
}

// The cut corner is the vertex where the outline starts and ends. The line x + y = 1 meets the
// sides at (1, 0) and (0, 1); the first cut becomes the new start and is repeated at the end,
// which makes six vertices of five.
TEST(CGeoLineCorner, ChamferedClosedRectangleStaysClosed)
{
    CGeoLine geo;
    CDCline square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_TRUE(geo.TwoLineChamfer(Line(-1, 2, 2, -1), square));
    ExpectPolyline(square, {{1, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}, {1, 0}});
    EXPECT_EQ(square.OpenClose(), 0);

    // A corner in the middle: the vertices between the cuts are replaced.
    CDCline open = Polyline({{0, 0}, {10, 0}, {10, 10}});
    // This line is y = x - 8. It meets the first segment at (8, 0) and the second at (10, 2), and
    // these two points take the place of (10, 0).
    ASSERT_TRUE(geo.TwoLineChamfer(Line(7, -1, 11, 3), open));
    ExpectPolyline(open, {{0, 0}, {8, 0}, {10, 2}, {10, 10}});
}

// The distances are measured from the corner, the first along the first line and the second along
// the second: 2 gives (2, 0) and 3 gives (0, 3). One distance of 0 is enough for a refusal.
TEST(CGeoLineCorner, ChamferByDistances)
{
    CGeoLine geo;
    CDSline first = Line(0, 0, 10, 0);
    CDSline second = Line(0, 0, 0, 10);
    CDSline chamfer;
    ASSERT_TRUE(geo.TwoLineChamfer(2.0, 3.0, CDPoint(1, 1), first, second, chamfer));
    ExpectLine(first, 2, 0, 10, 0);
    ExpectLine(second, 0, 3, 0, 10);
    ExpectLine(chamfer, 0, 3, 2, 0);
    EXPECT_FALSE(geo.TwoLineChamfer(0.0, 3.0, CDPoint(1, 1), first, second, chamfer));
}

// The lines cross at (8, 0), which neither reaches: the first gains 3 at its end and the second 2
// at its start. The far ends stay where they were.
TEST(CGeoLineCorner, JoinTrimsOrProlongsBothToTheCrossing)
{
    CGeoLine geo;
    CDSline first = Line(0, 0, 5, 0);
    CDSline second = Line(8, 2, 8, 10);
    ASSERT_TRUE(geo.TwoLineJoinPoint(CDPoint(3, 1), first, second));
    ExpectLine(first, 0, 0, 8, 0);
    ExpectLine(second, 8, 0, 8, 10);

    CDSline parallel1 = Line(0, 0, 5, 0);
    CDSline parallel2 = Line(0, 1, 5, 1);
    // Parallel lines never cross, so there is no point to join them at.
    EXPECT_FALSE(geo.TwoLineJoinPoint(CDPoint(3, 1), parallel1, parallel2));
}
