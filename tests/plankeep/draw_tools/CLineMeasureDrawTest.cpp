// The linear dimension tool as a user drives it: two measured points and
// the position of the dimension line store one dimension in one undo step.
#include "core/draw_tools/CLineMeasureDraw.h"

#include "figures/elements/CLineMeasure.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

namespace drawtest {

class LineMeasureDrawTest : public MeasureToolTest {
protected:
    CLineMeasureDraw* Tool() const { return dynamic_cast<CLineMeasureDraw*>(m_view->CurrentTool()); }
};

// Extension lines start the style's gap (5 paper millimetres times the
// layer scale) from the measured points and end at the dimension line; a
// position closer than the gap leaves a stub beyond the dimension line.
// Base point 1 is the measured point beside extension line 1, at the start
// of the segment running towards +X (+Y), whichever point came first.
TEST_F(LineMeasureDrawTest, DimensionIsStoredWithItsPartsInOneUndoStep)
{
    struct Case {
        const char* name;
        double layerScale;
        CDPoint p1, p2, position;
        Ends assist1, assist2, line;
        CDPoint text;
        double angle;
        CDPoint base1, base2;
        const char* value;
    };
    const Case cases[] = {
        {"above", 1, {0, 0}, {100, 0}, {50, 20}, {0, 5, 0, 20}, {100, 5, 100, 20}, {0, 20, 100, 20}, {50, 21}, 0,
         {0, 0}, {100, 0}, "100.000"},
        {"below", 1, {0, 0}, {100, 0}, {50, -20}, {0, -5, 0, -20}, {100, -5, 100, -20}, {0, -20, 100, -20},
         {50, -19}, 0, {0, 0}, {100, 0}, "100.000"},
        {"closer than the gap", 100, {0, 0}, {100, 0}, {50, 20}, {0, 20.1, 0, 20.2}, {100, 20.1, 100, 20.2},
         {0, 20, 100, 20}, {50, 120}, 0, {0, 0}, {100, 0}, "100.000"},
        {"picked downwards", 1, {0, 100}, {0, 0}, {20, 50}, {5, 0, 20, 0}, {5, 100, 20, 100}, {20, 0, 20, 100},
         {19, 50}, 90, {0, 0}, {0, 100}, "100.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.EraseAllData();
        SetCurrentLayerScale(c.layerScale);
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kLineMeasureCommand);
        ASSERT_NE(Tool(), nullptr);
        ClickAll({c.p1, c.p2});
        // A final click on the first point is ignored.
        ClickAll({c.p1});
        EXPECT_TRUE(Stored<CLineMeasure>().empty());
        ClickAll({c.position});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
        const auto stored = Stored<CLineMeasure>();
        ASSERT_EQ(stored.size(), 1u);
        const CLineMeasure& measure = stored[0].second;
        EXPECT_TRUE(LineIs(measure.AssistLine1(), c.assist1));
        EXPECT_TRUE(LineIs(measure.AssistLine2(), c.assist2));
        EXPECT_TRUE(LineIs(measure.MeasureLine(), c.line));
        EXPECT_TRUE(PointIs(measure.ArrowPoint1(), c.line.x1, c.line.y1));
        EXPECT_TRUE(PointIs(measure.ArrowPoint2(), c.line.x2, c.line.y2));
        EXPECT_TRUE(PointIs(measure.AssistBasePt1(), c.base1.X(), c.base1.Y()));
        EXPECT_TRUE(PointIs(measure.AssistBasePt2(), c.base2.X(), c.base2.Y()));
        EXPECT_TRUE(measure.IsAssistLine1());
        EXPECT_TRUE(measure.IsAssistLine2());
        EXPECT_EQ(measure.ArrowCode1(), 7u);
        EXPECT_EQ(measure.ArrowInOutCode1(), 1u);
        EXPECT_EQ(measure.ArrowInOutCode2(), 1u);
        EXPECT_TRUE(measure.IsMeasureValue());
        const CJChar& value = measure.MeasureValue();
        EXPECT_EQ(value.CharData(), QString::fromLatin1(c.value));
        EXPECT_TRUE(PointIs(value.PtText(), c.text.X(), c.text.Y()));
        EXPECT_NEAR(value.RotAngle(), c.angle, 1e-9);
        EXPECT_EQ(value.Height(), 5.0);
        EXPECT_EQ(value.Width(), 3.0);
        EXPECT_EQ(value.BasePt(), 2u);
        EXPECT_EQ(measure.LayerCode(), m_doc.LayerCode());
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(ArrowsOf(stored[0].first), std::make_pair(0u, 0u));
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        m_view->InitializeMenuType();
    }
}

// Two equal measured points give no dimension: the final click stores
// nothing and takes no undo step.
TEST_F(LineMeasureDrawTest, EqualPointsStoreNothing)
{
    Run(kLineMeasureCommand);
    ClickAll({{10, 10}, {10, 10}, {50, 40}});
    EXPECT_TRUE(Stored<CLineMeasure>().empty());
    EXPECT_EQ(m_doc.UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
}

// Right button: in the position step it goes back to the second point; in
// the second-point step press and release start again; idle, it ends the
// tool. Keys and double clicks do nothing.
TEST_F(LineMeasureDrawTest, RightButtonStepsBackAndEndsTheTool)
{
    Run(kLineMeasureCommand);
    ViewInputDriver driver(*m_view);
    ClickAll({{0, 0}, {100, 0}});
    driver.Key(kSpaceKey);
    EXPECT_EQ(Tool()->GetDrawStep(), 5);
    driver.RightClick({40, 40});
    EXPECT_EQ(Tool()->GetDrawStep(), 4);
    ClickAll({{0, 50}, {30, 25}});
    auto stored = Stored<CLineMeasure>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(LineIs(stored[0].second.MeasureLine(), {30, 0, 30, 50}));

    ClickAll({{0, 0}});
    driver.RightClick({5, 5});
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    driver.RightDown({5, 5});
    EXPECT_NE(m_view->CurrentTool(), nullptr);
    driver.RightUp({5, 5});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// A style changed between the first and the final click applies to the
// stored dimension.
TEST_F(LineMeasureDrawTest, StyleAtTheFinalClickApplies)
{
    SetCurrentLayerScale(1);
    Run(kLineMeasureCommand);
    ClickAll({{0, 0}, {100, 0}});
    WriteStyle("Places", 1);
    WriteStyle("AstOffSet", "2.000000");
    WriteStyle("ShowAstLin2", 0);
    ClickAll({{50, 20}});
    const auto stored = Stored<CLineMeasure>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].second.MeasureValue().CharData(), QStringLiteral("100.0"));
    EXPECT_TRUE(LineIs(stored[0].second.AssistLine1(), {0, 2, 0, 20}));
    EXPECT_TRUE(stored[0].second.IsAssistLine1());
    EXPECT_FALSE(stored[0].second.IsAssistLine2());
}

}  // namespace drawtest
