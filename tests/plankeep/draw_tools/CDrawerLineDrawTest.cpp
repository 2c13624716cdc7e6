// The leader tool as a user drives it: a picked line, a bend point and an
// end point; the leader shows the picked line's length.
#include "core/draw_tools/CDrawerLineDraw.h"

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDrawerLine.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kLeaderCommand = 42073;
inline constexpr int kUnlistedLeaderType = 42;
const char16_t* const kPickOneLine = u"１つの線分を選択してください。";

class DrawerLineDrawTest : public MeasureToolTest {
protected:
    DrawerLineDrawTest()
    {
        m_doc.AddDrawData(CDSline(0, 0, 100, 0, m_doc.LayerCode(), 1, 1, 1, 0));
        m_doc.SetModifiedFlag(FALSE);
    }
    // The leader command, or the type no command starts.
    void StartLeader(bool byCommand)
    {
        if (byCommand) {
            Run(kLeaderCommand);
        } else {
            m_view->InitializeMenuType();
            m_view->StartDrawCommand(kUnlistedLeaderType);
        }
    }
    CDrawerLineDraw* Tool() const { return dynamic_cast<CDrawerLineDraw*>(m_view->CurrentTool()); }
};

// The leader starts at the foot of the pick on the line; the text stands
// on the last segment's midpoint and reads along it. A bend on the start
// point is ignored.
TEST_F(DrawerLineDrawTest, LeaderRunsFromTheFootOfThePickAndShowsTheLineLength)
{
    struct Case {
        bool byCommand;
        CDPoint end;
        CDPoint text;
        double angle;
    };
    const Case cases[] = {
        {true, {60, 20}, {45, 20}, 0},
        {true, {0, 20}, {15, 20}, 180},
        {false, {60, 20}, {45, 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.X());
        const qsizetype undoSteps = m_doc.UndoCount();
        const size_t storedBefore = Stored<CDrawerLine>().size();
        StartLeader(c.byCommand);
        ASSERT_NE(Tool(), nullptr);
        EXPECT_EQ(Tool()->GetDrawType(), c.byCommand ? 41 : kUnlistedLeaderType);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
        ClickAll({{30, 2}});
        ASSERT_EQ(Tool()->GetDrawStep(), 4);
        ClickAll({{30, 0}});
        EXPECT_EQ(Tool()->GetDrawStep(), 4);
        ClickAll({{30, 20}, c.end});
        const auto stored = Stored<CDrawerLine>();
        ASSERT_EQ(stored.size(), storedBefore + 1);
        const CDrawerLine& leader = stored.back().second;
        const CDCline& path = leader.DrawerLine();
        ASSERT_EQ(path.Points().GetSize(), 3);
        EXPECT_TRUE(PointIs(path.Points()[0], 30, 0));
        EXPECT_TRUE(PointIs(path.Points()[1], 30, 20));
        EXPECT_TRUE(PointIs(path.Points()[2], c.end.X(), c.end.Y()));
        EXPECT_TRUE(PointIs(leader.DrawerLineStartPoint(), 30, 0));
        EXPECT_EQ(leader.DrawerValue().CharData(), QStringLiteral("100.000"));
        EXPECT_EQ(leader.DrawerValue().BasePt(), 2u);
        EXPECT_TRUE(PointIs(leader.DrawerValue().PtText(), c.text.X(), c.text.Y()));
        EXPECT_NEAR(leader.DrawerValue().RotAngle(), c.angle, 1e-9);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        EXPECT_TRUE(m_messages.Requests().empty());
        m_view->InitializeMenuType();
    }
}

// A circle is no line: the box, and the tool starts again. A right press
// at the end point takes the bend back, at the bend abandons the leader,
// and idle ends the tool.
TEST_F(DrawerLineDrawTest, WrongPickIsReportedAndRightPressesStepBack)
{
    m_doc.AddDrawData(CDCircle(CDPoint(200, 100), 10, m_doc.LayerCode(), 1, 1, 1, 0));
    Run(kLeaderCommand);
    ClickAll({{210, 100}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf16(kPickOneLine)});
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    ViewInputDriver driver(*m_view);
    ClickAll({{30, 2}, {30, 20}});
    EXPECT_EQ(Tool()->GetDrawStep(), 5);
    driver.RightClick({50, 50});
    EXPECT_EQ(Tool()->GetDrawStep(), 4);
    ClickAll({{40, 30}, {70, 30}});
    const auto stored = Stored<CDrawerLine>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(PointIs(stored[0].second.DrawerLine().Points()[1], 40, 30));

    ClickAll({{30, 2}});
    driver.RightClick({50, 50});
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    driver.RightDown({50, 50});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_doc.UndoCount(), 1);
}

}  // namespace drawtest
