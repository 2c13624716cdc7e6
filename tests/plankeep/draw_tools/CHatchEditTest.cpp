/*
 * Runs the hatch line editor's cut operations and compares the list it holds afterwards with
 * coordinates worked out by hand. A test fills the list with SetHatchLines, runs one operation
 * against the fixture's document and reads the outcome back through GetHatchLines. Die cutting
 * leaves what lies inside a shape, clipping what lies outside, and RgnXor what lies in exactly one
 * of two outlines. The operations rewrite the held list, so a second one needs the input set
 * again.
 */
#include "core/draw_tools/CHatchEdit.h"

#include "tests/plankeep/draw_tools/HatchToolTestSupport.h"

namespace {

// Reaches the protected operations.
class OpenHatchEdit : public CHatchEdit {
public:
    using CHatchEdit::ChangeCrossAreaToAreas;
    using CHatchEdit::DivideElement;
    using CHatchEdit::RgnXor;
};

CDSlineArray Lines(std::initializer_list<CDSline> lines)
{
    CDSlineArray array;
    for (const CDSline& line : lines) {
        array.Add(line);
    }
    return array;
}

CDSlineArray Result(const CHatchEdit& edit)
{
    CDSlineArray lines;
    edit.GetHatchLines(lines);
    return lines;
}

CDCline Closed(std::initializer_list<CDPoint> points) { return CDCline(Points(points)); }

const CDRect kRect(0, 0, 10, 10);

}  // namespace

TEST_F(HatchToolTest, ListHoldsNoLineWhoseEndsCoincide)
{
    CHatchEdit edit;
    // The array starts with a line so that the empty result proves GetHatchLines clears it.
    CDSlineArray lines = Lines({MakeLine(0, 0, 1, 1)});
    EXPECT_EQ(edit.GetHatchLines(lines), 0);
    EXPECT_TRUE(lines.IsEmpty());
    // The ends are 0.00005 apart in x, which already counts as coinciding, so the line is not
    // added.
    edit.AddHatchLine(MakeLine(1, 1, 1.00005, 1));
    EXPECT_EQ(edit.GetHatchLines(lines), 0);
    edit.SetHatchLines(Lines({MakeLine(0, 0, 1, 0), MakeLine(2, 2, 2, 2), MakeLine(0, 0, 0, 1)}));
    // Two lines remain, yet the result is 1: it is a flag, not a count.
    EXPECT_EQ(edit.GetHatchLines(lines), 1);
    EXPECT_TRUE(SameLines(lines, {{0, 0, 1, 0}, {0, 0, 0, 1}}));
    edit.InitializeFunc(nullptr);
    EXPECT_EQ(edit.GetHatchLines(lines), 0);
}

TEST_F(HatchToolTest, DieCuttingRectKeepsTheInsideParts)
{
    CHatchEdit edit;
    // In order: entering from the left, cut at x = 0; wholly outside, dropped; wholly inside,
    // kept; crossing, cut at 0 and 10.
    edit.SetHatchLines(Lines({MakeLine(-5, 5, 5, 5), MakeLine(20, 20, 30, 20), MakeLine(2, 2, 8, 2),
                              MakeLine(-5, 7, 15, 7)}));
    edit.DieCuttingRect(m_doc, kRect);
    // Further inside pieces of a rectangle are dropped: a line crossing it
    // keeps only its first inside piece.
    EXPECT_TRUE(SameLines(Result(edit), {{0, 5, 5, 5}, {2, 2, 8, 2}, {0, 7, 10, 7}}));
}

TEST_F(HatchToolTest, ClippingRectReplacesInPlaceAndAppendsTheRest)
{
    CHatchEdit edit;
    edit.SetHatchLines(Lines({MakeLine(-5, 5, 15, 5), MakeLine(2, 2, 8, 2), MakeLine(20, 1, 30, 1)}));
    edit.ClippingRect(m_doc, kRect);
    // The crossing line leaves -5 to 0 and 10 to 15: the first piece takes its slot, the second
    // goes to the end of the list. The line inside the rectangle disappears.
    EXPECT_TRUE(SameLines(Result(edit), {{-5, 5, 0, 5}, {20, 1, 30, 1}, {10, 5, 15, 5}}));
}

TEST_F(HatchToolTest, ClippingCrclRemovesChordsAndKeepsOutsideParts)
{
    CHatchEdit edit;
    // The first line is a full diameter with both ends on the circle, so nothing of it lies
    // outside.
    edit.SetHatchLines(Lines({MakeLine(-5, 0, 5, 0), MakeLine(-10, 1, 10, 1), MakeLine(-1, -1, 1, -1)}));
    edit.ClippingCrcl(m_doc, CDCircle(0, 0, 5));
    const double x = std::sqrt(24.0);
    EXPECT_TRUE(SameLines(Result(edit), {{-10, 1, -x, 1}, {x, 1, 10, 1}}));
}

TEST_F(HatchToolTest, DieCuttingCrclKeepsTheInsidePart)
{
    CHatchEdit edit;
    edit.SetHatchLines(Lines({MakeLine(-10, 3, 10, 3)}));
    edit.DieCuttingCrcl(m_doc, CDCircle(0, 0, 5));
    EXPECT_TRUE(SameLines(Result(edit), {{-4, 3, 4, 3}}));
}

TEST_F(HatchToolTest, DieCuttingPointWithAFigureEightKeepsEachLoopsPartsInLoopOrder)
{
    CHatchEdit edit;
    edit.SetHatchLines(Lines({MakeLine(-5, 3, 15, 3), MakeLine(-5, 8, 15, 8)}));
    // Two triangles meeting at (5, 5): the left loop is listed first.
    edit.DieCuttingPoint(m_doc, Closed({CDPoint(0, 0), CDPoint(10, 10), CDPoint(10, 0), CDPoint(0, 10),
                                        CDPoint(0, 0)}));
    // At y = 3 the left triangle spans x 0 to 3 and the right one 7 to 10; at y = 8 they span 0 to
    // 2 and 8 to 10. The pieces are grouped by loop first, then by line.
    EXPECT_TRUE(SameLines(Result(edit), {{0, 3, 3, 3}, {0, 8, 2, 8}, {7, 3, 10, 3}, {8, 8, 10, 8}}));
}

TEST_F(HatchToolTest, ClippingPointKeepsThePartsOutsideTheOutline)
{
    CHatchEdit edit;
    edit.SetHatchLines(Lines({MakeLine(-5, 5, 15, 5)}));
    edit.ClippingPoint(m_doc, Closed({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10),
                                      CDPoint(0, 0)}));
    EXPECT_TRUE(SameLines(Result(edit), {{-5, 5, 0, 5}, {10, 5, 15, 5}}));
}

TEST_F(HatchToolTest, RgnXorWithOneOutlineInsideTheOtherLeavesTheRing)
{
    OpenHatchEdit edit;
    edit.SetHatchLines(Lines({MakeLine(-5, 5, 15, 5)}));
    const CDCline outer = Closed({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10), CDPoint(0, 0)});
    const CDCline inner = Closed({CDPoint(3, 3), CDPoint(7, 3), CDPoint(7, 7), CDPoint(3, 7), CDPoint(3, 3)});
    edit.RgnXor(m_doc, outer, inner);
    EXPECT_TRUE(SameLines(Result(edit), {{0, 5, 3, 5}, {7, 5, 10, 5}}));

    // The roles exchanged give the same ring.
    edit.SetHatchLines(Lines({MakeLine(-5, 5, 15, 5)}));
    edit.RgnXor(m_doc, inner, outer);
    EXPECT_TRUE(SameLines(Result(edit), {{0, 5, 3, 5}, {7, 5, 10, 5}}));
}

TEST_F(HatchToolTest, RgnXorOfCrossingOutlinesKeepsThePartsInExactlyOne)
{
    OpenHatchEdit edit;
    edit.SetHatchLines(Lines({MakeLine(-5, 5, 25, 5)}));
    const CDCline left = Closed({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10), CDPoint(0, 0)});
    const CDCline right = Closed({CDPoint(6, 2), CDPoint(16, 2), CDPoint(16, 8), CDPoint(6, 8), CDPoint(6, 2)});
    edit.RgnXor(m_doc, left, right);
    // The first outline holds x 0 to 10 of the line, the second 6 to 16; the shared stretch 6 to
    // 10 goes.
    EXPECT_TRUE(SameLines(Result(edit), {{0, 5, 6, 5}, {10, 5, 16, 5}}));
}

TEST_F(HatchToolTest, ShapesAreScaledToEachLinesLayerAndHiddenOrLockedLinesStay)
{
    CHatchEdit edit;
    // Layer 2 has half the drawing's scale: the 10 mm display square is
    // 5 mm in its element millimetres.
    edit.SetHatchLines(Lines({MakeLine(-5, 2, 10, 2, 2), MakeLine(-5, 2, 10, 2, 3), MakeLine(-5, 2, 10, 2, 4)}));
    // Layer 3 is hidden and layer 4 visible but locked; the lines on both keep their full length
    // from -5 to 10.
    SetLayerState(3, FALSE, FALSE);
    SetLayerState(4, TRUE, TRUE);
    edit.DieCuttingRect(m_doc, kRect);
    EXPECT_TRUE(SameLines(Result(edit), {{0, 2, 5, 2}, {-5, 2, 10, 2}, {-5, 2, 10, 2}}));
}

TEST_F(HatchToolTest, DivideElementCutsAtThePointsWithTheLinesCodes)
{
    OpenHatchEdit edit;
    // A leftover line shows that the output is cleared even when there is no point to cut at.
    CDSlineArray pieces = Lines({MakeLine(0, 0, 1, 1)});
    const CDSline line(CDPoint(0, 0), CDPoint(10, 0), 2, 3, 4, 5, 1);
    EXPECT_EQ(edit.DivideElement(line, CDPointArray(), pieces), 0);
    EXPECT_TRUE(pieces.IsEmpty());
    // The point at (0, 0) is the line's own start and gives no piece of zero length, so three
    // points make three pieces.
    EXPECT_EQ(edit.DivideElement(line, Points({CDPoint(0, 0), CDPoint(4, 0), CDPoint(6, 0)}), pieces), 1);
    EXPECT_TRUE(SameLines(pieces, {{0, 0, 4, 0}, {4, 0, 6, 0}, {6, 0, 10, 0}}));
    for (const CDSline& piece : pieces) {
        EXPECT_EQ(piece.LayerCode(), 2u);
        EXPECT_EQ(piece.ColorCode(), 3u);
        EXPECT_EQ(piece.TypeCode(), 4u);
        EXPECT_EQ(piece.WidthCode(), 5u);
        // The source line is selected, its last argument being 1; the pieces take its codes but
        // not the selection.
        EXPECT_EQ(piece.IsDataSelect(), 0);
    }
}

TEST_F(HatchToolTest, SelfCrossingOutlineSplitsIntoSimpleLoops)
{
    OpenHatchEdit edit;
    CDClineArray areas;
    edit.ChangeCrossAreaToAreas(Closed({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10),
                                        CDPoint(0, 0)}),
                                areas);
    // A square does not cross itself and gives no loops at all, not a copy of itself.
    EXPECT_TRUE(areas.IsEmpty());
    edit.ChangeCrossAreaToAreas(Closed({CDPoint(0, 0), CDPoint(10, 10), CDPoint(10, 0), CDPoint(0, 10),
                                        CDPoint(0, 0)}),
                                areas);
    ASSERT_EQ(areas.GetSize(), 2);
    EXPECT_TRUE(areas[0].PtInCloseCline(CDPoint(1, 5)));
    EXPECT_TRUE(areas[1].PtInCloseCline(CDPoint(9, 5)));
}
