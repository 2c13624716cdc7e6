// The mirror copy and move as a user drives them through the view.
#include "core/draw_tools/CSlineDraw.h"
#include "core/edit_tools/CReversal.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kMirrorCopyCommand = 42035;
inline constexpr UINT kMirrorMoveCommand = 42038;

class ReversalTest : public EditToolTest {
protected:
    CReversal* Tool() const { return dynamic_cast<CReversal*>(m_view->CurrentTool()); }
    static QString Text(const char16_t* text) { return QString::fromUtf16(text); }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc.GetDrawData(id, line));
        return line;
    }
};

}  // namespace

// A selection made in the tool, a datum line from (0, 0) to (0, 10): the
// copy is mirrored under a new ID, the source stays selected and the tool
// waits for the next datum line.
TEST_F(ReversalTest, MirrorCopyAddsTheMirroredCopy)
{
    const UINT source = AddLine({1, 0, 5, 5});
    Run(kMirrorCopyCommand);
    ASSERT_NE(Tool(), nullptr);
    Script({{Act::click, {3, 2.5}}});
    ASSERT_TRUE(Selected(source));
    Script({{Act::rightClick, {3, 2.5}}});
    EXPECT_EQ(Prompt(), Text(u"[反転複写] 基準線の起点を指示してください。"));
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[反転複写] 基準線の終点を指示してください。"));
    const qsizetype undoSteps = m_doc.UndoCount();
    Moves({0, 0}, {0, 10}, 5);
    Script({{Act::click, {0, 10}}});
    EXPECT_EQ(Prompt(), Text(u"[反転複写] 要素を選択してください。(選択終了：右クリック)"));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LineIs(lines[0].second, {1, 0, 5, 5}));
    EXPECT_GT(lines[1].first, source);
    EXPECT_TRUE(LineIs(lines[1].second, {-1, 0, -5, 5}));
    EXPECT_TRUE(Selected(source));
    EXPECT_FALSE(Selected(lines[1].first));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(Tool()->GetEditStep(), 0);

    // The next click starts a new datum line; the right button abandons it
    // and keeps the selection; the right button at the first point ends.
    Script({{Act::click, {50, 0}}, {Act::rightClick, {50, 10}}});
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(Selected(source));
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->GetEditStep(), 0);
    Script({{Act::rightClick, {50, 10}}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_TRUE(Selected(source));
}

// The move mirrors the line itself; it works the same when the line tool
// was left in its second step, which then neither stores a line nor ends
// the mirror.
TEST_F(ReversalTest, MirrorMoveResetsTheBorrowedLineTool)
{
    for (bool lineToolRunning : {false, true}) {
        SCOPED_TRACE(lineToolRunning ? "line tool left at its end point" : "line tool idle");
        if (lineToolRunning) {
            Run(drawtest::kSingleLineCommand);
            Script({{Act::click, {300, 300}}});
            ASSERT_EQ(m_view->CurrentTool(), CDataDraw::SelectDrawType(4));
        }
        const UINT source = AddLine({1, 0, 5, 5});
        Select({source});
        Run(kMirrorMoveCommand);
        ASSERT_NE(Tool(), nullptr);
        Script({{Act::click, {0, 0}}});
        EXPECT_EQ(Prompt(), Text(u"[反転移動] 基準線の終点を指示してください。"));
        Moves({0, 0}, {0, 10}, 3);
        Script({{Act::click, {0, 10}}});
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_TRUE(LineIs(LineOf(source), {-1, 0, -5, 5}));
        EXPECT_TRUE(Selected(source));
        EXPECT_EQ(Prompt(), Text(u"[反転移動] 要素を選択してください。(選択終了：右クリック)"));
        EXPECT_NE(Tool(), nullptr);
        m_view->InitializeMenuType();
        DeselectAll();
        m_doc.DelDrawData(source);
    }
}

// While the datum line's end is chosen, the borrowed line tool draws the
// rubber line and draws it again after a repaint.
TEST_F(ReversalTest, RubberLineFollowsTheMouseAndSurvivesARepaint)
{
    const UINT source = AddLine({100, 100, 150, 120});
    Select({source});
    Run(kMirrorCopyCommand);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    Script({{Act::move, {0, 0}}});
    const QImage plain = m_view->Screen().copy();
    Script({{Act::click, {20, 20}}});
    Moves({20, 20}, {80, 60}, 3);
    const QImage band = m_view->Screen().copy();
    EXPECT_NE(band, plain);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), band);
    Script({{Act::rightClick, {80, 60}}});
    EXPECT_EQ(m_view->Screen(), plain);
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace edittest
