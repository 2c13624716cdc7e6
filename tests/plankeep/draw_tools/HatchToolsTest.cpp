// The hatching tools and their area tools as a user drives them: the
// hatching commands, the area dialog answered by its buttons, the mouse
// and keys on the view.
#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/CHatchingDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/draw_tools/CHatchDraw.h"
#include "core/draw_tools/CHatchValueDraw.h"
#include "core/view/ViewCommandIds.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <set>

namespace drawtest {

inline constexpr UINT kSolidFillCommand = 42207;
inline constexpr UINT kLineHatchCommand = 42206;

// The prompt the previous command left: the hatching tools show none.
const char16_t* const kKept = u"前のコマンドの案内";
const char16_t* const kSelectionPrompt = u"[要素選択] 要素を選択してください。";

using AreaButton = int (CHatchAreaDlg::*)();

// Fixture for driving a hatching command through its dialogs and clicks. Answers are queued in
// m_answers before the command or click that opens the dialog, and in the order in which the
// dialogs will appear.
class HatchToolsTest : public DrawToolTest {
protected:
    HatchToolsTest() { m_view->SetTxtStatusBar(QString::fromUtf16(kKept)); }
    // The next area dialog answered by a button, expecting the decide state.
    void Choose(AreaButton button, int areaSelState)
    {
        // The lambda runs when the dialog opens, after Choose has returned, so it captures its
        // arguments by value. The tests expect state 1 in the first dialog of a command and 0 once
        // a frame has been drawn.
        m_answers.Answer<CHatchAreaDlg>(IDOK, [button, areaSelState](CHatchAreaDlg& dialog) {
            EXPECT_EQ(dialog.AreaSelState(), areaSelState);
            (dialog.*button)();
        });
    }
    template <class T>
    std::vector<std::pair<UINT, T>> Elements() const
    {
        std::vector<std::pair<UINT, T>> elements;
        m_doc.DrawDataMap<T>().ForEach([&elements](UINT id, const T& e) { elements.emplace_back(id, e); });
        // Sorted by ID, so that the tests can index the result: they take element 0 as the first
        // one drawn.
        std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return elements;
    }
    std::vector<std::pair<UINT, CCompoundCurve>> Outlines() const { return Elements<CCompoundCurve>(); }
    // Draws a rectangle by two opposite corners, and checks that each click leaves the earlier
    // prompt in place.
    void Rectangle(const CDPoint& a, const CDPoint& b) { Play({{Input::click, a, kKept}, {Input::click, b, kKept}}); }
    void ExpectNoScriptFailures() { EXPECT_TRUE(m_answers.Failures().isEmpty()) << m_answers.Failures().join(u'\n').toStdString(); }

    ScriptedDialogAnswerer m_answers;
};

// Gives an empty list when the outline is not a polyline, so a wrong kind of outline shows up as a
// difference in size.
std::vector<CDPoint> VerticesOf(const CCompoundCurve& outline)
{
    CDCline polyline;
    CDPointArray points;
    if (outline.GetCompoundCurve(polyline)) {
        polyline.LinePts(points);
    }
    return {points.begin(), points.end()};
}

::testing::AssertionResult SameVertices(const std::vector<CDPoint>& got, const std::vector<CDPoint>& expected)
{
    // Sizes are compared first, because the loop indexes both lists by the same i.
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); ++i) {
        same = std::fabs(got[i].X() - expected[i].X()) < 1e-4 && std::fabs(got[i].Y() - expected[i].Y()) < 1e-4;
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    for (const CDPoint& p : got) {
        failure << "(" << p.X() << ", " << p.Y() << ") ";
    }
    return failure;
}

// The vertices of a closed polygon as a set, the closing repeat left out.
std::set<std::pair<double, double>> VertexSet(const std::vector<CDPoint>& points)
{
    std::set<std::pair<double, double>> set;
    for (const CDPoint& p : points) {
        // Rounding to three decimals lets the set compare by exact equality: 9.9999996 becomes 10.
        // As a set it also ignores the start vertex and the direction of the outline, which a cut
        // may choose freely.
        set.emplace(std::round(p.X() * 1000) / 1000, std::round(p.Y() * 1000) / 1000);
    }
    return set;
}

// The frames of a command given by ID, as the area tools give them.
class FrameCutter : public CHatchDraw {
public:
    void Append(ToolView* view, UINT id) { AppendFrameShapeID(view, id); }
};

// Every area tool stores its outline (shown) at once, under the hatching
// command; degenerate clicks are ignored.
TEST_F(HatchToolsTest, AreaToolsStoreTheirOutlinesAtOnce)
{
    struct PolygonCase {
        const char* name;
        AreaButton button;
        std::vector<Event> events;
        std::vector<CDPoint> stored;
    };
    const CDPoint a(0, 0), b(40, 0), c(40, 30), d(0, 30);
    // A rectangle starts at the first click and goes along x first: (10, 10) and (0, 0) give (10,
    // 10), (0, 10), (0, 0), (10, 0) and the start again. Corners only 0.00005 away in x or y are
    // passed over, and the tool waits for the next click. In the polygon cases a clicked again
    // adds no vertex, and the point d of the closing double click is not stored.
    const PolygonCase cases[] = {
        {"rectangle", &CHatchAreaDlg::OnBnClickedBtnHatchRect,
         {{Input::click, {10, 10}, kKept}, {Input::move, {3, 4}, kKept}, {Input::click, {0, 0}, kKept}},
         {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}},
        {"flat rectangle corners ignored", &CHatchAreaDlg::OnBnClickedBtnHatchRect,
         {{Input::click, {0, 0}, kKept}, {Input::click, {10, 0.00005}, kKept}, {Input::click, {0.00005, 10}, kKept},
          {Input::click, {10, 5}, kKept}},
         {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}},
        {"polygon closed by Space, first vertex ignored", &CHatchAreaDlg::OnBnClickedBtnHatchPoly,
         {{Input::click, a, kKept}, {Input::click, b, kKept}, {Input::click, a, kKept}, {Input::click, c, kKept},
          {Input::heldSpace, {}, kKept}, {Input::space, {}, kKept}},
         {a, b, c, a}},
        {"polygon closed by a double click", &CHatchAreaDlg::OnBnClickedBtnHatchPoly,
         {{Input::click, a, kKept}, {Input::click, b, kKept}, {Input::click, c, kKept}, {Input::doubleClick, d, kKept}},
         {a, b, c, a}},
    };
    for (const PolygonCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears the previous case's outline, so that the count of one below belongs to this case
        // alone.
        m_doc.EraseAllData();
        Choose(test.button, 1);
        Run(kSolidFillCommand);
        Play(test.events);
        const auto outlines = Outlines();
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_TRUE(SameVertices(VerticesOf(outlines[0].second), test.stored));
        EXPECT_TRUE(outlines[0].second.IsCompoundCurveShow());
    }

    // A double click where the press added nothing new closes nothing.
    m_doc.EraseAllData();
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchPoly, 1);
    Run(kSolidFillCommand);
    // Only a and b are vertices here, and the double click at c does not supply the third one a
    // polygon needs.
    Play({{Input::click, a, kKept}, {Input::click, b, kKept}, {Input::doubleClick, c, kKept}});
    EXPECT_TRUE(Outlines().empty());

    struct ArcCase {
        const char* name;
        AreaButton button;
        std::vector<CDPoint> clicks;
        double radius, start, sweep;
    };
    // The repeated clicks would give a radius of 0 or a sweep of 0 and are ignored. For the
    // circle, (3, 4) gives the radius 5. For the arc, (10, 0) sets radius 10 and start angle 0,
    // while (0, -5) gives only a direction: 270 degrees from the start, its distance of 5 unused.
    const ArcCase arcs[] = {
        {"circle", &CHatchAreaDlg::OnBnClickedBtnHatchCirc, {{0, 0}, {0, 0}, {3, 4}}, 5, 0, 360},
        {"arc", &CHatchAreaDlg::OnBnClickedBtnHatchArc, {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {0, -5}}, 10, 0, 270},
    };
    for (const ArcCase& test : arcs) {
        SCOPED_TRACE(test.name);
        m_doc.EraseAllData();
        Choose(test.button, 1);
        Run(kSolidFillCommand);
        for (const CDPoint& click : test.clicks) {
            Play({{Input::click, click, kKept}});
        }
        const auto outlines = Outlines();
        ASSERT_EQ(outlines.size(), 1u);
        const CCompoundCurve& outline = outlines[0].second;
        // A circle is stored like an arc, as a single entry in the arc list with a sweep of 360.
        ASSERT_EQ(outline.Arcs().GetSize(), 1);
        EXPECT_EQ(outline.Polylines().GetSize(), 0);
        const CDArc& arc = outline.Arcs()[0];
        EXPECT_NEAR(arc.Radius(), test.radius, 1e-9);
        EXPECT_NEAR(arc.StartAngle(), test.start, 1e-9);
        EXPECT_NEAR(arc.SweepAngle(), test.sweep, 1e-9);
        EXPECT_EQ(arc.GetDirection(), 0);
        EXPECT_NEAR(arc.CenterPtX(), 0, 1e-9);
        EXPECT_TRUE(outline.IsCompoundCurveShow());
    }
    ExpectNoScriptFailures();
}

// Two frames and a hollow-out give two fills, each with its own frame and
// the one hollow-out; the outlines and fills are one undo step; the
// command shows no prompt.
TEST_F(HatchToolsTest, SolidFillStoresOneFillPerFrameAsOneUndoStep)
{
    const QString prompt = Prompt();
    // Counted before the command starts, so that the single step expected at the end covers the
    // outlines as well as the fills.
    const qsizetype undoSteps = m_doc.UndoCount();
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchRect, 1);
    Run(kSolidFillCommand);
    Rectangle({0, 0}, {10, 10});
    Rectangle({20, 0}, {30, 10});
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchCirc, 0);
    // The right click ends the frames and opens the area dialog again, where the queued circle
    // button starts the hollow-out. The next two clicks give it centre (5, 5) and radius 2.
    Play({{Input::rightClick, {50, 50}, kKept}});
    Play({{Input::click, {5, 5}, kKept}, {Input::click, {7, 5}, kKept}});
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchDecd, 0);
    Play({{Input::rightClick, {50, 50}, kKept}});
    ExpectNoScriptFailures();

    const auto outlines = Outlines();
    ASSERT_EQ(outlines.size(), 3u);
    const auto fills = Elements<CHatchPaint>();
    ASSERT_EQ(fills.size(), 2u);
    // Outlines 0 and 1 are the rectangles and outline 2 is the circle, drawn last. Both fills must
    // name the circle, although it lies within the first rectangle only.
    for (size_t i = 0; i < fills.size(); ++i) {
        const CHatchPaint& fill = fills[i].second;
        EXPECT_EQ(fill.GetFrameShapeID(), outlines[i].first);
        EXPECT_EQ(fill.GetHollowOutShapeNumber(), 1u);
        CUIntArray hollowOuts;
        fill.GetHollowOutShapeID(hollowOuts);
        ASSERT_EQ(hollowOuts.GetSize(), 1);
        EXPECT_EQ(hollowOuts[0], outlines[2].first);
    }
    EXPECT_EQ(Prompt(), prompt);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    // One undo has to remove both kinds of element, or a fill could be left naming a frame that is
    // gone.
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_TRUE(Elements<CHatchPaint>().empty());
    EXPECT_TRUE(Outlines().empty());
}

// Overlapping rectangle frames become A minus B and B minus A under their
// IDs (not shown); a circle and a rectangle stay; two crossing circles
// become arc chains whose regions are each circle minus the other.
TEST_F(HatchToolsTest, OverlappingFramesAreCutApart)
{
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchRect, 1);
    Run(kSolidFillCommand);
    Rectangle({0, 0}, {10, 10});
    // The ID is taken before the second rectangle is drawn, to show that the cut changes the first
    // outline under its old ID and does not store a new one.
    const UINT first = Outlines()[0].first;
    Rectangle({5, 5}, {15, 15});
    auto outlines = Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].first, first);
    using Set = std::set<std::pair<double, double>>;
    // The squares share the area from (5, 5) to (10, 10). Each loses it and becomes an L shape
    // with six vertices; (5, 5) is the inner corner of the first and (10, 10) that of the second.
    EXPECT_EQ(VertexSet(VerticesOf(outlines[0].second)), (Set{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}));
    EXPECT_EQ(VertexSet(VerticesOf(outlines[1].second)), (Set{{15, 15}, {5, 15}, {5, 10}, {10, 10}, {10, 5}, {15, 5}}));
    EXPECT_FALSE(outlines[0].second.IsCompoundCurveShow());
    EXPECT_FALSE(outlines[1].second.IsCompoundCurveShow());

    // No drawing takes a circle and a rectangle as frames of one command
    // (a right click after a frame starts the hollow-outs): cut them directly.
    m_doc.EraseAllData();
    CDCircle circle;
    // The circle of radius 6 reaches x = 6 and the rectangle begins at x = 3, so the two do
    // overlap. They are kept whole because of their kinds, not because they lie apart.
    circle.SetDCircle(CDPoint(0, 0), 6, 1, 1, 1, 1, FALSE);
    CCompoundCurve circleOutline;
    circleOutline.SetCompoundCurve(circle, 1);
    CDPointArray corners;
    for (const CDPoint& p : {CDPoint(3, -2), CDPoint(12, -2), CDPoint(12, 2), CDPoint(3, 2), CDPoint(3, -2)}) {
        corners.Add(p);
    }
    CCompoundCurve rectangleOutline;
    rectangleOutline.SetCompoundCurve(CDCline(corners, 1, 1, 1, 1, FALSE), 1);
    FrameCutter cutter;
    // The outline must be in the document before its ID is appended. The second call is the one
    // that finds an earlier frame to compare with.
    cutter.Append(m_view, m_doc.AddDrawData(circleOutline));
    cutter.Append(m_view, m_doc.AddDrawData(rectangleOutline));
    outlines = Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    CDCircle kept;
    EXPECT_TRUE(outlines[0].second.GetCompoundCurve(kept));
    EXPECT_TRUE(SameVertices(VerticesOf(outlines[1].second), {corners.begin(), corners.end()}));
    EXPECT_TRUE(outlines[0].second.IsCompoundCurveShow());
    EXPECT_TRUE(outlines[1].second.IsCompoundCurveShow());

    m_doc.EraseAllData();
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchCirc, 1);
    Run(kSolidFillCommand);
    // Both circles have radius 5, with centres at x = 0 and x = 6, so on the x axis they overlap
    // from 1 to 5.
    Play({{Input::click, {0, 0}, kKept}, {Input::click, {5, 0}, kKept}});
    Play({{Input::click, {6, 0}, kKept}, {Input::click, {11, 0}, kKept}});
    outlines = Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    struct Probe {
        CDPoint point;
        bool inFirst, inSecond;
    };
    // x = 3 lies in both circles and must end up in neither region. -3 and 9 each lie in one
    // circle only, and 20 lies in none.
    const Probe probes[] = {{{-3, 0}, true, false}, {{3, 0}, false, false}, {{9, 0}, false, true}, {{20, 0}, false, false}};
    HatchRegion regions[2];
    for (int k = 0; k < 2; ++k) {
        const CCompoundCurve& outline = outlines[static_cast<size_t>(k)].second;
        EXPECT_EQ(outline.Polylines().GetSize(), 0);
        // Each chain holds two arcs. The test checks the regions they enclose and not the angles
        // of the arcs.
        EXPECT_EQ(outline.Arcs().GetSize(), 2);
        EXPECT_FALSE(outline.IsCompoundCurveShow());
        regions[k].AddFrame(outline.Arcs());
    }
    for (const Probe& probe : probes) {
        EXPECT_EQ(regions[0].PtInRegion(probe.point) != FALSE, probe.inFirst) << probe.point.X();
        EXPECT_EQ(regions[1].PtInRegion(probe.point) != FALSE, probe.inSecond) << probe.point.X();
    }
    ExpectNoScriptFailures();
}

// The values dialog shows its four values; only pitch and angle are used;
// the base line lies on the lower edge of the frame at every zoom.
TEST_F(HatchToolsTest, LineHatchingTakesPitchAndAngleAndAZoomFreeBaseLine)
{
    // The zoom is set before the command starts, and the coordinates of the base line are compared
    // exactly, so a rounding through screen pixels would show at one of these zooms.
    for (const int zoom : {10, 100, 400}) {
        SCOPED_TRACE(zoom);
        m_doc.EraseAllData();
        m_view->SetZoom(zoom);
        m_view->Invalidate();
        Choose(&CHatchAreaDlg::OnBnClickedBtnHatchRect, 1);
        Run(kLineHatchCommand);
        Rectangle({0, 0}, {100, 50});
        Choose(&CHatchAreaDlg::OnBnClickedBtnHatchDecd, 0);
        m_answers.Answer<CHatchingDlg>(IDOK, [](CHatchingDlg& dialog) {
            // These values must appear anew on each pass. The 4 and 3.0 set below are accepted by
            // the dialog, yet the next pass expects 1 and 10.0 again.
            EXPECT_EQ(dialog.GetHatchingPitch(), 500.0);
            EXPECT_EQ(dialog.GetHatchingAngle(), 45.0);
            EXPECT_EQ(dialog.GetHatchingNumber(), 1u);
            EXPECT_EQ(dialog.GetHatchingSpace(), 10.0);
            dialog.SetHatchingNumber(4);
            dialog.SetHatchingSpace(3.0);
        });
        // This one click uses two queued answers: the decide button of the area dialog, then OK in
        // the values dialog.
        Play({{Input::rightClick, {200, 200}, kKept}});
        ExpectNoScriptFailures();
        const auto hatchings = Elements<CHatchValue>();
        ASSERT_EQ(hatchings.size(), 1u);
        const CHatchValue& hatching = hatchings[0].second;
        CDSlineArray lines;
        CHatchSpaceArray spaces;
        CHatchSpaceArray angles;
        ASSERT_TRUE(hatching.GetHatchingLines(lines));
        hatching.GetHatchingSpaces(spaces);
        hatching.GetHatchingAngles(angles);
        // One line although the number was set to 4, and below one spacing of 500 although the
        // space was set to 3.0.
        ASSERT_EQ(lines.GetSize(), 1);
        ASSERT_EQ(spaces.GetSize(), 1);
        EXPECT_EQ(spaces[0], 500.0);
        EXPECT_EQ(angles[0], 45.0);
        EXPECT_EQ(lines[0].StartPtX(), 0.0);
        EXPECT_EQ(lines[0].StartPtY(), 0.0);
        EXPECT_EQ(lines[0].EndPtX(), 100.0);
        EXPECT_EQ(lines[0].EndPtY(), 0.0);
        // The base line carries the document's current pen codes, while the hatching element
        // itself is expected to have code 1 for all three.
        EXPECT_EQ(lines[0].ColorCode(), m_doc.ColorCode());
        EXPECT_EQ(lines[0].TypeCode(), m_doc.PnTypCode());
        EXPECT_EQ(lines[0].WidthCode(), m_doc.PnWdtCode());
        EXPECT_EQ(hatching.ColorCode(), 1u);
        EXPECT_EQ(hatching.TypeCode(), 1u);
        EXPECT_EQ(hatching.WidthCode(), 1u);
    }
}

// A pitch not above 0 is refused with the range warning and the dialog
// comes again; Cancel there stores no hatching.
TEST_F(HatchToolsTest, PitchNotAboveZeroIsRefusedAndAskedAgain)
{
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchRect, 1);
    Run(kLineHatchCommand);
    Rectangle({0, 0}, {100, 50});
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchDecd, 0);
    // Two refused answers and the Cancel are queued together, because the dialog comes back within
    // the same right click. It must show 500 each time, so a refused pitch is not kept as the new
    // starting value.
    for (const double pitch : {0.0, -1.0}) {
        m_answers.Answer<CHatchingDlg>(IDOK, [pitch](CHatchingDlg& dialog) {
            EXPECT_EQ(dialog.GetHatchingPitch(), 500.0);
            dialog.SetHatchingPitch(pitch);
        });
    }
    m_answers.Answer<CHatchingDlg>(IDCANCEL);
    Play({{Input::rightClick, {200, 200}, kSelectionPrompt}});
    ExpectNoScriptFailures();
    const QString warning = QStringLiteral("配置ピッチ は 0.0 より大きな 数値を入力してください。");
    EXPECT_EQ(m_messages.Texts(), (QStringList{warning, warning}));
    EXPECT_TRUE(Elements<CHatchValue>().empty());
    // The rectangle was stored when it was drawn, so cancelling the values dialog leaves it in the
    // document.
    EXPECT_EQ(Outlines().size(), 1u);
}

// The base line list is emptied first: a region of nothing (an ellipse
// frame) leaves it empty, also after a call that filled it.
TEST_F(HatchToolsTest, BaseLineOfAnUnmeasurableRegionIsNone)
{
    CCompoundCurve rectangle;
    CDPointArray points;
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 5), CDPoint(0, 5), CDPoint(0, 0)}) {
        points.Add(p);
    }
    rectangle.SetCompoundCurve(CDCline(points, 1, 1, 1, 1, FALSE), 1);
    CDEllipse ellipse;
    ellipse.SetDEllipse(CDPoint(0, 0), 10, 5, 0);
    CCompoundCurve ellipseOutline;
    ellipseOutline.SetCompoundCurve(ellipse, 1);
    CUIntArray rectangleFrame;
    rectangleFrame.Add(m_doc.AddDrawData(rectangle));
    CUIntArray ellipseFrame;
    ellipseFrame.Add(m_doc.AddDrawData(ellipseOutline));
    const CUIntArray none;

    CHatchValueDraw tool;
    CDSlineArray lines;
    // The first call tests a fresh tool. The rectangle then fills the list, and the last call
    // shows that the old line does not survive a region that yields none.
    tool.SetFirstHatchLine(m_view, ellipseFrame, none);
    EXPECT_FALSE(tool.GetFirstHatchLine(lines));
    tool.SetFirstHatchLine(m_view, rectangleFrame, none);
    ASSERT_TRUE(tool.GetFirstHatchLine(lines));
    EXPECT_TRUE(LineIs(lines[0], {0, 0, 10, 0}));
    tool.SetFirstHatchLine(m_view, ellipseFrame, none);
    EXPECT_FALSE(tool.GetFirstHatchLine(lines));
}

// Cancel before any frame: nothing stored, no undo step, back to the
// selection; after two frames they stay as one undo step.
TEST_F(HatchToolsTest, CancelInTheAreaDialog)
{
    const qsizetype undoSteps = m_doc.UndoCount();
    m_answers.Answer<CHatchAreaDlg>(IDCANCEL);
    Run(kSolidFillCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kSelectionPrompt));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    // The cast also gives null when there is no current tool, so this holds for any state in which
    // no hatching tool is active.
    EXPECT_EQ(dynamic_cast<CHatchDraw*>(m_view->CurrentTool()), nullptr);

    // The first Cancel brought up the selection prompt. The kept prompt has to be set again, since
    // the clicks below check for it.
    m_view->SetTxtStatusBar(QString::fromUtf16(kKept));
    Choose(&CHatchAreaDlg::OnBnClickedBtnHatchRect, 1);
    Run(kSolidFillCommand);
    Rectangle({0, 0}, {10, 10});
    Rectangle({20, 0}, {30, 10});
    m_answers.Answer<CHatchAreaDlg>(IDCANCEL);
    Play({{Input::rightClick, {50, 50}, kSelectionPrompt}});
    ExpectNoScriptFailures();
    EXPECT_EQ(Outlines().size(), 2u);
    // Still counted from the start of the test: the first Cancel added no step, and the two
    // rectangles together make one.
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(dynamic_cast<CHatchDraw*>(m_view->CurrentTool()), nullptr);
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_TRUE(Outlines().empty());
}

// A polyline touching itself at one vertex splits in two; one crossing
// itself inside two segments does not split.
TEST(HatchDrawPolygons, SeparateCrossPolygonSplitsOnlyAtRepeatedVertices)
{
    auto polyline = [](std::initializer_list<CDPoint> points) {
        CDPointArray array;
        for (const CDPoint& p : points) {
            array.Add(p);
        }
        return CDCline(array, 1, 1, 1, 1, FALSE);
    };
    CArray<CDCline> parts;
    const CDCline touching = polyline(
        {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}, {0, 0}});
    // (10, 10) occurs twice. The stretch between its two occurrences becomes the second part, and
    // the remaining vertices close up as the first.
    ASSERT_TRUE(CHatchDraw::SeparateCrossPolygon(touching, parts));
    ASSERT_EQ(parts.GetSize(), 2);
    CDPointArray first;
    CDPointArray second;
    parts[0].LinePts(first);
    parts[1].LinePts(second);
    EXPECT_TRUE(SameVertices({first.begin(), first.end()}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_TRUE(SameVertices({second.begin(), second.end()}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}));

    const CDCline bowTie = polyline({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
    // The diagonals cross at (5, 5), which is not a vertex, so there is nothing to split at. The
    // list still held two parts from the call above and must come back empty.
    EXPECT_FALSE(CHatchDraw::SeparateCrossPolygon(bowTie, parts));
    EXPECT_EQ(parts.GetSize(), 0);
}

// The area tools' bands are drawn not-XOR: moved and erased they leave the
// screen as it was; after a repaint they show once.
TEST_F(HatchToolsTest, AreaBandsLeaveTheScreenAsItWas)
{
    // Each tool is listed with the clicks it needs before moving the mouse shows its band: one for
    // the rectangle and circle, two for the polygon and arc.
    const std::pair<AreaButton, std::vector<CDPoint>> tools[] = {
        {&CHatchAreaDlg::OnBnClickedBtnHatchRect, {{5000, 5000}}},
        {&CHatchAreaDlg::OnBnClickedBtnHatchCirc, {{15000, 9000}}},
        {&CHatchAreaDlg::OnBnClickedBtnHatchPoly, {{5000, 5000}, {20000, 6000}}},
        {&CHatchAreaDlg::OnBnClickedBtnHatchArc, {{15000, 9000}, {20000, 9000}}},
    };
    for (const auto& [button, clicks] : tools) {
        Choose(button, 1);
        Run(kSolidFillCommand);
        // The cross cursor follows the mouse and would make the screens differ for a reason other
        // than the band.
        CCadFunc::CrossCursorOff();
        m_view->Invalidate();
        // QImage::copy makes a deep copy, so later drawing on the view cannot alter the picture
        // kept for comparison.
        const QImage before = m_view->Screen().copy();
        for (const CDPoint& click : clicks) {
            Play({{Input::click, click, kKept}});
        }
        // Six moves, from (6700, 5900) to (15200, 10400). Each has to remove the previous band by
        // drawing it a second time, so a missed erase would leave a trace on the screen.
        for (int i = 1; i <= 6; ++i) {
            Play({{Input::move, {5000.0 + 1700 * i, 5000.0 + 900 * i}, kKept}});
        }
        const QImage banded = m_view->Screen().copy();
        // Without a visible band the final comparison with the earlier screen would prove nothing.
        EXPECT_NE(banded, before);
        m_view->Invalidate();
        // The repaint must draw the band exactly once: a second not-XOR pass would wipe it out
        // again.
        EXPECT_EQ(m_view->Screen(), banded);
        // One right click for each click made, to step the tool back to its start. Only then is
        // the screen compared with the one taken before the first click.
        for (size_t i = 0; i < clicks.size(); ++i) {
            Play({{Input::rightClick, {30000, 3000}, kKept}});
        }
        EXPECT_EQ(m_view->Screen(), before);
        EXPECT_TRUE(Outlines().empty());
    }
    ExpectNoScriptFailures();
}

}  // namespace drawtest
