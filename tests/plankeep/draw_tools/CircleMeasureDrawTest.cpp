// The radius and diameter dimension tools as a user drives them: a picked
// circle or arc, then the position that gives the dimension's direction.
#include "core/draw_tools/CDiametMeasureDraw.h"
#include "core/draw_tools/CRadiusMeasureDraw.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CRadiusMeasure.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

namespace drawtest {

// Command IDs the view's command layer routes to the two tools; Run asserts that the command
// executes, so a wrong ID fails there.
inline constexpr UINT kRadiusMeasureCommand = 42071;
inline constexpr UINT kDiametMeasureCommand = 42072;
const char16_t* const kPickCircleOrArc = u"１つの円または円弧を選択してください。";

class CircleMeasureDrawTest : public MeasureToolTest {
protected:
    CircleMeasureDrawTest()
    {
        // A circle of radius 10 is picked apart from the drawing's frame only zoomed in.
        m_view->SetZoom(CVrdView::kMaxZoom);
        // Repaints at the new zoom before any test clicks.
        m_view->Invalidate();
    }
    void AddCircle() { m_doc.AddDrawData(CDCircle(CDPoint(0, 0), 10, m_doc.LayerCode(), 1, 1, 1, 0)); }
    // Start 0 and sweep 90 degrees: the arc runs from (10, 0) to (0, 10), so the negative x axis
    // lies outside its range.
    void AddQuarterArc() { m_doc.AddDrawData(CDArc(CDPoint(0, 0), 10, 0, 0, 90, m_doc.LayerCode(), 1, 1, 1, 0)); }
};

// The dimension runs from the centre to the circle towards the position,
// also beyond an arc's own range; the value reads along it.
TEST_F(CircleMeasureDrawTest, RadiusPointsFromTheCentreTowardsThePosition)
{
    // One input pair with the dimension expected from it; angle is the text's rotation in degrees.
    struct Case {
        bool arc;
        CDPoint pick, position;
        Ends line;
        CDPoint text;
        double angle;
    };
    // The arc's midpoint at 45 degrees, about (7.071, 7.071), is 10 from the centre and so lies on
    // the arc.
    const double half = 10.0 / std::sqrt(2.0);
    // Positions lie at distance 20, yet the lines end at 10: only the direction counts. The picks
    // point elsewhere than the positions, so a tool that took its direction from the pick would
    // fail.
    const Case cases[] = {
        {false, {0, -10}, {20, 0}, {0, 0, 10, 0}, {5, 0}, 0},
        {false, {0, -10}, {-20, 0}, {0, 0, -10, 0}, {-5, 0}, 180},
        {true, {half, half}, {-20, 0}, {0, 0, -10, 0}, {-5, 0}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.X());
        m_doc.EraseAllData();
        c.arc ? AddQuarterArc() : AddCircle();
        // Taken after the figure is added, so the later difference counts the tool's work alone.
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kRadiusMeasureCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
        auto* tool = dynamic_cast<CRadiusMeasureDraw*>(m_view->CurrentTool());
        ASSERT_NE(tool, nullptr);
        ClickAll({c.pick});
        EXPECT_EQ(tool->GetDrawStep(), 5);
        // The centre gives no direction: ignored.
        ClickAll({{0, 0}});
        // The click leaves the tool waiting, so the next one still serves as the position.
        EXPECT_TRUE(Stored<CRadiusMeasure>().empty());
        ClickAll({c.position});
        const auto stored = Stored<CRadiusMeasure>();
        ASSERT_EQ(stored.size(), 1u);
        const CRadiusMeasure& measure = stored[0].second;
        EXPECT_TRUE(LineIs(measure.MeasureLine(), c.line));
        EXPECT_TRUE(PointIs(measure.ArrowPoint(), c.line.x2, c.line.y2));
        EXPECT_EQ(measure.ArrowInOutCode(), 1u);
        EXPECT_EQ(measure.MeasureValue().CharData(), QStringLiteral("10.000"));
        EXPECT_TRUE(PointIs(measure.MeasureValue().PtText(), c.text.X(), c.text.Y()));
        // Text along a leftward radius stays at 180 degrees; it is not turned round to read
        // upright.
        EXPECT_NEAR(measure.MeasureValue().RotAngle(), c.angle, 1e-9);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
        EXPECT_EQ(tool->GetDrawStep(), 0);
        EXPECT_TRUE(m_messages.Requests().empty());
        m_view->InitializeMenuType();
    }
}

TEST_F(CircleMeasureDrawTest, DiameterRunsThroughTheCentreWithArrowsAtBothEnds)
{
    AddCircle();
    Run(kDiametMeasureCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
    ASSERT_NE(dynamic_cast<CDiametMeasureDraw*>(m_view->CurrentTool()), nullptr);
    // The first click picks the circle at its right, the second points straight up. The line
    // therefore starts on the far side at (0, -10) and ends at (0, 10), with the text in the
    // middle at 90 degrees.
    ClickAll({{10, 0}, {0, 20}});
    const auto stored = Stored<CDiametMeasure>();
    ASSERT_EQ(stored.size(), 1u);
    const CDiametMeasure& measure = stored[0].second;
    EXPECT_TRUE(LineIs(measure.MeasureLine(), {0, -10, 0, 10}));
    EXPECT_TRUE(PointIs(measure.ArrowPoint1(), 0, -10));
    EXPECT_TRUE(PointIs(measure.ArrowPoint2(), 0, 10));
    EXPECT_EQ(measure.ArrowInOutCode1(), 1u);
    EXPECT_EQ(measure.ArrowInOutCode2(), 1u);
    EXPECT_EQ(measure.MeasureValue().CharData(), QStringLiteral("20.000"));
    EXPECT_TRUE(PointIs(measure.MeasureValue().PtText(), 0, 0));
    EXPECT_NEAR(measure.MeasureValue().RotAngle(), 90, 1e-9);
    // An absolute count: the circle added directly to the document is no undo step, the dimension
    // is one.
    EXPECT_EQ(m_doc.UndoCount(), 1);
}

// A line is no circle: the box, and the tool starts again. A right press
// abandons a picked circle; no right-button event ends the tools.
TEST_F(CircleMeasureDrawTest, WrongPickIsReportedAndRightButtonOnlyAbandons)
{
    for (UINT command : {kRadiusMeasureCommand, kDiametMeasureCommand}) {
        SCOPED_TRACE(command);
        m_doc.EraseAllData();
        m_messages.Clear();
        // The line crosses inside the circle: (0, 5) is on the line and 5 from the circle, while
        // (0, -10) is on the circle and 15 from the line, so each click has one candidate.
        m_doc.AddDrawData(CDSline(-5, 5, 5, 5, m_doc.LayerCode(), 1, 1, 1, 0));
        AddCircle();
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(command);
        // Kept to show at the end that the same tool object is still current.
        CCadFunc* tool = m_view->CurrentTool();
        ClickAll({{0, 5}});
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf16(kPickCircleOrArc)});
        // The refused line must not stay selected, or the circle picked next would make two.
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        ClickAll({{0, -10}});
        EXPECT_EQ(m_doc.SelectDataNumber(), 1);
        ViewInputDriver driver(*m_view);
        driver.RightClick({3, 3});
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        // With nothing picked any more, this second press has nothing to abandon and must still
        // leave the tool running.
        driver.RightClick({3, 3});
        EXPECT_EQ(m_view->CurrentTool(), tool);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps);
        m_view->InitializeMenuType();
    }
}

}  // namespace drawtest
