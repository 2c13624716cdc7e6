/*
 * Draws arrowheads and tip-point squares into a recording backend and checks the points, pens and
 * brushes that arrive there. Except for the tip-point test, each test adds an element to a
 * CVrdDoc, gives one or both of its ends an arrow code, and has ArrowRecords draw that element's
 * arrows alone. Recorded points are compared with drawing coordinates multiplied by kUnitsPerMm.
 * Expected colours and shapes are looked up in the process-wide CDrawCode tables, so these have to
 * be filled before a test runs.
 */
#include "tests/plankeep/document/StartupTablesTest.h"

#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <numbers>

// The arrowheads at the ends of lines, polylines, arcs, elliptic arcs and
// splines, and the tip-point squares. The arrow lies at the element's end
// (the tip) and its body points along the element (towards the direction
// point), whatever the element's kind.

namespace {

// Arrow code 9 is the open arrow: three points, the middle one the tip and
// the two others behind it, one on each side.
constexpr UINT kOpenArrow = 9;
// 100 logical units per millimetre at drawing scale 100 on a layer of scale 100.
constexpr double kUnitsPerMm = 100.0;

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. An unknown code
// therefore fails the test but still yields the colour of a default record.
COLORREF TableColor(UINT code)
{
    CDrawColor color;
    EXPECT_TRUE(CDrawCode::c_pCode->SearchColorData(code, color));
    return color.GetColor();
}

CDPointArray Points(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return array;
}

// The records of the arrows of one element alone.
std::vector<DcRecord> ArrowRecords(CVrdDoc& doc, UINT id, bool printing = false)
{
    // A new context for each call keeps the records of earlier draws out of the result. They are
    // returned by value because the context ends with this function.
    CDC dc;
    DeviceFacts facts;
    facts.printing = printing;
    RecordingBackend* recorder = dc.AttachRecorder(facts);
    doc.RedrawArrowData(&dc, id);
    return recorder->GetRecords();
}

double NormalisedDegrees(double degrees)
{
    // fmod keeps the sign of its first argument, so -90 stays -90 and needs the extra turn to
    // become 270.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double AngleDifference(double a, double b)
{
    // Takes the shorter way round, so the result lies between 0 and 180: 359.8 against 0 gives 0.2
    // and not 359.8. The tests need this because atan2 returns -90 where the table says 270.
    const double d = NormalisedDegrees(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

// Invariant: an open arrow's tip is the element's end point and its body
// lies along the element, at both ends and for every kind.
TEST_F(StartupTablesTest, ArrowTipIsTheEndPointAndItsBodyPointsAlongTheElement)
{
    using Add = std::function<UINT(CVrdDoc&)>;
    const struct {
        const char* name;
        Add add;
        int end;
        CDPoint tip;
        // Direction from the tip to the arrow's body, turning from the x axis towards the y axis.
        // The line from (0, 0) to (10, 0) has its end arrow's body back at the left, hence 180. On
        // an arc the body follows the tangent: the quarter circle ends at (0, 10), where the way
        // back starts towards positive x, hence 0.
        double bodyDegrees;
    } cases[] = {
        {"line start", [](CVrdDoc& d) { return d.AddDrawData(MakeLine(0, 0, 10, 0)); }, CVrdDoc::kStartArrow,
         CDPoint(0, 0), 0.0},
        {"line end", [](CVrdDoc& d) { return d.AddDrawData(MakeLine(0, 0, 10, 0)); }, CVrdDoc::kEndArrow,
         CDPoint(10, 0), 180.0},
        {"polyline start",
         [](CVrdDoc& d) {
             return d.AddDrawData(CDCline(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}), 1, 1, 1, 1, 0));
         },
         CVrdDoc::kStartArrow, CDPoint(0, 0), 0.0},
        {"polyline end",
         [](CVrdDoc& d) {
             // Only the last leg, from (10, 0) to (10, 10), counts for the end arrow. The
             // direction back to the first point would be 225 degrees instead of 270.
             return d.AddDrawData(CDCline(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}), 1, 1, 1, 1, 0));
         },
         CVrdDoc::kEndArrow, CDPoint(10, 10), 270.0},
        {"arc start", [](CVrdDoc& d) { return d.AddDrawData(CDArc(0, 0, 10, 0, 0, 90, 1, 1, 1, 1, 0)); },
         CVrdDoc::kStartArrow, CDPoint(10, 0), 90.0},
        {"arc end", [](CVrdDoc& d) { return d.AddDrawData(CDArc(0, 0, 10, 0, 0, 90, 1, 1, 1, 1, 0)); },
         CVrdDoc::kEndArrow, CDPoint(0, 10), 0.0},
        {"elliptic arc start",
         [](CVrdDoc& d) { return d.AddDrawData(CDEllipseArc(0, 0, 20, 10, 0, 0, 0, 90, 1, 1, 1, 1, 0)); },
         CVrdDoc::kStartArrow, CDPoint(20, 0), 90.0},
        {"elliptic arc end",
         [](CVrdDoc& d) { return d.AddDrawData(CDEllipseArc(0, 0, 20, 10, 0, 0, 0, 90, 1, 1, 1, 1, 0)); },
         CVrdDoc::kEndArrow, CDPoint(0, 10), 0.0},
        {"spline start",
         [](CVrdDoc& d) {
             return d.AddDrawData(
                 CDSpline(Points({CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(10, 0)}), 1, 1, 1, 1, 0));
         },
         CVrdDoc::kStartArrow, CDPoint(0, 0), 90.0},
        {"spline end",
         [](CVrdDoc& d) {
             // The control point before the end, (10, 10), lies straight above it in y, so the
             // body stands at 90 degrees.
             return d.AddDrawData(
                 CDSpline(Points({CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 10), CDPoint(10, 0)}), 1, 1, 1, 1, 0));
         },
         CVrdDoc::kEndArrow, CDPoint(10, 0), 90.0},
    };
    for (const auto& c : cases) {
        CVrdDoc doc;
        const UINT id = c.add(doc);
        ASSERT_NE(id, 0u) << c.name;
        doc.AddArrowCodeOfDrawData(id, kOpenArrow, c.end);
        const std::vector<DcRecord> records = ArrowRecords(doc, id);
        // The open arrow is a single polyline and the other end has no arrow, so exactly one
        // record is due.
        ASSERT_EQ(records.size(), 1u) << c.name;
        const std::vector<CPoint>& points = records.front().points;
        ASSERT_EQ(points.size(), 3u) << c.name;
        // One unit of tolerance, a hundredth of a millimetre, allows for rounding to whole logical
        // units.
        EXPECT_NEAR(points[1].x, c.tip.X() * kUnitsPerMm, 1.0) << c.name;
        EXPECT_NEAR(points[1].y, c.tip.Y() * kUnitsPerMm, 1.0) << c.name;
        // The two outer points lie on either side of the element, so their midpoint falls on the
        // arrow's axis. The vector from the tip to that midpoint is the direction of the body.
        const double backX = (points[0].x + points[2].x) / 2.0 - points[1].x;
        const double backY = (points[0].y + points[2].y) / 2.0 - points[1].y;
        const double body = std::atan2(backY, backX) * 180.0 / std::numbers::pi;
        EXPECT_LT(AngleDifference(body, c.bodyDegrees), 0.5) << c.name << ": body at " << body;
    }
}

// Codes 3, 4 and 7 are dots centred on the tip; no direction applies.
TEST_F(StartupTablesTest, DotArrowsAreCentredOnTheTip)
{
    for (UINT code : {3u, 4u, 7u}) {
        CVrdDoc doc;
        const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
        doc.AddArrowCodeOfDrawData(id, code, CVrdDoc::kEndArrow);
        const std::vector<DcRecord> records = ArrowRecords(doc, id);
        ASSERT_FALSE(records.empty()) << "code " << code;
        // The box around all recorded points starts inside out and is widened point by point. A
        // dot may be drawn by more than one record, so its centre is taken from the box and not
        // from a single record.
        LONG left = std::numeric_limits<LONG>::max();
        LONG right = std::numeric_limits<LONG>::min();
        LONG bottom = std::numeric_limits<LONG>::max();
        LONG top = std::numeric_limits<LONG>::min();
        for (const DcRecord& record : records) {
            for (const CPoint& point : record.points) {
                left = std::min(left, point.x);
                right = std::max(right, point.x);
                bottom = std::min(bottom, point.y);
                top = std::max(top, point.y);
            }
        }
        // Also stops the test when the records hold no points, since left would then still be the
        // largest value and right the smallest.
        ASSERT_LT(left, right) << "code " << code;
        // The tip is at x = 10, so the centre is due at 1000 units.
        EXPECT_NEAR((left + right) / 2.0, 10 * kUnitsPerMm, 2.0) << "code " << code;
        EXPECT_NEAR((bottom + top) / 2.0, 0.0, 2.0) << "code " << code;
    }
}

// The integral mark takes the direction from the tip to the direction
// point as it is, not turned by half a circle as the other shapes are.
TEST_F(StartupTablesTest, IntegralArrowTakesTheUnturnedDirection)
{
    CVrdDoc doc;
    // The line slopes by about 26.6 degrees, so its direction is not one of the axes. The start
    // arrow has its tip at (0, 0) and its direction point at (10, 5).
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 5));
    doc.AddArrowCodeOfDrawData(id, 8, CVrdDoc::kStartArrow);
    const std::vector<DcRecord> drawn = ArrowRecords(doc, id);
    ASSERT_FALSE(drawn.empty());

    CArrowShape arrow;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchArrowData(8, arrow));
    arrow.SetDrawArrowAttribute(1, 1, 1);
    CDrawLayer layer;
    ASSERT_TRUE(doc.SearchLayerData(1, layer));
    const double toDirection = CGeometry().GetLineAngle(CDPoint(0, 0), CDPoint(10, 5));
    // Draws the same mark directly, with the document's own scales, magnification and layer. The
    // angle is the only thing that differs between two calls, so equal points mean an equal angle.
    auto drawAt = [&](double angle) {
        CDC dc;
        RecordingBackend* recorder = dc.AttachRecorder();
        arrow.DrawArrowIntegral(&dc, CVrdDoc::kWindowScale, static_cast<UINT>(doc.DrawScale()), CDPoint(0, 0),
                                doc.ArrowMagnification(), angle, TableColor(1), layer);
        std::vector<std::vector<CPoint>> points;
        for (const DcRecord& record : recorder->GetRecords()) {
            points.push_back(record.points);
        }
        return points;
    };
    std::vector<std::vector<CPoint>> drawnPoints;
    for (const DcRecord& record : drawn) {
        drawnPoints.push_back(record.points);
    }
    EXPECT_EQ(drawnPoints, drawAt(toDirection));
    // Needed beside the check above: a mark that looked the same after half a turn would pass that
    // one with either direction.
    EXPECT_NE(drawnPoints, drawAt(toDirection + 180.0));
}

// Selection comes first, even in print. Otherwise colour 1 turns white on black paper, but only on
// the screen, and colour 8 is drawn as colour 1 unless it is on black paper on the screen.
TEST_F(StartupTablesTest, ArrowColourFollowsSelectionAndPaper)
{
    const struct {
        const char* name;
        bool blackPaper;
        bool printing;
        bool selected;
        UINT color;
        // A function and not a plain value, because the selection colour is asked of the document,
        // which is built later inside the loop.
        std::function<COLORREF(const CVrdDoc&)> expected;
    } cases[] = {
        {"own colour", false, false, false, 3, [](const CVrdDoc&) { return TableColor(3); }},
        {"colour 1 on black paper", true, false, false, 1, [](const CVrdDoc&) { return RGB(255, 255, 255); }},
        {"colour 1 on black paper, printed", true, true, false, 1, [](const CVrdDoc&) { return TableColor(1); }},
        {"colour 8 on white paper", false, false, false, 8, [](const CVrdDoc&) { return TableColor(1); }},
        {"colour 8 printed", true, true, false, 8, [](const CVrdDoc&) { return TableColor(1); }},
        {"colour 8 on black paper", true, false, false, 8, [](const CVrdDoc&) { return TableColor(8); }},
        {"selected", false, false, true, 3, [](const CVrdDoc& d) { return d.SelectElemColor(); }},
        {"selected, printed", false, true, true, 3, [](const CVrdDoc& d) { return d.SelectElemColor(); }},
    };
    for (const auto& c : cases) {
        // Written before the document is built, so that the paper colour is in place whenever the
        // document reads it. Every case writes it, since the setting would otherwise carry over
        // from the case before.
        Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Paper0"),
                                 c.blackPaper ? 0 : 0xFFFFFF);
        CVrdDoc doc;
        const UINT id = doc.AddDrawData(CDSline(0, 0, 10, 0, 1, c.color, 1, 1, 0));
        doc.AddArrowCodeOfDrawData(id, kOpenArrow, CVrdDoc::kEndArrow);
        if (c.selected) {
            doc.SetSelectDataID(id);
        }
        const std::vector<DcRecord> records = ArrowRecords(doc, id, c.printing);
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_EQ(records.front().pen.color, c.expected(doc)) << c.name;
    }
}

// An arrow code missing from the arrow table ends the element's arrows; a
// hidden layer draws none.
TEST_F(StartupTablesTest, MissingArrowCodeOrHiddenLayerDrawsNoArrow)
{
    CVrdDoc doc;
    const UINT unknown = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    // The unknown code sits at the start and a valid one at the end. That nothing at all is drawn
    // shows that the failed start also stops the end arrow.
    doc.AddArrowCodeOfDrawData(unknown, 99, CVrdDoc::kStartArrow);
    doc.AddArrowCodeOfDrawData(unknown, kOpenArrow, CVrdDoc::kEndArrow);
    EXPECT_TRUE(ArrowRecords(doc, unknown).empty());
    // A stored 0 (a file can hold one) is an unknown code, not a missing entry.
    const UINT zero = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.AddArrowCodeOfDrawData(zero, 0, CVrdDoc::kStartArrow);
    doc.AddArrowCodeOfDrawData(zero, kOpenArrow, CVrdDoc::kEndArrow);
    // If 0 meant that this end has no arrow, the open arrow at the other end would still be drawn
    // and leave one record.
    EXPECT_TRUE(ArrowRecords(doc, zero).empty());

    const UINT hidden = doc.AddDrawData(MakeLine(0, 0, 10, 0, 2));
    ASSERT_NE(hidden, 0u);
    doc.AddArrowCodeOfDrawData(hidden, kOpenArrow, CVrdDoc::kEndArrow);
    // Drawn once while the layer is still shown, so that the empty result further down can only
    // come from hiding it.
    EXPECT_EQ(ArrowRecords(doc, hidden).size(), 1u);
    CDrawLayer layer;
    ASSERT_TRUE(doc.SearchLayerData(2, layer));
    // This changes the local record only; the document's layer follows when ChangeLayerData writes
    // it back.
    layer.ChangeShowState(FALSE);
    ASSERT_TRUE(doc.ChangeLayerData(2, layer));
    EXPECT_TRUE(ArrowRecords(doc, hidden).empty());
}

// The square spans 3 device pixels on each side of the point whatever the
// mapping; red marks a start, green an end; the context's pen and brush
// are put back.
TEST_F(StartupTablesTest, TipPointIsASevenPixelSquareInRedOrGreen)
{
    const struct {
        const char* name;
        int unitsPerPixel;
        int isStart;
        COLORREF color;
    } cases[] = {
        {"start, pixels", 1, 1, RGB(255, 0, 0)},
        {"end, pixels", 1, 0, RGB(0, 255, 0)},
        {"start, 10 units a pixel, y up", 10, 1, RGB(255, 0, 0)},
    };
    for (const auto& c : cases) {
        CVrdDoc doc;
        CDC dc;
        RecordingBackend* recorder = dc.AttachRecorder();
        if (c.unitsPerPixel != 1) {
            // Window and viewport extents take effect only in a mapping mode that allows them, so
            // the mode is set first. Ten logical units then make one pixel, and the negative
            // viewport height turns y upwards.
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(c.unitsPerPixel, c.unitsPerPixel);
            dc.SetViewportExt(1, -1);
        }
        // The pointers themselves are compared after the draw, so the very same pen and brush have
        // to be selected again, not just equal ones.
        const CPen* penBefore = dc.GetCurrentPen();
        const CBrush* brushBefore = dc.GetCurrentBrush();
        const CPoint point(1000, 2000);
        doc.RedrawTipPoint(&dc, point, c.isStart);
        ASSERT_EQ(recorder->GetRecords().size(), 1u) << c.name;
        const DcRecord& record = recorder->GetRecords().front();
        EXPECT_EQ(record.name, QStringLiteral("Rectangle")) << c.name;
        EXPECT_EQ(record.pen.color, c.color) << c.name;
        // A pen of width 0 is one pixel wide under any mapping, so the outline does not grow with
        // the units.
        EXPECT_EQ(record.pen.width, 0) << c.name;
        EXPECT_EQ(record.brush.lbColor, c.color) << c.name;
        EXPECT_EQ(record.brush.lbStyle, static_cast<UINT>(BS_SOLID)) << c.name;
        ASSERT_EQ(record.points.size(), 2u) << c.name;
        // Three pixels at 10 units each are 30 units, so the square runs from 970 to 1030 around x
        // = 1000. With the point's own pixel in the middle this makes seven pixels.
        const int reach = 3 * c.unitsPerPixel;
        // Absolute values, because the order of the corners may change when y points upwards.
        EXPECT_EQ(std::abs(record.points[1].x - record.points[0].x), 2 * reach) << c.name;
        EXPECT_EQ(std::abs(record.points[1].y - record.points[0].y), 2 * reach) << c.name;
        EXPECT_EQ((record.points[0].x + record.points[1].x) / 2, point.x) << c.name;
        EXPECT_EQ((record.points[0].y + record.points[1].y) / 2, point.y) << c.name;
        EXPECT_EQ(dc.GetCurrentPen(), penBefore) << c.name;
        EXPECT_EQ(dc.GetCurrentBrush(), brushBefore) << c.name;
    }
}
