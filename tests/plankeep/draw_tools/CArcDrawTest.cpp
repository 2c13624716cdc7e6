// The arc tool as a user drives it through the view, and the assist arcs
// other tools draw with it.
#include "core/draw_tools/CArcDraw.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDArc.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kArcCommand = 42055;
const char16_t* const kArcCentre = u"[円弧：半径任意] 中心点を指示してください。";
const char16_t* const kArcStart = u"[円弧：半径任意] 円弧の起点を指示してください。";
const char16_t* const kArcEnd = u"[円弧：半径任意] 円弧の終点を指示してください。";

class ArcDrawTest : public DrawToolTest {
protected:
    CArcDraw* Tool() const { return dynamic_cast<CArcDraw*>(m_view->CurrentTool()); }

    std::vector<std::pair<UINT, CDArc>> Arcs() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        return arcs;
    }
};

// The arc runs counter-clockwise from the start point's direction to the
// end point's; the radius comes from the start point; the start arrow sits
// at the arc's start and the end arrow at its end.
TEST_F(ArcDrawTest, ArcRunsCounterClockwiseFromTheStartWithTheArrowsWhereTheyWereDrawn)
{
    struct Case {
        CDPoint start;
        CDPoint end;
        double radius, startAngle, sweep;
    };
    const Case cases[] = {
        {{10, 0}, {0, 5}, 10, 0, 90},
        {{0, 10}, {10, 0}, 10, 90, 270},
        {{0, -4}, {3, 0}, 4, 270, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.X() << ", " << c.start.Y());
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kArcCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kArcCentre));
        ASSERT_NE(Tool(), nullptr);
        Play({{Input::click, {0, 0}, kArcStart},
              {Input::click, {0, 0}, kArcStart},
              {Input::move, {5, 5}, kArcStart},
              {Input::click, c.start, kArcEnd},
              {Input::click, c.start, kArcEnd},
              {Input::move, {-5, -5}, kArcEnd},
              {Input::click, c.end, kArcCentre}});
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), 1u);
        const CDArc& arc = arcs[0].second;
        EXPECT_NEAR(arc.CenterPtX(), 0, 1e-9);
        EXPECT_NEAR(arc.CenterPtY(), 0, 1e-9);
        EXPECT_NEAR(arc.Radius(), c.radius, 1e-9);
        EXPECT_NEAR(arc.StartAngle(), c.startAngle, 1e-9);
        EXPECT_NEAR(arc.SweepAngle(), c.sweep, 1e-9);
        EXPECT_EQ(arc.GetDirection(), 0);
        EXPECT_EQ(ArrowsOf(arcs[0].first), std::make_pair(kStartArrowCode, kEndArrowCode));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }
}

// An end point on the start ray gives an empty arc: the click is ignored.
// A right click then asks for the start again, a second one for the centre.
TEST_F(ArcDrawTest, EndOnTheStartRayIsIgnoredAndRightClicksStepBack)
{
    Run(kArcCommand);
    Play({{Input::click, {0, 0}, kArcStart},
          {Input::click, {10, 0}, kArcEnd},
          {Input::click, {20, 0}, kArcEnd},
          {Input::rightClick, {5, 5}, kArcStart},
          {Input::rightClick, {5, 5}, kArcCentre}});
    EXPECT_TRUE(Arcs().empty());
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

// On a missing current layer the arc is not stored: no arrow entry under
// any ID and no undo step.
TEST_F(ArcDrawTest, MissingLayerStoresNoArc)
{
    CDrawLayer absent;
    ASSERT_FALSE(m_doc.SearchLayerData(300, absent));
    m_doc.SetLayerCode(300);
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    Run(kArcCommand);
    Play({{Input::click, {0, 0}, kArcStart}, {Input::click, {10, 0}, kArcEnd}, {Input::click, {0, 5}, kArcCentre}});
    EXPECT_TRUE(Arcs().empty());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
}

// A clockwise assist arc is drawn as the same arc read counter-clockwise
// and the tool remembers that it turned it round; an arc on a missing
// layer draws nothing.
TEST_F(ArcDrawTest, DrawArcDrawsAClockwiseArcAsTheSameArc)
{
    CArcDraw tool;
    const CDArc clockwise(CDPoint(0, 0), 10, 1, 90, 90, 1, 1, 1, 1, 0);
    const CDArc counterClockwise(CDPoint(0, 0), 10, 0, 0, 90, 1, 1, 1, 1, 0);
    const std::unique_ptr<CDC> turned = PreparedRecorder();
    tool.DrawArc(m_view, turned.get(), clockwise, 0);
    EXPECT_TRUE(tool.IsArcReverse());
    const std::unique_ptr<CDC> plain = PreparedRecorder();
    tool.DrawArc(m_view, plain.get(), counterClockwise, 0);
    EXPECT_FALSE(tool.IsArcReverse());
    const std::vector<DcRecord>& records = turned->GetRecorder()->GetRecords();
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(records.size(), plain->GetRecorder()->GetRecords().size());
    EXPECT_EQ(records[0].points, plain->GetRecorder()->GetRecords()[0].points);

    const std::unique_ptr<CDC> byValues = PreparedRecorder();
    tool.DrawArc(m_view, byValues.get(), CDPoint(0, 0), 10, 1, 90, 90, 0);
    EXPECT_TRUE(tool.IsArcReverse());
    ASSERT_EQ(byValues->GetRecorder()->GetRecords().size(), records.size());
    EXPECT_EQ(byValues->GetRecorder()->GetRecords()[0].points, records[0].points);
    CDArc absent(clockwise);
    absent.SetLineAttribute(300, 1, 1, 1, 0);
    const std::unique_ptr<CDC> missing = PreparedRecorder();
    tool.DrawArc(m_view, missing.get(), absent, 0);
    EXPECT_TRUE(missing->GetRecorder()->GetRecords().empty());
}

}  // namespace drawtest
