#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/DashCutter.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr UINT kWindowScale = 100;
constexpr UINT kSolid = 1;
constexpr UINT kDashed = 2;
constexpr UINT kMissing = 9;

// Code tables with a solid pen type 1 and a dashed pen type 2 of pitches
// (2, 1) in paper millimetres.
class DrawElementsTest : public ::testing::Test {
protected:
    DrawElementsTest()
    {
        CPitchArray none;
        CPitchArray dashes;
        dashes.Add(2.0);
        dashes.Add(1.0);
        CDrawCode::c_pCode->AddPnTypData(CDrawPenType(QStringLiteral("CONTINUOUS"), QStringLiteral("実線"), 1, dashes));
        CDrawCode::c_pCode->AddPnTypData(CDrawPenType(QStringLiteral("DASHED"), QStringLiteral("破線"), 2, dashes));
    }

    static CDrawLayer Layer(double scale) { return CDrawLayer(QStringLiteral("L"), TRUE, FALSE, scale); }

    static std::vector<QString> Calls(const RecordingBackend& recorder)
    {
        std::vector<QString> names;
        for (const DcRecord& record : recorder.GetRecords()) {
            names.push_back(record.name);
        }
        return names;
    }

    CodeTablesGuard m_guard;
};

}  // namespace

// Invariant: draw elements are the line elements times S over the layer
// scale, in logical units of W per millimetre.
TEST_F(DrawElementsTest, LayerScaleDividesTheDrawingScale)
{
    const struct {
        double layerScale;
        LONG endX;
    } cases[] = {{100, 1000}, {50, 2000}, {0, 1000}, {-5, 1000}};
    for (const auto& c : cases) {
        CDSline line(0, 0, 10, 0);
        line.InitializeDrawElements(kWindowScale, 100, Layer(c.layerScale));
        ASSERT_EQ(line.PolylineCount(), 1) << c.layerScale;
        ASSERT_EQ(line.DevicePoints().size(), 2u);
        EXPECT_EQ(line.DevicePoints()[0], CPoint(0, 0));
        EXPECT_EQ(line.DevicePoints()[1], CPoint(c.endX, 0)) << c.layerScale;
    }
}

TEST_F(DrawElementsTest, DashedLineIsCutIntoLogicalUnits)
{
    CDSline line(CDPoint(0, 0), CDPoint(10, 0), 1, 1, kDashed, 1, 0);
    line.InitializeDrawElements(kWindowScale, 1, Layer(1));
    const std::vector<CPoint> expected = {CPoint(0, 0),   CPoint(200, 0), CPoint(300, 0),  CPoint(500, 0),
                                          CPoint(600, 0), CPoint(800, 0), CPoint(900, 0),  CPoint(1000, 0)};
    EXPECT_EQ(line.DevicePoints(), expected);
    EXPECT_EQ(line.PointCounts(), (std::vector<DWORD>{2, 2, 2, 2}));
    EXPECT_EQ(line.PolylineCount(), 4);
}

TEST_F(DrawElementsTest, PenTypeMissingFromTheTablesLeavesNoDrawElements)
{
    CDSline line(CDPoint(0, 0), CDPoint(10, 0), 1, 1, kMissing, 1, 0);
    line.InitializeDrawElements(kWindowScale, 100, Layer(100));
    EXPECT_EQ(line.PolylineCount(), 0);
    EXPECT_TRUE(line.DevicePoints().empty());
}

TEST_F(DrawElementsTest, SolidLineDrawsAMoveAndALine)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CDSline line(0, 0, 10, 0);
    line.InitializeDrawElements(kWindowScale, 100, Layer(100));
    EXPECT_TRUE(line.DrawShape(&dc, kWindowScale, 100, 100, 0, 0, 0, 0));
    // The recorder keeps drawing calls only: the line starts where MoveTo put
    // the current position.
    ASSERT_EQ(Calls(*recorder), (std::vector<QString>{"LineTo"}));
    EXPECT_EQ(recorder->GetRecords()[0].points, (std::vector<CPoint>{CPoint(0, 0), CPoint(1000, 0)}));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(1000, 0));
}

TEST_F(DrawElementsTest, DashedLineDrawsOnePolyPolyline)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CDSline line(CDPoint(0, 0), CDPoint(10, 0), 1, 1, kDashed, 1, 0);
    line.InitializeDrawElements(kWindowScale, 1, Layer(1));
    EXPECT_TRUE(line.DrawShape(&dc, kWindowScale, 1, 1, 0, 0, 0, 0));
    ASSERT_EQ(Calls(*recorder), (std::vector<QString>{"PolyPolyline"}));
    EXPECT_EQ(recorder->GetRecords()[0].counts, (std::vector<LONG>{2, 2, 2, 2}));
}

TEST_F(DrawElementsTest, FilledSolidCircleDrawsAPolygon)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CDCircle circle(0, 0, 10);
    circle.InitializeDrawElements(kWindowScale, 100, Layer(100));
    EXPECT_TRUE(circle.DrawShape(&dc, kWindowScale, 100, 100, 0, 0, 1, RGB(0, 0, 255)));
    const std::vector<QString> calls = Calls(*recorder);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), QStringLiteral("Polygon"));
    EXPECT_EQ(recorder->GetRecords().back().points.size(), 91u);
}

TEST_F(DrawElementsTest, DashedFilledCirclePaintsOnlyItsDashes)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CDCircle circle(0, 0, 10, 1, 1, kDashed, 1, 0);
    circle.InitializeDrawElements(kWindowScale, 1, Layer(1));
    EXPECT_TRUE(circle.DrawShape(&dc, kWindowScale, 1, 1, 0, 0, 1, 0));
    const std::vector<QString> calls = Calls(*recorder);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), QStringLiteral("PolyPolyline"));
    for (const QString& call : calls) {
        EXPECT_NE(call, QStringLiteral("Polygon"));
    }
}

TEST_F(DrawElementsTest, ElementsWithoutFittingDrawElementsDrawNothing)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CDSline notBuilt(0, 0, 10, 0);
    EXPECT_FALSE(notBuilt.DrawShape(&dc, kWindowScale, 100, 100, 0, 0, 0, 0));
    CDCline empty;
    EXPECT_FALSE(empty.DrawShape(&dc, kWindowScale, 100, 100, 0, 0, 0, 0));
    CDArc noSweep(0, 0, 10, 0, 0, 0);
    EXPECT_FALSE(noSweep.DrawShape(&dc, kWindowScale, 100, 100, 0, 0, 0, 0));
    EXPECT_TRUE(recorder->GetRecords().empty());
}

TEST_F(DrawElementsTest, TipMarkersFollowTheLine)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CDArc arc(0, 0, 10, 0, 0, 90);
    arc.InitializeDrawElements(kWindowScale, 100, Layer(100));
    EXPECT_TRUE(arc.DrawShape(&dc, kWindowScale, 100, 100, 1, 0, 0, 0));
    const std::vector<DcRecord>& records = recorder->GetRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, QStringLiteral("PolylineTo"));
    EXPECT_EQ(records[1].name, QStringLiteral("Rectangle"));
    EXPECT_EQ(records[1].brush.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(records[2].brush.lbColor, RGB(0, 255, 0));
}

// Invariant: copies share their derived forms only until one of them changes
// (undo snapshots rely on cheap copies); a change never reaches the other.
TEST_F(DrawElementsTest, CopiesKeepTheirOwnDerivedFormsAfterEitherChanges)
{
    CDSline original(CDPoint(0, 0), CDPoint(10, 0), 1, 1, kDashed, 1, 0);
    original.InitializeDrawElements(kWindowScale, 1, Layer(1));
    const std::vector<CPoint> dashed = original.DevicePoints();

    CDSline moved(original);
    moved.MoveEndPt(CDPoint(0, 20));
    moved.InitializeDrawElements(kWindowScale, 1, Layer(1));
    EXPECT_EQ(moved.LineElements()[1], CDPoint(0, 20));
    EXPECT_EQ(original.LineElements()[1], CDPoint(10, 0));
    EXPECT_EQ(original.DevicePoints(), dashed);
    EXPECT_EQ(original.PolylineCount(), 4);

    CDSline rescaled(original);
    original.InitializeDrawElements(kWindowScale * 2, 1, Layer(1));
    EXPECT_EQ(rescaled.DevicePoints(), dashed);
    EXPECT_EQ(original.DevicePoints().back(), CPoint(2000, 0));

    CDSline emptied(original);
    emptied.SetDSlineEmpty();
    EXPECT_EQ(original.LineElements().GetSize(), 2);
    EXPECT_EQ(original.PointCounts(), (std::vector<DWORD>{2, 2, 2, 2}));
}

namespace {

// Paints the element with tip markers (for kinds that draw them) and gives
// each drawing call's name and points.
std::vector<std::pair<QString, std::vector<CPoint>>> PaintedCalls(CFigureData& element)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    EXPECT_TRUE(element.DrawShape(&dc, kWindowScale, 100, 100, 1, 0, 0, 0));
    std::vector<std::pair<QString, std::vector<CPoint>>> calls;
    for (const DcRecord& record : recorder->GetRecords()) {
        calls.emplace_back(record.name, record.points);
    }
    return calls;
}

// The element painted with points made at each paint, and painted with points
// kept from a build that read its line elements first, draws the same; a copy
// painted after its source moved keeps the points of before.
template <class Element>
void ExpectMadePointsDrawTheKept(const Element& source, double layerScale, const char* what)
{
    SCOPED_TRACE(what);
    Element made(source);
    made.InitializeDrawElements(kWindowScale, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, layerScale));
    Element kept(source);
    ASSERT_GE(kept.LineElements().GetSize(), 2);
    kept.InitializeDrawElements(kWindowScale, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, layerScale));
    const auto keptCalls = PaintedCalls(kept);
    ASSERT_FALSE(keptCalls.empty());
    EXPECT_EQ(PaintedCalls(made), keptCalls);

    Element copy(made);
    made += CDSize(5.0, 5.0);
    made.InitializeDrawElements(kWindowScale, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, layerScale));
    EXPECT_EQ(PaintedCalls(copy), keptCalls);
    EXPECT_EQ(copy.DevicePoints(), keptCalls.front().second);
    EXPECT_NE(PaintedCalls(made), keptCalls);
}

CDCline Polyline(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& p : points) {
        array.Add(p);
    }
    return CDCline(array);
}

}  // namespace

// Invariant: a solid element paints the same device points whether they are
// made at each paint or kept, and a copy painted before its source changes
// keeps its own.
TEST_F(DrawElementsTest, SolidElementsMadeWhenPaintedDrawTheKeptPoints)
{
    const struct {
        CDArc arc;
        double layerScale;
    } arcs[] = {
        {CDArc(12.345, -7.5, 3.21, 0, 0.0, 360.0), 100},   // a full turn
        {CDArc(0.5, 0.25, 1000.0, 0, 359.0, 3.0), 37},     // across 0 degrees
        {CDArc(-40, 15, 7.77, 0, 10.0, 200.0), 100},       // past a half turn
        {CDArc(1, 2, 0.75, 0, 93.5, 1.0), 1},              // within one step
    };
    for (const auto& c : arcs) {
        ExpectMadePointsDrawTheKept(c.arc, c.layerScale, "arc");
    }
    ExpectMadePointsDrawTheKept(CDCircle(3.5, -2.25, 17.0), 50, "circle");
    const struct {
        CDSline line;
        double layerScale;
    } lines[] = {
        {CDSline(0.004, -0.005, 10.006, 0.0149), 100},      // ends rounding half up
        {CDSline(-3.25, 7.5, -3.25, -7.5), 37},             // vertical, odd layer scale
        {CDSline(1e5, -2.5, -1e5, 2.5), 1},                 // long, at layer scale 1
    };
    for (const auto& c : lines) {
        ExpectMadePointsDrawTheKept(c.line, c.layerScale, "line");
    }
    const struct {
        CDCline polyline;
        double layerScale;
    } polylines[] = {
        {Polyline({CDPoint(0, 0), CDPoint(10.005, 0), CDPoint(10.005, -7.125)}), 100},
        {Polyline({CDPoint(-1e5, 3), CDPoint(1e5, -3), CDPoint(0.5, 0.5), CDPoint(-1e5, 3)}), 37},
        {Polyline({CDPoint(1, 1), CDPoint(1.015, 1)}), 1},  // two points a pixel apart
    };
    for (const auto& c : polylines) {
        ExpectMadePointsDrawTheKept(c.polyline, c.layerScale, "polyline");
    }
    ExpectMadePointsDrawTheKept(CDEllipse(4.5, -3.25, 120.0, 45.5, 33.3), 100, "ellipse");
    ExpectMadePointsDrawTheKept(CDEllipse(-1e4, 2e3, 0.8, 2.6, 270.0), 37, "ellipse, upright");
    const struct {
        CDEllipseArc arc;
        double layerScale;
    } ellipseArcs[] = {
        {CDEllipseArc(0, 0, 30.0, 12.0, 15.0, 0, 10.0, 250.0), 100},    // past a half turn
        {CDEllipseArc(7.25, -1.5, 9.5, 20.0, 0.0, 0, 300.0, 40.0), 50},  // across 0 degrees
        {CDEllipseArc(-3, 4, 500.0, 250.0, 120.0, 1, 88.0, 180.0), 1},   // ends on steps
    };
    for (const auto& c : ellipseArcs) {
        ExpectMadePointsDrawTheKept(c.arc, c.layerScale, "elliptic arc");
    }
}

namespace {

// What a dashed element painted at window scale 100, drawing scale 1 and
// layer scale 1 draws, as every call's name, points and counts.
std::vector<std::tuple<QString, std::vector<CPoint>, std::vector<LONG>>> DashedCalls(CFigureData& element, int fill)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    EXPECT_TRUE(element.DrawShape(&dc, kWindowScale, 1, 1, 1, 0, fill, fill ? RGB(0, 0, 255) : 0));
    std::vector<std::tuple<QString, std::vector<CPoint>, std::vector<LONG>>> calls;
    for (const DcRecord& record : recorder->GetRecords()) {
        calls.emplace_back(record.name, record.points, record.counts);
    }
    return calls;
}

// The device points of the element's dashes cut straight from its line
// elements, as a drawing that keeps them stores them.
std::vector<CPoint> CutFromLines(const CFigureData& element)
{
    std::vector<double> pitches = {2.0, 1.0};
    CDPointArray outPoints;
    CUIntArray outCounts;
    DashCutter::Cut(element.LineElements(), pitches, 1.0, outPoints, outCounts);
    std::vector<CPoint> points;
    for (const CDPoint& p : outPoints) {
        points.push_back(CFigureData::RealSizeToWndSize(kWindowScale, p));
    }
    return points;
}

}  // namespace

// Invariant: a dashed element whose cut is too long to keep paints, fills and
// marks its tips with the very dashes a kept cut gives, for each kind; its
// copies keep their own dashes when either changes.
TEST_F(DrawElementsTest, LongDashesAreCutWhenPaintedAsAKeptCutDraws)
{
    CDPointArray zigzag;
    for (int i = 0; i <= 40; ++i) {
        zigzag.Add(CDPoint(i * 10.0, (i % 2) * 7.5));
    }
    CDSline line(CDPoint(0.004, 0), CDPoint(1000.006, 3.5), 1, 1, kDashed, 1, 0);
    CDCline polyline(zigzag, 1, 1, kDashed, 1, 0);
    CDCircle circle(12.5, -3.25, 150.0, 1, 1, kDashed, 1, 0);
    CDArc arc(0, 0, 400.0, 0, 350.0, 200.0, 1, 1, kDashed, 1, 0);
    CFigureData* elements[] = {&line, &polyline, &circle, &arc};
    for (CFigureData* element : elements) {
        SCOPED_TRACE(element->GetRuntimeClass()->m_lpszClassName);
        const std::vector<CPoint> kept = CutFromLines(*element);
        ASSERT_GT(static_cast<double>(kept.size()), CFigureData::kKeptDashBoundaries);
        element->MarkDrawElementsStale();
        element->EnsureDrawElements(kWindowScale, 1, Layer(1));
        const int fill = element == &polyline ? 1 : 0;
        const auto calls = DashedCalls(*element, fill);
        const auto dashes = std::find_if(calls.begin(), calls.end(),
                                         [](const auto& call) { return std::get<0>(call) == "PolyPolyline"; });
        ASSERT_NE(dashes, calls.end());
        EXPECT_EQ(std::get<1>(*dashes), kept);
        if (fill) {
            // The area under the dashed outline first, through every dash point.
            ASSERT_EQ(std::get<0>(calls.front()), QStringLiteral("Polygon"));
            EXPECT_EQ(std::get<1>(calls.front()), kept);
        }
        // Painting again draws the same; reading the draw elements stores them.
        EXPECT_EQ(DashedCalls(*element, fill), calls);
        EXPECT_EQ(element->DevicePoints(), kept);
        EXPECT_EQ(DashedCalls(*element, fill), calls);
    }

    // A copy shares the form; moving the source leaves the copy's dashes.
    CDSline source(CDPoint(0, 0), CDPoint(1000, 0), 1, 1, kDashed, 1, 0);
    source.InitializeDrawElements(kWindowScale, 1, Layer(1));
    const auto before = DashedCalls(source, 0);
    CDSline copy(source);
    source.MoveEndPt(CDPoint(0, 900));
    EXPECT_EQ(source.LineElements()[1], CDPoint(0, 900));
    EXPECT_EQ(DashedCalls(copy, 0), before);
    source.InitializeDrawElements(kWindowScale, 1, Layer(1));
    EXPECT_NE(DashedCalls(source, 0), before);
    EXPECT_EQ(DashedCalls(copy, 0), before);

    // A short dashed line keeps its cut, as before.
    CDSline shortLine(CDPoint(0, 0), CDPoint(10, 0), 1, 1, kDashed, 1, 0);
    shortLine.InitializeDrawElements(kWindowScale, 1, Layer(1));
    EXPECT_EQ(shortLine.PolylineCount(), 4);

    // A change of pen from one form to the other and back draws the new pen.
    CDSline changed(CDPoint(0, 0), CDPoint(1000, 0), 1, 1, kDashed, 1, 0);
    changed.InitializeDrawElements(kWindowScale, 1, Layer(1));
    ASSERT_EQ(std::get<0>(DashedCalls(changed, 0).front()), QStringLiteral("PolyPolyline"));
    changed.ChangeTypeCode(kSolid);
    changed.InitializeDrawElements(kWindowScale, 1, Layer(1));
    const auto solid = DashedCalls(changed, 0);
    ASSERT_EQ(std::get<0>(solid.front()), QStringLiteral("LineTo"));
    EXPECT_EQ(std::get<1>(solid.front()), (std::vector<CPoint>{CPoint(0, 0), CPoint(100000, 0)}));
    changed.ChangeTypeCode(kDashed);
    changed.InitializeDrawElements(kWindowScale, 1, Layer(1));
    EXPECT_EQ(DashedCalls(changed, 0), before);
}
