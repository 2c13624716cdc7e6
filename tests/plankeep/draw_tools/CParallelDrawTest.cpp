// The parallel line tool as a user drives it through the view: a picked
// line or arc, the distance typed in its dialog, the side and the end shown
// with the mouse, or the whole length by a double click.
#include "core/draw_tools/CParallelDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kParallelCommand = 42065;
const char16_t* const kParallelPick = u"[平行線] 線または円弧データを選択してください。";
const char16_t* const kParallelDistance = u"[平行線] 平行間隔を入力してください。";
const char16_t* const kParallelSide = u"[平行線] 方向を指示してください。(ダブルクリックで同一長)";
const char16_t* const kParallelEnd = u"[平行線] 終点を指示してください。";

class ParallelDrawTest : public DrawToolTest {
protected:
    CParallelDraw* Tool() const { return dynamic_cast<CParallelDraw*>(m_view->CurrentTool()); }
    // A datum element of colour 5 and pen type 2 on the current layer.
    template <class Element>
    UINT AddDatum(Element element)
    {
        element.SetLineAttribute(m_doc.LayerCode(), 5, 2, 1, FALSE);
        const UINT id = m_doc.AddDrawData(element);
        m_doc.SetModifiedFlag(FALSE);
        return id;
    }
    // The next distance dialog takes the value (and the check box state).
    void AnswerDistance(ScriptedDialogAnswerer& answerer, double distance, int selectAttr = 1)
    {
        answerer.Answer<COneElement>(IDOK, [distance, selectAttr](COneElement& dialog) {
            dialog.SetOneElData(distance);
            dialog.SetOneElExFuncState(selectAttr);
        });
    }
    std::vector<CDArc> Arcs() const
    {
        std::vector<std::pair<UINT, CDArc>> found;
        m_doc.DrawDataMap<CDArc>().ForEach([&found](UINT id, const CDArc& arc) { found.emplace_back(id, arc); });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CDArc> arcs;
        for (const auto& entry : found) {
            arcs.push_back(entry.second);
        }
        return arcs;
    }
    static void ExpectNoFailures(const ScriptedDialogAnswerer& answerer)
    {
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
};

// Pick, distance, side, end: the part between the two clicks' feet is stored
// in one undo step with the start arrow where the side was clicked; the next
// pick offers the distance again, and a double click stores the whole length.
TEST_F(ParallelDrawTest, SecondClickStoresThePartAndDoubleClickTheWholeLength)
{
    AddDatum(CDSline(0, 0, 100, 0));
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("平行線"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("平行間隔"));
        EXPECT_EQ(dialog.DataUnit(), QStringLiteral("mm"));
        EXPECT_EQ(dialog.ExFuncString(), QStringLiteral("選択されたデータの属性で作図"));
        EXPECT_EQ(dialog.IsExFuncState(), 1);
        dialog.SetOneElData(10.0);
    });
    Run(kParallelCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kParallelPick));
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::move, {50, 3}, kParallelPick}, {Input::click, {50, 0}, kParallelSide}});
    EXPECT_EQ(promptAtDialog, QString::fromUtf16(kParallelDistance));
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
    Play({{Input::move, {30, 8}, kParallelSide},
          {Input::click, {20, 5}, kParallelEnd},
          {Input::move, {40, 20}, kParallelEnd},
          {Input::click, {60, 30}, kParallelPick}});
    ASSERT_EQ(Lines().size(), 2u);
    const auto [partId, part] = Lines()[1];
    EXPECT_TRUE(LineIs(part, {20, 10, 60, 10}));
    EXPECT_EQ(part.ColorCode(), 5u);
    EXPECT_EQ(part.TypeCode(), 2u);
    EXPECT_EQ(ArrowsOf(partId), std::make_pair(kStartArrowCode, kEndArrowCode));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    // Only the datum is left, so that the pick square meets it alone.
    m_doc.DelDrawData(partId);
    answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { EXPECT_EQ(dialog.OneElementData(), 10.0); });
    Play({{Input::click, {50, 0}, kParallelSide},
          {Input::doubleClick, {20, 5}, kParallelPick}});
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(LineIs(Lines()[1].second, {0, 10, 100, 10}));
    EXPECT_EQ(ArrowsOf(Lines()[1].first), std::make_pair(kStartArrowCode, kEndArrowCode));
    ExpectNoFailures(answerer);
}

// The second click right of its first position stores the line from left to
// right with the arrows exchanged; a side click below the datum puts the
// parallel below it.
TEST_F(ParallelDrawTest, EndClickedLeftOfTheSideClickExchangesTheArrows)
{
    AddDatum(CDSline(0, 0, 100, 0));
    ScriptedDialogAnswerer answerer;
    AnswerDistance(answerer, 10.0);
    Run(kParallelCommand);
    Play({{Input::click, {50, 0}, kParallelSide},
          {Input::click, {80, -5}, kParallelEnd},
          {Input::click, {30, -50}, kParallelPick}});
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(LineIs(Lines()[1].second, {30, -10, 80, -10}));
    EXPECT_EQ(ArrowsOf(Lines()[1].first), std::make_pair(kEndArrowCode, kStartArrowCode));
    ExpectNoFailures(answerer);
}

// A negative distance is refused with the warning and the dialog shows the
// last distance again; Cancel then ends the tool and clears the selection.
TEST_F(ParallelDrawTest, NegativeDistanceIsRefusedAndCancelEndsTheTool)
{
    AddDatum(CDSline(0, 0, 100, 0));
    ScriptedDialogAnswerer answerer;
    AnswerDistance(answerer, 7.0);
    Run(kParallelCommand);
    Play({{Input::click, {50, 0}, kParallelSide}});
    answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(-1.0); });
    answerer.Answer<COneElement>(IDCANCEL, [](COneElement& dialog) { EXPECT_EQ(dialog.OneElementData(), 7.0); });
    m_messages.Clear();
    Play({{Input::rightDown, {50, 20}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("平行間隔 は 0.0 以上の 数値を入力してください。")});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(Lines().size(), 1u);
    ExpectNoFailures(answerer);
}

// Anything but a line or an arc is refused with the box and the tool picks
// again; a polyline gives the segment next to the click.
TEST_F(ParallelDrawTest, PicksOtherThanALineOrArcAreRefusedAndAPolylineGivesItsSegment)
{
    AddDatum(CDCircle(CDPoint(0, 0), 2000.0));
    CDPointArray corners;
    for (const CDPoint& corner : {CDPoint(10000, 0), CDPoint(20000, 0), CDPoint(20000, 10000)}) {
        corners.Add(corner);
    }
    AddDatum(CDCline(corners));
    ScriptedDialogAnswerer answerer;
    Run(kParallelCommand);
    Play({{Input::click, {2000, 0}, kParallelPick}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("１つの線分または円弧を選択してください。")});
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(Tool()->GetDrawStep(), 0);

    AnswerDistance(answerer, 1000.0);
    Play({{Input::click, {20000, 6000}, kParallelSide},
          {Input::doubleClick, {15000, 3000}, kParallelPick}});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(LineIs(Lines()[0].second, {19000, 0, 19000, 10000}));
    ExpectNoFailures(answerer);
}

// The selection at the start decides: a line opens the dialog at once, a
// polyline is refused with the box; an element selected while the tool
// picks is only cleared by the next click, and the click after it picks.
TEST_F(ParallelDrawTest, SelectionAtTheStartOrWhilePickingIsTakenOrCleared)
{
    const UINT lineId = AddDatum(CDSline(0, 0, 100, 0));
    CDPointArray corners;
    corners.Add(CDPoint(0, 5000));
    corners.Add(CDPoint(100, 5000));
    const UINT polylineId = AddDatum(CDCline(corners));
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        dialog.SetOneElData(10.0);
    });
    m_doc.SetSelectDataID(lineId);
    Run(kParallelCommand);
    EXPECT_EQ(promptAtDialog, QString::fromUtf16(kParallelDistance));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kParallelSide));
    Play({{Input::doubleClick, {20, 5}, kParallelPick}});
    ASSERT_EQ(Lines().size(), 2u);

    m_doc.SetSelectDataID(polylineId);
    Run(kParallelCommand);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("１つの線分または円弧を選択してください。")});
    EXPECT_EQ(Prompt(), QString::fromUtf16(kParallelPick));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    m_doc.SetSelectDataID(polylineId);
    Play({{Input::click, {50, 5000}, kParallelPick}});
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    answerer.Answer<COneElement>(IDCANCEL);
    Play({{Input::click, {50, 5000}, u"[要素選択] 要素を選択してください。"}});
    ExpectNoFailures(answerer);
}

// Arcs: inside the circle the radius shrinks by the distance, outside it
// grows; the end click gives the counter-clockwise part between the angles.
TEST_F(ParallelDrawTest, ArcsShrinkInsideAndGrowOutside)
{
    struct Case {
        CDPoint side;
        CDPoint end;
        double radius, start, sweep;
    };
    const Case cases[] = {
        {{10, 0}, {0, 10}, 15, 0, 90},
        {{0, -30}, {30, 0}, 35, 270, 90},
    };
    for (const Case& c : cases) {
        m_doc.EraseAllData();
        AddDatum(CDArc(CDPoint(0, 0), 25.0, 0, 0.0, 180.0));
        ScriptedDialogAnswerer answerer;
        AnswerDistance(answerer, 10.0);
        Run(kParallelCommand);
        Play({{Input::click, {0, 25}, kParallelSide}, {Input::click, c.side, kParallelEnd}});
        Play({{Input::click, c.end, kParallelPick}});
        ASSERT_EQ(Arcs().size(), 2u);
        EXPECT_NEAR(Arcs()[1].Radius(), c.radius, 1e-9);
        EXPECT_NEAR(Arcs()[1].StartAngle(), c.start, 1e-9);
        EXPECT_NEAR(Arcs()[1].SweepAngle(), c.sweep, 1e-9);
        ExpectNoFailures(answerer);
    }
}

// With the check box off the parallel takes the document's current codes
// and the switch is written 0, read back at the next start.
TEST_F(ParallelDrawTest, CheckBoxOffGivesTheCurrentCodesAndIsKeptInTheProfile)
{
    AddDatum(CDSline(0, 0, 100, 0));
    ScriptedDialogAnswerer answerer;
    AnswerDistance(answerer, 10.0, 0);
    Run(kParallelCommand);
    Play({{Input::click, {50, 0}, kParallelSide}, {Input::doubleClick, {20, 5}, kParallelPick}});
    ASSERT_EQ(Lines().size(), 2u);
    const CDSline parallel = Lines()[1].second;
    EXPECT_EQ(parallel.ColorCode(), m_doc.ColorCode());
    EXPECT_EQ(parallel.TypeCode(), m_doc.PnTypCode());
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("ExFunc"), QStringLiteral("SelectAttrPara"), 1), 0);
    m_doc.DelDrawData(Lines()[1].first);
    answerer.Answer<COneElement>(IDCANCEL, [](COneElement& dialog) { EXPECT_EQ(dialog.IsExFuncState(), 0); });
    Play({{Input::click, {50, 0}, u"[要素選択] 要素を選択してください。"}});
    ExpectNoFailures(answerer);
}

// What would be empty is not stored: no undo step, no arrow entries. A
// parallel arc without radius, and an end click whose foot is the side
// click's.
TEST_F(ParallelDrawTest, EmptyArcOrPartStoresNothing)
{
    struct Case {
        bool arc;
        double distance;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {true, 30.0, {{Input::click, {0, 25}, kParallelSide}, {Input::doubleClick, {5, 5}, kParallelPick}}},
        {false,
         10.0,
         {{Input::click, {50, 0}, kParallelSide},
          {Input::click, {20, 5}, kParallelEnd},
          {Input::click, {20, 40}, kParallelPick}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arc);
        m_doc.EraseAllData();
        if (c.arc) {
            AddDatum(CDArc(CDPoint(0, 0), 25.0, 0, 0.0, 180.0));
        } else {
            AddDatum(CDSline(0, 0, 100, 0));
        }
        ScriptedDialogAnswerer answerer;
        AnswerDistance(answerer, c.distance);
        Run(kParallelCommand);
        const qsizetype undoSteps = m_doc.UndoCount();
        Play(c.events);
        EXPECT_EQ(Arcs().size() + Lines().size(), 1u);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps);
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
        ExpectNoFailures(answerer);
    }
}

// The band: moves along one side leave the screen alone, crossing the datum
// flips it, a repaint shows it once, and the erase gives the screen back.
TEST_F(ParallelDrawTest, BandFlipsOnlyWhenTheMouseCrossesAndLeavesTheScreenAsItWas)
{
    AddDatum(CDSline(2000, 10000, 30000, 10000));
    ScriptedDialogAnswerer answerer;
    AnswerDistance(answerer, 3000.0);
    Run(kParallelCommand);
    Play({{Input::click, {16000, 10000}, kParallelSide}});
    // The cross cursor follows the mouse on the same screen.
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage shown = m_view->Screen().copy();
    Play({{Input::move, {5000, 12000}, kParallelSide}, {Input::move, {25000, 15000}, kParallelSide}});
    EXPECT_EQ(m_view->Screen(), shown);
    Play({{Input::move, {25000, 6000}, kParallelSide}});
    const QImage flipped = m_view->Screen().copy();
    EXPECT_NE(flipped, shown);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), flipped);
    Play({{Input::click, {10000, 6000}, kParallelEnd}, {Input::move, {20000, 2000}, kParallelEnd}});
    const QImage vector = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), vector);
    Play({{Input::rightDown, {20000, 2000}, u"[平行線] 方向を指示してください。"}});
    m_view->Invalidate();
    const QImage back = m_view->Screen().copy();
    answerer.Answer<COneElement>(IDCANCEL);
    Play({{Input::rightDown, {20000, 2000}, u"[要素選択] 要素を選択してください。"}});
    const QImage ended = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), ended);
    EXPECT_NE(back, ended);
    ExpectNoFailures(answerer);
}

// The drawing operations for other tools draw the parallel for the point in
// the colour given, at the drawing's size.
TEST_F(ParallelDrawTest, DrawOperationsDrawTheParallelForThePoint)
{
    CParallelDraw tool;
    tool.InitializeFunc(m_view);
    const std::unique_ptr<CDC> lineDc = PreparedRecorder();
    tool.DrawParallelLine(m_view, lineDc.get(), CDSline(0, 0, 100, 0), {50, -5}, 10.0, RGB(0, 255, 0));
    const std::vector<DcRecord>& lineRecords = lineDc->GetRecorder()->GetRecords();
    ASSERT_EQ(lineRecords.size(), 1u);
    EXPECT_EQ(lineRecords[0].points, (std::vector<CPoint>{CPoint(0, -1000), CPoint(10000, -1000)}));
    EXPECT_TRUE(LineIs(tool.GetDrawParallelLine(), {0, -10, 100, -10}));

    const std::unique_ptr<CDC> arcDc = PreparedRecorder();
    tool.DrawParallelArc(m_view, arcDc.get(), CDArc(CDPoint(0, 0), 25.0, 0, 0.0, 90.0), {1, 1}, 10.0, RGB(0, 255, 0));
    EXPECT_FALSE(arcDc->GetRecorder()->GetRecords().empty());
    EXPECT_NEAR(tool.GetDrawParallelArc().Radius(), 15.0, 1e-9);
}

}  // namespace drawtest
