/*
 * Checks what a dot marker sends to the device context, by drawing into a recorder and reading the
 * calls back. Shapes come from code tables shared through CDrawCode, so the fixture fills them
 * with the built-in entries for each test and holds a guard over them. The shape code decides the
 * kind of call: line segments, an arc for the circle or a brushed ellipse for the dot. Position
 * follows the drawing scale, while the size of a shape is in paper millimetres.
 */
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDotMarker.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// W 100 and S 2: one paper millimetre is 200 logical units, one drawing
// millimetre 100.
constexpr UINT kWindowScale = 100;
// Position and size scale differently: the plot point is multiplied by 100, a radius by 200. The
// radius 1.25 thus becomes 250 units at a marker scale of 1.
constexpr UINT kDrawingScale = 2;
constexpr UINT kRedCode = 2;
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// The built-in colours and dot shapes: markers of radius 1.25, the dot 0.5.
class CDotMarkerDrawTest : public ::testing::Test {
protected:
    CDotMarkerDrawTest()
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializeDotSpTable();
    }

    // A red marker at (1, 2): its plot point is (100, 200) in logical units.
    static CDotMarker Marker(UINT code, double angle = 0, double scale = 1)
    {
        return CDotMarker(CDPoint(1, 2), code, angle, scale, 1, kRedCode, 0);
    }

    struct Drawn {
        BOOL result = FALSE;
        std::vector<DcRecord> records;
    };

    // The recorder is obtained from the local device context, so the records are copied out before
    // the context goes out of scope. A colour of 0 means that none is given.
    static Drawn Draw(CDotMarker& marker, COLORREF penColor = 0, int fill = 0, COLORREF fillColor = 0)
    {
        CDC dc;
        RecordingBackend* recorder = dc.AttachRecorder();
        Drawn drawn;
        drawn.result = marker.DrawShape(&dc, kWindowScale, kDrawingScale, 100, 1, penColor, fill, fillColor);
        drawn.records = recorder->GetRecords();
        return drawn;
    }

    // Each segment is one LineTo record holding both of its ends. Any other call is reported as a
    // failure here, so tests using this helper also check the kind of call.
    static std::vector<std::vector<CPoint>> Lines(const Drawn& drawn)
    {
        std::vector<std::vector<CPoint>> lines;
        for (const DcRecord& record : drawn.records) {
            EXPECT_EQ(record.name, QStringLiteral("LineTo"));
            lines.push_back(record.points);
        }
        return lines;
    }

    // Members are constructed before the constructor body runs, so the guard is already in place
    // when the tables are filled.
    CodeTablesGuard m_guard;
};

}  // namespace

TEST_F(CDotMarkerDrawTest, MarkerWithoutShapeCodeDrawsNothing)
{
    // Shape codes run from 1 to 7 in these tests; 0 and 8 lie just outside, 100 far away.
    for (UINT code : {0u, 8u, 100u}) {
        CDotMarker marker = Marker(code);
        const Drawn drawn = Draw(marker);
        EXPECT_FALSE(drawn.result) << code;
        EXPECT_TRUE(drawn.records.empty()) << code;
    }
}

// Invariant: segment shapes are turned by the rotation angle and enlarged by
// the scale about the plot point, in paper millimetres.
TEST_F(CDotMarkerDrawTest, SegmentsFollowRotationAndScale)
{
    // The plus has arms of 250 units, so x runs from 100 - 250 = -150 to 350. Scale 2 makes them
    // 500, and a turn of 90 degrees takes the left end to (100, 200 - 500) = (100, -300). The
    // order of segments and of their ends is kept.
    const struct {
        double angle;
        double scale;
        std::vector<std::vector<CPoint>> lines;
    } cases[] = {
        {0, 1, {{CPoint(-150, 200), CPoint(350, 200)}, {CPoint(100, -50), CPoint(100, 450)}}},
        {90, 2, {{CPoint(100, -300), CPoint(100, 700)}, {CPoint(600, 200), CPoint(-400, 200)}}},
    };
    for (const auto& c : cases) {
        CDotMarker plus = Marker(4, c.angle, c.scale);
        const Drawn drawn = Draw(plus);
        EXPECT_TRUE(drawn.result) << c.angle;
        EXPECT_EQ(Lines(drawn), c.lines) << c.angle;
    }
}

TEST_F(CDotMarkerDrawTest, EachSegmentShapeDrawsOneLinePerSegment)
{
    // Codes 2 and 3 are left out because they are the circle and the dot, which have no segments.
    // The angle of 30 shows that turning a shape does not alter the number of its lines.
    const struct {
        UINT code;
        size_t segments;
    } cases[] = {{1, 3}, {4, 2}, {5, 4}, {6, 3}, {7, 2}};
    for (const auto& c : cases) {
        CDotMarker marker = Marker(c.code, 30);
        const Drawn drawn = Draw(marker);
        EXPECT_TRUE(drawn.result) << c.code;
        EXPECT_EQ(Lines(drawn).size(), c.segments) << c.code;
    }
}

// The circle ignores the rotation; only its radius scales.
TEST_F(CDotMarkerDrawTest, CircleDrawsOneFullAngleArc)
{
    // The radius is 1.25 x 2 x 200 = 500, and the arc still starts at 0 despite the angle of 45.
    CDotMarker circle = Marker(2, 45, 2);
    const Drawn drawn = Draw(circle);
    EXPECT_TRUE(drawn.result);
    ASSERT_EQ(drawn.records.size(), 1u);
    const DcRecord& arc = drawn.records[0];
    EXPECT_EQ(arc.name, QStringLiteral("AngleArc"));
    EXPECT_EQ(arc.points, (std::vector<CPoint>{CPoint(100, 200)}));
    // Radius 1.25 x 2 paper millimetres; angles in thousandths of a degree.
    EXPECT_EQ(arc.values, (std::vector<LONG>{500, 0, 360000}));
}

TEST_F(CDotMarkerDrawTest, Code3DrawsAnEllipseWithABrush)
{
    // The brush depends on the colour alone: a fill colour other than 0 is used, and 0 falls back
    // to the marker's red, whatever the fill flag says. The outline stays red in every case.
    const struct {
        int fill;
        COLORREF fillColor;
        COLORREF brushColor;
    } cases[] = {
        {0, kBlue, kBlue},   // the dot takes the fill colour even unfilled
        {0, 0, kRed},
        {1, kBlue, kBlue},
        {1, 0, kRed},
    };
    for (const auto& c : cases) {
        CDotMarker dot = Marker(3, 0, 3);
        const Drawn drawn = Draw(dot, 0, c.fill, c.fillColor);
        EXPECT_TRUE(drawn.result);
        ASSERT_EQ(drawn.records.size(), 1u);
        const DcRecord& ellipse = drawn.records[0];
        // 0.5 x 3 x 200 gives 300 units, so the box runs from 100 - 300 to 100 + 300 across and
        // from 200 - 300 to 200 + 300 down.
        EXPECT_EQ(ellipse.name, QStringLiteral("Ellipse"));
        // Radius 0.5 x 3 paper millimetres around the plot point.
        EXPECT_EQ(ellipse.points, (std::vector<CPoint>{CPoint(-200, -100), CPoint(400, 500)}));
        EXPECT_EQ(ellipse.brush.lbStyle, static_cast<UINT>(BS_SOLID)) << c.fill;
        EXPECT_EQ(ellipse.brush.lbColor, c.brushColor) << c.fill;
        EXPECT_EQ(ellipse.pen.color, kRed);
    }
}

TEST_F(CDotMarkerDrawTest, PenIsPlainAndSolidInThePenColourOrTheMarkersOwn)
{
    // Black is 0 as a COLORREF and so cannot be asked for as a pen colour; it yields the marker's
    // own red.
    for (COLORREF penColor : {COLORREF(0), kBlue}) {
        CDotMarker plus = Marker(4);
        const Drawn drawn = Draw(plus, penColor);
        ASSERT_FALSE(drawn.records.empty());
        const CPen::Spec& pen = drawn.records[0].pen;
        EXPECT_EQ(pen.color, penColor != 0 ? penColor : kRed);
        EXPECT_EQ(pen.DashStyle(), static_cast<DWORD>(PS_SOLID));
        EXPECT_FALSE(pen.IsGeometric());
    }
}

TEST_F(CDotMarkerDrawTest, PreviousPenAndBrushAreSelectedBack)
{
    CDC dc;
    dc.AttachRecorder();
    CPen* pen = dc.GetCurrentPen();
    CBrush* brush = dc.GetCurrentBrush();
    // The dot needs both a pen and a brush, so one drawing covers both. Pointers are compared, so
    // a different object with equal settings would not pass.
    CDotMarker dot = Marker(3);
    EXPECT_TRUE(dot.DrawShape(&dc, kWindowScale, kDrawingScale, 100, 0, 0, 1, kBlue));
    EXPECT_EQ(dc.GetCurrentPen(), pen);
    EXPECT_EQ(dc.GetCurrentBrush(), brush);
}

TEST_F(CDotMarkerDrawTest, CodeWithoutShapeInTheTablesDrawsNoSegments)
{
    // Code 4 draws two lines elsewhere in this suite; under this second guard the tables hold no
    // shape for it. It is destroyed at the end of the test, before the fixture's own guard, so the
    // two nest properly.
    const CodeTablesGuard emptyTables;
    CDotMarker plus = Marker(4);
    const Drawn drawn = Draw(plus);
    EXPECT_FALSE(drawn.result);
    EXPECT_TRUE(drawn.records.empty());
}

// A scale is loaded from a file without a range check; a negative one would
// make the radius a huge unsigned value.
TEST_F(CDotMarkerDrawTest, NegativeScaleDrawsNoCircle)
{
    // These two shapes are drawn from a radius. With scale -1 the circle's would be 1.25 x -1 x
    // 200 = -250, which as a 32-bit unsigned number is 4294967046.
    for (UINT code : {2u, 3u}) {
        CDotMarker marker = Marker(code, 0, -1);
        const Drawn drawn = Draw(marker);
        EXPECT_FALSE(drawn.result) << code;
        EXPECT_TRUE(drawn.records.empty()) << code;
    }
}
