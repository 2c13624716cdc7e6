#include "tests/plankeep/view/ToolTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// Built while the test program starts, before its application object
// exists, as the tool prototypes are built when the library loads.
ProbeTool g_toolBuiltAtLoad;

struct GridCase {
    CDPoint mouse;
    CDPoint node;
};

// A tool with the cross cursor shown and grid adherence alone on.
class GridTest : public ToolTest {
protected:
    GridTest()
    {
        CCadFunc::c_bCrsCursor = TRUE;
        CCadFunc::c_bOnGrid = TRUE;
        CCadFunc::c_bRectangular = FALSE;
        CCadFunc::c_bDatumOn = FALSE;
    }
    ProbeTool m_tool;
};

}  // namespace

// Halfway between two nodes goes to the lower node, for negative
// coordinates as for positive ones.
TEST_F(GridTest, PointsGoToTheNearestNode)
{
    m_tool.SetGridState(10.0, 10.0, 1, 1);
    const GridCase cases[] = {
        {CDPoint(13.0, 27.0), CDPoint(10.0, 30.0)},
        {CDPoint(15.0, 25.0), CDPoint(10.0, 20.0)},
        {CDPoint(-1.0, -6.0), CDPoint(0.0, -10.0)},
        {CDPoint(-15.0, 0.0), CDPoint(-20.0, 0.0)},
        {CDPoint(0.0, -25.0), CDPoint(0.0, -30.0)},
    };
    for (const GridCase& c : cases) {
        EXPECT_EQ(m_tool.DrawingMousePoint(&m_view, c.mouse), c.node) << c.mouse.X() << ", " << c.mouse.Y();
    }
}

TEST_F(GridTest, DivisionsMakeTheStep)
{
    m_tool.SetGridState(10.0, 10.0, 4, 4);
    EXPECT_EQ(m_tool.DrawingMousePoint(&m_view, CDPoint(3.8, 3.7)), CDPoint(5.0, 2.5));
}

// The second axis of an oblique grid points along (cos A2, sin A2).
TEST_F(GridTest, ObliqueGridKeepsItsNodes)
{
    m_tool.SetGridState(10.0, 10.0, 1, 1);
    m_tool.SetGridAngle(0.0, 60.0);
    const double pi = std::acos(-1.0);
    const CDPoint twoSteps(20.0 * std::cos(pi / 3.0), 20.0 * std::sin(pi / 3.0));
    EXPECT_EQ(m_tool.DrawingMousePoint(&m_view, twoSteps), twoSteps);
    const CDPoint nearby(twoSteps.X() + 2.0, twoSteps.Y() - 1.0);
    EXPECT_EQ(m_tool.DrawingMousePoint(&m_view, nearby), twoSteps);
}

// Axes whose angles sum to 0 or 180 degrees lie along one line and span no
// grid: the point stays as it is instead of becoming infinite.
TEST_F(GridTest, GridWithParallelAxesLeavesThePointAlone)
{
    m_tool.SetGridState(10.0, 10.0, 1, 1);
    const double angles[][2] = {{0.0, 0.0}, {30.0, 150.0}, {90.0, 90.0}, {45.0, 315.0}};
    for (const auto& pair : angles) {
        m_tool.SetGridAngle(pair[0], pair[1]);
        const CDPoint point = m_tool.DrawingMousePoint(&m_view, CDPoint(13.0, 27.0));
        EXPECT_TRUE(std::isfinite(point.X()) && std::isfinite(point.Y())) << pair[0] << ", " << pair[1];
        EXPECT_EQ(point, CDPoint(13.0, 27.0)) << pair[0] << ", " << pair[1];
    }
}

TEST_F(GridTest, ToolBuiltBeforeTheApplicationWaitsForTheView)
{
    EXPECT_EQ(g_toolBuiltAtLoad.GridPitchX(), 0.0);
    EXPECT_EQ(g_toolBuiltAtLoad.GridPitchY(), 0.0);
    EXPECT_EQ(g_toolBuiltAtLoad.Grid().PitchX(), 0);
    EXPECT_EQ(g_toolBuiltAtLoad.Grid().WindowScale(), 0);
    EXPECT_EQ(g_toolBuiltAtLoad.Grid().Angle2(), 0.0);

    g_toolBuiltAtLoad.SetGridState(10.0, 20.4, 2, 4);
    g_toolBuiltAtLoad.SetGridAngle(0.0, 90.0);
    EXPECT_EQ(g_toolBuiltAtLoad.GridPitchX(), 10.0);
    EXPECT_EQ(g_toolBuiltAtLoad.GridPitchY(), 20.4);
    EXPECT_EQ(g_toolBuiltAtLoad.GridDivisionsY(), 4u);
    EXPECT_EQ(g_toolBuiltAtLoad.Grid().WindowScale(), 100);
    EXPECT_EQ(g_toolBuiltAtLoad.Grid().PitchX(), 1000);
    EXPECT_EQ(g_toolBuiltAtLoad.Grid().PitchY(), 2000);
    // Steps of 5 and 5.1 mm.
    EXPECT_EQ(g_toolBuiltAtLoad.DrawingMousePoint(&m_view, CDPoint(6.0, 3.0)), CDPoint(5.0, 5.1));
}

TEST_F(GridTest, DefaultGridComesFromTheProfile)
{
    Profile::WriteProfileString(QStringLiteral("Grid Style"), QStringLiteral("PitchX"), QStringLiteral("25.4"));
    const ProbeTool tool;
    EXPECT_EQ(tool.GridPitchX(), 25.4);
    EXPECT_EQ(tool.GridPitchY(), 1000.0);
    EXPECT_EQ(tool.Grid().WindowScale(), 100);
    EXPECT_EQ(tool.Grid().PitchX(), 2500);
    EXPECT_EQ(tool.Grid().PitchY(), 100000);
    // A3 landscape at the drawing scale 100, in logical units.
    EXPECT_EQ(tool.Grid().Extent(), CRect(0, 0, 100 * 100 * 420, 100 * 100 * 297));
    EXPECT_EQ(tool.Grid().Angle1(), 0.0);
    EXPECT_EQ(tool.Grid().Angle2(), 90.0);
}

// A pitch that is not positive leaves the grid object's logical pitch as
// it was; the tool keeps the values as given.
TEST_F(GridTest, GridObjectTakesOnlyPositivePitches)
{
    m_tool.SetGridState(10.0, 10.0, 1, 1);
    m_tool.SetGridState(0.0, -5.0, 1, 1);
    EXPECT_EQ(m_tool.Grid().PitchX(), 1000);
    EXPECT_EQ(m_tool.Grid().PitchY(), 1000);
    EXPECT_EQ(m_tool.GridPitchX(), 0.0);
    EXPECT_EQ(m_tool.GridPitchY(), -5.0);
}

TEST_F(GridTest, CopyGridStateTakesPitchesAndDivisions)
{
    ProbeTool other;
    other.SetGridState(7.0, 9.0, 3, 5);
    m_tool.SetGridState(10.0, 10.0, 1, 1);
    m_tool.CopyGridState(m_tool);
    EXPECT_EQ(m_tool.GridPitchX(), 10.0);
    EXPECT_EQ(m_tool.GridDivisionsX(), 1u);
    m_tool.CopyGridState(other);
    EXPECT_EQ(m_tool.GridPitchX(), 7.0);
    EXPECT_EQ(m_tool.GridPitchY(), 9.0);
    EXPECT_EQ(m_tool.GridDivisionsX(), 3u);
    EXPECT_EQ(m_tool.GridDivisionsY(), 5u);
    // The grid object is not copied.
    EXPECT_EQ(m_tool.Grid().PitchX(), 1000);
}

// |dx| > |dy| slides onto the horizontal through the datum, otherwise
// (equality included) onto the vertical.
TEST_F(GridTest, OrthogonalModeCorrectsTowardsTheDatum)
{
    CCadFunc::c_bOnGrid = FALSE;
    CCadFunc::c_bRectangular = TRUE;
    CCadFunc::c_bDatumOn = TRUE;
    CCadFunc::c_ptDatum = CDPoint(0.0, 0.0);
    const GridCase cases[] = {
        {CDPoint(5.0, 3.0), CDPoint(5.0, 0.0)},
        {CDPoint(3.0, 5.0), CDPoint(0.0, 5.0)},
        {CDPoint(4.0, 4.0), CDPoint(0.0, 4.0)},
        {CDPoint(-6.0, 2.0), CDPoint(-6.0, 0.0)},
    };
    for (const GridCase& c : cases) {
        EXPECT_EQ(m_tool.DrawingMousePoint(&m_view, c.mouse), c.node) << c.mouse.X() << ", " << c.mouse.Y();
    }
}

// A damaged profile may give a division count or a pitch of 0 (or a pitch
// that is not a number): that axis of the point stays as it is, never NaN.
TEST_F(GridTest, UnusableStepLeavesThatAxisAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double pitchX;
        double pitchY;
        UINT divisionsX;
        UINT divisionsY;
        CDPoint node;
    } cases[] = {
        {10.0, 10.0, 0, 1, CDPoint(13.0, 30.0)},
        {10.0, 10.0, 1, 0, CDPoint(10.0, 27.0)},
        {0.0, 10.0, 1, 1, CDPoint(13.0, 30.0)},
        {0.0, 0.0, 0, 0, CDPoint(13.0, 27.0)},
        {nan, 10.0, 1, 1, CDPoint(13.0, 30.0)},
        {-10.0, std::numeric_limits<double>::infinity(), 1, 1, CDPoint(13.0, 27.0)},
    };
    for (const auto& c : cases) {
        m_tool.SetGridState(c.pitchX, c.pitchY, c.divisionsX, c.divisionsY);
        const CDPoint node = m_tool.DrawingMousePoint(&m_view, CDPoint(13.0, 27.0));
        EXPECT_TRUE(std::isfinite(node.X()) && std::isfinite(node.Y()));
        EXPECT_EQ(node, c.node) << c.pitchX << " " << c.divisionsX << " " << c.pitchY << " " << c.divisionsY;
    }
}

// The grid settings the view hands over come from the document, which reads
// them from the profile.
TEST_F(GridTest, DocumentWithZeroDivisionsFromTheProfileGivesFinitePoints)
{
    const QString section = QStringLiteral("Grid Style");
    Profile::WriteProfileDouble(section, QStringLiteral("PitchX"), 10.0);
    Profile::WriteProfileDouble(section, QStringLiteral("PitchY"), 0.0);
    Profile::WriteProfileInt(section, QStringLiteral("DivideX"), 0);
    Profile::WriteProfileInt(section, QStringLiteral("DivideY"), 2);
    const CVrdDoc& doc = NewDocument();
    m_tool.SetGridState(doc.GridPitchX(), doc.GridPitchY(), doc.GridDivNumX(), doc.GridDivNumY());
    EXPECT_EQ(m_tool.DrawingMousePoint(&m_view, CDPoint(13.0, 27.0)), CDPoint(13.0, 27.0));
}
