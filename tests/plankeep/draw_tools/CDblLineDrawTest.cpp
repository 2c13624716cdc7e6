// The double line tool as a user drives it through the view: widths typed in
// its dialog, the centre line clicked vertex by vertex and finished with
// Space or a double click; only the two sides are stored, as lines.
#include "core/draw_tools/CDblLineDraw.h"

#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kDoubleLineCommand = 42066;
const char16_t* const kDoubleLineStart = u"[二重線] 中心線の起点を指示してください。";
const char16_t* const kDoubleLineVertex = u"[二重線] 中間点を指示してください。(終了：Space または ダブルクリック)";

class DblLineDrawTest : public DrawToolTest {
protected:
    CDblLineDraw* Tool() const { return dynamic_cast<CDblLineDraw*>(m_view->CurrentTool()); }
    // Starts the tool with the widths typed into its dialog.
    void StartWithWidths(ScriptedDialogAnswerer& answerer, double left, double right)
    {
        answerer.Answer<CTwoElement>(IDOK, [left, right](CTwoElement& dialog) {
            dialog.SetTwoElData1(left);
            dialog.SetTwoElData2(right);
        });
        Run(kDoubleLineCommand);
    }
    // The vertices clicked, each after a move onto it.
    std::vector<Event> VertexClicks(const std::vector<CDPoint>& vertices) const
    {
        std::vector<Event> events;
        for (const CDPoint& vertex : vertices) {
            events.push_back({Input::move, vertex, events.empty() ? kDoubleLineStart : kDoubleLineVertex});
            events.push_back({Input::click, vertex, kDoubleLineVertex});
        }
        return events;
    }
    static void ExpectNoFailures(const ScriptedDialogAnswerer& answerer)
    {
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
};

// The dialog asks for both widths; then every finished centre line stores
// its sides, left first, segment by segment in one undo step, the start
// arrow on each side's first segment and the end arrow on its last.
TEST_F(DblLineDrawTest, SidesAreStoredAsLinesWithMitredCornersAndArrowsAtTheEnds)
{
    struct Case {
        std::vector<CDPoint> vertices;
        Input finish;
        CDPoint finishPoint;
        std::vector<Ends> lines;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}},
         Input::space,
         {},
         {{0, 1, 9, 1}, {9, 1, 9, 10}, {0, -1, 11, -1}, {11, -1, 11, 10}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         Input::space,
         {},
         {{1, 1, 9, 1}, {9, 1, 9, 9}, {9, 9, 1, 9}, {1, 9, 1, 1},
          {-1, -1, 11, -1}, {11, -1, 11, 11}, {11, 11, -1, 11}, {-1, 11, -1, -1}}},
        // The double click's own press adds no vertex that stays.
        {{{0, 0}, {10, 0}, {10, 10}},
         Input::doubleClick,
         {20, 10},
         {{0, 1, 9, 1}, {9, 1, 9, 10}, {0, -1, 11, -1}, {11, -1, 11, 10}}},
        // Back along itself: no mitre point, the side takes the end of the
        // earlier segment's offset there.
        {{{0, 0}, {10, 0}, {5, 0}},
         Input::space,
         {},
         {{0, 1, 10, 1}, {10, 1, 5, -1}, {0, -1, 10, -1}, {10, -1, 5, 1}}},
        // Straight on: the side's vertex lies at the middle vertex's offset.
        {{{0, 0}, {10, 0}, {20, 0}},
         Input::space,
         {},
         {{0, 1, 10, 1}, {10, 1, 20, 1}, {0, -1, 10, -1}, {10, -1, 20, -1}}},
    };
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<CTwoElement>(IDOK, [&](CTwoElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("二重線"));
        EXPECT_EQ(dialog.DataTitle1(), QStringLiteral("左側幅"));
        EXPECT_EQ(dialog.DataTitle2(), QStringLiteral("右側幅"));
        EXPECT_EQ(dialog.DataUnit1(), QStringLiteral("mm"));
        EXPECT_EQ(dialog.DataUnit2(), QStringLiteral("mm"));
        dialog.SetTwoElData1(1.0);
        dialog.SetTwoElData2(1.0);
    });
    Run(kDoubleLineCommand);
    EXPECT_EQ(promptAtDialog, QStringLiteral("[二重線] 平行間隔を入力してください。"));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kDoubleLineStart));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        Play(VertexClicks(c.vertices));
        Play({{c.finish, c.finishPoint, kDoubleLineStart}});
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.lines.size());
        const size_t perSide = lines.size() / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(LineIs(lines[i].second, c.lines[i])) << i;
            const size_t onSide = i % perSide;
            const UINT start = onSide == 0 ? kStartArrowCode : 0;
            const UINT end = onSide + 1 == perSide ? kEndArrowCode : 0;
            EXPECT_EQ(ArrowsOf(lines[i].first), std::make_pair(start, end)) << i;
        }
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }
    ExpectNoFailures(answerer);
}

// Two vertices give one line a side, each with both arrows; widths may
// differ and be 0.
TEST_F(DblLineDrawTest, TwoVerticesGiveOneLineASideWithBothArrows)
{
    ScriptedDialogAnswerer answerer;
    StartWithWidths(answerer, 2.0, 0.0);
    Play(VertexClicks({{0, 0}, {0, 10}}));
    Play({{Input::space, {}, kDoubleLineStart}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LineIs(lines[0].second, {-2, 0, -2, 10}));
    EXPECT_TRUE(LineIs(lines[1].second, {0, 0, 0, 10}));
    for (const auto& [id, line] : lines) {
        EXPECT_EQ(ArrowsOf(id), std::make_pair(kStartArrowCode, kEndArrowCode));
    }
    ExpectNoFailures(answerer);
}

// A negative width is refused with the warning naming its field, and the
// dialog shows the previous value again.
TEST_F(DblLineDrawTest, NegativeWidthIsRefusedWithItsFieldName)
{
    ScriptedDialogAnswerer answerer;
    StartWithWidths(answerer, 3.0, 4.0);
    answerer.Answer<CTwoElement>(IDOK, [](CTwoElement& dialog) { dialog.SetTwoElData1(-0.5); });
    answerer.Answer<CTwoElement>(IDOK, [](CTwoElement& dialog) {
        EXPECT_EQ(dialog.TwoElementData1(), 3.0);
        dialog.SetTwoElData2(-1.0);
    });
    answerer.Answer<CTwoElement>(IDOK, [](CTwoElement& dialog) { EXPECT_EQ(dialog.TwoElementData2(), 4.0); });
    Play({{Input::rightDown, {0, 0}, kDoubleLineStart}});
    EXPECT_EQ(m_messages.Texts(), (QStringList{QStringLiteral("左側幅 は 0.0 以上の 数値を入力してください。"),
                                               QStringLiteral("右側幅 は 0.0 以上の 数値を入力してください。")}));
    EXPECT_EQ(Tool()->LeftWidth(), 3.0);
    EXPECT_EQ(Tool()->RightWidth(), 4.0);
    ExpectNoFailures(answerer);
}

// Right clicks drop vertices; dropping the first, or finishing with one
// vertex, stores nothing and takes no undo step.
TEST_F(DblLineDrawTest, RightClicksDropVerticesAndOneVertexStoresNothing)
{
    ScriptedDialogAnswerer answerer;
    StartWithWidths(answerer, 1.0, 1.0);
    const qsizetype undoSteps = m_doc.UndoCount();
    Play(VertexClicks({{0, 0}, {10, 0}, {10, 10}}));
    Play({{Input::rightClick, {10, 10}, kDoubleLineVertex},
          {Input::rightClick, {10, 0}, kDoubleLineVertex},
          {Input::rightClick, {0, 0}, kDoubleLineStart}});
    Play(VertexClicks({{5, 5}}));
    Play({{Input::space, {}, kDoubleLineStart}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());

    // A dropped vertex is not part of the next finish.
    Play(VertexClicks({{0, 0}, {10, 0}, {10, 10}}));
    Play({{Input::rightClick, {10, 10}, kDoubleLineVertex}, {Input::space, {}, kDoubleLineStart}});
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(LineIs(Lines()[0].second, {0, 1, 10, 1}));
    ExpectNoFailures(answerer);
}

// The band of centre line and sides: moved, it shows once after a repaint;
// dropped vertex by vertex it leaves the screen as it was.
TEST_F(DblLineDrawTest, BandLeavesTheScreenAsItWas)
{
    ScriptedDialogAnswerer answerer;
    StartWithWidths(answerer, 500.0, 800.0);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    Play(VertexClicks({{5000, 5000}, {15000, 5000}}));
    for (int i = 1; i <= 5; ++i) {
        Play({{Input::move, {15000.0 + 1000 * i, 5000.0 + 1500 * i}, kDoubleLineVertex}});
    }
    const QImage banded = m_view->Screen().copy();
    EXPECT_NE(banded, before);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), banded);
    Play({{Input::rightDown, {20000, 12500}, kDoubleLineVertex}, {Input::rightDown, {20000, 12500}, kDoubleLineStart}});
    EXPECT_EQ(m_view->Screen(), before);
    ExpectNoFailures(answerer);
}

// The operations for other tools: the sides of a whole centre line, given in
// millimetres or in logical units, drawn at the drawing's size.
TEST_F(DblLineDrawTest, DrawOperationsBuildTheSidesOfAWholeCentreLine)
{
    CDblLineDraw tool;
    tool.InitializeFunc(m_view);
    tool.SetDrawDoubleLine(std::vector<CPoint>{CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 1000)}, 1.0, 1.0);
    CDPointArray left;
    tool.GetDrawDoubleLineLeft().LinePts(left);
    ASSERT_EQ(left.GetSize(), 3);
    EXPECT_EQ(left[1], CDPoint(9, 1));
    EXPECT_EQ(left[2], CDPoint(9, 10));

    CDPointArray centre;
    centre.Add(CDPoint(0, 0));
    centre.Add(CDPoint(100, 0));
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    tool.DrawDoubleLine(m_view, dc.get(), CDCline(centre), 10.0, 20.0, RGB(0, 255, 0));
    const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{CPoint(0, 1000), CPoint(10000, 1000)}));
    EXPECT_EQ(records[1].points, (std::vector<CPoint>{CPoint(0, -2000), CPoint(10000, -2000)}));
}

}  // namespace drawtest
