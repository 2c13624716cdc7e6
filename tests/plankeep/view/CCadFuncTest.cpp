/*
 * Exercises the conversions between millimetres, logical units and layer or document scale, the
 * filtering of the mouse point, and the mode flags that tools share, mostly through a ProbeTool on
 * the fixture's view. A raw point passes through grid adherence, orthogonal mode or the snap
 * search, depending on the static flags of CCadFunc, so the filter tests set those flags by hand
 * before calling DrawingMousePoint. InitializeFunc has to come before that, because it takes its
 * settings from the document and the profile and overwrites the snap flag.
 */
#include "tests/plankeep/view/ToolTestSupport.h"

#include "figures/elements/CDSline.h"

#include <cmath>
#include <limits>

namespace {

// The layer is edited as a local copy, so the document learns of the new scale only through the
// ChangeLayerData call at the end.
void SetLayerScale(CVrdDoc& doc, UINT code, double scale)
{
    CDrawLayer layer;
    doc.SearchLayerData(code, layer);
    layer.ChangeLayerScale(scale);
    doc.ChangeLayerData(code, layer);
}

}  // namespace

// Logical units are the window scale (100) times millimetres, halves
// rounded towards positive infinity, saturated at the 32-bit limits.
TEST_F(ToolTest, SizesBecomeLogicalUnitsRoundedHalfUp)
{
    const ProbeTool tool;
    const struct {
        double mm;
        // The lowest expected value is written as -2147483647 - 1 because 2147483648 does not fit
        // a 32-bit int before the minus sign is applied.
        LONG logical;
    } cases[] = {
        {0.005, 1},      {-0.005, 0},     {0.015, 2},  {-0.015, -1}, {12.344, 1234},
        {1.0e12, 2147483647}, {-1.0e12, -2147483647 - 1}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Halves go up on both sides of zero: 0.015 becomes 1.5 and then 2, while -0.015 becomes -1.5
    // and then -1. NaN has no place in that rule and must give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(tool.RealSizeToScaleSize(c.mm), c.logical) << c.mm;
    }
    EXPECT_EQ(tool.RealSizeToScaleSize(CDPoint(0.005, -0.005)), CPoint(1, 0));
    // The way back divides by 100 and cannot recover what rounding dropped: 12.344 mm became 1234,
    // which returns as 12.34.
    EXPECT_DOUBLE_EQ(tool.ScaleSizeToRealSize(LONG{1234}), 12.34);
    EXPECT_EQ(tool.ScaleSizeToRealSize(CPoint(150, -250)), CDPoint(1.5, -2.5));
}

TEST_F(ToolTest, RectanglesConvertNormalised)
{
    const ProbeTool tool;
    // Top below bottom and right left of left, as a Y-up caller may pass them.
    EXPECT_EQ(tool.RealSizeToScaleSize(CDRect(3.0, 5.0, 1.0, 2.0)), CRect(100, 200, 300, 500));
    const CRect logical(300, 500, 100, 200);
    const CDRect mm = tool.ScaleSizeToRealSize(&logical);
    EXPECT_EQ(mm, CDRect(1.0, 2.0, 3.0, 5.0));
    // At scale 2 a millimetre is 100 x 2 = 200 units, so the sorted edges 1, 2, 3 and 5 become
    // 200, 400, 600 and 1000. The next check divides by the same 200, giving 500 / 200 = 2.5.
    EXPECT_EQ(tool.RealSizeToPaperSize(2, CDRect(3.0, 5.0, 1.0, 2.0)), CRect(200, 400, 600, 1000));
    EXPECT_EQ(tool.PaperSizeToRealSize(2, &logical), CDRect(0.5, 1.0, 1.5, 2.5));
}

// Sizes at a layer's scale: the scale multiplies; a scale of 0 counts as 1,
// and a divisor that wraps to 0 in 32 bits counts as 1, so nothing divides by 0.
TEST_F(ToolTest, PaperSizesTakeTheLayerScale)
{
    const ProbeTool tool;
    // logical is the result expected from mm, whereas paperLogical is the input for the way back
    // to backMm. They are separate because a round trip need not close: 0.005 mm rounds to 1 unit,
    // which is 0.01 mm.
    const struct {
        UINT scale;
        double mm;
        LONG logical;
        LONG paperLogical;
        double backMm;
    } cases[] = {
        {100, 1.5, 15000, 15000, 1.5},
        {1, 0.005, 1, 1, 0.01},
        {0, 2.0, 200, 200, 2.0},
        {1u << 30, 0.0, 0, 300, 300.0},   // 2^30 x 100 wraps to 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tool.RealSizeToPaperSize(c.scale, c.mm), c.logical) << c.scale;
        const double back = tool.PaperSizeToRealSize(c.scale, c.paperLogical);
        // A floating-point division by 0 would yield infinity or NaN instead of stopping the test,
        // so finiteness is checked explicitly.
        EXPECT_TRUE(std::isfinite(back)) << c.scale;
        EXPECT_DOUBLE_EQ(back, c.backMm) << c.scale;
    }
    EXPECT_EQ(tool.RealSizeToPaperSize(10, CDPoint(1.0, -1.0)), CPoint(1000, -1000));
    EXPECT_EQ(tool.PaperSizeToRealSize(10, CPoint(1000, -1000)), CDPoint(1.0, -1.0));
}

TEST_F(ToolTest, HiddenCrossCursorLeavesThePointRaw)
{
    Doc().AddDrawData(CDSline(0, 0, 1000, 0, 1, 1, 1, 1, 0));
    EnableSnapKinds({2, 3, 8});
    ProbeTool tool;
    tool.InitializeFunc(&m_view);
    tool.SetGridState(10.0, 10.0, 1, 1);
    CCadFunc::c_bCrsCursor = FALSE;
    CCadFunc::c_bOnGrid = TRUE;
    CCadFunc::c_bRectangular = TRUE;
    CCadFunc::c_bDatumOn = TRUE;
    CCadFunc::c_ptDatum = CDPoint(100, 100);
    // Set after InitializeFunc, which would replace the flag with the state stored in the profile.
    CCadFunc::c_bSnapOn = TRUE;
    // With the grid applied this point would become (10, 0), and the line's end at (0, 0) is close
    // enough to tempt the snap search, so an unchanged result shows that neither took part.
    const CDPoint raw(13.3, 2.7);
    const CDPoint filtered = tool.DrawingMousePoint(&m_view, raw);
    EXPECT_DOUBLE_EQ(filtered.X(), 13.3);
    EXPECT_DOUBLE_EQ(filtered.Y(), 2.7);
    EXPECT_EQ(tool.CurrentSnapKind(), 0);
}

// Grid adherence excludes snapping, and so does orthogonal mode while a
// datum exists; without a datum orthogonal mode lets the snap search run.
TEST_F(ToolTest, FilterAppliesGridOrthogonalModeOrSnapping)
{
    Doc().AddDrawData(CDSline(0, 0, 1000, 0, 1, 1, 1, 1, 0));
    EnableSnapKinds({2});
    ProbeTool tool;
    tool.InitializeFunc(&m_view);
    tool.SetGridState(10.0, 10.0, 1, 1);
    CCadFunc::c_bCrsCursor = TRUE;
    CCadFunc::c_ptDatum = CDPoint(0, 0);
    const struct {
        const char* name;
        BOOL onGrid;
        BOOL rectangular;
        BOOL datumOn;
        CDPoint expected;
        int snapKind;   // -1: the kind of the snap before is kept
    } cases[] = {
        {"grid", TRUE, FALSE, FALSE, CDPoint(40, 20), -1},
        {"grid then orthogonal", TRUE, TRUE, TRUE, CDPoint(40, 0), -1},
        {"orthogonal", FALSE, TRUE, TRUE, CDPoint(41.0, 0), -1},
        {"orthogonal without datum snaps", FALSE, TRUE, FALSE, CDPoint(0, 0), 2},
        {"snap", FALSE, FALSE, FALSE, CDPoint(0, 0), 2},
    };
    for (const auto& c : cases) {
        // Kind 5 is a marker value: it survives when the snap search is skipped, and a search that
        // runs replaces it with 2.
        tool.SetCurrentSnap(5, CDPoint(7, 7));
        CCadFunc::c_bOnGrid = c.onGrid;
        CCadFunc::c_bRectangular = c.rectangular;
        CCadFunc::c_bDatumOn = c.datumOn;
        // From (41, 19) the grid gives (40, 20). Orthogonal mode keeps the longer offset from the
        // datum (0, 0), here x, and sets y to the datum's 0.
        EXPECT_EQ(tool.DrawingMousePoint(&m_view, CDPoint(41.0, 19.0)), c.expected) << c.name;
        EXPECT_EQ(tool.CurrentSnapKind(), c.snapKind < 0 ? 5 : c.snapKind) << c.name;
    }
}

TEST_F(ToolTest, EmptyCursorOnlyOverTheClientAreaWithTheCrossCursor)
{
    ProbeTool tool;
    const struct {
        UINT hitTest;
        BOOL crossCursor;
        BOOL expected;
    } cases[] = {{1, TRUE, TRUE}, {1, FALSE, FALSE}, {2, TRUE, FALSE}, {0, TRUE, FALSE}, {18, TRUE, FALSE}};
    // Hit-test code 1 is the client area. TRUE is expected for it alone, and then only with the
    // cross cursor shown.
    for (const auto& c : cases) {
        CCadFunc::c_bCrsCursor = c.crossCursor;
        EXPECT_EQ(tool.OnSetCursor(&m_view, c.hitTest, 0x200), c.expected) << c.hitTest << " " << c.crossCursor;
    }
}

TEST_F(ToolTest, InitializeTakesTheDocumentsRubberBandColourAndSnapModes)
{
    Profile::WriteProfileInt(QStringLiteral("SnapModeProperty"), QStringLiteral("SnapState"), 0);
    ProbeTool tool;
    EXPECT_EQ(tool.RubberBandColor(), 0xFF00FFu);
    // Both flags start opposite to the values expected below, so the checks prove that
    // InitializeFunc wrote them.
    CCadFunc::c_bSnapOn = TRUE;
    tool.ChangeKeyCancel(TRUE);
    tool.InitializeFunc(&m_view);   // no document yet: the colour stays
    EXPECT_EQ(tool.RubberBandColor(), 0xFF00FFu);
    EXPECT_FALSE(CCadFunc::c_bSnapOn);
    EXPECT_FALSE(tool.IsKeyCancel());
    NewDocument();
    tool.InitializeFunc(&m_view);
    EXPECT_EQ(tool.RubberBandColor(), Doc().RubberBandColor());
}

// A figure moves from its layer's scale into the document's and back; a
// layer scale that cannot be divided by counts as 100.
TEST_F(ToolTest, FiguresResizeBetweenLayerAndDocumentScale)
{
    CVrdDoc& doc = Doc();
    // The ratios in the table are the document scale divided by the layer scale, for example 100 /
    // 50 = 2, and hold only for a document scale of 100.
    ASSERT_EQ(doc.DrawScale(), 100);
    const struct {
        double layerScale;
        double ratio;
    } cases[] = {
        {50.0, 2.0}, {200.0, 0.5}, {0.0, 1.0}, {-10.0, 1.0}, {std::numeric_limits<double>::quiet_NaN(), 1.0},
    };
    ProbeTool tool;
    for (const auto& c : cases) {
        SetLayerScale(doc, 3, c.layerScale);
        // The fifth argument puts the line on layer 3, the layer whose scale was just changed. A
        // new line per case keeps one case's result out of the next.
        CDSline line(1.0, 2.0, 3.0, 4.0, 3, 1, 1, 1, 0);
        tool.ResizeCurrentScale(&doc, &line);
        EXPECT_EQ(line.StartPt(), CDPoint(1.0 * c.ratio, 2.0 * c.ratio)) << c.layerScale;
        EXPECT_EQ(line.EndPt(), CDPoint(3.0 * c.ratio, 4.0 * c.ratio)) << c.layerScale;
        // The inverse step must land exactly on the start values; ratios of 2, 0.5 and 1 allow
        // that without rounding error.
        tool.ResizeDataScale(&doc, &line);
        EXPECT_EQ(line.StartPt(), CDPoint(1.0, 2.0)) << c.layerScale;
        EXPECT_EQ(line.EndPt(), CDPoint(3.0, 4.0)) << c.layerScale;
    }
}

TEST_F(ToolTest, ClassStateIsSharedByEveryTool)
{
    ProbeTool first;
    ProbeTool second;
    first.CrossCursorOn();
    CCadFunc::SetAdhereGridState(FALSE);
    CCadFunc::ChangeModeRectangular(TRUE);
    EXPECT_TRUE(second.IsShowCrossCursor());
    EXPECT_FALSE(second.IsStateAdhereGrid());
    EXPECT_TRUE(second.IsModeRectangular());
    // The reset undoes the three changes above, and the window scale must be 100 afterwards
    // because the conversions multiply by it.
    CCadFunc::ResetClassState();
    EXPECT_FALSE(CCadFunc::IsShowCrossCursor());
    EXPECT_TRUE(CCadFunc::IsStateAdhereGrid());
    EXPECT_EQ(CCadFunc::c_nWndScale, 100);
}
