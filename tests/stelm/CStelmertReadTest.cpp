// Reading through a stand-in for the SXF library: hand-made records go in,
// the converter's element maps, paper and messages come out.

#include "SxfStandIn.h"

#include "platform/Codepage.h"
#include "platform/MessageRecorder.h"
#include "sxf/CStelmert.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Item = SxfStandIn::Item;

// Copies bytes into a fixed-size record field. At most N - 1 bytes are taken and the rest is
// zeroed, so the field is terminated even when the input is too long. The cut counts bytes, so it
// can split a two-byte character.
template <size_t N>
void SetText(char (&target)[N], const std::string& bytes)
{
    std::memset(target, 0, N);
    std::memcpy(target, bytes.data(), std::min(bytes.size(), N - 1));
}

std::string Cp932Bytes(const QString& text)
{
    return Codepage::ToCp932(text).toStdString();
}

Item Line(double x1, double y1, double x2, double y2, int layer = 1)
{
    Line_StructDF line;
    line.layer = layer;
    line.color = 2;
    line.type = 1;
    line.line_width = 3;
    line.start_x = x1;
    line.start_y = y1;
    line.end_x = x2;
    line.end_y = y2;
    return SxfStandIn::Of("LINE", line);
}

// Builds an arc about (10, 20) with radius 5; angles are in degrees. Direction 0 runs
// counterclockwise from start to end, and 1 runs clockwise.
Item Arc(int direction, double start, double end, const char* name = "ARC")
{
    Arc_StructDF arc;
    arc.layer = 1;
    arc.color = 1;
    arc.type = 1;
    arc.line_width = 1;
    arc.center_x = 10;
    arc.center_y = 20;
    arc.radius = 5;
    arc.direction = direction;
    arc.start_angle = start;
    arc.end_angle = end;
    return SxfStandIn::Of(name, arc);
}

// Builds a polyline record. A negative count means the number of x values; an explicit one lets a
// test claim more points than the vectors hold.
Item Polyline(std::vector<double> xs, std::vector<double> ys, int count = -1)
{
    Polyline_StructDF polyline;
    polyline.layer = 1;
    polyline.color = 1;
    polyline.type = 1;
    polyline.line_width = 1;
    // The count has to be taken before xs is moved from below.
    polyline.number = count < 0 ? static_cast<int>(xs.size()) : count;
    polyline.x = std::move(xs);
    polyline.y = std::move(ys);
    return SxfStandIn::Of("POLYLINE", polyline);
}

// Builds a text record whose width is that of the whole string, gaps included, not of one
// character.
Item Text(const QString& text, double width, double spacing)
{
    Text_StructDF record;
    record.layer = 1;
    record.color = 1;
    record.font = 1;
    SetText(record.str, Cp932Bytes(text));
    record.text_x = 1;
    record.text_y = 2;
    record.height = 5;
    record.width = width;
    record.spc = spacing;
    return SxfStandIn::Of("TEXT", record);
}

Item Placement(const char* name, double x, double y, double angle = 0, double ratioX = 1, double ratioY = 1)
{
    Sfigloc_StructDF placement;
    placement.layer = 1;
    SetText(placement.name, name);
    placement.x = x;
    placement.y = y;
    placement.angle = angle;
    placement.ratio_x = ratioX;
    placement.ratio_y = ratioY;
    return SxfStandIn::Of("SFIG_LOCATE", placement);
}

// Builds a hatch with a single line family. The outline argument is the number by which the record
// refers to its bounding curve, not an element ID of the converter.
Item Hatching(int outline, double angle)
{
    Fill_area_style_hatching_StructDF hatch;
    hatch.layer = 1;
    hatch.number = 1;
    hatch.hatch_color[0] = 1;
    hatch.hatch_type[0] = 1;
    hatch.hatch_line_width[0] = 1;
    hatch.hatch_spacing[0] = 2;
    hatch.hatch_angle[0] = angle;
    hatch.out_id = outline;
    return SxfStandIn::Of("FILL_AREA_STYLE_HATCHING", hatch);
}

// Sheet type 1 with orientation 1 gives 841 by 594, so the two zero sizes passed here are not used
// for the paper.
SxfStandIn::Assembly A1Sheet(std::vector<Item> features)
{
    return SxfStandIn::Sheet("sheet", 1, 1, 0, 0, std::move(features));
}

// One converter over its own maps, reading through a stand-in.
class Reading {
public:
    explicit Reading(std::vector<SxfStandIn::Assembly> assemblies) { library.assemblies = std::move(assemblies); }

    BOOL Read()
    {
        // The library and the layer table are handed over here and not in the constructor, so a
        // test can first set result codes or fill layers. The base name of the path matters: it
        // turns up in the message about a missing sheet and as the name of an unnamed sheet.
        converter.SetLibraryCalls(&library);
        converter.SetLayTable(&layers);
        return converter.ReadSfcFile(QStringLiteral("/tmp/drawing.sfc"));
    }
    template <class T>
    CStelmert::Map<T> Map() const
    {
        CStelmert::Map<T> map;
        converter.GetDrawDataMap(map);
        return map;
    }
    // Collects the elements without their IDs, in the order the map yields them. That order is not
    // the order of the file, so tests with several elements compare counts, check each one alike
    // or sort first.
    template <class T>
    std::vector<T> All() const
    {
        std::vector<T> elements;
        Map<T>().ForEach([&elements](UINT, const T& element) { elements.push_back(element); });
        return elements;
    }

    SxfStandIn library;
    CStelmert converter;
    CDrawLayerMap layers;
};

// The tolerance absorbs the rounding of the sine and cosine in turned coordinates.
void ExpectPoint(const CDPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-6);
    EXPECT_NEAR(actual.Y(), y, 1e-6);
}

// ---- Feature conversions ----

struct ConversionCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // A function rather than a finished list, so the records are built when the test runs and not
    // during static initialisation.
    std::function<std::vector<SxfStandIn::Assembly>()> file;
    std::function<void(const Reading&)> check;
};

// GoogleTest finds this by argument lookup and prints the case name; otherwise it would dump the
// raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FeatureConversion : public ::testing::TestWithParam<ConversionCase> {};

// Expects exactly one arc, stored counterclockwise whatever direction the record had. The size
// assertion returns from this helper before the element is accessed, but the calling test goes on.
void ExpectArc(const Reading& reading, double start, double sweep)
{
    const auto arcs = reading.All<CDArc>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].StartAngle(), start, 1e-9);
    EXPECT_NEAR(arcs[0].SweepAngle(), sweep, 1e-9);
    EXPECT_EQ(arcs[0].GetDirection(), 0);
}

// Expects the width of one character, worked out from the record's total width. Three characters
// in width 30 with spacing 1 have two gaps, which leaves 28. Each double-byte character gets 28 /
// 3 = 9.333; a single-byte one counts as half a character, so its full width is 56 / 3 = 18.667.
// Without characters there is nothing to divide by, and the 30 stays.
void ExpectCharWidth(const Reading& reading, double width)
{
    const auto texts = reading.All<CJChar>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].Width(), width, 1e-3);
}

// Turns (x, y) by 30 degrees about (100, 50).
CDPoint TurnedAbout(double x, double y)
{
    // The arc cosine of -1 is pi, so this is 30 degrees in radians.
    const double a = std::acos(-1.0) / 6;
    const double dx = x - 100;
    const double dy = y - 50;
    return CDPoint(100 + dx * std::cos(a) - dy * std::sin(a), 50 + dx * std::sin(a) + dy * std::cos(a));
}

// The arc rows cover the angle rules. Clockwise from 30 to 90 is the same curve as
// counterclockwise from 90 to 30, so the start is 90 and the sweep 30 - 90 + 360 = 300. A sweep of
// 360 must not fold to 0, while 0 to 0 must not grow to 360. A start of 359.99995 snaps to 0,
// which keeps the sweep at 90 rather than slightly over. An end of -90 is raised to 270.
const ConversionCase kConversionCases[] = {
    {"ClockwiseArcIsStoredCounterClockwise", [] { return std::vector{A1Sheet({Arc(1, 30, 90)})}; },
     [](const Reading& r) { ExpectArc(r, 90, 300); }},
    {"FullTurnKeepsSweep360", [] { return std::vector{A1Sheet({Arc(0, 0, 360)})}; },
     [](const Reading& r) { ExpectArc(r, 0, 360); }},
    {"ZeroToZeroHasNoSweep", [] { return std::vector{A1Sheet({Arc(0, 0, 0)})}; },
     [](const Reading& r) { ExpectArc(r, 0, 0); }},
    {"StartJustBelow360BecomesZero", [] { return std::vector{A1Sheet({Arc(0, 359.99995, 90)})}; },
     [](const Reading& r) { ExpectArc(r, 0, 90); }},
    {"NegativeEndIsRaised", [] { return std::vector{A1Sheet({Arc(0, 0, -90)})}; },
     [](const Reading& r) { ExpectArc(r, 0, 270); }},
    {"AngularDimensionAcrossZero",
     [] {
         AngularDim_StructDF dim;
         dim.layer = 1;
         dim.sun_radius = 10;
         // The dimension runs across zero: 10 - 350 is -340, and adding 360 gives the sweep of 20.
         dim.sun_angle0 = 350;
         dim.sun_angle1 = 10;
         return std::vector{A1Sheet({SxfStandIn::Of("ANGULAR_DIMENSION", dim)})};
     },
     [](const Reading& r) {
         const auto dims = r.All<CAngleMeasure>();
         ASSERT_EQ(dims.size(), 1u);
         EXPECT_NEAR(dims[0].MeasureArc().StartAngle(), 350, 1e-9);
         EXPECT_NEAR(dims[0].MeasureArc().SweepAngle(), 20, 1e-9);
     }},
    {"SingleByteTextWidth", [] { return std::vector{A1Sheet({Text(QStringLiteral("ABC"), 30, 1)})}; },
     [](const Reading& r) { ExpectCharWidth(r, 18.667); }},
    {"DoubleByteTextWidth",
     [] { return std::vector{A1Sheet({Text(QStringLiteral("図面枠"), 30, 1)})}; },
     [](const Reading& r) { ExpectCharWidth(r, 9.333); }},
    {"EmptyTextKeepsRecordWidth", [] { return std::vector{A1Sheet({Text(QString(), 30, 1)})}; },
     [](const Reading& r) { ExpectCharWidth(r, 30); }},
    {"PlacementMovesScalesAndTurnsMembers",
     [] {
         return std::vector{SxfStandIn::Figure("P", {Line(10, 0, 20, 0)}),
                            A1Sheet({Placement("P", 100, 50, 30, 2, 1)})};
     },
     [](const Reading& r) {
         const auto lines = r.All<CDSline>();
         ASSERT_EQ(lines.size(), 1u);
         // Moved to (110, 50)-(120, 50), doubled in x about (100, 50), turned.
         const CDPoint start = TurnedAbout(120, 50);
         // The end x of 20 doubles to 40 and moves to 140 before the turn. Turning first and
         // scaling afterwards would give another point, so the order of the steps is part of what
         // is checked.
         const CDPoint end = TurnedAbout(140, 50);
         ExpectPoint(lines[0].StartPt(), start.X(), start.Y());
         ExpectPoint(lines[0].EndPt(), end.X(), end.Y());
         const auto figures = r.All<CCompFigure>();
         ASSERT_EQ(figures.size(), 1u);
         // The members already hold their final coordinates, so the figure itself keeps a neutral
         // placement. Any other value here would describe the same move a second time.
         ExpectPoint(figures[0].PlotPoint(), 0, 0);
         EXPECT_EQ(figures[0].RotAngle(), 0.0);
         EXPECT_EQ(figures[0].RatioX(), 1.0);
         EXPECT_EQ(figures[0].RatioY(), 1.0);
     }},
    {"HatchingInPlacedFigureMovesItsOutline",
     [] {
         // The curve is the first one in the file, which is why the hatch below names outline 1.
         // It lies outside the figure and reaches the placement only through that hatch.
         return std::vector{SxfStandIn::Curve(1, 1, 1, {Polyline({0, 10, 10, 0}, {0, 0, 10, 0})}),
                            SxfStandIn::Figure("P", {Hatching(1, 45)}),
                            A1Sheet({Placement("P", 100, 50, 30, 2, 1)})};
     },
     [](const Reading& r) {
         const auto hatches = r.All<CHatchValue>();
         ASSERT_EQ(hatches.size(), 1u);
         CHatchSpaceArray angles;
         ASSERT_TRUE(hatches[0].GetHatchingAngles(angles));
         // The placement's turn of 30 degrees is not added to the hatch angle; only the outline
         // moves.
         EXPECT_EQ(angles[0], 45.0);
         const auto outlines = r.Map<CCompoundCurve>();
         // The hatch must refer to an outline that is present in the map, here the moved one.
         const CCompoundCurve* outline = outlines.PLookup(hatches[0].GetFrameShapeID());
         ASSERT_NE(outline, nullptr);
         CDClineArray polylines;
         CDArcArray arcs;
         CDEllipseArcArray ellipseArcs;
         CDSplineArray splines;
         outline->GetCompoundCurve(polylines, arcs, ellipseArcs, splines);
         ASSERT_EQ(polylines.GetSize(), 1);
         // The outline's second point is (10, 0). Doubled in x and moved it is (120, 50), which is
         // then turned.
         const CDPoint corner = TurnedAbout(120, 50);
         ExpectPoint(polylines[0].Points()[1], corner.X(), corner.Y());
     }},
};

// Runs one row of the table: build the file, read it, check the elements. The recorder is created
// before the read so that it is there for any message raised during it.
TEST_P(FeatureConversion, StoresTheElementThePartDescribes)
{
    Reading reading(GetParam().file());
    MessageRecorder recorder;
    ASSERT_EQ(reading.Read(), 1);
    GetParam().check(reading);
    // Records handed out by the library have to be given back, also those whose conversion stored
    // nothing.
    EXPECT_EQ(reading.library.recordsOut, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureConversion, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The read driver ----

TEST(SxfReading, ClothoidOnlyCurveGivesAnEmptyOutlineInTheClothoidsCodes)
{
    Clothoid_StructDF clothoid;
    // These codes differ from the 1s given to the curve itself, so the assertions show which of
    // the two the outline took.
    clothoid.layer = 1;
    clothoid.color = 5;
    clothoid.type = 3;
    clothoid.line_width = 4;
    Reading reading({SxfStandIn::Curve(1, 1, 1, {SxfStandIn::Of("CLOTHOID", clothoid)}), A1Sheet({})});
    ASSERT_EQ(reading.Read(), 1);
    const auto outlines = reading.All<CCompoundCurve>();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(outlines[0].IsCompoundCurveEmpty());
    EXPECT_EQ(outlines[0].ColorCode(), 5u);
    EXPECT_EQ(outlines[0].TypeCode(), 3u);
    EXPECT_EQ(outlines[0].WidthCode(), 4u);
}

TEST(SxfReading, CurveOfThreeArcsAndAPolylineUsesOneDataId)
{
    // The polyline stands between the second and third arc to show that a change of kind neither
    // splits the curve nor upsets the order of the arcs.
    Reading reading({SxfStandIn::Curve(2, 1, 1, {Arc(0, 0, 90), Arc(0, 90, 180), Polyline({0, 1}, {0, 1}),
                                                 Arc(0, 180, 270)}),
                     A1Sheet({})});
    ASSERT_EQ(reading.Read(), 1);
    // The outline takes ID 1 and the counter then stands at 2, so the four parts used no IDs of
    // their own. The empty maps below confirm that the parts are not stored as free elements too.
    EXPECT_EQ(reading.converter.GetDrawDataID(), 2u);
    EXPECT_TRUE(reading.Map<CDArc>().IsEmpty());
    EXPECT_TRUE(reading.Map<CDCline>().IsEmpty());
    const auto outlines = reading.Map<CCompoundCurve>();
    const CCompoundCurve* outline = outlines.PLookup(1);
    ASSERT_NE(outline, nullptr);
    CDClineArray polylines;
    CDArcArray arcs;
    CDEllipseArcArray ellipseArcs;
    CDSplineArray splines;
    outline->GetCompoundCurve(polylines, arcs, ellipseArcs, splines);
    ASSERT_EQ(arcs.GetSize(), 3);
    EXPECT_EQ(polylines.GetSize(), 1);
    EXPECT_EQ(arcs[0].StartAngle(), 0.0);
    EXPECT_EQ(arcs[1].StartAngle(), 90.0);
    EXPECT_EQ(arcs[2].StartAngle(), 180.0);
}

TEST(SxfReading, UnnamedFigureLeavesItsMembersFree)
{
    // No placement refers to the figure, and without a name none could. Its line still has to
    // survive as an ordinary element.
    Reading reading({SxfStandIn::Figure("", {Line(0, 0, 1, 1)}), A1Sheet({})});
    ASSERT_EQ(reading.Read(), 1);
    EXPECT_TRUE(reading.Map<CCompFigure>().IsEmpty());
    EXPECT_EQ(reading.All<CDSline>().size(), 1u);
}

TEST(SxfReading, TypeNamesAreComparedExactly)
{
    Item lower = Line(0, 0, 1, 1);
    lower.name = "line";
    Reading reading({A1Sheet({lower, Line(0, 0, 2, 2)})});
    ASSERT_EQ(reading.Read(), 1);
    EXPECT_EQ(reading.All<CDSline>().size(), 1u);
    // The record with the unknown type name gives no element, but it must be given back like the
    // others.
    EXPECT_EQ(reading.library.recordsOut, 0);
}

TEST(SxfReading, OfTwoSheetsTheSecondGivesThePaper)
{
    // The two sheets differ in name and type, so a mix of both would show. Only the paper comes
    // from the last sheet; the lines of both are kept.
    Reading reading({SxfStandIn::Sheet("first", 3, 1, 0, 0, {Line(0, 0, 1, 1)}),
                     SxfStandIn::Sheet("second", 1, 1, 0, 0, {Line(0, 0, 2, 2)})});
    ASSERT_EQ(reading.Read(), 1);
    CDrawingPaper paper;
    ASSERT_EQ(reading.converter.GetDrawingPaper(paper), 1);
    EXPECT_EQ(paper.DrawingName(), QStringLiteral("second"));
    EXPECT_EQ(paper.PaperType(), 1u);
    EXPECT_EQ(paper.PaperSize().cx, 841);
    EXPECT_EQ(paper.PaperSize().cy, 594);
    EXPECT_EQ(reading.All<CDSline>().size(), 2u);
}

TEST(SxfReading, FailedOpenShowsTheLibraryMessageOnce)
{
    Reading reading({A1Sheet({})});
    reading.library.openResult = -3;
    MessageRecorder recorder;
    EXPECT_EQ(reading.Read(), 0);
    // The text joins the library call, its result code and the library's own message. The list
    // comparison also fails if the message appears twice.
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("SXFopen : -3 : cannot open")});
    EXPECT_EQ(reading.converter.ReadResult(), ReadOutcome::failedShown);
    // Form 1 is what an SFC read passes when opening, even if the open then fails.
    EXPECT_EQ(reading.library.openForm, 1);
}

TEST(SxfReading, FailedVersionReadClosesWithoutMessage)
{
    Reading reading({A1Sheet({})});
    // The version is read after the file has been opened, so this failure still owes the library
    // one close.
    reading.library.versionResult = -1;
    MessageRecorder recorder;
    EXPECT_EQ(reading.Read(), 0);
    EXPECT_TRUE(recorder.Texts().isEmpty());
    EXPECT_EQ(reading.library.closes, 1);
    EXPECT_EQ(reading.converter.ReadResult(), ReadOutcome::failedSilently);
}

TEST(SxfReading, P21ReadPassesForm2)
{
    Reading reading({A1Sheet({})});
    // Reading::Read goes through the SFC entry point, so this test sets up the library and calls
    // the P21 one itself. No layer table is set, and the read has to succeed without it.
    reading.converter.SetLibraryCalls(&reading.library);
    EXPECT_EQ(reading.converter.ReadSxfFile(QStringLiteral("/tmp/drawing.p21")), 1);
    EXPECT_EQ(reading.library.openForm, 2);
}

// ---- Mended faults ----

TEST(SxfReadingMends, RecordShorterThanItsCountIsSkippedAndReadingGoesOn)
{
    // The record claims three points and holds three y values but only two x values, so each
    // vector has to be measured against the count. The lines on either side show that reading
    // continues past the skipped record.
    Reading reading({A1Sheet({Line(0, 0, 1, 1), Polyline({0, 1}, {0, 1, 2}, 3), Line(0, 0, 2, 2)})});
    MessageRecorder recorder;
    ASSERT_EQ(reading.Read(), 1);
    EXPECT_TRUE(reading.Map<CDCline>().IsEmpty());
    EXPECT_EQ(reading.All<CDSline>().size(), 2u);
    EXPECT_EQ(reading.library.closes, 1);
    EXPECT_EQ(reading.library.recordsOut, 0);
    EXPECT_TRUE(recorder.Texts().isEmpty());
}

TEST(SxfReadingMends, TwoPlacementsOfOneFigureStayTwo)
{
    Reading reading({SxfStandIn::Figure("P", {Line(0, 0, 10, 0)}),
                     A1Sheet({Placement("P", 0, 0), Placement("P", 100, 0)})});
    ASSERT_EQ(reading.Read(), 1);
    const auto figures = reading.Map<CCompFigure>();
    const auto lines = reading.Map<CDSline>();
    ASSERT_EQ(figures.GetCount(), 2);
    std::vector<double> starts;
    // An assertion inside the callback leaves only that callback. The list of starts then comes
    // out short, and the comparison at the end fails as well.
    figures.ForEach([&](UINT, const CCompFigure& figure) {
        CUIntArray ids;
        ASSERT_TRUE(figure.ElementDataID(ids));
        ASSERT_EQ(ids.GetSize(), 1);
        // Each figure must name its own copy of the line. With a shared line, both figures would
        // give the same start instead of 0 and 100.
        const CDSline* line = lines.PLookup(ids[0]);
        ASSERT_NE(line, nullptr);
        starts.push_back(line->StartPtX());
    });
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<double>{0.0, 100.0}));
}

TEST(SxfReadingMends, NestedFigurePlacedTwiceGetsFreshMembersEachTime)
{
    // The offsets add up through the levels: the inner line starts at x 10 from the placement in
    // Outer, and at y 100 or 200 from the sheet. If the second placement reused the members of the
    // first, a line would be moved twice.
    Reading reading({SxfStandIn::Figure("Inner", {Line(0, 0, 1, 0)}),
                     SxfStandIn::Figure("Outer", {Placement("Inner", 10, 0)}),
                     A1Sheet({Placement("Outer", 0, 100), Placement("Outer", 0, 200)})});
    ASSERT_EQ(reading.Read(), 1);
    std::vector<double> ys;
    for (const CDSline& line : reading.All<CDSline>()) {
        EXPECT_EQ(line.StartPtX(), 10.0);
        ys.push_back(line.StartPtY());
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<double>{100.0, 200.0}));
    // Two Outer figures, each with an Inner of its own.
    EXPECT_EQ(reading.Map<CCompFigure>().GetCount(), 4);
}

TEST(SxfReadingMends, FileWithoutSheetFailsWithMessage)
{
    // The file opens and holds a usable figure, so the failure comes from the missing sheet alone.
    // The message shows the file name without its directory, and the library is still closed once.
    Reading reading({SxfStandIn::Figure("P", {Line(0, 0, 1, 1)})});
    MessageRecorder recorder;
    EXPECT_EQ(reading.Read(), 0);
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("図面シートがありません: drawing.sfc")});
    EXPECT_EQ(reading.converter.ReadResult(), ReadOutcome::failedShown);
    EXPECT_EQ(reading.library.closes, 1);
}

TEST(SxfReadingMends, SheetTypeWithoutStandardSizeIsFreeSize)
{
    // For a type without a standard size, the paper takes the width and height stored in the
    // sheet.
    Reading reading({SxfStandIn::Sheet("odd", 99, 1, 500, 300)});
    ASSERT_EQ(reading.Read(), 1);
    CDrawingPaper paper;
    ASSERT_EQ(reading.converter.GetDrawingPaper(paper), 1);
    EXPECT_EQ(paper.PaperType(), CDrawingPaper::kFreeSize);
    EXPECT_EQ(paper.PaperSize().cx, 500);
    EXPECT_EQ(paper.PaperSize().cy, 300);
}

TEST(SxfReadingMends, UnnamedSheetIsNamedAfterTheFile)
{
    Reading reading({SxfStandIn::Sheet("", 1, 1, 0, 0)});
    ASSERT_EQ(reading.Read(), 1);
    CDrawingPaper paper;
    ASSERT_EQ(reading.converter.GetDrawingPaper(paper), 1);
    // The name is the base name of the path in Reading::Read, without directory and extension.
    EXPECT_EQ(paper.DrawingName(), QStringLiteral("drawing"));
}

TEST(SxfReadingMends, LayerOutsideTheTableBecomesLayer1)
{
    // Takes one number below the table and one above it, so both ends of the range are covered.
    Reading reading({A1Sheet({Line(0, 0, 1, 1, 0), Line(0, 0, 2, 2, 300)})});
    ASSERT_EQ(reading.Read(), 1);
    for (const CDSline& line : reading.All<CDSline>()) {
        EXPECT_EQ(line.LayerCode(), 1u);
    }
}

TEST(SxfReadingMends, LayersTakeTheFilesNamesAndShownStates)
{
    Reading reading({A1Sheet({})});
    // The shown flag is left at its default, which has to read as shown; the second layer clears
    // it.
    Layer_Struct first;
    SetText(first.name, "D-TTL");
    Layer_Struct second;
    SetText(second.name, Cp932Bytes(QStringLiteral("寸法")));
    second.lflag = 0;
    // Layers have no number in their record. The position counts: the first entry goes to layer 1,
    // the second to layer 2.
    reading.library.layers = {first, second};
    // The table is filled with other names beforehand, and layer 1 is locked. Reading replaces the
    // name and the shown state but must leave the lock as it was.
    reading.layers.SetAt(1, CDrawLayer(QStringLiteral("0"), TRUE, TRUE, 100.0));
    reading.layers.SetAt(2, CDrawLayer(QStringLiteral("1"), TRUE, FALSE, 100.0));
    ASSERT_EQ(reading.Read(), 1);
    EXPECT_EQ(reading.layers[1].LayerName(), QStringLiteral("D-TTL"));
    EXPECT_TRUE(reading.layers[1].IsLayerShow());
    EXPECT_TRUE(reading.layers[1].IsLayerLock());
    EXPECT_EQ(reading.layers[2].LayerName(), QStringLiteral("寸法"));
    EXPECT_FALSE(reading.layers[2].IsLayerShow());
}

TEST(SxfReadingMends, HugeAnglesEndTheirNormalisation)
{
    // At 1e300 adding or subtracting 360 changes nothing, because neighbouring doubles lie much
    // further apart, so a loop that steps by full turns would never end. NaN fails every ordered
    // comparison. One of the two arcs is stored, and the read itself succeeds.
    Reading reading({A1Sheet({Arc(0, 1e300, -1e300), Arc(0, std::nan(""), 10)})});
    ASSERT_EQ(reading.Read(), 1);
    EXPECT_EQ(reading.All<CDArc>().size(), 1u);
}

}  // namespace

namespace {

TEST(SxfReadingFile, RepeatedNestedPlacementsOfARealFileStaySeparate)
{
    // "P" holds one line and is placed inside "Q"; "Q" is placed twice and
    // "P" once more on the sheet.
    CStelmert converter;
    MessageRecorder recorder;
    // No library is set here, so the converter reads the file through its default calls.
    ASSERT_EQ(converter.ReadSfcFile(QStringLiteral(VRD_FUZZ_DATA_DIR "/fuzz_sxf_import/repeated_nested_placements.sfc")),
              1)
        << recorder.Texts().join(u'\n').toStdString();
    CStelmert::Map<CDSline> lines;
    converter.GetDrawDataMap(lines);
    std::vector<double> ys;
    lines.ForEach([&ys](UINT, const CDSline& line) { ys.push_back(line.StartPtY()); });
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<double>{100.0, 200.0, 300.0}));
    CStelmert::Map<CCompFigure> figures;
    converter.GetDrawDataMap(figures);
    // Two Q, the P inside each of them, and the P placed directly on the sheet.
    EXPECT_EQ(figures.GetCount(), 5);
}

}  // namespace

namespace {

// Every cut of the sample files reads to a result, whatever the library
// makes of the damaged end.
TEST(SxfReadingFile, CutSamplesReadWithoutFault)
{
    QTemporaryDir dir;
    for (const char* name : {"ezsxf_D0LS004Z.SFC", "ezsxf_D0LS004Z.P21"}) {
        QFile source(QStringLiteral(VRD_SAMPLES_DIR "/sxf/") + QLatin1String(name));
        if (!source.open(QIODevice::ReadOnly)) {
            // This ends the whole test and not just this pass of the loop, so a missing first
            // sample also leaves out the second.
            GTEST_SKIP() << "sample missing: " << name;
        }
        const QByteArray bytes = source.readAll();
        const bool p21 = QByteArray(name).endsWith("P21");
        // Cuts from one to eleven twelfths of the file; the complete file is not among them.
        for (int step = 1; step < 12; ++step) {
            const QString path = dir.filePath(p21 ? QStringLiteral("cut.p21") : QStringLiteral("cut.sfc"));
            QFile cut(path);
            ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
            cut.write(bytes.left(bytes.size() * step / 12));
            // Closing flushes the buffered bytes, so the converter sees the full cut. The next
            // step reuses the path, and opening it for writing truncates it.
            cut.close();
            MessageRecorder recorder;
            CStelmert converter;
            const BOOL read = p21 ? converter.ReadSxfFile(path) : converter.ReadSfcFile(path);
            // A cut may read or fail. The return value and the recorded outcome only have to
            // agree: zero exactly when the outcome is not read.
            EXPECT_EQ(read == 0, converter.ReadResult() != ReadOutcome::read) << name << " cut " << step;
        }
    }
}

}  // namespace
