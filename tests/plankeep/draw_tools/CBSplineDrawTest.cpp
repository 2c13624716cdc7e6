// The B- and C-spline tools as a user drives them through the view.
#include "core/draw_tools/CBSplineDraw.h"

#include "tests/plankeep/draw_tools/SplineToolTestSupport.h"

namespace drawtest {

const char16_t* const kBStart = u"[B-スプライン] 起点を指示してください。";
const char16_t* const kBNext = u"[B-スプライン] 中間点を指示してください。(終了：Space または ダブルクリック)";
const char16_t* const kCStart = u"[C-スプライン] 起点を指示してください。";
const char16_t* const kCNext = u"[C-スプライン] 中間点を指示してください。(終了：Space または ダブルクリック)";
constexpr UINT kBSplineCommand = 42218;
constexpr UINT kCSplineCommand = 42219;

class BSplineDrawTest : public SplineToolTest {
protected:
    CBSplineDraw* Tool() const { return dynamic_cast<CBSplineDraw*>(m_view->CurrentTool()); }
    void Start(UINT command, const char16_t* prompt)
    {
        Run(command);
        ASSERT_NE(Tool(), nullptr);
        EXPECT_EQ(Prompt(), QString::fromUtf16(prompt));
    }
    // Clicks the points, each after a move to it, then presses Space.
    void ClickAndFinish(const std::vector<CDPoint>& points, const char16_t* next, const char16_t* start)
    {
        for (const CDPoint& point : points) {
            ViewInputDriver(*m_view).Move(point);
            Play({{Input::click, point, next}});
        }
        Play({{Input::space, {}, start}});
    }
};

// Clicks and Space store the Bezier form of each curve, in one undo step
// with the arrow codes at its ends; a click repeating the last point is
// ignored.
TEST_F(BSplineDrawTest, ClickedPointsStoreTheBezierFormOfTheCurve)
{
    struct Case {
        const char* name;
        UINT command;
        std::vector<CDPoint> clicks;
        std::vector<CDPoint> stored;
    };
    const std::vector<CDPoint> bSpline{{0, 0}, {10, 0}, {20, 0}, {25, 5}, {30, 10}, {30, 20}, {30, 30}};
    const std::vector<CDPoint> cSpline{{0, 0}, {15, -5}, {25, -5}, {30, 0}, {35, 5}, {35, 15}, {30, 30}};
    const std::vector<Case> cases = {
        {"B-spline", kBSplineCommand, {{0, 0}, {30, 0}, {30, 30}}, bSpline},
        {"B-spline, a point clicked twice", kBSplineCommand, {{0, 0}, {30, 0}, {30, 0}, {30, 30}}, bSpline},
        {"C-spline", kCSplineCommand, {{0, 0}, {30, 0}, {30, 30}}, cSpline},
        {"C-spline, a point clicked twice", kCSplineCommand, {{0, 0}, {30, 0}, {30, 0}, {30, 30}}, cSpline},
        {"C-spline through four points",
         kCSplineCommand,
         {{0, 0}, {30, 0}, {30, 30}, {0, 30}},
         {{0, 0}, {15, -5}, {25, -5}, {30, 0}, {35, 5}, {35, 25}, {30, 30}, {25, 35}, {15, 35}, {0, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        const bool catmullRom = c.command == kCSplineCommand;
        Start(c.command, catmullRom ? kCStart : kBStart);
        ClickAndFinish(c.clicks, catmullRom ? kCNext : kBNext, catmullRom ? kCStart : kBStart);
        const auto splines = Splines();
        ASSERT_EQ(splines.size(), 1u);
        EXPECT_TRUE(PointsAre(splines[0].second, c.stored));
        EXPECT_EQ(ArrowsOf(splines[0].first), std::make_pair(kStartArrowCode, kEndArrowCode));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
    }
}

// Each click from the third on fixes one segment of the working spline.
TEST_F(BSplineDrawTest, EachClickFixesOneSegment)
{
    Start(kCSplineCommand, kCStart);
    Play({{Input::click, {0, 0}, kCNext}, {Input::click, {30, 0}, kCNext}});
    EXPECT_TRUE(PointsAre(Tool()->GetDrawSplineData(), {{0, 0}}));
    Play({{Input::click, {30, 30}, kCNext}});
    EXPECT_TRUE(PointsAre(Tool()->GetDrawSplineData(), {{0, 0}, {15, -5}, {25, -5}, {30, 0}}));
    Play({{Input::click, {0, 30}, kCNext}});
    EXPECT_TRUE(PointsAre(Tool()->GetDrawSplineData(),
                          {{0, 0}, {15, -5}, {25, -5}, {30, 0}, {35, 5}, {35, 25}, {30, 30}}));
}

// A double click ends the curve at the point clicked before it.
TEST_F(BSplineDrawTest, DoubleClickEndsAtThePointBeforeIt)
{
    Start(kBSplineCommand, kBStart);
    Play({{Input::click, {0, 0}, kBNext},
          {Input::click, {30, 0}, kBNext},
          {Input::click, {30, 30}, kBNext},
          {Input::doubleClick, {60, 30}, kBStart}});
    auto splines = Splines();
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_TRUE(PointsAre(splines[0].second, {{0, 0}, {10, 0}, {20, 0}, {25, 5}, {30, 10}, {30, 20}, {30, 30}}));

}

// A double click after only two points stores nothing, takes no undo step
// and records no arrow code; a right click with one point ends the tool.
TEST_F(BSplineDrawTest, DoubleClickAfterTwoPointsStoresNothing)
{
    const qsizetype undoSteps = m_doc.UndoCount();
    Start(kBSplineCommand, kBStart);
    Play({{Input::click, {0, 0}, kBNext}, {Input::click, {30, 0}, kBNext}, {Input::doubleClick, {30, 30}, kBStart}});
    EXPECT_TRUE(Splines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());

    CBSplineDraw* tool = Tool();
    Play({{Input::click, {0, 0}, kBNext}});
    ViewInputDriver(*m_view).RightClick({5, 5});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_NE(tool, nullptr);
}

// Right clicks take the points back one by one; the curve shrinks with them.
TEST_F(BSplineDrawTest, RightClicksWithdrawPoints)
{
    Start(kCSplineCommand, kCStart);
    CBSplineDraw* tool = Tool();
    Play({{Input::click, {0, 0}, kCNext},
          {Input::click, {30, 0}, kCNext},
          {Input::click, {30, 30}, kCNext},
          {Input::rightClick, {40, 40}, kCNext}});
    EXPECT_EQ(tool->CtrlPoints().GetSize(), 2);
    EXPECT_TRUE(PointsAre(tool->GetDrawSplineData(), {{0, 0}}));
    Play({{Input::click, {30, 30}, kCNext}, {Input::space, {}, kCStart}});
    ASSERT_EQ(Splines().size(), 1u);
    Play({{Input::click, {0, 0}, kCNext}, {Input::click, {30, 0}, kCNext}, {Input::rightDown, {1, 1}, kCStart}});
    Play({{Input::rightUp, {1, 1}, kCStart}});
    EXPECT_EQ(m_view->CurrentTool(), tool);
    EXPECT_EQ(tool->GetDrawStep(), 0);
}

// Polygon and curve are drawn not-XOR: moves and withdrawals leave the
// screen as it was; after a repaint the picture shows once.
TEST_F(BSplineDrawTest, PictureLeavesTheScreenAsItWasAndComesBackOnceAfterARepaint)
{
    Start(kBSplineCommand, kBStart);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    ViewInputDriver driver(*m_view);
    const std::vector<CDPoint> clicks{{5000, 5000}, {15000, 5000}, {15000, 12000}};
    for (const CDPoint& point : clicks) {
        driver.Move(point);
        driver.Click(point);
    }
    driver.Move({25000, 9000});
    const QImage drawn = m_view->Screen().copy();
    EXPECT_NE(drawn, before);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), drawn);
    driver.Move({15000, 12000});
    for (int i = 0; i < 3; ++i) {
        driver.RightDown({15000, 12000});
        driver.RightUp({15000, 12000});
    }
    EXPECT_EQ(m_view->Screen(), before);
}

}  // namespace drawtest
