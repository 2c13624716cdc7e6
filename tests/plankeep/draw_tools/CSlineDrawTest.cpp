// The single line tool as a user drives it through the view.
#include "core/draw_tools/CSlineDraw.h"

#include "core/view/ViewCommandIds.h"
#include "figures/codes/CDrawLayer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

const char16_t* const kLineStart = u"[直線] 起点を指示してください。";
const char16_t* const kLineEnd = u"[直線] 終点を指示してください。";

class SlineDrawTest : public DrawToolTest {
protected:
    CSlineDraw* Tool() const { return dynamic_cast<CSlineDraw*>(m_view->CurrentTool()); }
};


// A line is stored towards +X (or +Y when vertical) in one undo step; each
// arrow code stays at the end where the user drew it.
TEST_F(SlineDrawTest, SecondClickStoresOneNormalisedLineWithArrowsWhereTheyWereDrawn)
{
    struct Case {
        CDPoint first;
        CDPoint second;
        Ends stored;
        UINT codeAtStart;
        UINT codeAtEnd;
    };
    const Case cases[] = {
        {{100, 0}, {0, 0}, {0, 0, 100, 0}, kEndArrowCode, kStartArrowCode},
        {{0, 50}, {0, 0}, {0, 0, 0, 50}, kEndArrowCode, kStartArrowCode},
        {{0, 0}, {30, 40}, {0, 0, 30, 40}, kStartArrowCode, kEndArrowCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.X() << ", " << c.first.Y());
        m_doc.EraseAllData();
        m_doc.SetModifiedFlag(FALSE);
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kSingleLineCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kLineStart));
        ASSERT_NE(Tool(), nullptr);
        Play({{Input::click, c.first, kLineEnd}});
        EXPECT_TRUE(Lines().empty());
        EXPECT_FALSE(m_doc.IsModified());
        Play({{Input::click, c.second, kLineStart}});

        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(LineIs(lines[0].second, c.stored));
        EXPECT_EQ(ArrowsOf(lines[0].first), std::make_pair(c.codeAtStart, c.codeAtEnd));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }

    // Undo takes the last line and its arrow entries away together.
    const UINT id = Lines()[0].first;
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(ArrowsOf(id), std::make_pair(0u, 0u));
}

// A click on the start point again is no end point: nothing is stored, no
// undo step is taken and the band stays on the screen.
TEST_F(SlineDrawTest, SecondClickOnTheStartPointStoresNothingAndKeepsTheBand)
{
    Run(kSingleLineCommand);
    CCadFunc::CrossCursorOff();
    const qsizetype undoSteps = m_doc.UndoCount();
    const QImage plain = m_view->Screen().copy();
    Play({{Input::click, {100, 0}, kLineEnd}, {Input::move, {2000, 3000}, kLineEnd}});
    const QImage banded = m_view->Screen().copy();
    EXPECT_NE(banded, plain);
    Play({{Input::click, {100, 0}, kLineEnd}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_view->Screen(), banded);
    EXPECT_EQ(Tool()->GetDrawStep(), 5);
}

// The first right press takes the start point back; its release starts the
// tool again; a second right click ends the tool.
TEST_F(SlineDrawTest, RightClicksTakeTheStartPointBackAndThenEndTheTool)
{
    Run(kSingleLineCommand);
    CSlineDraw* tool = Tool();
    ASSERT_NE(tool, nullptr);
    Play({{Input::click, {100, 0}, kLineEnd},
          {Input::move, {3000, 3000}, kLineEnd},
          {Input::rightDown, {3000, 3000}, kLineStart}});
    EXPECT_EQ(tool->GetDrawStep(), 5);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);
    Play({{Input::rightUp, {3000, 3000}, kLineStart}});
    EXPECT_EQ(m_view->CurrentTool(), tool);
    EXPECT_EQ(tool->GetDrawStep(), 0);

    Play({{Input::rightDown, {3000, 3000}, kLineStart}});
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    EXPECT_FALSE(CCadFunc::c_bOnGrid);
    Play({{Input::rightUp, {3000, 3000}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_view->SelectionTool()->GetSelectDataType(), SELECT_POINT);
    EXPECT_TRUE(Lines().empty());
}

// With the current layer missing nothing is stored: no undo step, no
// modified flag and no arrow entry under any ID; the next line on a layer
// that exists takes the arrow codes current then.
TEST_F(SlineDrawTest, MissingLayerStoresNothingAndTheNextLineTakesTheCodesCurrentThen)
{
    CDrawLayer absent;
    ASSERT_FALSE(m_doc.SearchLayerData(300, absent));
    const UINT usualLayer = m_doc.LayerCode();
    m_doc.SetLayerCode(300);
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    const UINT nextId = m_doc.GetDrawDataID();
    Run(kSingleLineCommand);
    Play({{Input::click, {0, 0}, kLineEnd}, {Input::click, {100, 0}, kLineStart}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
    EXPECT_EQ(m_doc.GetDrawDataID(), nextId);

    m_doc.SetLayerCode(usualLayer);
    m_doc.SetSrtArCode(7);
    m_doc.SetEndArCode(9);
    Play({{Input::click, {0, 0}, kLineEnd}, {Input::click, {100, 0}, kLineStart}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, nextId);
    EXPECT_EQ(ArrowsOf(nextId), std::make_pair(7u, 9u));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
}

// The band is drawn not-XOR: moves and the right press leave the screen as
// it was, pixel for pixel; after a repaint the band shows once, and the
// right press then gives the plain repainted image back.
TEST_F(SlineDrawTest, BandLeavesTheScreenAsItWasAndComesBackOnceAfterARepaint)
{
    Run(kSingleLineCommand);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    std::vector<Event> moves{{Input::click, {5000, 5000}, kLineEnd}};
    for (int i = 1; i <= 10; ++i) {
        moves.push_back({Input::move, {5000.0 + 1700 * i, 5000.0 + 900 * i}, kLineEnd});
    }
    Play(moves);
    EXPECT_NE(m_view->Screen(), before);
    Play({{Input::rightDown, {22000, 14000}, kLineStart}});
    EXPECT_EQ(m_view->Screen(), before);

    Play({{Input::rightUp, {22000, 14000}, kLineStart}, {Input::click, {5000, 5000}, kLineEnd}});
    Play({{Input::move, {15000, 9000}, kLineEnd}});
    const QImage banded = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), banded);
    Play({{Input::rightDown, {15000, 9000}, kLineStart}});
    EXPECT_EQ(m_view->Screen(), before);
}

// The band of a repaint: the line from the start point to the mouse, in the
// tool's pen type in the band colour, not-XOR, at the drawing's size.
TEST_F(SlineDrawTest, RepaintDrawsTheBandLineNotXorInTheBandColour)
{
    Run(kSingleLineCommand);
    Play({{Input::click, {1000, 0}, kLineEnd}, {Input::move, {0, 500}, kLineEnd}});
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    const int rop = dc->GetROP2();
    m_view->CurrentTool()->RedrawTmpData(m_view, dc.get());
    EXPECT_EQ(dc->GetROP2(), rop);
    const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rop2, R2_NOTXORPEN);
    EXPECT_EQ(records[0].pen.color, m_doc.RubberBandColor());
    // Normalised: from the left end; 100 logical units a millimetre.
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{CPoint(0, 50000), CPoint(100000, 0)}));
}

}  // namespace drawtest
