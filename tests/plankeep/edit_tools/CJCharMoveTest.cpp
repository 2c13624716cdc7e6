// The text moves as a user drives them: a drag moves a text, or only the
// value text of a dimension, by the drag taken into the text's layer
// space; the base-point move places the insertion point on a snapped
// click. The right button stores nothing and ends the command.
#include "core/edit_tools/CJCharMove.h"
#include "core/view/CCrossCursor.h"
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kTextMoveCommand = 42180;
inline constexpr UINT kBasePointMoveCommand = 42181;

// Texts are measured and outlined only in a face of the global font table.
UINT AddMovedTextFont()
{
    CUIntArray charsets;
    charsets.Add(0);
    return CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("Arial"), charsets, 0));
}

class JCharMoveTest : public EditToolTest {
protected:
    const UINT m_font = AddMovedTextFont();
    // An upright text of height 4 at the point, on the layer.
    CJChar UprightText(const CDPoint& point, UINT layer) const
    {
        return CJChar(QStringLiteral("ABCD"), point, 4.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, layer, 1,
                      m_font, 0, 0, FALSE);
    }
    CJCharMove* Tool() const { return dynamic_cast<CJCharMove*>(m_view->CurrentTool()); }
    CJChar Stored(UINT id) const
    {
        CJChar text;
        EXPECT_TRUE(m_doc.GetDrawData(id, text));
        return text;
    }
};

}  // namespace

// At 1/100 a text on a layer of scale 50: a drag of 10 mm in the view is
// 5 mm in its stored coordinates. The outline follows the pointer while
// the button is held.
TEST_F(JCharMoveTest, ADragMovesTheTextByTheLayerFactor)
{
    ASSERT_EQ(m_doc.DrawScale(), 100);
    SetLayerScale(2, 50.0);
    const UINT id = m_doc.AddDrawData(UprightText(CDPoint(10, 10), 2));
    const CJChar before = Stored(id);
    Run(kTextMoveCommand);
    ViewInputDriver driver(*m_view);
    // The text's box in the view: (20, 20) to about (36, 28).
    const CDPoint press(24, 23);
    driver.Move(press);
    driver.LeftDown(press);
    ASSERT_EQ(Tool()->GetEditStep(), static_cast<EDITSTEP>(CJCharMove::Step::moving));
    m_view->Invalidate();
    const QImage picked = m_view->Screen().copy();
    driver.Move(CDPoint(29, 23));
    EXPECT_NE(m_view->Screen(), picked);
    driver.Move(CDPoint(34, 23));
    EXPECT_NE(m_view->Screen(), picked);
    const qsizetype undoSteps = m_doc.UndoCount();
    driver.LeftUp(CDPoint(34, 23));
    CJChar expected(before);
    expected += CDSize(5.0, 0.0);
    EXPECT_EQ(Stored(id), expected);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_NE(Tool(), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
}

// Dragging a dimension's value text moves that text; the dimension's
// lines stay.
TEST_F(JCharMoveTest, ADragMovesOnlyTheValueTextOfADimension)
{
    const CJChar value = UprightText(CDPoint(20, 20), 1);
    const UINT id = m_doc.AddDrawData(property_samples::MakeLineMeasure(0, 1, value));
    CLineMeasure before;
    ASSERT_TRUE(m_doc.GetDrawData(id, before));
    Run(kTextMoveCommand);
    ViewInputDriver driver(*m_view);
    driver.Move(CDPoint(22, 22));
    driver.LeftDown(CDPoint(22, 22));
    driver.Move(CDPoint(32, 22));
    driver.LeftUp(CDPoint(32, 22));
    CLineMeasure after;
    ASSERT_TRUE(m_doc.GetDrawData(id, after));
    CJChar movedValue(before.MeasureValue());
    movedValue += CDSize(10.0, 0.0);
    CLineMeasure expected(before);
    expected.ChangeMeasureValue(movedValue);
    EXPECT_EQ(after.MeasureValue(), movedValue);
    EXPECT_TRUE(after == expected);
}

// With grid adherence on and nodes 1 mm apart, the placement click
// (12.3, 4.6) puts the insertion point on (12, 5) times the layer factor.
TEST_F(JCharMoveTest, ThePlacementClickSnapsToTheGrid)
{
    SetLayerScale(2, 50.0);
    const UINT id = m_doc.AddDrawData(UprightText(CDPoint(10, 10), 2));
    m_view->SetViewOnGrid(TRUE);
    m_tabView->CrossCursor()->SetGridState(1.0, 1.0, 1, 1);
    Run(kBasePointMoveCommand);
    Script({{Act::click, {24, 23}}});
    ASSERT_EQ(Tool()->GetEditStep(), static_cast<EDITSTEP>(CJCharMove::Step::moving));
    EXPECT_TRUE(CCadFunc::IsShowCrossCursor());
    Script({{Act::move, {20, 10}}, {Act::click, {12.3, 4.6}}});
    const CJChar placed = Stored(id);
    EXPECT_EQ(placed.PtText().X(), 12.0 * 0.5);
    EXPECT_EQ(placed.PtText().Y(), 5.0 * 0.5);
    EXPECT_NE(Tool(), nullptr);
    EXPECT_FALSE(CCadFunc::IsShowCrossCursor());
}

// The right button during a drag or before the placement click stores
// nothing, takes no undo step and ends the command.
TEST_F(JCharMoveTest, TheRightButtonStoresNothingAndEndsTheCommand)
{
    const UINT id = m_doc.AddDrawData(UprightText(CDPoint(10, 10), 1));
    const CDPoint before = Stored(id).PtText();
    for (UINT command : {kTextMoveCommand, kBasePointMoveCommand}) {
        SCOPED_TRACE(command);
        Run(command);
        const qsizetype undoSteps = m_doc.UndoCount();
        ViewInputDriver driver(*m_view);
        driver.Move(CDPoint(12, 12));
        driver.LeftDown(CDPoint(12, 12));
        driver.Move(CDPoint(30, 12));
        driver.RightClick(CDPoint(30, 12));
        EXPECT_EQ(Stored(id).PtText(), before);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps);
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        DeselectAll();
    }
}

}  // namespace edittest
