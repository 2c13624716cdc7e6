// The cut-out by rectangle, polygon and circle, as a user drives it:
// what lies inside the region leaves the lines, polylines, circles and arcs
// on shown, unlocked layers; everything else stays.
#include "core/edit_tools/CClipping.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>

namespace edittest {

namespace {

constexpr UINT kClipRectCommand = 42095;
constexpr UINT kClipPolygonCommand = 42096;
constexpr UINT kClipCircleCommand = 42097;

const char16_t* const kClipRectStart = u"[切り抜き：矩形] 起点を指示してください。";
const char16_t* const kClipCircleStart = u"[切り抜き：円] 中心点を指示してください。";

// The splitting, reachable from the tests.
class ClippingPieces : public CClipping {
public:
    using CClipping::DivideElement;
};

class ClippingTest : public EditToolTest {
protected:
    QString Said(const char16_t* text) const { return QString::fromUtf16(text); }
    void CutRect(const CDPoint& first, const CDPoint& second)
    {
        Run(kClipRectCommand);
        Script({{Act::click, first}, {Act::move, second}, {Act::click, second}});
    }
    void CutCircle(const CDPoint& centre, const CDPoint& onCircle)
    {
        Run(kClipCircleCommand);
        Script({{Act::click, centre}, {Act::move, onCircle}, {Act::click, onCircle}});
    }
    // Clicks at the vertexes, then a double click at the last point.
    void CutPolygon(std::initializer_list<CDPoint> vertexes, const CDPoint& doubleClick)
    {
        Run(kClipPolygonCommand);
        for (const CDPoint& vertex : vertexes) {
            Script({{Act::click, vertex}});
        }
        ViewInputDriver driver(*m_view);
        driver.Move(doubleClick);
        driver.DoubleClick(doubleClick);
    }
    bool ToolIsCurrent() const { return dynamic_cast<CClipping*>(m_view->CurrentTool()) != nullptr; }
    std::vector<std::pair<UINT, CDArc>> ArcsById() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        std::sort(arcs.begin(), arcs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return arcs;
    }
};

::testing::AssertionResult ArcSpans(const CDArc& arc, double start, double sweep)
{
    if (std::fabs(arc.StartAngle() - start) < 1e-6 && std::fabs(arc.SweepAngle() - sweep) < 1e-6) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "arc from " << arc.StartAngle() << " sweep " << arc.SweepAngle();
}

}  // namespace

TEST_F(ClippingTest, RectangleRemovesWhatLiesInsideAndKeepsOtherKinds)
{
    const UINT across = AddLine({0, 0, 100, 0});
    AddLine({25, -5, 45, 5});
    AddLine({20, -10, 50, -10});
    const UINT circle = AddCircle(50, 30, 25);
    CDEllipse ellipse(CDPoint(35, 0), 5.0, 3.0, 0.0);
    ellipse.SetLineAttribute(1, 1, 1, 1, 0);
    const UINT ellipseId = m_doc.AddDrawData(ellipse);
    const UINT text = m_doc.AddDrawData(property_samples::MakeText(35, 1));
    const UINT lastBefore = IdsAbove(0).back();
    const qsizetype undo = m_doc.UndoCount();

    Run(kClipRectCommand);
    EXPECT_EQ(Prompt(), Said(kClipRectStart));
    CCadFunc::c_bCrsCursor = FALSE;
    m_view->Paint();
    const QImage fresh = m_view->Screen().copy();
    Script({{Act::click, {20, -10}}, {Act::move, {40, 0}}, {Act::move, {50, 10}}});
    EXPECT_NE(m_view->Screen(), fresh) << "the borrowed rectangle shows";
    Script({{Act::click, {50, 10}}});

    EXPECT_EQ(Prompt(), Said(kClipRectStart));
    EXPECT_EQ(m_doc.UndoCount(), undo + 1);
    EXPECT_TRUE(ToolIsCurrent());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, across);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 20, 0}));
    EXPECT_GT(lines[1].first, lastBefore);
    EXPECT_TRUE(LineIs(lines[1].second, {50, 0, 100, 0}));
    // The circle about (50, 30) of radius 25 enters the rectangle at
    // (35, 10) and leaves it at (50, 5): it gives way to the arc outside,
    // under a new ID.
    EXPECT_FALSE(m_doc.DrawDataMap<CDCircle>().Contains(circle));
    const auto arcs = ArcsById();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_GT(arcs[0].first, lastBefore);
    EXPECT_EQ(arcs[0].second.StartPt(), CDPoint(50, 5));
    EXPECT_EQ(arcs[0].second.EndPt(), CDPoint(35, 10));
    EXPECT_TRUE(m_doc.DrawDataMap<CDEllipse>().Contains(ellipseId));
    EXPECT_TRUE(m_doc.DrawDataMap<CJChar>().Contains(text));

    // A hatching inside a second cut stays too.
    const UINT frame = m_doc.AddDrawData(MakeOutline(10));
    const UINT hatching = m_doc.AddDrawData(MakeLineHatching(frame));
    Script({{Act::click, {-1, -1}}, {Act::click, {11, 11}}});
    EXPECT_TRUE(m_doc.DrawDataMap<CHatchValue>().Contains(hatching));
    EXPECT_TRUE(m_doc.DrawDataMap<CCompoundCurve>().Contains(frame));
}

TEST_F(ClippingTest, RightButtonCancelsTheRegionThenEndsTheCommand)
{
    AddLine({0, 0, 100, 0});
    const qsizetype undo = m_doc.UndoCount();
    Run(kClipCircleCommand);
    EXPECT_EQ(Prompt(), Said(kClipCircleStart));
    // Without the cross cursor the screen shows the band alone.
    CCadFunc::c_bCrsCursor = FALSE;
    m_view->Paint();
    const QImage fresh = m_view->Screen().copy();
    Script({{Act::click, {50, 0}}, {Act::move, {60, 0}}, {Act::move, {70, 0}}});
    EXPECT_NE(m_view->Screen(), fresh) << "the borrowed circle shows";
    Script({{Act::rightClick, {70, 0}}});
    EXPECT_EQ(Prompt(), QStringLiteral("[円：半径任意] 中心点を指示してください。"));
    EXPECT_EQ(m_view->Screen(), fresh);
    EXPECT_TRUE(ToolIsCurrent());
    Script({{Act::rightClick, {70, 0}}});
    EXPECT_FALSE(ToolIsCurrent());
    EXPECT_EQ(m_doc.UndoCount(), undo);
    EXPECT_EQ(Lines().size(), 1u);
}

// Pieces of two points become lines; the first outside piece of more
// points keeps the polyline's ID; no outside piece of more points: the
// polyline goes.
TEST_F(ClippingTest, PolylinePiecesBecomeLinesOrKeepTheId)
{
    // A outside, B and C inside, cut on A-B.
    const UINT abc = AddPolyline({{0, 0}, {30, 0}, {40, 5}});
    const UINT lastBefore = IdsAbove(0).back();
    CutRect({20, -10}, {50, 10});
    EXPECT_FALSE(m_doc.DrawDataMap<CDCline>().Contains(abc));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].first, lastBefore);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 20, 0}));
    m_doc.DelDrawData(lines[0].first);

    // Outside first with three points, then through the rectangle, and out
    // again along one segment.
    const UINT bent = AddPolyline({{0, 20}, {0, 0}, {100, 0}});
    CutRect({20, -10}, {50, 10});
    CDCline kept;
    ASSERT_TRUE(m_doc.GetDrawData(bent, kept));
    ASSERT_EQ(kept.Points().GetSize(), 3);
    EXPECT_EQ(kept.Points()[2], CDPoint(20, 0));
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(LineIs(lines[0].second, {50, 0, 100, 0}));
}

TEST_F(ClippingTest, PolygonEndsWithADoubleClick)
{
    const UINT across = AddLine({0, 0, 100, 0});
    const qsizetype undo = m_doc.UndoCount();

    // A double click on the first vertex leaves no vertex: nothing is cut,
    // but the undo step is recorded.
    CutPolygon({{20, -10}}, {20, -10});
    EXPECT_EQ(m_doc.UndoCount(), undo + 1);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(ToolIsCurrent());

    // A triangle over the middle of the line; the double click's own point
    // is no vertex.
    CutPolygon({{20, -10}, {60, -10}, {40, 20}}, {90, 90});
    EXPECT_EQ(m_doc.UndoCount(), undo + 2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, across);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 80.0 / 3.0, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {160.0 / 3.0, 0, 100, 0}));
}

TEST_F(ClippingTest, PolygonRightButtonTakesVertexesBackThenEnds)
{
    AddLine({0, 0, 100, 0});
    const qsizetype undo = m_doc.UndoCount();
    Run(kClipPolygonCommand);
    Script({{Act::click, {20, -10}}, {Act::click, {60, -10}}, {Act::rightClick, {60, -10}}});
    EXPECT_TRUE(ToolIsCurrent());
    Script({{Act::rightClick, {60, -10}}});
    EXPECT_FALSE(ToolIsCurrent());
    EXPECT_EQ(m_doc.UndoCount(), undo);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ClippingTest, CircleRemovesWhatLiesInside)
{
    const UINT inner = AddCircle(3, 0, 2);
    const UINT arcInside = m_doc.AddDrawData(CDArc(CDPoint(-3, 0), 2, 0, 0, 90, 1, 1, 1, 1, 0));
    const UINT across = AddLine({-20, 0, 20, 0});
    // Reaching the circle from inside: every piece lies inside.
    const UINT touching = AddLine({0, 5, 0, 10});
    const UINT outside = AddLine({20, 20, 30, 20});
    const qsizetype undo = m_doc.UndoCount();

    CutCircle({0, 0}, {10, 0});

    EXPECT_EQ(Prompt(), Said(kClipCircleStart));
    EXPECT_EQ(m_doc.UndoCount(), undo + 1);
    EXPECT_FALSE(m_doc.DrawDataMap<CDCircle>().Contains(inner));
    EXPECT_FALSE(m_doc.DrawDataMap<CDArc>().Contains(arcInside));
    EXPECT_FALSE(m_doc.DrawDataMap<CDSline>().Contains(touching));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, across);
    EXPECT_TRUE(LineIs(lines[0].second, {-20, 0, -10, 0}));
    EXPECT_EQ(lines[1].first, outside);
    EXPECT_TRUE(LineIs(lines[2].second, {10, 0, 20, 0}));
}

// Each element is cut where it shows: its region is scaled into its
// layer's space, and a scale denominator of 0 counts as factor 1.
TEST_F(ClippingTest, RegionFollowsTheLayerScale)
{
    SetLayerScale(2, 50);
    const UINT half = AddLine({0, 0, 50, 0}, 2);
    CutRect({20, -10}, {50, 10});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, half);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 10, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {25, 0, 50, 0}));

    for (const auto& [id, line] : lines) {
        m_doc.DelDrawData(id);
    }
    // A current layer whose scale rounds to 0 makes the denominator 0.
    SetLayerScale(4, 0.4);
    m_doc.SetLayerCode(4);
    ASSERT_EQ(m_doc.DrawScale(), 0);
    const UINT whole = AddLine({0, 0, 100, 0});
    CutRect({20, -10}, {50, 10});
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, whole);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 20, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {50, 0, 100, 0}));
}

TEST_F(ClippingTest, HiddenAndLockedLayersAreNotCut)
{
    for (const bool hide : {true, false}) {
        CDrawLayer layer;
        ASSERT_TRUE(m_doc.SearchLayerData(3, layer));
        layer.ChangeShowState(hide ? FALSE : TRUE);
        layer.ChangeLockState(hide ? FALSE : TRUE);
        ASSERT_TRUE(m_doc.ChangeLayerData(3, layer));
        const UINT line = AddLine({25, 0, 45, 0}, 3);
        CutRect({20, -10}, {50, 10});
        EXPECT_TRUE(m_doc.DrawDataMap<CDSline>().Contains(line));
        m_doc.DelDrawData(line);
    }
}

TEST_F(ClippingTest, CirclesAndArcsSplitCounterClockwise)
{
    ClippingPieces tool;
    const CDCircle circle(0, 0, 10, 1, 1, 1, 1, 0);
    CDArcArray pieces;
    EXPECT_FALSE(tool.DivideElement(circle, CDPointArray(), pieces));
    // One point gives one arc of opening 0, which is left out.
    EXPECT_TRUE(tool.DivideElement(circle, property_samples::Points({{10, 0}}), pieces));
    EXPECT_TRUE(pieces.IsEmpty());
    EXPECT_TRUE(tool.DivideElement(circle, property_samples::Points({{0, 10}, {0, -10}}), pieces));
    ASSERT_EQ(pieces.GetSize(), 2);
    EXPECT_TRUE(ArcSpans(pieces[0], 90, 180));
    EXPECT_TRUE(ArcSpans(pieces[1], 270, 180));

    // An arc from 300 through 0 to 60, cut at 330 and 30.
    const CDArc arc(CDPoint(0, 0), 10, 0, 300, 120, 1, 1, 1, 1, 0);
    const double r = 10.0;
    const auto at = [r](double degrees) {
        return CDPoint(r * std::cos(degrees * M_PI / 180.0), r * std::sin(degrees * M_PI / 180.0));
    };
    EXPECT_TRUE(tool.DivideElement(arc, property_samples::Points({at(330), at(30)}), pieces));
    ASSERT_EQ(pieces.GetSize(), 3);
    EXPECT_TRUE(ArcSpans(pieces[0], 300, 30));
    EXPECT_TRUE(ArcSpans(pieces[1], 330, 60));
    EXPECT_TRUE(ArcSpans(pieces[2], 30, 30));
}

}  // namespace edittest
