// The three-point and bulge arc tools as a user drives them through the
// view: the arc through three points, and the arc over a chord through a
// bulge point given by the mouse or at a fixed distance.
#include "core/draw_tools/CTreArcDraw.h"

#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/elements/CDArc.h"
#include "platform/CPen.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <numbers>

namespace drawtest {

inline constexpr UINT kThreePointArcCommand = 42056;
inline constexpr UINT kBulgeArcCommand = 42058;
const char16_t* const kTreArcFirst = u"[円弧：３点指示] １点目を指示してください。";
const char16_t* const kTreArcSecond = u"[円弧：３点指示] ２点目を指示してください。";
const char16_t* const kTreArcThird = u"[円弧：３点指示] ３点目を指示してください。";
const char16_t* const kChordStart = u"[円弧：張出] 弦の起点を指示してください。";
const char16_t* const kChordEnd = u"[円弧：張出] 弦の終点を指示してください。";
const char16_t* const kBulgePass = u"[円弧：張出] 通過点を指示してください。";
const char16_t* const kBulgeSide = u"[円弧：張出] 方向を指示してください。";

struct ArcShape {
    double cx, cy, radius, start, sweep;
};

class TreArcDrawTest : public DrawToolTest {
protected:
    // The bulge setting lives in the prototype for the whole run: each test
    // leaves it as the library starts it.
    ~TreArcDrawTest() override
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) {
            dialog.SpecifyFixedPro(1);
            dialog.SetFixedProjection(1000.0);
        });
        answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) { dialog.SpecifyFixedPro(0); });
        m_commands.Execute(kBulgeArcCommand);
        m_commands.Execute(kBulgeArcCommand);
    }
    void StartBulge(int fixed, double projection)
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CProArcDL>(IDOK, [fixed, projection](CProArcDL& dialog) {
            dialog.SpecifyFixedPro(fixed);
            dialog.SetFixedProjection(projection);
        });
        Run(kBulgeArcCommand);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
    std::vector<std::pair<UINT, CDArc>> Arcs() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        return arcs;
    }
    // The one stored arc has the shape (to four decimals), runs counter-
    // clockwise and carries the arrows of the ends given.
    void ExpectOneArc(const ArcShape& shape, std::pair<UINT, UINT> arrows)
    {
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), 1u);
        const CDArc& arc = arcs[0].second;
        EXPECT_NEAR(arc.CenterPtX(), shape.cx, 1e-4);
        EXPECT_NEAR(arc.CenterPtY(), shape.cy, 1e-4);
        EXPECT_NEAR(arc.Radius(), shape.radius, 1e-4);
        EXPECT_NEAR(arc.StartAngle(), shape.start, 1e-4);
        EXPECT_NEAR(arc.SweepAngle(), shape.sweep, 1e-4);
        EXPECT_EQ(arc.GetDirection(), 0);
        EXPECT_EQ(ArrowsOf(arcs[0].first), arrows);
    }
};

// The arc through three points is stored counter-clockwise; when the way
// from the first point runs clockwise, the start arrow goes to the stored
// end. A third point in line with the others is ignored.
TEST_F(TreArcDrawTest, ThreePointArcRunsCounterClockwiseWithTheStartArrowAtTheFirstPoint)
{
    struct Case {
        CDPoint first, passing, last;
        std::pair<UINT, UINT> arrows;
    };
    const Case cases[] = {
        {{10, 0}, {0, 10}, {-10, 0}, {kStartArrowCode, kEndArrowCode}},
        {{-10, 0}, {0, 10}, {10, 0}, {kEndArrowCode, kStartArrowCode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.X());
        m_doc.EraseAllData();
        Run(kThreePointArcCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kTreArcFirst));
        const qsizetype undoSteps = m_doc.UndoCount();
        // On the line through the first two points: ignored.
        const CDPoint inLine(2 * c.passing.X() - c.first.X(), 2 * c.passing.Y() - c.first.Y());
        Play({{Input::click, c.first, kTreArcSecond},
              {Input::click, c.first, kTreArcSecond},
              {Input::move, {3, 3}, kTreArcSecond},
              {Input::click, c.passing, kTreArcThird},
              {Input::move, {0, -5}, kTreArcThird},
              {Input::click, inLine, kTreArcThird},
              {Input::click, c.passing, kTreArcThird},
              {Input::click, c.last, kTreArcFirst}});
        ExpectOneArc({0, 0, 10, 0, 180}, c.arrows);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }
}

// Right clicks step back: from the third point to the second, from the
// second to the first; one more ends the three-point tool.
TEST_F(TreArcDrawTest, RightClicksStepBackAndEndTheThreePointTool)
{
    Run(kThreePointArcCommand);
    Play({{Input::click, {0, 0}, kTreArcSecond},
          {Input::click, {10, 0}, kTreArcThird},
          {Input::rightClick, {5, 5}, kTreArcSecond},
          {Input::click, {0, 10}, kTreArcThird},
          {Input::click, {-10, 0}, kTreArcFirst}});
    ExpectOneArc({-5, 5, std::sqrt(50.0), 315, 270}, {kStartArrowCode, kEndArrowCode});
    Play({{Input::click, {0, 0}, kTreArcSecond},
          {Input::rightClick, {5, 5}, kTreArcFirst},
          {Input::rightClick, {5, 5}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// The mouse bulge: the arc over the chord through the point of the chord's
// perpendicular bisector nearest the mouse.
TEST_F(TreArcDrawTest, MouseBulgeGivesTheArcThroughThePointOnTheBisector)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) {
        EXPECT_EQ(dialog.IsSpecifiedFixPro(), 0);
        EXPECT_EQ(dialog.FixedProjection(), 1000.0);
    });
    Run(kBulgeArcCommand);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    EXPECT_EQ(Prompt(), QString::fromUtf16(kChordStart));
    Play({{Input::click, {0, 0}, kChordEnd},
          {Input::click, {10, 0}, kBulgePass},
          {Input::move, {2, -4}, kBulgePass},
          {Input::click, {7, 0}, kBulgePass},
          {Input::click, {5, 3}, kChordStart}});
    ExpectOneArc({5, -8.0 / 3.0, 17.0 / 3.0, 28.0725, 123.8550}, {kEndArrowCode, kStartArrowCode});
}

// The fixed bulge: any point on a side of the chord puts the bulge point at
// the fixed distance on that side; a value of 0 or less is refused.
TEST_F(TreArcDrawTest, FixedBulgeTakesOnlyTheSideOfTheChord)
{
    m_messages.Clear();
    ScriptedDialogAnswerer answerer;
    answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) {
        dialog.SpecifyFixedPro(1);
        dialog.SetFixedProjection(0.0);
    });
    answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) {
        EXPECT_EQ(dialog.IsSpecifiedFixPro(), 1);
        EXPECT_EQ(dialog.FixedProjection(), 1000.0);
        dialog.SetFixedProjection(2.0);
    });
    Run(kBulgeArcCommand);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("張出値 は 0.0 より大きな 数値を入力してください。")});
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    // Through (5, 2) above the chord, (5, -2) below it.
    const ArcShape above{5, -5.25, 7.25, std::atan2(5.25, 5.0) * 180.0 / std::numbers::pi,
                         180.0 - 2.0 * std::atan2(5.25, 5.0) * 180.0 / std::numbers::pi};
    const ArcShape below{5, 5.25, 7.25, 180.0 + above.start, above.sweep};
    struct Case {
        CDPoint side;
        ArcShape shape;
        std::pair<UINT, UINT> arrows;
    };
    const Case cases[] = {
        {{-40, 30}, above, {kEndArrowCode, kStartArrowCode}},
        {{60, 0}, above, {kEndArrowCode, kStartArrowCode}},
        {{3, -1}, below, {kStartArrowCode, kEndArrowCode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side.Y());
        m_doc.EraseAllData();
        Play({{Input::click, {0, 0}, kChordEnd},
              {Input::click, {10, 0}, kBulgeSide},
              {Input::click, c.side, kChordStart}});
        ExpectOneArc(c.shape, c.arrows);
    }
}

// The arc through three points drawn for another tool in the context's
// pen: the same arc whichever way round the points come, the second way
// marked as turned round; nothing on a missing layer.
TEST_F(TreArcDrawTest, DrawTreArcDrawsTheArcThroughThePoints)
{
    CTreArcDraw tool;
    CPen red(PS_SOLID, 0, 0x0000FF);
    const std::unique_ptr<CDC> forward = PreparedRecorder();
    forward->SelectObject(&red);
    tool.DrawTreArc(m_view, forward.get(), CDPoint(10, 0), CDPoint(0, 10), CDPoint(-10, 0), 0);
    EXPECT_FALSE(tool.IsArcReverse());
    const std::unique_ptr<CDC> backward = PreparedRecorder();
    tool.DrawTreArc(m_view, backward.get(), CDPoint(-10, 0), CDPoint(0, 10), CDPoint(10, 0), 0);
    EXPECT_TRUE(tool.IsArcReverse());
    const std::vector<DcRecord>& records = forward->GetRecorder()->GetRecords();
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(records.size(), backward->GetRecorder()->GetRecords().size());
    EXPECT_EQ(records[0].points, backward->GetRecorder()->GetRecords()[0].points);
    EXPECT_EQ(records[0].pen.color, COLORREF{0x0000FF});

    m_doc.SetLayerCode(300);
    tool.InitializeFunc(m_view);
    const std::unique_ptr<CDC> missing = PreparedRecorder();
    tool.DrawTreArc(m_view, missing.get(), CDPoint(10, 0), CDPoint(0, 10), CDPoint(-10, 0), 0);
    EXPECT_TRUE(missing->GetRecorder()->GetRecords().empty());
}

}  // namespace drawtest
