// Extend, stretch and cut; perpendiculars, duplicates and offsets.
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "platform/CException.h"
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

// Coordinates are compared within 1e-9 because crossings and feet are computed in floating point.
// The streamed text prints both coordinates, so a failure in one still shows the whole point.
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

// The count is checked first, with an ASSERT, so that the loop can't index past a polyline that
// came out too short. A fatal failure leaves only this helper; the calling test carries on with
// its next statement.
void ExpectPolyline(const CDCline& cline, const std::vector<CDPoint>& expected)
{
    ASSERT_EQ(cline.GetNumber(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ExpectPoint(cline.Points()[static_cast<qsizetype>(i)], expected[i].X(), expected[i].Y());
    }
}

}  // namespace

TEST(CGeoLineCut, ExtendOrShortenKeepsThePickedSideUpToTheBoundary)
{
    const CDSline boundary = Line(5, -10, 5, 10);
    struct Case {
        CDSline line;
        CDPoint pick;
        BOOL result;
        CDSline expected;
    };
    // The boundary is x = 5. A pick at x = 2 keeps the part from 0 to 5, a pick at x = 8 the part
    // from 5 to 10. The line ending at x = 3 doesn't reach the boundary, so it grows to 5 even
    // though the pick lies on the far side.
    const std::vector<Case> cases = {
        {Line(0, 0, 10, 0), CDPoint(2, 1), TRUE, Line(0, 0, 5, 0)},     // crossing, left picked
        {Line(0, 0, 10, 0), CDPoint(8, 1), TRUE, Line(5, 0, 10, 0)},    // crossing, right picked
        {Line(0, 0, 3, 0), CDPoint(8, 1), TRUE, Line(0, 0, 5, 0)},      // short: prolonged anyway
        {Line(0, 0, 5, 0), CDPoint(2, 1), FALSE, Line(0, 0, 5, 0)},     // already ends on it
        {Line(6, -3, 6, 3), CDPoint(2, 1), FALSE, Line(6, -3, 6, 3)},   // parallel
    };
    CGeoLine geo;
    for (const Case& c : cases) {
        // The call edits its line in place, so each row works on a copy of the const table entry.
        CDSline line = c.line;
        EXPECT_EQ(geo.ExtendOrShorten(boundary, c.pick, line), c.result);
        // Checked for the FALSE rows too: their expected line equals the input, so a refusal must
        // leave the line as it was.
        ExpectLine(line, c.expected.StartPtX(), c.expected.StartPtY(), c.expected.EndPtX(), c.expected.EndPtY());
    }
}

TEST(CGeoLineCut, ExtendOrShortenPolylineTrimsAtTheBoundary)
{
    CGeoLine geo;
    CDCline cline = Polyline({{0, 0}, {10, 0}, {10, 10}});
    // The boundary y = 5 meets only the second segment, at (10, 5). The pick at y = 2 is below it,
    // so the lower part stays and the last vertex drops from (10, 10) to (10, 5).
    ASSERT_TRUE(geo.ExtendOrShorten(Line(0, 5, 20, 5), CDPoint(9, 2), cline));
    ExpectPolyline(cline, {{0, 0}, {10, 0}, {10, 5}});
}

TEST(CGeoLineCut, StretchMovesAnEndToTheFootOfThePerpendicular)
{
    CGeoLine geo;
    CDSline line = Line(0, 0, 10, 0);
    // The BOOL names the end that moves: FALSE the end point, TRUE the start. The foot of (15, 3)
    // on the x axis is (15, 0), beyond the old end, so the line grows. Each later step starts from
    // the line the previous one left.
    ASSERT_TRUE(geo.ElasticElement(CDPoint(15, 3), FALSE, line));
    ExpectLine(line, 0, 0, 15, 0);
    ASSERT_TRUE(geo.ElasticElement(CDPoint(5, -3), FALSE, line));
    ExpectLine(line, 0, 0, 5, 0);
    // The end already stands at (5, 0), which is also the foot of (5, 7). Nothing would move, and
    // that is reported as FALSE.
    EXPECT_FALSE(geo.ElasticElement(CDPoint(5, 7), FALSE, line));   // foot on the end
    ASSERT_TRUE(geo.ElasticElement(CDPoint(-2, 1), TRUE, line));
    ExpectLine(line, -2, 0, 5, 0);

    CDCline cline = Polyline({{0, 0}, {10, 0}, {10, 10}});
    // Segment indexes count from zero, so 1 is the piece from (10, 0) to (10, 10). The picked
    // point lies on its line and is its own foot.
    ASSERT_TRUE(geo.ElasticElement(CDPoint(10, 15), 1, FALSE, cline));
    ExpectPolyline(cline, {{0, 0}, {10, 0}, {10, 15}});
    // Moving a segment's start drags the part before it along.
    ASSERT_TRUE(geo.ElasticElement(CDPoint(3, -4), 1, TRUE, cline));
    // The foot of (3, -4) on x = 10 is (10, -4), so the segment's start moves down by 4. The
    // vertex before it moves by the same amount, from (0, 0) to (0, -4), which keeps the first
    // segment horizontal.
    ExpectPolyline(cline, {{0, -4}, {10, -4}, {10, 15}});
}

// Three points make two segments, 0 and 1, so 2 is the first index past the end. A bad index
// throws instead of returning FALSE, and the polyline must still be whole afterwards.
TEST(CGeoLineCut, StretchRefusesAnIndexNamingNoSegment)
{
    CGeoLine geo;
    CDCline cline = Polyline({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_THROW(geo.ElasticElement(CDPoint(10, 15), 2, FALSE, cline), CInvalidArgException);
    EXPECT_THROW(geo.ElasticElement(CDPoint(10, 15), -1, FALSE, cline), CInvalidArgException);
    ExpectPolyline(cline, {{0, 0}, {10, 0}, {10, 10}});
}

TEST(CGeoLineCut, CuttingALine)
{
    CGeoLine geo;
    const CDSline line(CDPoint(0, 0), CDPoint(10, 0), 4, 5, 6, 7, 1);
    CArray<CDSline> fragments;
    ASSERT_TRUE(geo.ElementCut(Line(4, -5, 4, 5), line, fragments));
    ASSERT_EQ(fragments.GetSize(), 2);
    ExpectLine(fragments[0], 0, 0, 4, 0);
    ExpectLine(fragments[1], 4, 0, 10, 0);
    // A fragment takes over more than coordinates: it must report layer code 4, the value that
    // follows the two points in the source line's constructor.
    EXPECT_EQ(fragments[1].LayerCode(), 4u);
    EXPECT_EQ(fragments[1].IsDataSelect(), 0);

    // The same array is passed again without being emptied. Its size falls from 2 to 1, so a
    // successful cut replaces the old contents rather than adding to them. A cut through an end
    // yields the whole line, with no zero-length second piece.
    ASSERT_TRUE(geo.ElementCut(Line(10, -5, 10, 5), line, fragments));   // at its end
    ASSERT_EQ(fragments.GetSize(), 1);
    ExpectLine(fragments[0], 0, 0, 10, 0);

    EXPECT_FALSE(geo.ElementCut(Line(20, -5, 20, 5), line, fragments));   // missed: untouched
    EXPECT_EQ(fragments.GetSize(), 1);
}

TEST(CGeoLineCut, CuttingAPolylineGivesItsFragmentsInOrder)
{
    CGeoLine geo;
    const CDCline cline = Polyline({{0, 0}, {10, 0}, {10, 10}});
    CArray<CDCline> fragments;
    // The crossing (5, 0) becomes both the last point of the first fragment and the first point of
    // the second, so the fragments join without a gap.
    ASSERT_TRUE(geo.ElementCut(Line(5, -5, 5, 5), cline, fragments));
    ASSERT_EQ(fragments.GetSize(), 2);
    ExpectPolyline(fragments[0], {{0, 0}, {5, 0}});
    ExpectPolyline(fragments[1], {{5, 0}, {10, 0}, {10, 10}});

    // At a vertex: the two crossings collapse, no empty fragment.
    ASSERT_TRUE(geo.ElementCut(Line(5, 5, 15, -5), cline, fragments));
    // The cutting line runs through (10, 0), where both segments report a crossing. That vertex
    // ends one fragment and starts the next.
    ASSERT_EQ(fragments.GetSize(), 2);
    ExpectPolyline(fragments[0], {{0, 0}, {10, 0}});
    ExpectPolyline(fragments[1], {{10, 0}, {10, 10}});

    // Missed: one fragment, the whole polyline.
    ASSERT_TRUE(geo.ElementCut(Line(20, -5, 20, 5), cline, fragments));
    // A miss differs from the single-line form above: the call returns TRUE and refills the array,
    // where the line form returns FALSE and leaves it alone.
    ASSERT_EQ(fragments.GetSize(), 1);
    ExpectPolyline(fragments[0], {{0, 0}, {10, 0}, {10, 10}});
}

TEST(CGeoLineCut, NearestPointOfASegment)
{
    CGeoLine geo;
    const CDSline line = Line(0, 0, 10, 0);
    // The foot is held to the segment. For (14, 3) it would be (14, 0), past the end, so the end
    // (10, 0) is the answer; (-4, 3) falls back to the start in the same way.
    const std::vector<std::pair<CDPoint, CDPoint>> cases = {
        {CDPoint(4, 3), CDPoint(4, 0)}, {CDPoint(14, 3), CDPoint(10, 0)}, {CDPoint(-4, 3), CDPoint(0, 0)}};
    for (const auto& [point, expected] : cases) {
        CDPoint nearest;
        ASSERT_TRUE(geo.PtPerpendicToSegment(line, point, nearest));
        ExpectPoint(nearest, expected.X(), expected.Y());
    }
    // The odd starting value reveals any write. A segment whose ends coincide has no direction, so
    // the call returns FALSE and must leave the output alone.
    CDPoint untouched(7, 7);
    EXPECT_FALSE(geo.PtPerpendicToSegment(Line(1, 1, 1, 1), CDPoint(0, 0), untouched));
    ExpectPoint(untouched, 7, 7);
}

TEST(CGeoLineCut, CommonPartOfCollinearLines)
{
    CGeoLine geo;
    CDSline common;
    ASSERT_TRUE(geo.DuplicateLine(Line(0, 0, 10, 0), Line(5, 0, 15, 0), common));
    ExpectLine(common, 5, 0, 10, 0);
    // The shared point x = 5 has no length and doesn't count as a common part. On this FALSE the
    // output is emptied, so the result of the previous call doesn't survive.
    EXPECT_FALSE(geo.DuplicateLine(Line(0, 0, 5, 0), Line(5, 0, 10, 0), common));   // touching only
    EXPECT_TRUE(common.IsSlineEmpty());

    CDSline line1 = Line(10, 0, 0, 0);   // put into normal order first
    CDSline line2 = Line(3, 0, 6, 0);
    CDSline rest1;
    CDSline rest2;
    // Both inputs are changed in place. Line1 becomes 0 to 10, and taking out the common part 3 to
    // 6 leaves 0 to 3 in line1 and 6 to 10 in rest1. Line2 lies wholly within the common part, so
    // it ends up empty and needs no rest.
    ASSERT_TRUE(geo.NotDuplicateLine(line1, line2, rest1, rest2));
    ExpectLine(line1, 0, 0, 3, 0);
    ExpectLine(rest1, 6, 0, 10, 0);
    EXPECT_TRUE(line2.IsSlineEmpty());
    EXPECT_TRUE(rest2.IsSlineEmpty());
}

TEST(CGeoLineCut, OffsetsGoToTheLeftOfTheDirection)
{
    CGeoLine geo;
    CDPoint moved;
    // The line runs along +x, so its left is +y: a distance of 2 moves (5, 0) to (5, 2), and a
    // negative distance goes to the right.
    ASSERT_TRUE(geo.OffsetPoint(Line(0, 0, 10, 0), CDPoint(5, 0), 2.0, moved));
    ExpectPoint(moved, 5, 2);
    ASSERT_TRUE(geo.OffsetPoint(Line(0, 0, 10, 0), CDPoint(5, 0), -2.0, moved));
    ExpectPoint(moved, 5, -2);

    CDCline parallel;
    ASSERT_TRUE(geo.OffsetLine(Polyline({{0, 0}, {10, 0}, {10, 10}}), 1.0, parallel));
    // The shifted segments lie on y = 1 and x = 9, and the inner vertex is where they meet, (9,
    // 1). The two open ends only move square to their own segment.
    ExpectPolyline(parallel, {{0, 1}, {9, 1}, {9, 10}});
}

TEST(CGeoLineCut, ClosedSquareOffsetsToTheInnerOrOuterSquare)
{
    CGeoLine geo;
    // The corners run counter-clockwise, so left is the inside and a positive distance shrinks the
    // square. Because the last point repeats the first, that corner is also built from two shifted
    // sides, giving (1, 1) instead of (0, 1).
    const CDCline square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    CDCline parallel;
    ASSERT_TRUE(geo.OffsetLine(square, 1.0, parallel));
    ExpectPolyline(parallel, {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}});
    ASSERT_TRUE(geo.OffsetLine(square, -1.0, parallel));
    ExpectPolyline(parallel, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}});

    // The same three points without the closing point: an open triangle.
    ASSERT_TRUE(geo.OffsetLine(Polyline({{0, 0}, {10, 0}, {0, 10}}), 1.0, parallel));
    EXPECT_EQ(parallel.GetNumber(), 3);
    ExpectPoint(parallel.StartPt(), 0, 1);
}

TEST(CGeoLineCut, OffsetSkipsARepeatedVertex)
{
    // A polyline with a repeated vertex (kept by ChangeLinePts) still offsets.
    CGeoLine geo;
    CDCline cline;
    cline.ChangeLinePts(Points({{0, 0}, {10, 0}, {10, 0}, {10, 10}}));
    CDCline parallel;
    ASSERT_TRUE(geo.OffsetLine(cline, 1.0, parallel));
    // The repeated (10, 0) makes a segment without length or direction. It must add no vertex of
    // its own: four input points give three, the same as for the plain corner.
    ExpectPolyline(parallel, {{0, 1}, {9, 1}, {9, 10}});
}
