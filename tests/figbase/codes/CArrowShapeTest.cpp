/*
 * Checks how an arrow shape turns into drawing calls, by drawing it into a recording device
 * context and comparing points, pen and brush with values worked out by hand. The fixture fills
 * the shared code tables first, because built-in arrows and pen widths are looked up there by
 * code. A test then takes or builds an arrow, draws it and reads the recorded calls. The later
 * tests leave drawing aside and fix what copying, assignment, comparison and the figure setters do
 * to an arrow.
 */
#include "figures/codes/CArrowShape.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

namespace {

// With this zoom and scale one millimetre is 100 logical units, so the point (100, 50) is drawn at
// (10000, 5000).
constexpr UINT kZoom = 100;
constexpr UINT kScale = 1;

// Arrows draw through the recording device context; the tables hold the
// built-in entries.
class CArrowShapeTest : public ::testing::Test {
protected:
    // The tables are reached through the shared CDrawCode::c_pCode, not through the fixture, so
    // they are filled again for each test. The recorder comes from m_dc, and the tests read it
    // only through this pointer.
    CArrowShapeTest() : m_layer(QStringLiteral("L"), TRUE, FALSE, 1.0)
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializePnTypTable();
        CDrawCode::c_pCode->InitializePnWdtTable();
        CDrawCode::c_pCode->InitializeArrowTable();
        m_recorder = m_dc.AttachRecorder();
    }
    // An unknown code is reported as a failure, but an arrow is still returned, so the calling
    // test goes on with an unfilled one.
    static CArrowShape Builtin(UINT code)
    {
        CArrowShape arrow;
        EXPECT_TRUE(CDrawCode::c_pCode->SearchArrowData(code, arrow));
        return arrow;
    }
    static CDCline Polyline(std::initializer_list<CDPoint> points)
    {
        CDPointArray array;
        for (const CDPoint& p : points) {
            array.Add(p);
        }
        return CDCline(array);
    }
    const std::vector<DcRecord>& Records() const { return m_recorder->GetRecords(); }

    // Members are constructed in the order of declaration and destroyed in reverse. The guard
    // therefore exists before the constructor body fills the tables and outlives the layer and the
    // device context.
    CodeTablesGuard m_guard;
    CDrawLayer m_layer;
    CDC m_dc;
    RecordingBackend* m_recorder = nullptr;
};

}  // namespace

TEST_F(CArrowShapeTest, PolylineIsTurnedScaledAndMovedOntoThePoint)
{
    // Turning by 90 degrees takes (x, y) to (-y, x), which is then doubled and moved to (100, 50).
    // The corner (-7.5, 1.25) becomes (-1.25, -7.5), then (-2.5, -15), then (97.5, 35), drawn as
    // (9750, 3500).
    CArrowShape arrow = Builtin(11);
    const double magnification = 2.0;
    const double angle = 90.0;
    ASSERT_TRUE(arrow.DrawArrowPolyline(&m_dc, kZoom, kScale, CDPoint(100.0, 50.0), magnification, angle,
                                        RGB(255, 0, 0), m_layer));
    ASSERT_FALSE(Records().empty());
    // Other calls may be recorded before the figure, so the last record is the one examined.
    const DcRecord& drawn = Records().back();
    // (x, y) ends at (100 - 2y, 50 + 2x) mm, 100 logical units per mm.
    const std::vector<CPoint> expected{CPoint(10000, 5000), CPoint(9750, 3500), CPoint(10250, 3500),
                                       CPoint(10000, 5000)};
    EXPECT_EQ(drawn.name, QStringLiteral("PolylineTo"));
    EXPECT_EQ(drawn.points, expected);
    // Solid pen of the arrow's width code 1 (0.13 mm) in the given colour.
    EXPECT_EQ(drawn.pen.width, 13);
    EXPECT_EQ(drawn.pen.color, RGB(255, 0, 0));
    EXPECT_EQ(drawn.pen.DashStyle(), PS_SOLID);
}

TEST_F(CArrowShapeTest, CircleIsScaledAboutTheDatumAndNotTurned)
{
    CArrowShape arrow;
    // The centre lies 0.5 to the left of the datum. Enlarged three times it lies 1.5 to the left
    // of (10, 10), so the circle's right edge keeps touching the point.
    arrow.SetArrowShape(QStringLiteral("c"), QStringLiteral("丸"), CDPoint(0.0, 0.0), CDCircle(-0.5, 0.0, 0.5), 0);
    ASSERT_TRUE(arrow.DrawArrowCircle(&m_dc, kZoom, kScale, CDPoint(10.0, 10.0), 3.0, RGB(0, 0, 255), m_layer));
    const DcRecord& drawn = Records().back();
    // 91 points are 90 steps of 4 degrees, with the start repeated at the end. Index 45 is
    // therefore 180 degrees, the left edge at 8.5 - 1.5 = 7 mm, or 700 units.
    ASSERT_EQ(drawn.points.size(), 91u);
    // Radius 1.5 about (8.5, 10): the 0-degree point is (10, 10).
    EXPECT_EQ(drawn.points.front(), CPoint(1000, 1000));
    EXPECT_EQ(drawn.points[45], CPoint(700, 1000));
}

TEST_F(CArrowShapeTest, PaintCodeChoosesTheFill)
{
    struct Case {
        UINT paintCode;
        COLORREF color;
        bool drawn;
        QString call;
        COLORREF brush;
    };
    // Code 0 draws the outline only, 1 fills with white, 2 fills with the arrow's own colour, and
    // 3 is refused. The brush given for 0 and 3 is a filler that is not compared.
    const Case cases[] = {
        {0, RGB(0, 0, 0), true, QStringLiteral("PolylineTo"), 0},
        {1, RGB(0, 0, 0), true, QStringLiteral("Polygon"), RGB(255, 255, 255)},
        {2, RGB(0, 128, 0), true, QStringLiteral("Polygon"), RGB(0, 128, 0)},
        {3, RGB(0, 128, 0), false, QString(), 0},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all passes; without clearing it, the refused code would find
        // the records of the pass before.
        m_recorder->Clear();
        CArrowShape arrow;
        arrow.SetArrowShape(QStringLiteral("a"), QStringLiteral("矢"), CDPoint(0.0, 0.0),
                            Polyline({CDPoint(0, 0), CDPoint(-7.5, 1.25), CDPoint(-7.5, -1.25), CDPoint(0, 0)}),
                            c.paintCode);
        const BOOL drawn =
            arrow.DrawArrowPolyline(&m_dc, kZoom, kScale, CDPoint(0.0, 0.0), 1.0, 0.0, c.color, m_layer);
        EXPECT_EQ(drawn != FALSE, c.drawn) << c.paintCode;
        if (!c.drawn) {
            EXPECT_TRUE(Records().empty());
            continue;
        }
        ASSERT_FALSE(Records().empty());
        EXPECT_EQ(Records().back().name, c.call) << c.paintCode;
        if (c.paintCode != 0) {
            EXPECT_EQ(Records().back().brush.lbColor, c.brush) << c.paintCode;
        }
    }
}

TEST_F(CArrowShapeTest, ThePreviousPenIsSelectedBack)
{
    // Pointers are compared, so the very same pen object has to be selected again, not merely one
    // that looks alike.
    CPen* before = m_dc.GetCurrentPen();
    ASSERT_TRUE(Builtin(9).DrawArrowPolyline(&m_dc, kZoom, kScale, CDPoint(1.0, 1.0), 1.0, 45.0, 0, m_layer));
    EXPECT_EQ(m_dc.GetCurrentPen(), before);
}

TEST_F(CArrowShapeTest, MissingPartOrPenWidthDrawsNothing)
{
    // This arrow consists of a polyline only, so asking for its circle or its two arcs finds
    // nothing to draw.
    CArrowShape arrow = Builtin(11);
    EXPECT_FALSE(arrow.DrawArrowCircle(&m_dc, kZoom, kScale, CDPoint(), 1.0, 0, m_layer));
    EXPECT_FALSE(arrow.DrawArrowIntegral(&m_dc, kZoom, kScale, CDPoint(), 1.0, 0.0, 0, m_layer));
    // The arguments are colour, pen type and pen width code. No width is found for 99, so the
    // polyline is refused although the figure itself is present.
    arrow.SetDrawArrowAttribute(1, 1, 99);
    EXPECT_FALSE(arrow.DrawArrowPolyline(&m_dc, kZoom, kScale, CDPoint(), 1.0, 0.0, 0, m_layer));

    CArrowShape flat;
    flat.SetArrowShape(QStringLiteral("i"), QStringLiteral("積分"), CDPoint(), CDArc(-1.0, 0.0, 1.0, 0, 270.0, 90.0),
                       CDArc(1.0, 0.0, 1.0, 0, 90.0, 0.0));
    CDArc first;
    CDArc second;
    // ArrowShape() does not hand out this pair of arcs, and the drawing call that needs them fails
    // in the same way.
    EXPECT_FALSE(flat.ArrowShape(first, second));
    EXPECT_FALSE(flat.DrawArrowIntegral(&m_dc, kZoom, kScale, CDPoint(), 1.0, 0.0, 0, m_layer));
    // Four refused calls and not one record: the checks come before anything is sent to the device
    // context.
    EXPECT_TRUE(Records().empty());
}

TEST_F(CArrowShapeTest, IntegralDrawsBothArcs)
{
    ASSERT_TRUE(Builtin(8).DrawArrowIntegral(&m_dc, kZoom, kScale, CDPoint(5.0, 5.0), 1.0, 0.0, 0, m_layer));
    int curves = 0;
    for (const DcRecord& record : Records()) {
        // Each arc is drawn as one polyline of its own, so counting these calls counts the arcs;
        // other recorded calls are ignored.
        curves += record.name == QStringLiteral("PolylineTo") ? 1 : 0;
    }
    EXPECT_EQ(curves, 2);
}

TEST_F(CArrowShapeTest, DrawingCodesAreNotCopiedButSurviveAssignment)
{
    // The source carries the codes 5, 6 and 7. A copy does not take them over but starts with 1,
    // while assignment leaves the target's own 2, 3 and 4 in place and takes only the rest, such
    // as the names.
    CArrowShape source = Builtin(1);
    source.SetDrawArrowAttribute(5, 6, 7);
    const CArrowShape copy(source);
    EXPECT_EQ(copy.ArrowColorCode(), 1u);
    EXPECT_EQ(copy.ArrowPenWidthCode(), 1u);

    CArrowShape target;
    target.SetDrawArrowAttribute(2, 3, 4);
    target = source;
    EXPECT_EQ(target.ArrowColorCode(), 2u);
    EXPECT_EQ(target.ArrowPenTypeCode(), 3u);
    EXPECT_EQ(target.ShapeShowName(), source.ShapeShowName());
    // The table lookup copies by assignment too.
    ASSERT_TRUE(CDrawCode::c_pCode->SearchArrowData(6, target));
    EXPECT_EQ(target.ArrowPenWidthCode(), 4u);
}

// Datum, figure and paint code all differ here and the arrows still compare equal. Changing only
// the shown name is enough to make them unequal, so both names count.
TEST_F(CArrowShapeTest, ArrowsWithTheSameNamesAreEqualWhateverTheirFigures)
{
    CArrowShape a = Builtin(1);
    CArrowShape b;
    b.SetArrowShape(a.ShapeName(), a.ShapeShowName(), CDPoint(3.0, 3.0), CDCircle(0.0, 0.0, 9.0), 2);
    EXPECT_TRUE(a == b);
    b.SetArrowShape(a.ShapeName(), QStringLiteral("別"), CDPoint(), CDCircle(0.0, 0.0, 9.0), 2);
    EXPECT_TRUE(a != b);
}

TEST_F(CArrowShapeTest, EachFigureSetterEmptiesTheOtherParts)
{
    // An arrow holds one kind of figure at a time. Setting a circle drops the built-in polyline,
    // and SetArrowShapeEmpty() then drops the circle too, after which the getter reports false.
    CArrowShape arrow = Builtin(1);
    arrow.SetArrowShape(QStringLiteral("c"), QStringLiteral("丸"), CDPoint(), CDCircle(0.0, 0.0, 1.0), 1);
    CDCline polyline;
    EXPECT_FALSE(arrow.ArrowShape(polyline));
    arrow.SetArrowShapeEmpty();
    EXPECT_TRUE(arrow.IsArrowShapeEmpty());
    CDCircle circle;
    EXPECT_FALSE(arrow.ArrowShape(circle));
}
