// The pen-tool spline as a user drives it through the view.
#include "core/draw_tools/CSplineDraw.h"

#include "tests/plankeep/draw_tools/SplineToolTestSupport.h"

namespace drawtest {

const char16_t* const kSplineStart = u"[スプライン] 起点を指示しドラッグして制御点を指示してください。";
const char16_t* const kSplineNext =
    u"[スプライン] 中間点を指示しドラッグして制御点を指示してください。(終了：Space または ダブルクリック)";
constexpr UINT kSplineCommand = 42064;

class SplineDrawTest : public SplineToolTest {
protected:
    CSplineDraw* Tool() const { return dynamic_cast<CSplineDraw*>(m_view->CurrentTool()); }
    void StartSpline()
    {
        Run(kSplineCommand);
        ASSERT_NE(Tool(), nullptr);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kSplineStart));
    }
};

// Each release appends the segment from the last handle through the mirror
// of the release point to the anchor; Space stores it in one undo step with
// the current arrow codes at its two ends.
TEST_F(SplineDrawTest, DraggedAnchorsStoreOneCurveWithArrowsAtItsEnds)
{
    const qsizetype undoSteps = m_doc.UndoCount();
    StartSpline();
    Drag({0, 0}, {10, 0});
    EXPECT_EQ(Prompt(), QString::fromUtf16(kSplineNext));
    Drag({100, 0}, {110, 20});
    EXPECT_EQ(Prompt(), QString::fromUtf16(kSplineNext));
    Play({{Input::space, {}, kSplineStart}});

    const auto splines = Splines();
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_TRUE(PointsAre(splines[0].second, {{0, 0}, {10, 0}, {90, -20}, {100, 0}}));
    EXPECT_EQ(ArrowsOf(splines[0].first), std::make_pair(kStartArrowCode, kEndArrowCode));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    EXPECT_TRUE(Tool()->IsEmptyDrawData());
}

// A refused segment, a double click and a withdrawal, each followed to what
// is stored.
TEST_F(SplineDrawTest, RefusedSegmentDoubleClickAndWithdrawal)
{
    // The start anchor released where it was pressed: the first segment
    // (starting on the anchor itself) is refused, the next one runs from
    // the start anchor with the refused anchor's handle.
    StartSpline();
    Drag({0, 0}, {0, 0});
    Drag({100, 0}, {110, 20});
    EXPECT_TRUE(Tool()->IsEmptyDrawData());
    Drag({200, 0}, {200, 10});
    Play({{Input::space, {}, kSplineStart}});
    auto splines = Splines();
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_TRUE(PointsAre(splines[0].second, {{0, 0}, {110, 20}, {200, -10}, {200, 0}}));

    // A double click ends the curve at the anchor placed before it.
    m_doc.EraseAllData();
    Drag({0, 0}, {10, 0});
    Drag({100, 0}, {110, 20});
    Play({{Input::doubleClick, {200, 0}, kSplineStart}});
    splines = Splines();
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_TRUE(PointsAre(splines[0].second, {{0, 0}, {10, 0}, {90, -20}, {100, 0}}));

    // A right press takes the first segment back; anchor and handle are
    // those of the start again.
    m_doc.EraseAllData();
    Drag({0, 0}, {10, 0});
    Drag({100, 0}, {110, 20});
    Play({{Input::rightClick, {50, 50}, kSplineNext}});
    EXPECT_EQ(Tool()->GetDrawSplineData().GetNumber(), 1);
    Drag({100, 0}, {100, 10});
    Play({{Input::space, {}, kSplineStart}});
    splines = Splines();
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_TRUE(PointsAre(splines[0].second, {{0, 0}, {10, 0}, {100, -10}, {100, 0}}));
}

// Withdrawing the start anchor starts over; a right click while idle ends
// the tool. Space and a double click without a segment store nothing.
TEST_F(SplineDrawTest, RightClicksStartOverThenEndTheTool)
{
    const qsizetype undoSteps = m_doc.UndoCount();
    StartSpline();
    CSplineDraw* tool = Tool();
    Drag({0, 0}, {10, 0});
    Play({{Input::space, {}, kSplineNext}, {Input::rightDown, {5, 5}, kSplineStart}});
    EXPECT_EQ(tool->GetDrawStep(), 4);
    Play({{Input::rightUp, {5, 5}, kSplineStart}});
    EXPECT_EQ(tool->GetDrawStep(), 0);
    EXPECT_EQ(m_view->CurrentTool(), tool);
    ViewInputDriver(*m_view).RightClick({5, 5});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_TRUE(Splines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
}

// A curve on a missing layer stores nothing, takes no undo step and
// records no arrow code.
TEST_F(SplineDrawTest, MissingLayerStoresNothing)
{
    m_doc.SetLayerCode(300);
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    StartSpline();
    Drag({0, 0}, {10, 0});
    Drag({100, 0}, {110, 20});
    Play({{Input::space, {}, kSplineStart}});
    EXPECT_TRUE(Splines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
}

// Handles, markers and the curve are drawn not-XOR: a drag, its release and
// a withdrawal leave the screen as it was; after a repaint the picture
// shows once.
TEST_F(SplineDrawTest, PictureLeavesTheScreenAsItWasAndComesBackOnceAfterARepaint)
{
    StartSpline();
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    ViewInputDriver driver(*m_view);
    driver.LeftDown({5000, 5000});
    for (int i = 1; i <= 5; ++i) {
        driver.Move({5000.0 + 1000 * i, 5000.0 + 600 * i});
    }
    EXPECT_NE(m_view->Screen(), before);
    driver.LeftUp({10000, 8000});
    driver.LeftDown({20000, 5000});
    for (int i = 1; i <= 5; ++i) {
        driver.Move({20000.0 + 800 * i, 5000.0 - 500 * i});
    }
    driver.LeftUp({24000, 2500});
    const QImage drawn = m_view->Screen().copy();
    EXPECT_NE(drawn, before);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), drawn);
    driver.RightDown({0, 0});
    driver.RightUp({0, 0});
    driver.RightDown({0, 0});
    EXPECT_EQ(m_view->Screen(), before);

    // The handles alone, drawn twice, leave no trace.
    driver.RightUp({0, 0});
    Drag({5000, 5000}, {9000, 5000});
    Drag({20000, 5000}, {24000, 9000});
    const QImage shown = m_view->Screen().copy();
    const std::unique_ptr<CDC> dc = m_view->GetClientDC();
    m_view->OnPrepareDC(dc.get());
    struct Handles : CSplineDraw {
        static void Twice(CSplineDraw* tool, ToolView* view, CDC* pDC)
        {
            auto draw = &Handles::DrawingControlLine;
            (tool->*draw)(view, pDC);
            (tool->*draw)(view, pDC);
        }
    };
    Handles::Twice(Tool(), m_view, dc.get());
    EXPECT_EQ(m_view->Screen(), shown);
}

}  // namespace drawtest
