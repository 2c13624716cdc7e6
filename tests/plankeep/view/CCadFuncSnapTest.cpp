/*
 * Builds small drawings and checks which point and snap kind DrawingMousePoint settles on for a
 * given mouse point. The aperture around the mouse, whose half width follows the current layer's
 * scale, limits the candidates, and the nearest one of an enabled kind wins. Most situations are
 * rows of one table run by a single loop; two separate tests cover a tool that adds its own
 * candidates and a current layer that is not in the table. A result of kind 0 means that nothing
 * was caught and the mouse point comes back unchanged.
 */
#include "tests/plankeep/view/ToolTestSupport.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDotMarker.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Layer 1 is current; elements go on layer 2 unless a case says otherwise.
// Every layer starts at the scale 100, so the aperture is +-500 mm.
constexpr UINT kElementLayer = 2;

// The layer can be chosen so that a case may put one of two crossing lines on a layer of its own
// and hide just that one.
CDSline Line(double x1, double y1, double x2, double y2, UINT layer = kElementLayer)
{
    return CDSline(x1, y1, x2, y2, layer, 1, 1, 1, 0);
}

CDCline Polyline(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return CDCline(array, kElementLayer, 1, 1, 1, 0);
}

CDCircle Circle(double x, double y, double radius)
{
    return CDCircle(x, y, radius, kElementLayer, 1, 1, 1, 0);
}

// An arc about (centreX, 0). The angles are in degrees and the last one is a sweep, not an end
// angle: start 10 with sweep 90 runs to 100 and so contains the quarter point at 90, while sweep
// 60 stops at 70.
CDArc Arc(double radius, double start, double sweep, double centreX = 0.0)
{
    return CDArc(centreX, 0.0, radius, 0, start, sweep, kElementLayer, 1, 1, 1, 0);
}

// Works on a copy of the layer and writes it back, since changing the copy alone would leave the
// document's table as it was.
void ChangeLayer(CVrdDoc& doc, UINT code, const std::function<void(CDrawLayer&)>& change)
{
    CDrawLayer layer;
    doc.SearchLayerData(code, layer);
    change(layer);
    doc.ChangeLayerData(code, layer);
}

// The elements of the layer stay stored in the document; only the layer's show state changes,
// which must be enough to keep them out of the search.
void HideLayer(CVrdDoc& doc, UINT code)
{
    ChangeLayer(doc, code, [](CDrawLayer& layer) { layer.ChangeShowState(FALSE); });
}

// Sets the size of the aperture, whose half width is five times this scale: 100 gives 500 mm and
// 50 gives 250 mm. A scale of 0 or one that is not a number must give 500 as well.
void SetCurrentLayerScale(CVrdDoc& doc, double scale)
{
    ChangeLayer(doc, doc.LayerCode(), [scale](CDrawLayer& layer) { layer.ChangeLayerScale(scale); });
}

// One search: the drawing is made by setup in a new document, and expected with expectedKind is
// the outcome. Where no candidate is due, expected repeats the mouse point and expectedKind is 0.
struct SnapCase {
    const char* name;
    std::function<void(CVrdDoc&)> setup;
    std::vector<int> kinds;   // enabled snap kinds
    bool datumOn;
    CDPoint datum;
    CDPoint mouse;
    CDPoint expected;
    int expectedKind;
};

// The radius to the tangent point makes an angle with the axis whose cosine is 300 / 1000 = 0.3.
// The point is therefore at x = 300 * 0.3 = 90 and y = 300 * sqrt(1 - 0.09), about 286.2. Its
// mirror image below the axis is much farther from the mouse at (90, 280).
const double kTangentY = 300.0 * std::sqrt(1.0 - 0.09);   // circle r 300, datum 1000 away
// Where circles of radius 100 about (0, 0) and (150, 0) meet above the axis.
const CDPoint kUpperCrossing(75.0, std::sqrt(100.0 * 100.0 - 75.0 * 75.0));

// Distances are chosen so that one rule decides each row. In the first tip case the mouse at (450,
// 0) is 450 from the start of the line and 550 from its end, so only the start is inside the
// aperture; the middle is just 50 away but its kind is off. With kind 3 on as well, the middle
// wins.
const std::vector<SnapCase>& SnapCases()
{
    static const std::vector<SnapCase> cases = {
        {"all kinds off give the mouse point", [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 1000, 0)); }, {},
         false, {}, CDPoint(10, 10), CDPoint(10, 10), 0},
        {"all kinds off also over an end point", [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 1000, 0)); }, {},
         false, {}, CDPoint(0, 0), CDPoint(0, 0), 0},
        {"line end with tip on, middle off, mouse nearer the middle",
         [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 1000, 0)); }, {2}, false, {}, CDPoint(450, 0),
         CDPoint(0, 0), 2},
        {"middle when enabled", [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 1000, 0)); }, {2, 3}, false, {},
         CDPoint(450, 0), CDPoint(500, 0), 3},
        {"candidates 1 and 2 at equal distance: candidate 2 wins",
         [](CVrdDoc& doc) { doc.AddDrawData(Line(-100, 0, 100, 0)); }, {2}, false, {}, CDPoint(0, 0),
         CDPoint(100, 0), 2},
        {"polyline vertex as tip",
         [](CVrdDoc& doc) { doc.AddDrawData(Polyline({{0, 0}, {100, 0}, {100, 100}})); }, {2}, false, {},
         CDPoint(90, 10), CDPoint(100, 0), 2},
        {"polyline vertex as intersection",
         [](CVrdDoc& doc) { doc.AddDrawData(Polyline({{0, 0}, {100, 0}, {100, 100}})); }, {6}, false, {},
         CDPoint(90, 10), CDPoint(100, 0), 6},
        {"crossing lines", [](CVrdDoc& doc) {
             // The diagonals cross at the origin. Only kind 6 is enabled, so their end points and
             // middles do not compete.
             doc.AddDrawData(Line(-100, -100, 100, 100));
             doc.AddDrawData(Line(-100, 100, 100, -100));
         }, {6}, false, {}, CDPoint(10, 5), CDPoint(0, 0), 6},
        {"line crossing a circle", [](CVrdDoc& doc) {
             // The line stops at the circle's centre and so crosses the circle once, at (-100, 0).
             doc.AddDrawData(Line(-300, 0, 0, 0));
             doc.AddDrawData(Circle(0, 0, 100));
         }, {6}, false, {}, CDPoint(-90, 10), CDPoint(-100, 0), 6},
        {"two circles", [](CVrdDoc& doc) {
             // The circles also meet below the axis, at about (75, -66.1). The mouse at (70, 60)
             // is some 8 mm from the upper crossing and some 126 mm from the lower one.
             doc.AddDrawData(Circle(0, 0, 100));
             doc.AddDrawData(Circle(150, 0, 100));
         }, {6}, false, {}, CDPoint(70, 60), kUpperCrossing, 6},
        {"circle and arc", [](CVrdDoc& doc) {
             doc.AddDrawData(Circle(0, 0, 100));
             // The arc runs from 90 to 180 degrees about (150, 0). The upper crossing lies on it
             // at about 139 degrees, the lower one does not.
             doc.AddDrawData(Arc(100, 90, 90, 150));
         }, {6}, false, {}, CDPoint(70, 60), kUpperCrossing, 6},
        {"two arcs", [](CVrdDoc& doc) {
             doc.AddDrawData(Arc(100, 0, 90));
             doc.AddDrawData(Arc(100, 90, 90, 150));
         }, {6}, false, {}, CDPoint(70, 60), kUpperCrossing, 6},
        {"arcs that do not reach the crossing", [](CVrdDoc& doc) {
             // The full circles would cross, but the first arc covers only 270 to 360 degrees and
             // the second 90 to 180. Each crossing lies on just one of the two arcs, so neither is
             // offered.
             doc.AddDrawData(Arc(100, 270, 90));
             doc.AddDrawData(Arc(100, 90, 90, 150));
         }, {6}, false, {}, CDPoint(70, 60), CDPoint(70, 60), 0},
        {"tangent points seen from a datum outside the circle",
         [](CVrdDoc& doc) { doc.AddDrawData(Circle(0, 0, 300)); }, {7}, true, CDPoint(1000, 0), CDPoint(90, 280),
         CDPoint(90, kTangentY), 7},
        {"no tangent points without a datum", [](CVrdDoc& doc) { doc.AddDrawData(Circle(0, 0, 300)); }, {7},
         false, {}, CDPoint(90, 280), CDPoint(90, 280), 0},
        {"circle centre", [](CVrdDoc& doc) { doc.AddDrawData(Circle(0, 0, 100)); }, {4}, false, {},
         CDPoint(10, 10), CDPoint(0, 0), 4},
        {"arc quarter point on the arc", [](CVrdDoc& doc) { doc.AddDrawData(Arc(300, 10, 90)); }, {5}, false, {},
         CDPoint(0, 290), CDPoint(0, 300), 5},
        {"arc quarter point off the arc is not offered", [](CVrdDoc& doc) { doc.AddDrawData(Arc(300, 10, 60)); },
         {5}, false, {}, CDPoint(0, 290), CDPoint(0, 290), 0},
        {"arc end point", [](CVrdDoc& doc) { doc.AddDrawData(Arc(300, 0, 60)); }, {2}, false, {},
         CDPoint(290, 10), CDPoint(300, 0), 2},
        {"perpendicular foot from the datum", [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 1000, 0)); }, {9},
         true, CDPoint(300, 400), CDPoint(310, 10), CDPoint(300, 0), 9},
        {"nearest point on the line", [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 1000, 0)); }, {8}, false,
         {}, CDPoint(310, 10), CDPoint(310, 0), 8},
        {"dot marker", [](CVrdDoc& doc) { doc.AddDrawData(CDotMarker(20, 20, 1, 0.0, 1.0, kElementLayer, 1, 0)); },
         {1}, false, {}, CDPoint(0, 0), CDPoint(20, 20), 1},
        {"line on a hidden layer offers nothing", [](CVrdDoc& doc) {
             // The same line and mouse point snap to (0, 0) in the first tip case; hiding the
             // layer is the only difference that matters here.
             doc.AddDrawData(Line(0, 0, 1000, 0));
             HideLayer(doc, kElementLayer);
         }, {2}, false, {}, CDPoint(450, 0), CDPoint(450, 0), 0},
        {"line on a hidden layer takes no part in intersections", [](CVrdDoc& doc) {
             doc.AddDrawData(Line(-100, -100, 100, 100));
             doc.AddDrawData(Line(-100, 100, 100, -100, 3));
             // The first line stays visible on layer 2, so this shows that both partners of an
             // intersection must be visible.
             HideLayer(doc, 3);
         }, {6}, false, {}, CDPoint(10, 5), CDPoint(10, 5), 0},
        {"current layer of scale 50: half width 250", [](CVrdDoc& doc) {
             // The end at (0, 0) is 240 from the mouse, inside the half width of 250. The next
             // case moves the mouse to 260 and loses it.
             doc.AddDrawData(Line(-1000, 0, 0, 0));
             SetCurrentLayerScale(doc, 50.0);
         }, {2}, false, {}, CDPoint(0, 240), CDPoint(0, 0), 2},
        {"current layer of scale 50: 260 away is outside", [](CVrdDoc& doc) {
             doc.AddDrawData(Line(-1000, 0, 0, 0));
             SetCurrentLayerScale(doc, 50.0);
         }, {2}, false, {}, CDPoint(0, 260), CDPoint(0, 260), 0},
        {"current layer of scale 0: half width 500", [](CVrdDoc& doc) {
             // A half width of five times 0 would catch nothing. The end 480 away shows that the
             // full 500 is used instead.
             doc.AddDrawData(Line(-1000, 0, 0, 0));
             SetCurrentLayerScale(doc, 0.0);
         }, {2}, false, {}, CDPoint(0, 480), CDPoint(0, 0), 2},
        {"current layer scale not a number: half width 500", [](CVrdDoc& doc) {
             doc.AddDrawData(Line(-1000, 0, 0, 0));
             SetCurrentLayerScale(doc, std::numeric_limits<double>::quiet_NaN());
         }, {2}, false, {}, CDPoint(0, 480), CDPoint(0, 0), 2},
        {"element layer of scale 0 is taken as 100", [](CVrdDoc& doc) {
             // Here the element's layer has the scale 0 while the current layer keeps 100, so the
             // aperture stays at 500 and the end 20 away is still found.
             doc.AddDrawData(Line(0, 0, 1000, 0));
             ChangeLayer(doc, kElementLayer, [](CDrawLayer& layer) { layer.ChangeLayerScale(0.0); });
         }, {2}, false, {}, CDPoint(0, 20), CDPoint(0, 0), 2},
    };
    return cases;
}

}  // namespace

// One search per case: each case builds its own document, enables only its
// snap kinds in the profile and snaps the mouse point in free mode.
TEST_F(ToolTest, SnapSearchChoosesTheNearestEnabledCandidate)
{
    for (const SnapCase& c : SnapCases()) {
        // The kinds are written to the profile before the tool is built and initialised.
        EnableSnapKinds(c.kinds);
        CVrdDoc& doc = NewDocument();
        c.setup(doc);
        ProbeTool tool;
        tool.InitializeFunc(&m_view);
        FreeSnapMode();
        // The datum is class-wide and would carry over from the previous case, so both its switch
        // and its point are set for every case, also where no datum is used.
        CCadFunc::c_bDatumOn = c.datumOn ? TRUE : FALSE;
        CCadFunc::c_ptDatum = c.datum;
        const CDPoint snapped = tool.DrawingMousePoint(&m_view, c.mouse);
        EXPECT_TRUE(std::isfinite(snapped.X()) && std::isfinite(snapped.Y())) << c.name;
        EXPECT_EQ(snapped, c.expected) << c.name << ": (" << snapped.X() << ", " << snapped.Y() << ")";
        EXPECT_EQ(tool.CurrentSnapKind(), c.expectedKind) << c.name;
        // With kind 0 nothing was snapped, so the stored snap point is not part of the result.
        if (c.expectedKind != 0) {
            EXPECT_EQ(tool.CurrentSnapPoint(), c.expected) << c.name;
        }
    }
}

// A tool's own candidates come last, numbered after the shapes'.
TEST_F(ToolTest, ToolsOwnCandidatesTakePart)
{
    class ExtraPointTool : public ProbeTool {
    public:
        // The counter comes in as the next free candidate number. The point and its kind have to
        // be stored under that same number before it is raised, as the two maps are matched by
        // key.
        BOOL SearchOtherPoint(ToolView*, const CDRect& aperture, UINT& counter, SnapPointMap& points,
                              SnapKindMap& kinds) override
        {
            seenCounter = counter;
            // The centre of the aperture is the mouse point, so this candidate is 1 mm away and
            // beats the line's start, which is 50 mm away.
            points[counter] = aperture.CenterPoint() + CDSize(1.0, 0.0);
            kinds[counter] = SNAP_ONLINE;
            ++counter;
            return TRUE;
        }
        UINT seenCounter = 0;
    };
    EnableSnapKinds({2});
    Doc().AddDrawData(Line(0, 0, 1000, 0));
    ExtraPointTool tool;
    tool.InitializeFunc(&m_view);
    FreeSnapMode();
    EXPECT_EQ(tool.DrawingMousePoint(&m_view, CDPoint(50, 0)), CDPoint(51, 0));
    EXPECT_EQ(tool.CurrentSnapKind(), SNAP_ONLINE);
    // Only candidates inside the aperture take a number: the line's end at (1000, 0) is 950 from
    // the mouse and is not counted.
    EXPECT_EQ(tool.seenCounter, 2u);   // the start point was candidate 1
}

// Without the current layer in the table there is no aperture: no snapping.
TEST_F(ToolTest, SnapNeedsTheCurrentLayer)
{
    EnableSnapKinds({2});
    CVrdDoc& doc = Doc();
    doc.AddDrawData(Line(0, 0, 1000, 0));
    // No layer has the code 300 here. The line's start is only 10 from the mouse and would be
    // caught if an aperture could be formed.
    doc.SetLayerCode(300);
    ProbeTool tool;
    tool.InitializeFunc(&m_view);
    FreeSnapMode();
    EXPECT_EQ(tool.DrawingMousePoint(&m_view, CDPoint(10, 0)), CDPoint(10, 0));
    EXPECT_EQ(tool.CurrentSnapKind(), 0);
}
