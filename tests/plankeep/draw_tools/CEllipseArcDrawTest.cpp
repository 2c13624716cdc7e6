// The elliptic arc tool as a user drives it through the view: the
// reference ellipse of three points, then the start and end directions;
// and the storing rules of the ellipse tools on a missing layer.
#include "core/draw_tools/CEllipseArcDraw.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"
#include "tests/plankeep/draw_tools/FixedShapeTestSupport.h"

namespace drawtest {

inline constexpr UINT kEllipseArcCommand = 42063;
const char16_t* const kEllipseArcCentre = u"[楕円弧] 中心点を指示してください。";
const char16_t* const kEllipseArcSecond = u"[楕円弧] ２点目を指示してください。";
const char16_t* const kEllipseArcThird = u"[楕円弧] ３点目を指示してください。";
const char16_t* const kEllipseArcStart = u"[楕円弧] 楕円弧の起点を指示してください。";
const char16_t* const kEllipseArcEnd = u"[楕円弧] 楕円弧の終点を指示してください。";

struct EllipseArcValues {
    double radiusX, radiusY, rotation, start, end;
};

class EllipseArcDrawTest : public DrawToolTest {
protected:
    ~EllipseArcDrawTest() override { RestoreFixedShapePresets(m_commands); }

    CEllipseArcDraw* Tool() const { return dynamic_cast<CEllipseArcDraw*>(m_view->CurrentTool()); }

    std::vector<std::pair<UINT, CDEllipseArc>> EllipseArcs() const
    {
        std::vector<std::pair<UINT, CDEllipseArc>> arcs;
        m_doc.DrawDataMap<CDEllipseArc>().ForEach(
            [&arcs](UINT id, const CDEllipseArc& arc) { arcs.emplace_back(id, arc); });
        return arcs;
    }
    static ::testing::AssertionResult ArcIs(const CDEllipseArc& a, const EllipseArcValues& v)
    {
        const double values[] = {a.CenterPtX(), a.CenterPtY(), a.RadiusX(), a.RadiusY(),
                                 a.RotAngle(),  a.StartAngle(), a.EndAngle()};
        const double expected[] = {0, 0, v.radiusX, v.radiusY, v.rotation, v.start, v.end};
        for (int i = 0; i < 7; ++i) {
            if (std::fabs(values[i] - expected[i]) > 1e-9 || a.GetDirection() != 0) {
                return ::testing::AssertionFailure()
                       << a.RadiusX() << " x " << a.RadiusY() << " at " << a.RotAngle() << " from "
                       << a.StartAngle() << " to " << a.EndAngle() << " direction " << a.GetDirection();
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// Five clicks store the arc about the centre with the parameter angles of
// the start and end directions, as built (never normalised), with the
// start arrow at its start and the end arrow at its end, in one undo step.
// Clicks on earlier points and those that give nothing are ignored.
TEST_F(EllipseArcDrawTest, FiveClicksStoreTheArcWithItsArrows)
{
    struct Case {
        std::vector<Event> events;
        EllipseArcValues arc;
    };
    const Case cases[] = {
        {{{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {10, 0}, kEllipseArcThird},
          {Input::click, {0, 0}, kEllipseArcThird},
          {Input::click, {10, 0}, kEllipseArcThird},
          {Input::click, {20, 0}, kEllipseArcThird},
          {Input::click, {0, 5}, kEllipseArcStart},
          {Input::click, {0, 0}, kEllipseArcStart},
          {Input::click, {0, 20}, kEllipseArcEnd},
          {Input::click, {0, 0}, kEllipseArcEnd},
          {Input::click, {0, 20}, kEllipseArcEnd},
          {Input::click, {0, 40}, kEllipseArcEnd},
          {Input::click, {-10, 0}, kEllipseArcCentre}},
         {10, 5, 0, 90, 180}},
        {{{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {10, 0}, kEllipseArcThird},
          {Input::click, {0, 5}, kEllipseArcStart},
          {Input::click, {10, 0}, kEllipseArcEnd},
          {Input::click, {20, 0}, kEllipseArcEnd},
          {Input::click, {0, -1}, kEllipseArcCentre}},
         {10, 5, 0, 0, 270}},
        {{{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {10, 0}, kEllipseArcThird},
          {Input::click, {0, 5}, kEllipseArcStart},
          {Input::click, {0, -1}, kEllipseArcEnd},
          {Input::click, {1, 0}, kEllipseArcCentre}},
         {10, 5, 0, 270, 0}},
        {{{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {0, 10}, kEllipseArcThird},
          {Input::click, {5, 0}, kEllipseArcStart},
          {Input::click, {-1, 0}, kEllipseArcEnd},
          {Input::click, {0, -1}, kEllipseArcCentre}},
         {10, 5, 90, 90, 180}},
        {{{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {5, 0}, kEllipseArcThird},
          {Input::click, {0, 10}, kEllipseArcStart},
          {Input::click, {10, 10}, kEllipseArcEnd},
          {Input::click, {0, 10}, kEllipseArcCentre}},
         {5, 10, 0, 45, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.size());
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kEllipseArcCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEllipseArcCentre));
        ASSERT_NE(Tool(), nullptr);
        Play(c.events);
        const auto arcs = EllipseArcs();
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_TRUE(ArcIs(arcs[0].second, c.arc));
        EXPECT_EQ(ArrowsOf(arcs[0].first), std::make_pair(kStartArrowCode, kEndArrowCode));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }
}

// Each right click steps back one step and shows that step's prompt; the
// points given stay, so that only the step gone back to is picked again.
// At the second point it gives the arc up, and when idle it ends the tool.
TEST_F(EllipseArcDrawTest, RightClicksStepBackKeepingThePointsGiven)
{
    Run(kEllipseArcCommand);
    Play({{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {10, 0}, kEllipseArcThird},
          {Input::click, {0, 5}, kEllipseArcStart},
          {Input::click, {0, 20}, kEllipseArcEnd},
          {Input::rightClick, {3, 3}, kEllipseArcStart},
          {Input::rightClick, {3, 3}, kEllipseArcThird},
          {Input::rightClick, {3, 3}, kEllipseArcSecond},
          {Input::click, {20, 0}, kEllipseArcThird},
          {Input::click, {0, 3}, kEllipseArcStart},
          {Input::click, {0, 7}, kEllipseArcEnd},
          {Input::click, {-10, 0}, kEllipseArcCentre}});
    auto arcs = EllipseArcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(ArcIs(arcs[0].second, {20, 3, 0, 90, 180}));
    Play({{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::rightClick, {3, 3}, kEllipseArcCentre},
          {Input::click, {1, 1}, kEllipseArcSecond}});
    EXPECT_EQ(Tool()->GetDrawStep(), 1);
    Play({{Input::rightClick, {3, 3}, kEllipseArcCentre},
          {Input::rightClick, {3, 3}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(EllipseArcs().size(), 1u);
}

// The band of the start point: the reference ellipse, the radius line to
// the enclosing circle in the mouse's direction and the line from there
// parallel to the minor axis onto the ellipse.
TEST_F(EllipseArcDrawTest, StartBandProjectsTheEnclosingCircleOntoTheEllipse)
{
    Run(kEllipseArcCommand);
    Play({{Input::click, {0, 0}, kEllipseArcSecond},
          {Input::click, {10, 0}, kEllipseArcThird},
          {Input::click, {0, 5}, kEllipseArcStart},
          {Input::move, {10, 10}, kEllipseArcStart}});
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    Tool()->RedrawTmpData(m_view, dc.get());
    const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 3u);
    // 100 logical units a millimetre: (7.0711, 7.0711) on the circle and
    // (7.0711, 3.5355) on the ellipse.
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{CPoint(0, 0), CPoint(707, 707)}));
    EXPECT_EQ(records[1].points, (std::vector<CPoint>{CPoint(707, 707), CPoint(707, 354)}));
    for (const DcRecord& record : records) {
        EXPECT_EQ(record.rop2, R2_NOTXORPEN);
    }
}

// The assist forms draw the arc of their arguments normalised (radius X the
// larger, counter-clockwise): the same arc either way; nothing on a
// missing layer.
TEST_F(EllipseArcDrawTest, DrawEllipseArcDrawsTheArcNormalised)
{
    CEllipseArcDraw tool;
    const std::unique_ptr<CDC> byValues = PreparedRecorder();
    tool.DrawEllipseArc(m_view, byValues.get(), CDPoint(0, 0), 5, 10, 0, 1, 0, 90, 0);
    EXPECT_EQ(tool.GetDrawEllipseArcData().RadiusX(), 10.0);
    EXPECT_EQ(tool.GetDrawEllipseArcData().GetDirection(), 0);
    const std::vector<DcRecord>& records = byValues->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 1u);
    const std::unique_ptr<CDC> byArc = PreparedRecorder();
    tool.DrawEllipseArc(m_view, byArc.get(), CDEllipseArc(CDPoint(0, 0), 5, 10, 0, 1, 0, 90), 0);
    ASSERT_EQ(byArc->GetRecorder()->GetRecords().size(), 1u);
    EXPECT_EQ(byArc->GetRecorder()->GetRecords()[0].points, records[0].points);
    const std::unique_ptr<CDC> missing = PreparedRecorder();
    tool.DrawEllipseArc(m_view, missing.get(), CDEllipseArc(CDPoint(0, 0), 5, 10, 0, 1, 0, 90, 300, 1, 1, 1, 0), 0);
    EXPECT_TRUE(missing->GetRecorder()->GetRecords().empty());
}

// On a missing current layer an ellipse or an elliptic arc is not stored:
// no element, no arrow entry, no undo step, the drawing not modified.
TEST_F(EllipseArcDrawTest, EllipsesOnAMissingLayerStoreNothing)
{
    CDrawLayer absent;
    ASSERT_FALSE(m_doc.SearchLayerData(300, absent));
    m_doc.SetLayerCode(300);
    m_doc.SetModifiedFlag(FALSE);
    struct Case {
        UINT command;
        std::vector<CDPoint> clicks;
    };
    const Case cases[] = {
        {42060, {{0, 0}, {10, 0}, {3, 4}}},
        {42061, {{10, 20}, {2, 4}}},
        {kFixedEllipseCommand, {{0, 0}}},
        {kEllipseArcCommand, {{0, 0}, {10, 0}, {0, 5}, {0, 20}, {-10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CFixEllipseDL>(IDOK, [](CFixEllipseDL& dialog) { dialog.SpecifyFixedRotAng(1); });
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(c.command);
        ViewInputDriver driver(*m_view);
        for (const CDPoint& click : c.clicks) {
            driver.Click(click);
        }
        EXPECT_EQ(dynamic_cast<CDataDraw*>(m_view->CurrentTool())->GetDrawStep() == 0, c.command != kFixedEllipseCommand);
        EXPECT_EQ(m_doc.DrawDataMap<CDEllipse>().GetCount(), 0);
        EXPECT_TRUE(EllipseArcs().empty());
        EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
        EXPECT_EQ(m_doc.UndoCount(), undoSteps);
        EXPECT_FALSE(m_doc.IsModified());
    }
}

}  // namespace drawtest
