// The continuous line tool as a user drives it through the view.
#include "core/draw_tools/CClineDraw.h"

#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

const char16_t* const kChainStart = u"[連続線] 起点を指示してください。";
const char16_t* const kChainNext = u"[連続線] 中間点を指示してください。(終了：Space または ダブルクリック)";

class ClineDrawTest : public DrawToolTest {
protected:
    CClineDraw* Tool() const { return dynamic_cast<CClineDraw*>(m_view->CurrentTool()); }

    // Runs the command and checks its first prompt.
    void StartChain()
    {
        Run(kContinuousLineCommand);
        ASSERT_NE(Tool(), nullptr);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kChainStart));
    }
};


// Space or a double click ends the chain: one line per segment in the
// clicked direction, the start arrow only at the first line's start, the
// end arrow only at the last line's end, all in one undo step.
TEST_F(ClineDrawTest, ChainEndsInOneLinePerSegmentWithArrowsAtItsEnds)
{
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Ends> stored;
    };
    const std::vector<Case> cases = {
        {"four points and Space",
         {{Input::click, {0, 0}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::click, {10, 10}, kChainNext},
          {Input::click, {0, 10}, kChainNext},
          {Input::space, {}, kChainStart}},
         {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}}},
        {"two points leftwards and Space",
         {{Input::click, {10, 0}, kChainNext}, {Input::click, {0, 0}, kChainNext}, {Input::space, {}, kChainStart}},
         {{10, 0, 0, 0}}},
        {"three points and a double click",
         {{Input::click, {0, 0}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::click, {10, 10}, kChainNext},
          {Input::doubleClick, {0, 10}, kChainStart}},
         {{0, 0, 10, 0}, {10, 0, 10, 10}}},
        {"a double click with two vertices is ignored",
         {{Input::click, {0, 0}, kChainNext},
          {Input::doubleClick, {10, 0}, kChainNext},
          {Input::click, {10, 10}, kChainNext},
          {Input::space, {}, kChainStart}},
         {{0, 0, 10, 0}, {10, 0, 10, 10}}},
        {"a repeated Space key is ignored, clicking the last vertex adds nothing",
         {{Input::click, {0, 0}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::heldSpace, {}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::space, {}, kChainStart}},
         {{0, 0, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.EraseAllData();
        m_doc.SetModifiedFlag(FALSE);
        const qsizetype undoSteps = m_doc.UndoCount();
        StartChain();
        Play(c.events);

        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.stored.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(LineIs(lines[i].second, c.stored[i])) << i;
            const UINT expectedStart = i == 0 ? kStartArrowCode : 0;
            const UINT expectedEnd = i + 1 == lines.size() ? kEndArrowCode : 0;
            EXPECT_EQ(ArrowsOf(lines[i].first), std::make_pair(expectedStart, expectedEnd)) << i;
        }
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_EQ(Tool()->ClinePoints().GetSize(), 0);
    }
}

// Space right after the start point has nothing to store: no undo step,
// the drawing stays unmodified and the tool starts again.
TEST_F(ClineDrawTest, SpaceRightAfterTheStartStoresNothing)
{
    const qsizetype undoSteps = m_doc.UndoCount();
    StartChain();
    Play({{Input::click, {0, 0}, kChainNext}, {Input::space, {}, kChainStart}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
}

// A chain on a missing layer stores nothing and records no arrow code.
TEST_F(ClineDrawTest, MissingLayerStoresNothingAndRecordsNoArrows)
{
    m_doc.SetLayerCode(300);
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    StartChain();
    Play({{Input::click, {0, 0}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::click, {10, 10}, kChainNext},
          {Input::space, {}, kChainStart}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
}

// Right clicks walk the chain back vertex by vertex; the one that takes the
// start point hides the band and asks for a start point, its release
// starts the tool again; a right click while idle ends the tool.
TEST_F(ClineDrawTest, RightClicksWalkTheChainBackAndThenEndTheTool)
{
    StartChain();
    CClineDraw* tool = Tool();
    Play({{Input::click, {0, 0}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::click, {10, 10}, kChainNext},
          {Input::rightClick, {20, 20}, kChainNext}});
    EXPECT_EQ(tool->ClinePoints().GetSize(), 2);
    Play({{Input::rightClick, {20, 20}, kChainNext}, {Input::rightDown, {20, 20}, kChainStart}});
    EXPECT_EQ(tool->ClinePoints().GetSize(), 0);
    EXPECT_EQ(tool->GetDrawStep(), 4);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);
    Play({{Input::rightUp, {20, 20}, kChainStart}});
    EXPECT_EQ(tool->GetDrawStep(), 0);
    EXPECT_EQ(m_view->CurrentTool(), tool);

    // The walk-back keeps what is left: one line after a new end point.
    Play({{Input::click, {0, 0}, kChainNext},
          {Input::click, {10, 0}, kChainNext},
          {Input::click, {10, 10}, kChainNext},
          {Input::rightClick, {20, 20}, kChainNext},
          {Input::click, {0, 30}, kChainNext},
          {Input::space, {}, kChainStart}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LineIs(lines[1].second, {10, 0, 0, 30}));

    Play({{Input::rightClick, {20, 20}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_view->SelectionTool()->GetSelectDataType(), SELECT_POINT);
}

// Moves, vertices and the right presses that walk the chain back leave the
// screen as it was once the chain is gone, pixel for pixel; a vertex
// clicked away from the last mouse point leaves no stray band.
TEST_F(ClineDrawTest, BandLeavesTheScreenAsItWas)
{
    StartChain();
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    std::vector<Event> events{{Input::click, {5000, 5000}, kChainNext}};
    for (int i = 1; i <= 10; ++i) {
        events.push_back({Input::move, {5000.0 + 1700 * i, 5000.0 + 900 * i}, kChainNext});
    }
    events.push_back({Input::click, {20000, 8000}, kChainNext});
    events.push_back({Input::move, {25000, 2000}, kChainNext});
    events.push_back({Input::rightDown, {26000, 3000}, kChainNext});
    events.push_back({Input::rightUp, {26000, 3000}, kChainNext});
    events.push_back({Input::move, {12000, 2000}, kChainNext});
    Play(events);
    EXPECT_NE(m_view->Screen(), before);
    Play({{Input::rightDown, {12000, 2000}, kChainStart}});
    EXPECT_EQ(m_view->Screen(), before);
}

}  // namespace drawtest
