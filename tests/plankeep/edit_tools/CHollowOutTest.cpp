// The hollow-out between two points and the automatic hollow-out between
// the nearest crossings, as a user drives them.
#include "core/edit_tools/CHollowOut.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>

namespace edittest {

namespace {

constexpr UINT kHollowSpecifyCommand = 42093;
constexpr UINT kHollowAutoCommand = 42094;
// Start and end get different codes, so a piece whose two arrows were swapped or lost fails the
// comparison with SourceArrows.
constexpr UINT kHollowStartArrow = 4;
constexpr UINT kHollowEndArrow = 6;
// Elements are large enough that a pick at a point meets only one of them.
constexpr double kHollowUnit = 1000.0;
// Circles and arcs reach as far from the origin as the test lines are long, 10 units or 10000 in
// drawing coordinates, so both are picked at the same scale.
constexpr double kHollowRadius = 10 * kHollowUnit;

// The tool shows one prompt per step, so the tests read the prompt to learn which click it expects
// next.
const char16_t* const kHollowSelect = u"[中抜き：任意] 要素を選択してください。";
const char16_t* const kHollowFirst = u"[中抜き：任意] 中抜きの起点を指示してください。";
const char16_t* const kHollowSecond = u"[中抜き：任意] 中抜きの終点を指示してください。";

// The span search, reachable from the tests.
class HollowOutSpans : public CHollowOut {
public:
    using CHollowOut::LineOfHollowOut;
};

// Gives the point at an angle in degrees, counter-clockwise from the positive x axis, on the
// circle of kHollowRadius about the origin. The result is rounded as floating point: at 90 degrees
// x is tiny rather than exactly 0, so results built from it are compared with a tolerance.
CDPoint HollowCirclePoint(double degrees)
{
    const double radians = degrees * M_PI / 180.0;
    return CDPoint(kHollowRadius * std::cos(radians), kHollowRadius * std::sin(radians));
}

class HollowOutTest : public EditToolTest {
protected:
    QString Said(const char16_t* text) const { return QString::fromUtf16(text); }
    // Coordinates are given in units and multiplied here, so 10 becomes 10000. The layer code is
    // passed on unchanged.
    UINT AddBigLine(double x1, double y1, double x2, double y2, UINT layer = 1)
    {
        return AddLine({x1 * kHollowUnit, y1 * kHollowUnit, x2 * kHollowUnit, y2 * kHollowUnit}, layer);
    }
    // The arc ends at start plus sweep, which may pass 360: start 300 with sweep 120 runs through
    // 0 and ends at 60.
    UINT AddBigArc(double start, double sweep)
    {
        return m_doc.AddDrawData(CDArc(CDPoint(0, 0), kHollowRadius, 0, start, sweep, 1, 1, 1, 1, 0));
    }
    void GiveArrows(UINT id)
    {
        m_doc.AddArrowCodeOfDrawData(id, kHollowStartArrow, CVrdDoc::kStartArrow);
        m_doc.AddArrowCodeOfDrawData(id, kHollowEndArrow, CVrdDoc::kEndArrow);
    }
    std::pair<UINT, UINT> SourceArrows() const { return {kHollowStartArrow, kHollowEndArrow}; }
    // Pick, first point, second point, all in units of kHollowUnit.
    void Specify(const CDPoint& pick, const CDPoint& first, const CDPoint& second)
    {
        Run(kHollowSpecifyCommand);
        // The points go to the clicks unchanged, so callers pass drawing coordinates they have
        // already multiplied by kHollowUnit, or points from HollowCirclePoint.
        Script({{Act::click, pick}, {Act::click, first}, {Act::click, second}});
    }
    std::vector<std::pair<UINT, CDArc>> ArcList() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        // Sorting by ID makes the result independent of the map's order. A piece that kept its
        // source's ID then comes before the piece added afterwards, which the checks on arcs[0]
        // and arcs[1] rely on.
        std::sort(arcs.begin(), arcs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return arcs;
    }
    static ::testing::AssertionResult ArcFrom(const CDArc& arc, double start, double sweep)
    {
        // Angles are compared in degrees as stored, without reducing them by full turns: a start
        // of -60 does not match an expected 300.
        if (std::fabs(arc.StartAngle() - start) < 1e-6 && std::fabs(arc.SweepAngle() - sweep) < 1e-6) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "arc from " << arc.StartAngle() << " sweep " << arc.SweepAngle();
    }
};

}  // namespace

// A line with points at 3 and 7, in either order and stored either way:
// the left part keeps the ID, the right part is new with both codes.
TEST_F(HollowOutTest, LineBetweenTwoPoints)
{
    // The second case swaps the clicks and the third stores the line from right to left. The
    // expectations below are the same for all three, because the part between 3 and 7 goes each
    // time.
    const struct {
        Ends stored;
        double first;
        double second;
    } cases[] = {
        {{0, 0, 10, 0}, 3, 7},
        {{0, 0, 10, 0}, 7, 3},
        {{10, 0, 0, 0}, 3, 7},
    };
    for (const auto& c : cases) {
        const UINT line = AddBigLine(c.stored.x1, c.stored.y1, c.stored.x2, c.stored.y2);
        GiveArrows(line);
        Run(kHollowSpecifyCommand);
        EXPECT_EQ(Prompt(), Said(kHollowSelect));
        Script({{Act::click, {5 * kHollowUnit, 0}}});
        EXPECT_EQ(Prompt(), Said(kHollowFirst));
        Script({{Act::click, {c.first * kHollowUnit, 0}}});
        EXPECT_EQ(Prompt(), Said(kHollowSecond));
        // Counted after the pick and the first point, so the check below shows that the last click
        // alone adds exactly one undo step.
        const qsizetype undo = m_doc.UndoCount();
        Script({{Act::click, {c.second * kHollowUnit, 0}}});
        // The tool stays active after a cut and waits for the next element.
        EXPECT_EQ(Prompt(), Said(kHollowSelect));
        EXPECT_EQ(m_doc.UndoCount(), undo + 1);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].first, line);
        EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 3 * kHollowUnit, 0}));
        EXPECT_TRUE(LineIs(lines[1].second, {7 * kHollowUnit, 0, 10 * kHollowUnit, 0}));
        // Both pieces carry both arrow codes, including at the ends the cut has just made.
        EXPECT_EQ(ArrowsOf(lines[1].first), SourceArrows());
        EXPECT_EQ(ArrowsOf(line), SourceArrows());
        EXPECT_FALSE(Selected(line));
        ClearDrawing();
    }
}

// Circles open between the points counter-clockwise from the first; an
// arc keeps its first part under its ID; a polyline's two-point part
// becomes a new line.
TEST_F(HollowOutTest, CircleArcAndPolylineBetweenTwoPoints)
{
    // The order of the clicks decides which part goes. From 0 to 90 the quarter between them is
    // removed, leaving start 90 and sweep 270; from 90 to 0 the other three quarters go, leaving
    // start 0 and sweep 90.
    const struct {
        double first;
        double second;
        double start;
        double sweep;
    } circles[] = {{0, 90, 90, 270}, {90, 0, 0, 90}};
    for (const auto& c : circles) {
        const UINT circle = AddCircle(0, 0, kHollowRadius);
        // The pick at 45 degrees only chooses the circle. It lies in the removed part in the first
        // case and in the remaining part in the second.
        Specify(HollowCirclePoint(45), HollowCirclePoint(c.first), HollowCirclePoint(c.second));
        CDCircle gone;
        // An opened circle is no longer a circle, so its ID finds none and the remainder is looked
        // up among the arcs.
        EXPECT_FALSE(m_doc.GetDrawData(circle, gone));
        const auto arcs = ArcList();
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_TRUE(ArcFrom(arcs[0].second, c.start, c.sweep));
        ClearDrawing();
    }

    // The arc runs from 300 through 0 to 60 and is cut from 330 to 30, so the removed part itself
    // crosses the zero angle. What remains is 300 to 330 and 30 to 60, each with a sweep of 30.
    const UINT arc = AddBigArc(300, 120);
    GiveArrows(arc);
    Specify(HollowCirclePoint(0), HollowCirclePoint(330), HollowCirclePoint(30));
    auto arcs = ArcList();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].first, arc);
    EXPECT_TRUE(ArcFrom(arcs[0].second, 300, 30));
    EXPECT_TRUE(ArcFrom(arcs[1].second, 30, 30));
    EXPECT_EQ(ArrowsOf(arcs[1].first), SourceArrows());
    ClearDrawing();

    const UINT polyline =
        AddPolyline({{0, 0}, {10 * kHollowUnit, 0}, {10 * kHollowUnit, 10 * kHollowUnit}, {0, 10 * kHollowUnit}});
    GiveArrows(polyline);
    // In units, the removed part runs from (5, 0) round the corner (10, 0) to (10, 5). That leaves
    // two points before it, (0, 0) and (5, 0), and three after it, so the first part turns into a
    // line while the second stays a polyline under the old ID.
    Specify({10 * kHollowUnit, 8 * kHollowUnit}, {5 * kHollowUnit, 0}, {10 * kHollowUnit, 5 * kHollowUnit});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 5 * kHollowUnit, 0}));
    EXPECT_EQ(ArrowsOf(lines[0].first), SourceArrows());
    CDCline rest;
    ASSERT_TRUE(m_doc.GetDrawData(polyline, rest));
    CDPointArray points;
    rest.LinePts(points);
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points[0], CDPoint(10 * kHollowUnit, 5 * kHollowUnit));
    EXPECT_EQ(points[2], CDPoint(0, 10 * kHollowUnit));
}

// A right click while the second point is awaited goes back to the first
// point with the element still picked; at element selection it ends the tool.
TEST_F(HollowOutTest, RightButtonStepsBack)
{
    AddBigLine(0, 0, 10, 0);
    Run(kHollowSpecifyCommand);
    Script({{Act::click, {5 * kHollowUnit, 0}}, {Act::click, {3 * kHollowUnit, 0}}, {Act::rightClick, {3 * kHollowUnit, 0}}});
    EXPECT_EQ(Prompt(), Said(kHollowFirst));
    // No new pick is made, so these clicks work only if the element is still held. Had the point
    // at 3 survived the right click, the click at 1 would already have finished the cut, between 1
    // and 3.
    Script({{Act::click, {1 * kHollowUnit, 0}}, {Act::click, {2 * kHollowUnit, 0}}});
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(LineIs(Lines()[0].second, {0, 0, 1 * kHollowUnit, 0}));
    ASSERT_NE(dynamic_cast<CHollowOut*>(m_view->CurrentTool()), nullptr);
    // This point is far from the line, so the click meets no element.
    Script({{Act::rightClick, {20 * kHollowUnit, 20 * kHollowUnit}}});
    EXPECT_EQ(dynamic_cast<CHollowOut*>(m_view->CurrentTool()), nullptr);
}

// The position marks: an hourglass standing across the element, not-XOR at
// the pointer and plain at the first point.
TEST_F(HollowOutTest, MarksStandAcrossTheElement)
{
    const struct {
        Ends line;
        bool wider;
    } cases[] = {{{0, 0, 10, 0}, false}, {{0, 0, 0, 10}, true}};
    for (const auto& c : cases) {
        AddBigLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
        const CDPoint middle(c.line.x2 * kHollowUnit / 2, c.line.y2 * kHollowUnit / 2);
        Run(kHollowSpecifyCommand);
        // The second click sets the first point at the same place, leaving the tool waiting for
        // the second point. In that state a redraw draws both marks.
        Script({{Act::click, middle}, {Act::click, middle}});
        auto dc = PreparedRecorder();
        m_view->CurrentTool()->RedrawTmpData(m_view, dc.get());
        const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
        std::vector<DcRecord> marks;
        // Only the Polyline records are the marks; other drawing calls in the same redraw are left
        // out of the count.
        std::copy_if(records.begin(), records.end(), std::back_inserter(marks),
                     [](const DcRecord& r) { return r.name == QStringLiteral("Polyline"); });
        ASSERT_EQ(marks.size(), 2u);
        // A not-XOR mark vanishes when drawn again at the same place, which suits one that moves
        // with the pointer. The record order is fixed: pointer mark first, then the mark at the
        // first point.
        EXPECT_EQ(marks[0].rop2, R2_NOTXORPEN);
        EXPECT_EQ(marks[1].rop2, R2_COPYPEN);
        for (const DcRecord& mark : marks) {
            // Four corners and a return to the first close the outline.
            ASSERT_EQ(mark.points.size(), 5u);
            EXPECT_EQ(mark.points.front(), mark.points.back());
            // The first edge shows the direction: it is longer in x on a vertical line and not on
            // a horizontal one. Absolute values are taken because the edge may run either way in
            // device coordinates.
            const LONG width = std::labs(mark.points[1].x - mark.points[0].x);
            const LONG height = std::labs(mark.points[1].y - mark.points[0].y);
            EXPECT_EQ(width > height, c.wider);
        }
        // Backs the tool out of its steps before the picked line is cleared from under it.
        Script({{Act::rightClick, middle}, {Act::rightClick, middle}, {Act::rightClick, middle}});
        ClearDrawing();
    }
}

// The automatic spans along a line crossed at 3 and 7; elements on hidden
// and locked layers are no boundaries; a line nothing crosses stays.
TEST_F(HollowOutTest, AutomaticSpansOfALine)
{
    CDrawLayer hidden;
    ASSERT_TRUE(m_doc.SearchLayerData(3, hidden));
    hidden.ChangeShowState(FALSE);
    // The layer was changed in a local copy, so the new state counts only once it is written back.
    // Both layers are set once, and every case below relies on them.
    ASSERT_TRUE(m_doc.ChangeLayerData(3, hidden));
    CDrawLayer locked;
    ASSERT_TRUE(m_doc.SearchLayerData(4, locked));
    locked.ChangeLockState(TRUE);
    ASSERT_TRUE(m_doc.ChangeLayerData(4, locked));

    // A pick between the crossings leaves two pieces. A pick at 1 or 9 has a crossing on one side
    // only, so the line's own end bounds the span and a single piece is left.
    const struct {
        double pick;
        Ends removed;
        std::vector<Ends> left;
    } cases[] = {
        {5, {3, 0, 7, 0}, {{0, 0, 3, 0}, {7, 0, 10, 0}}},
        {1, {0, 0, 3, 0}, {{3, 0, 10, 0}}},
        {9, {7, 0, 10, 0}, {{0, 0, 7, 0}}},
    };
    for (const auto& c : cases) {
        const UINT line = AddBigLine(0, 0, 10, 0);
        const UINT cross3 = AddBigLine(3, -5, 3, 5);
        const UINT cross7 = AddBigLine(7, -5, 7, 5);
        // If the lines at 4 and 6 counted as boundaries, the pick at 5 would remove only 4 to 6
        // instead of 3 to 7.
        AddBigLine(4, -5, 4, 5, 3);
        AddBigLine(6, -5, 6, 5, 4);
        Run(kHollowAutoCommand);
        const qsizetype undo = m_doc.UndoCount();
        Script({{Act::click, {c.pick * kHollowUnit, 0}}});
        EXPECT_EQ(m_doc.UndoCount(), undo + 1);
        std::vector<CDSline> left;
        for (const auto& [id, piece] : Lines()) {
            // The crossing lines are in the same list. Only pieces of the picked line have both
            // ends at y = 0.
            if (piece.StartPtY() == 0 && piece.EndPtY() == 0) {
                left.push_back(piece);
            }
        }
        ASSERT_EQ(left.size(), c.left.size()) << c.pick;
        for (size_t i = 0; i < left.size(); ++i) {
            const Ends& e = c.left[i];
            EXPECT_TRUE(LineIs(left[i], {e.x1 * kHollowUnit, e.y1 * kHollowUnit, e.x2 * kHollowUnit, e.y2 * kHollowUnit})) << c.pick;
        }
        CDSline kept;
        // The ID survives even when the start of the line is removed: after the pick at 1, the
        // piece from 3 to 10 carries it. The crossing lines keep theirs as well.
        EXPECT_TRUE(m_doc.GetDrawData(line, kept));
        EXPECT_TRUE(m_doc.GetDrawData(cross3, kept));
        EXPECT_TRUE(m_doc.GetDrawData(cross7, kept));
        ClearDrawing();
    }

    // The span search at a crossing itself runs from the boundary before it
    // to the one after it.
    const UINT line = AddBigLine(0, 0, 10, 0);
    AddBigLine(3, -5, 3, 5);
    AddBigLine(7, -5, 7, 5);
    CDSline picked;
    ASSERT_TRUE(m_doc.GetDrawData(line, picked));
    HollowOutSpans spans;
    // The crossing at the picked position does not bound the span, so it reaches from the line's
    // start at 0 to the crossing at 7.
    EXPECT_TRUE(LineIs(spans.LineOfHollowOut(m_view, picked, CDPoint(3 * kHollowUnit, 0)), {0, 0, 7 * kHollowUnit, 0}));
    ClearDrawing();

    const UINT alone = AddBigLine(0, 0, 10, 0);
    Run(kHollowAutoCommand);
    const qsizetype undo = m_doc.UndoCount();
    Script({{Act::click, {5 * kHollowUnit, 0}}});
    // With no crossing there is no span to remove, so the click must not leave an empty undo step
    // either.
    EXPECT_EQ(m_doc.UndoCount(), undo);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].first, alone);
    EXPECT_TRUE(LineIs(Lines()[0].second, {0, 0, 10 * kHollowUnit, 0}));
}

// A circle crossed at 90 and 270 and an arc crossed at 330 and 30.
TEST_F(HollowOutTest, AutomaticSpansOfCircleAndArc)
{
    const UINT circle = AddCircle(0, 0, kHollowRadius);
    AddBigLine(0, -20, 0, 20);
    Run(kHollowAutoCommand);
    // The pick at 0 degrees lies on the right half, from 270 through 0 to 90. That half goes,
    // leaving start 90 and sweep 180.
    Script({{Act::click, HollowCirclePoint(0)}});
    CDCircle gone;
    EXPECT_FALSE(m_doc.GetDrawData(circle, gone));
    auto arcs = ArcList();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(ArcFrom(arcs[0].second, 90, 180));
    ClearDrawing();

    const UINT arc = AddBigArc(300, 120);
    GiveArrows(arc);
    // A vertical line through the point at 30 degrees also meets the circle at 330, so one line
    // gives both boundaries. The pick at 350 lies between them, across the zero angle.
    const double x = HollowCirclePoint(30).X();
    AddLine({x, -20 * kHollowUnit, x, 20 * kHollowUnit});
    Run(kHollowAutoCommand);
    Script({{Act::click, HollowCirclePoint(350)}});
    arcs = ArcList();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].first, arc);
    EXPECT_TRUE(ArcFrom(arcs[0].second, 300, 30));
    EXPECT_TRUE(ArcFrom(arcs[1].second, 30, 30));
    EXPECT_EQ(ArrowsOf(arcs[1].first), SourceArrows());
}

// A crossing element on a layer of another scale bounds the span where it
// shows: x = 3 drawn on a layer of scale 50 is stored as x = 1.5.
TEST_F(HollowOutTest, CrossingsOnLayersOfOtherScales)
{
    SetLayerScale(2, 50);
    AddBigLine(0, 0, 10, 0);
    // Coordinates on this layer show at twice their stored size, so the line appears at x = 3 from
    // y = -5 to 5. Taking the stored 1.5 as the boundary would leave a first piece from 0 to 1.5.
    AddBigLine(1.5, -2.5, 1.5, 2.5, 2);
    AddBigLine(7, -5, 7, 5);
    Run(kHollowAutoCommand);
    Script({{Act::click, {5 * kHollowUnit, 0}}});
    std::vector<CDSline> left;
    for (const auto& [id, piece] : Lines()) {
        if (piece.StartPtY() == 0 && piece.EndPtY() == 0) {
            left.push_back(piece);
        }
    }
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(LineIs(left[0], {0, 0, 3 * kHollowUnit, 0}));
    EXPECT_TRUE(LineIs(left[1], {7 * kHollowUnit, 0, 10 * kHollowUnit, 0}));
}

}  // namespace edittest
