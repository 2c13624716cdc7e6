// The envelope tool as a user drives it, and its triangulation, carving
// and outline on point sets.
#include "core/edit_tools/CEnvelope.h"
#include "core/view/ToolScales.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>

namespace edittest {

namespace {

// Draws the tool's rectangle with clicks and compares the lines left in the document, then calls
// the triangulation, carving and outline steps directly on small point sets. Table cases go
// through Check, which adds the lines, runs the tool, compares at the document's scale and deletes
// everything, so that cases sharing one rectangle do not meet. The direct calls work on one
// object, whose area rectangle, line map and triangle map carry the state from step to step:
// triangulate, validate the adjacency, carve, extract.
constexpr UINT kEnvelopeCommand = 42098;

// The operations of the outline, reachable from the tests.
class EnvelopeSteps : public CEnvelope {
public:
    using CEnvelope::CarvedTriangleBoundary;
    using CEnvelope::DelaunayTriangulation;
    using CEnvelope::ExtractBoundary;
    using CEnvelope::m_mapAreaLine;
    using CEnvelope::m_pmapTriangle;
    using CEnvelope::m_rcArea;
    using CEnvelope::OptimizeLineElements;
    using CEnvelope::TriangleValidateAdjacent;
};

// The same segment, in either direction.
bool EnvelopeSegmentIs(const CDSline& line, const Ends& ends)
{
    const CDPoint a(ends.x1, ends.y1);
    const CDPoint b(ends.x2, ends.y2);
    // The tolerance takes up the rounding left by scaling coordinates into a layer and back.
    const auto near = [](const CDPoint& p, const CDPoint& q) {
        return std::fabs(p.X() - q.X()) < 1e-6 && std::fabs(p.Y() - q.Y()) < 1e-6;
    };
    return (near(line.StartPt(), a) && near(line.EndPt(), b)) || (near(line.StartPt(), b) && near(line.EndPt(), a));
}

std::string EnvelopeText(const CDSline& line)
{
    return "(" + std::to_string(line.StartPtX()) + ", " + std::to_string(line.StartPtY()) + ")-(" +
           std::to_string(line.EndPtX()) + ", " + std::to_string(line.EndPtY()) + ")";
}

struct EnvelopeLine {
    // Given at the document's scale whatever the layer; Check converts them before the line is
    // added.
    Ends ends;
    UINT layer = 1;
};

// Check reads the expected results by the index of the input line, so kept needs one entry for
// each of lines, and lines must not be empty.
struct EnvelopeCase {
    const char* name;
    std::vector<EnvelopeLine> lines;
    // Each line's result under its own ID, as shown at the view's scale.
    std::vector<Ends> kept;
    // Lines expected under new IDs, also at the document's scale. Their number must match exactly,
    // their order is free.
    std::vector<Ends> added;
};

class EnvelopeTest : public EditToolTest {
protected:
    void Envelope(const CDPoint& first, const CDPoint& second)
    {
        Run(kEnvelopeCommand);
        Script({{Act::click, first}, {Act::move, second}, {Act::click, second}});
    }
    // A line as it shows at the document's scale.
    CDSline Shown(const CDSline& line) const
    {
        CDSline shown(line);
        // Scaling about the origin moves a line as well as resizing it, which undoes the ratio
        // Check applied to all four coordinates.
        shown.ModifySize(CDPoint(0, 0), ToolScales::LayerToDocumentRatio(m_doc, line.LayerCode()));
        return shown;
    }
    void Check(const EnvelopeCase& c)
    {
        SCOPED_TRACE(c.name);
        std::vector<UINT> ids;
        for (const EnvelopeLine& line : c.lines) {
            // A line on a layer of another scale is stored with scaled coordinates, so that it
            // shows exactly where the case's numbers put it.
            const double ratio = ToolScales::DocumentToLayerRatio(m_doc, line.layer);
            ids.push_back(AddLine({line.ends.x1 * ratio, line.ends.y1 * ratio, line.ends.x2 * ratio,
                                   line.ends.y2 * ratio},
                                  line.layer));
        }
        // The lines the tool creates are told from the reworked ones by having an ID above this
        // one.
        const UINT lastBefore = ids.back();
        // Read after the lines are added, so the difference is the tool's own run: one step, even
        // for cases whose lines stay as they were.
        const qsizetype undo = m_doc.UndoCount();
        Envelope({0, 0}, {10, 10});
        EXPECT_EQ(m_doc.UndoCount(), undo + 1);
        for (size_t i = 0; i < ids.size(); ++i) {
            CDSline line;
            ASSERT_TRUE(m_doc.GetDrawData(ids[i], line)) << "line " << i;
            EXPECT_EQ(line.LayerCode(), c.lines[i].layer);
            EXPECT_TRUE(EnvelopeSegmentIs(Shown(line), c.kept[i])) << "line " << i << ": " << EnvelopeText(Shown(line));
        }
        std::vector<CDSline> added;
        for (const auto& [id, line] : Lines()) {
            if (id > lastBefore) {
                added.push_back(Shown(line));
            }
        }
        // The count catches surplus lines, which the search below would not notice because it only
        // looks for the expected ones.
        ASSERT_EQ(added.size(), c.added.size());
        for (const Ends& expected : c.added) {
            const bool found = std::any_of(added.begin(), added.end(),
                                           [&](const CDSline& line) { return EnvelopeSegmentIs(line, expected); });
            EXPECT_TRUE(found) << "added (" << expected.x1 << ", " << expected.y1 << ")-(" << expected.x2 << ", "
                               << expected.y2 << ")";
        }
        for (UINT id : IdsAbove(0)) {
            m_doc.DelDrawData(id);
        }
    }
};

}  // namespace

TEST_F(EnvelopeTest, LinesAreReworkedAlongTheOutline)
{
    // In the crossing bands the square from 4 to 6 is opened: the line at y = 4 keeps -5 to 4
    // under its ID and 6 to 15 becomes a new line. At the T-junction only the line at y = 6 is
    // split, and the uprights lose their stubs from 2 to 6. Both L-corners end alike, whether
    // lines fall short or run over: the outer pair meets at (6, 4), the inner pair at (4, 6).
    const EnvelopeCase cases[] = {
        {"crossing lines stay",
         {{{-5, 5, 15, 5}}, {{5, -5, 5, 15}}},
         {{-5, 5, 15, 5}, {5, -5, 5, 15}},
         {}},
        {"crossing bands open into each other",
         {{{-5, 4, 15, 4}}, {{-5, 6, 15, 6}}, {{4, -5, 4, 15}}, {{6, -5, 6, 15}}},
         {{-5, 4, 4, 4}, {-5, 6, 4, 6}, {4, -5, 4, 4}, {6, -5, 6, 4}},
         {{6, 4, 15, 4}, {6, 6, 15, 6}, {4, 6, 4, 15}, {6, 6, 6, 15}}},
        {"T-junction",
         {{{-5, 4, 15, 4}}, {{-5, 6, 15, 6}}, {{4, 2, 4, 15}}, {{6, 2, 6, 15}}},
         {{-5, 4, 15, 4}, {-5, 6, 4, 6}, {4, 6, 4, 15}, {6, 6, 6, 15}},
         {{6, 6, 15, 6}}},
        {"L-corner",
         {{{-5, 4, 3, 4}}, {{-5, 6, 3, 6}}, {{4, 8, 4, 15}}, {{6, 8, 6, 15}}},
         {{-5, 4, 6, 4}, {-5, 6, 4, 6}, {4, 6, 4, 15}, {6, 4, 6, 15}},
         {}},
        {"L-corner of lines running on into each other",
         {{{-5, 4, 8, 4}}, {{-5, 6, 8, 6}}, {{4, 2, 4, 15}}, {{6, 2, 6, 15}}},
         {{-5, 4, 6, 4}, {-5, 6, 4, 6}, {4, 6, 4, 15}, {6, 4, 6, 15}},
         {}},
        {"lines meeting inside stay",
         {{{2, 2, 8, 2}}, {{2, 2, 2, 8}}},
         {{2, 2, 8, 2}, {2, 2, 2, 8}},
         {}},
    };
    for (const EnvelopeCase& c : cases) {
        Check(c);
    }
}

// Fault: the rectangle was brought into each line's layer for that line's
// test, and the rectangle of the last line looked at served every later
// step, so lines on layers of other scales were reworked against the
// wrong rectangle.
TEST_F(EnvelopeTest, LinesOfAnotherScaleAreReworkedWhereTheyShow)
{
    SetLayerScale(2, 50);
    // The expected numbers are those of the crossing bands on one layer, so the scale must make no
    // difference to what is shown.
    Check({"crossing bands, the vertical ones at 1/50",
           {{{-5, 4, 15, 4}}, {{-5, 6, 15, 6}}, {{4, -5, 4, 15}, 2}, {{6, -5, 6, 15}, 2}},
           {{-5, 4, 4, 4}, {-5, 6, 4, 6}, {4, -5, 4, 4}, {6, -5, 6, 4}},
           {{6, 4, 15, 4}, {6, 6, 15, 6}, {4, 6, 4, 15}, {6, 6, 6, 15}}});
}

TEST_F(EnvelopeTest, OverlappingLinesBecomeOne)
{
    const UINT a = AddLine({0, 0, 10, 0});
    const UINT b = AddLine({5, 0, 20, 0});
    // The rectangle covers only x from 2 to 8, yet the joined line must reach the far ends of
    // both, 0 and 20.
    Envelope({2, -5}, {8, 5});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Either ID may survive; the test does not fix which.
    EXPECT_TRUE(lines[0].first == a || lines[0].first == b);
    EXPECT_TRUE(EnvelopeSegmentIs(lines[0].second, {0, 0, 20, 0})) << EnvelopeText(lines[0].second);
}

// Of two identical lines one goes; a line on a hidden or locked layer, a
// polyline and an arc are neither read nor changed.
TEST_F(EnvelopeTest, OnlyLinesOnShownUnlockedLayersTakePart)
{
    // Layer 3 is hidden but unlocked and layer 4 locked but shown, so each state is tested by
    // itself.
    for (const UINT code : {3u, 4u}) {
        CDrawLayer layer;
        ASSERT_TRUE(m_doc.SearchLayerData(code, layer));
        layer.ChangeShowState(code == 3 ? FALSE : TRUE);
        layer.ChangeLockState(code == 4 ? TRUE : FALSE);
        ASSERT_TRUE(m_doc.ChangeLayerData(code, layer));
    }
    const UINT first = AddLine({2, 5, 8, 5});
    const UINT second = AddLine({2, 5, 8, 5});
    const UINT hidden = AddLine({2, 5, 8, 5}, 3);
    const UINT locked = AddLine({5, 0, 5, 20}, 4);
    const UINT polyline = AddPolyline({{1, 1}, {9, 1}, {9, 9}});
    const UINT arc = m_doc.AddDrawData(CDArc(CDPoint(5, 5), 3, 0, 0, 180, 1, 1, 1, 1, 0));
    Envelope({0, 0}, {10, 10});
    // Unequal answers mean that exactly one of the two is left.
    EXPECT_NE(m_doc.DrawDataMap<CDSline>().Contains(first), m_doc.DrawDataMap<CDSline>().Contains(second));
    CDSline line;
    ASSERT_TRUE(m_doc.GetDrawData(hidden, line));
    EXPECT_TRUE(LineIs(line, {2, 5, 8, 5}));
    ASSERT_TRUE(m_doc.GetDrawData(locked, line));
    EXPECT_TRUE(LineIs(line, {5, 0, 5, 20}));
    EXPECT_TRUE(m_doc.DrawDataMap<CDCline>().Contains(polyline));
    EXPECT_TRUE(m_doc.DrawDataMap<CDArc>().Contains(arc));
    // The survivor, the hidden line and the locked line; a higher count would mean the tool had
    // added one.
    EXPECT_EQ(m_doc.DrawDataMap<CDSline>().GetCount(), 3);
}

TEST_F(EnvelopeTest, AnEmptyRectangleChangesNothing)
{
    AddLine({-5, 4, 15, 4});
    AddLine({4, -5, 4, 15});
    const qsizetype undo = m_doc.UndoCount();
    // Cleared after the lines are added, so that a set flag could only come from the tool.
    m_doc.SetModifiedFlag(FALSE);
    // Both corners have x = 3, so the rectangle has height but no width.
    Envelope({3, 0}, {3, 10});
    EXPECT_EQ(m_doc.UndoCount(), undo);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(dynamic_cast<CEnvelope*>(m_view->CurrentTool()) != nullptr);
    Script({{Act::rightClick, {3, 3}}});
    EXPECT_TRUE(dynamic_cast<CEnvelope*>(m_view->CurrentTool()) == nullptr);
}

TEST_F(EnvelopeTest, TriangulationOfPointSets)
{
    EnvelopeSteps steps;
    steps.m_rcArea = CDRect(0, 0, 10, 10);
    EXPECT_FALSE(steps.DelaunayTriangulation(CDPointArray()));
    EXPECT_TRUE(steps.m_pmapTriangle->IsEmpty());
    // Points on one straight line count as success but give no triangle, so a true result does not
    // promise a filled map.
    EXPECT_TRUE(steps.DelaunayTriangulation(property_samples::Points({{1, 1}, {5, 5}, {9, 9}})));
    EXPECT_TRUE(steps.m_pmapTriangle->IsEmpty());

    steps.m_mapAreaLine.SetAt(1, CDSline(-5, 5, 15, 5, 1, 1, 1, 1, 0));
    steps.m_mapAreaLine.SetAt(2, CDSline(5, -5, 5, 15, 1, 1, 1, 1, 0));
    // The centre and the four edge midpoints of the area: the centre splits the diamond into four
    // triangles.
    ASSERT_TRUE(steps.DelaunayTriangulation(property_samples::Points({{5, 5}, {0, 5}, {10, 5}, {5, 0}, {5, 10}})));
    ASSERT_EQ(steps.m_pmapTriangle->GetCount(), 4);
    steps.m_pmapTriangle->ForEach([](UINT, const CDTriangle& triangle) { EXPECT_TRUE(triangle.IsVertex({5, 5})); });

    steps.TriangleValidateAdjacent();
    steps.CarvedTriangleBoundary();
    ASSERT_EQ(steps.m_pmapTriangle->GetCount(), 2);
    CDSlineArray outline;
    steps.ExtractBoundary(outline);
    const auto has = [&outline](const Ends& ends) {
        return std::any_of(outline.begin(), outline.end(),
                           [&](const CDSline& line) { return EnvelopeSegmentIs(line, ends); });
    };
    // The two triangles left lie opposite each other and have six sides. Their four legs meet at
    // (5, 5) and join in pairs into the two full lines, which with the two slanted sides makes
    // four.
    EXPECT_EQ(outline.GetSize(), 4);
    EXPECT_TRUE(has({0, 5, 10, 5}));
    EXPECT_TRUE(has({5, 0, 5, 10}));
}

TEST_F(EnvelopeTest, StraightContinuationsJoin)
{
    const EnvelopeSteps steps;
    // The second case has a shared end but a corner, so nothing joins. The third is out of order
    // with mixed directions: 5 to 9, 0 to 5 and 9 to 12 must still become 0 to 12.
    const struct {
        std::vector<Ends> segments;
        std::vector<Ends> joined;
    } cases[] = {
        {{{0, 0, 5, 0}, {5, 0, 9, 0}}, {{0, 0, 9, 0}}},
        {{{0, 0, 5, 0}, {5, 0, 5, 4}}, {{0, 0, 5, 0}, {5, 0, 5, 4}}},
        {{{9, 0, 5, 0}, {0, 0, 5, 0}, {12, 0, 9, 0}}, {{0, 0, 12, 0}}},
    };
    for (const auto& c : cases) {
        CDSlineArray segments;
        for (const Ends& e : c.segments) {
            segments.Add(CDSline(e.x1, e.y1, e.x2, e.y2, 1, 1, 1, 1, 0));
        }
        steps.OptimizeLineElements(segments);
        ASSERT_EQ(segments.GetSize(), static_cast<qsizetype>(c.joined.size()));
        // Compared by index, so the order of the segments that remain matters here, unlike their
        // direction.
        for (size_t i = 0; i < c.joined.size(); ++i) {
            EXPECT_TRUE(EnvelopeSegmentIs(segments[static_cast<qsizetype>(i)], c.joined[i]));
        }
    }
}

}  // namespace edittest
