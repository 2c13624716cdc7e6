// The angle dimension tools as a user drives them: the angle at a picked
// centre (type 37) and the angle between two picked lines (type 38).
#include "core/draw_tools/CAngleMeasureDraw.h"

#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CDCircle.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

namespace drawtest {

const char16_t* const kPickFirstLine = u"１つ目の線分を選択してください。";
const char16_t* const kPickSecondLine = u"２つ目の線分を選択してください。";

class AngleMeasureDrawTest : public MeasureToolTest {
protected:
    CAngleMeasureDraw* Tool() const { return dynamic_cast<CAngleMeasureDraw*>(m_view->CurrentTool()); }

    // Lines of a few millimetres are picked apart only when zoomed in.
    void ZoomIn()
    {
        m_view->SetZoom(CVrdView::kMaxZoom);
        m_view->Invalidate();
    }
    UINT AddLine(const Ends& ends)
    {
        return m_doc.AddDrawData(CDSline(ends.x1, ends.y1, ends.x2, ends.y2, m_doc.LayerCode(), 1, 1, 1, 0));
    }
};

struct ArcExpectation {
    double startX, startY, endX, endY;
};

::testing::AssertionResult ArcRuns(const CDArc& arc, const ArcExpectation& ends)
{
    if (!PointIs(arc.StartPt(), ends.startX, ends.startY)) {
        return PointIs(arc.StartPt(), ends.startX, ends.startY) << " at the start";
    }
    return PointIs(arc.EndPt(), ends.endX, ends.endY) << " at the end";
}

// The angle runs counter-clockwise from the second point's direction to
// the position's; the arc has the second point's radius; the value stands
// at the arc's middle reading along it, and is never divided by the unit.
TEST_F(AngleMeasureDrawTest, AngleAtACentreRunsCounterClockwiseFromTheSecondPoint)
{
    struct Case {
        CDPoint second, position;
        int units;
        ArcExpectation arc;
        const char* value;
        CDPoint text;
        double angle;
    };
    const double half = 10.0 / std::sqrt(2.0);
    const Case cases[] = {
        {{10, 0}, {0, 5}, 0, {10, 0, 0, 10}, "90.000", {half, half}, 315},
        {{0, 10}, {10, 0}, 0, {0, 10, 10, 0}, "270.000", {-half, -half}, 135},
        {{10, 0}, {0, 5}, 1, {10, 0, 0, 10}, "90.000", {half, half}, 315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        m_doc.EraseAllData();
        WriteStyle("Units", c.units);
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kAngleMeasureCommand);
        ASSERT_NE(Tool(), nullptr);
        ClickAll({{0, 0}, c.second});
        // The position on the centre gives no direction: ignored.
        ClickAll({{0, 0}});
        EXPECT_TRUE(Stored<CAngleMeasure>().empty());
        ClickAll({c.position});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
        const auto stored = Stored<CAngleMeasure>();
        ASSERT_EQ(stored.size(), 1u);
        const CAngleMeasure& measure = stored[0].second;
        EXPECT_TRUE(PointIs(measure.MeasureArc().CenterPt(), 0, 0));
        EXPECT_NEAR(measure.MeasureArc().Radius(), 10, 1e-9);
        EXPECT_TRUE(ArcRuns(measure.MeasureArc(), c.arc));
        EXPECT_TRUE(LineIs(measure.AssistLine1(), {0, 0, c.arc.startX, c.arc.startY}));
        EXPECT_TRUE(LineIs(measure.AssistLine2(), {0, 0, c.arc.endX, c.arc.endY}));
        EXPECT_TRUE(PointIs(measure.AssistBasePt1(), 0, 0));
        EXPECT_TRUE(PointIs(measure.AssistBasePt2(), 0, 0));
        EXPECT_TRUE(PointIs(measure.ArrowPoint1(), c.arc.startX, c.arc.startY));
        EXPECT_TRUE(PointIs(measure.ArrowPoint2(), c.arc.endX, c.arc.endY));
        EXPECT_EQ(measure.MeasureValue().CharData(), QString::fromLatin1(c.value));
        EXPECT_TRUE(PointIs(measure.MeasureValue().PtText(), c.text.X(), c.text.Y()));
        EXPECT_NEAR(measure.MeasureValue().RotAngle(), c.angle, 1e-9);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        m_view->InitializeMenuType();
    }
}

// A second point on the centre gives an empty arc: nothing is stored and
// no undo step taken. No right-button event ends the tool.
TEST_F(AngleMeasureDrawTest, SecondPointOnTheCentreStoresNothingAndOnlyAnotherCommandEnds)
{
    Run(kAngleMeasureCommand);
    ClickAll({{5, 5}, {5, 5}, {20, 30}});
    EXPECT_TRUE(Stored<CAngleMeasure>().empty());
    EXPECT_EQ(m_doc.UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    ViewInputDriver driver(*m_view);
    ClickAll({{0, 0}, {10, 0}});
    driver.RightClick({3, 3});
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    driver.RightClick({3, 3});
    ClickAll({{0, 0}});
    driver.RightClick({3, 3});
    EXPECT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->GetDrawStep(), 4);
}

// The arc lies in the sector of the two lines that holds the position.
TEST_F(AngleMeasureDrawTest, AngleBetweenTwoLinesLiesInTheSectorOfThePosition)
{
    struct Case {
        CDPoint position;
        ArcExpectation arc;
    };
    const Case cases[] = {
        {{3, 4}, {5, 0, 0, 5}},
        {{-3, 4}, {0, 5, -5, 0}},
        {{-3, -4}, {-5, 0, 0, -5}},
    };
    ZoomIn();
    AddLine({-10, 0, 10, 0});
    AddLine({0, -10, 0, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.X());
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kTwoLineAngleCommand);
        ASSERT_NE(Tool(), nullptr);
        ClickAll({{7, 0}, {0, 7}, c.position});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kEarlierStatus));
        const auto stored = Stored<CAngleMeasure>();
        ASSERT_FALSE(stored.empty());
        const CAngleMeasure& measure = stored.back().second;
        EXPECT_TRUE(ArcRuns(measure.MeasureArc(), c.arc));
        EXPECT_EQ(measure.MeasureValue().CharData(), QStringLiteral("90.000"));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        EXPECT_TRUE(m_messages.Requests().empty());
        m_view->InitializeMenuType();
    }
}

// The preview shows no extension lines; the stored dimension shows them as
// the style says at the final click.
TEST_F(AngleMeasureDrawTest, StoredTwoLineAngleShowsExtensionLinesAsTheStyleSays)
{
    ZoomIn();
    AddLine({-10, 0, 10, 0});
    AddLine({0, -10, 0, 10});
    WriteStyle("ShowAstLin2", 0);
    Run(kTwoLineAngleCommand);
    ClickAll({{7, 0}, {0, 7}});
    ViewInputDriver(*m_view).Move({3, 4});
    EXPECT_FALSE(Tool()->GetDrawAngleMeasureData().IsAssistLine1());
    EXPECT_FALSE(Tool()->GetDrawAngleMeasureData().IsAssistLine2());
    ClickAll({{3, 4}});
    const auto stored = Stored<CAngleMeasure>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].second.IsAssistLine1());
    EXPECT_FALSE(stored[0].second.IsAssistLine2());
}

// Wrong picks are reported by a message box (only what the view shows can
// be picked: the drawing's corner at the origin when zoomed in): a circle as the first pick
// starts again, a circle as the second keeps the first line picked.
// Parallel lines store nothing and take no undo step.
TEST_F(AngleMeasureDrawTest, WrongPicksAreReportedAndParallelLinesStoreNothing)
{
    ZoomIn();
    AddLine({-10, 0, 10, 0});
    AddLine({-10, 5, 10, 5});
    m_doc.AddDrawData(CDCircle(CDPoint(20, 10), 5, m_doc.LayerCode(), 1, 1, 1, 0));
    m_doc.SetModifiedFlag(FALSE);
    Run(kTwoLineAngleCommand);

    ClickAll({{20, 15}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf16(kPickFirstLine)});
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    m_messages.Clear();
    ClickAll({{7, 0}, {20, 15}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf16(kPickSecondLine)});
    EXPECT_EQ(Tool()->GetDrawStep(), 4);
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);

    m_messages.Clear();
    ClickAll({{7, 5}, {3, 2}});
    EXPECT_TRUE(m_messages.Requests().empty());
    EXPECT_TRUE(Stored<CAngleMeasure>().empty());
    EXPECT_EQ(m_doc.UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
}

}  // namespace drawtest
