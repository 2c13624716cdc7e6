// JWW records converted into figure elements: the counts of the sample
// files, layer states, names and scales, dimensions, texts and damage.

#include "WallinTestSupport.h"

#include "figures/codes/CodeTablesGuard.h"
#include "figures/codes/InstalledFaces.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataSolid.h"
#include "jww/records/CDataSunpou.h"
#include "jww/records/CDataTen.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace WallinTest;

namespace {

// Checks how CWallinert turns JWW records into figure elements, along two paths: whole sample
// files go through ReadJww, and hand-made records go straight into ConvertVrdData. On both paths a
// Targets is handed over first, and the converter fills its maps, changes its layers and advances
// its ID counter. CountsByKind then reduces the maps to a Counts table keyed by the enumerators
// here, which the tests compare with the expected one. The fixture replaces the list of installed
// fonts for the length of each test.
enum Kind { dot, line, circle, arc, ellipse, ellipticArc, text, outline, fill, lineMeasure, angleMeasure,
            radiusMeasure, diameterMeasure, compound };

using Counts = std::map<Kind, qsizetype>;

// The maps a read converts into, as a document hands them over.
struct Targets {
    CWallinert::ElementMap<CDotMarker> dots;
    CWallinert::ElementMap<CDSline> lines;
    CWallinert::ElementMap<CDCircle> circles;
    CWallinert::ElementMap<CDArc> arcs;
    CWallinert::ElementMap<CDEllipse> ellipses;
    CWallinert::ElementMap<CDEllipseArc> ellipticArcs;
    CWallinert::ElementMap<CJChar> texts;
    CWallinert::ElementMap<CCompoundCurve> outlines;
    CWallinert::ElementMap<CHatchPaint> fills;
    CWallinert::ElementMap<CLineMeasure> lineMeasures;
    CWallinert::ElementMap<CAngleMeasure> angleMeasures;
    CWallinert::ElementMap<CRadiusMeasure> radiusMeasures;
    CWallinert::ElementMap<CDiametMeasure> diameterMeasures;
    CWallinert::ElementMap<CCompFigure> compounds;
    CDrawLayerMap layers;
    // An unusual start value makes it visible who sets the counter: reading a file with records
    // restarts it at 1, while single calls of ConvertVrdData go on from 77.
    UINT nextId = 77;

    // Fills in 256 layers, enough for the 16 groups of 16 layers of a JWW file. Each is named
    // after its code and has scale 100, so a different name or scale after a read must have come
    // from the file.
    Targets()
    {
        for (UINT code = 1; code <= 256; ++code) {
            layers[code] = CDrawLayer(QString::number(code), TRUE, FALSE, 100.0);
        }
    }

    // The type of each map selects the overload. The converter receives addresses, so the Targets
    // has to outlive its use; the tests declare it before the converter for that.
    void HandTo(CWallinert& converter)
    {
        converter.SetDrawDataMap(&dots);
        converter.SetDrawDataMap(&lines);
        converter.SetDrawDataMap(&circles);
        converter.SetDrawDataMap(&arcs);
        converter.SetDrawDataMap(&ellipses);
        converter.SetDrawDataMap(&ellipticArcs);
        converter.SetDrawDataMap(&texts);
        converter.SetDrawDataMap(&outlines);
        converter.SetDrawDataMap(&fills);
        converter.SetDrawDataMap(&lineMeasures);
        converter.SetDrawDataMap(&angleMeasures);
        converter.SetDrawDataMap(&radiusMeasures);
        converter.SetDrawDataMap(&diameterMeasures);
        converter.SetDrawDataMap(&compounds);
        converter.SetLayerTable(&layers);
        converter.SetDrawDataID(&nextId);
    }

    Counts CountsByKind() const
    {
        Counts counts{{dot, dots.GetCount()},
                      {line, lines.GetCount()},
                      {circle, circles.GetCount()},
                      {arc, arcs.GetCount()},
                      {ellipse, ellipses.GetCount()},
                      {ellipticArc, ellipticArcs.GetCount()},
                      {text, texts.GetCount()},
                      {outline, outlines.GetCount()},
                      {fill, fills.GetCount()},
                      {lineMeasure, lineMeasures.GetCount()},
                      {angleMeasure, angleMeasures.GetCount()},
                      {radiusMeasure, radiusMeasures.GetCount()},
                      {diameterMeasure, diameterMeasures.GetCount()},
                      {compound, compounds.GetCount()}};
        // Kinds without elements are removed so that the expected tables need to name only those
        // that occur. A leftover zero entry would make the two maps unequal.
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    }
};

// With no face listed, a text's font name is never found, whatever is installed on the machine
// running the tests.
std::vector<EnumeratedFont> NoFonts() { return {}; }

class JwwConvertTest : public ::testing::Test {
protected:
    JwwConvertTest() { InstalledFaces::SetSource(&NoFonts); }
    // Takes NoFonts out again so that later tests in the same process don't run with an empty font
    // list.
    ~JwwConvertTest() override { InstalledFaces::SetSource(nullptr); }
    CodeTablesGuard m_tables;
};

}  // namespace

TEST_F(JwwConvertTest, SamplesConvertToTheirCountsOfEachKind)
{
    struct Case {
        const char* file;
        std::int32_t sheet;
        Counts counts;
    };
    // Outline and fill counts go together, 79 and 79 in the plan sample, because a solid gives one
    // of each. Nested blocks add their members but no compound of their own, so compounds count
    // the top-level inserts that were placed. The two templates hold no elements at all.
    const Case cases[] = {
        {"ezjww_A_mansion_25d", 3, {{dot, 12}, {line, 2139}, {text, 70}}},
        {"ezjww_A_mansion_heimen_rei", 3,
         {{dot, 10}, {line, 1379}, {circle, 32}, {arc, 171}, {ellipse, 8}, {ellipticArc, 4}, {text, 56},
          {outline, 79}, {fill, 79}}},
        {"ezjww_A_mansion_ritsumen_rei", 3, {{line, 608}, {text, 1}}},
        {"ezjww_Test1", 2, {{dot, 4}, {line, 1642}, {arc, 4}, {text, 36}}},
        {"ezjww_Test2", 2, {{dot, 6}, {line, 38}, {arc, 4}, {text, 23}}},
        {"ezjww_Test3", 2, {{dot, 33}, {line, 104}, {circle, 1}, {arc, 5}, {text, 56}}},
        {"ezjww_Test4", 2, {{dot, 18}, {line, 72}, {arc, 1}, {text, 21}}},
        {"ezjww_Test5", 1, {{line, 46}, {text, 43}}},
        {"ezjww_Test6", 2, {{dot, 19}, {line, 1581}, {circle, 36}, {arc, 21}, {ellipse, 10}, {text, 235}}},
        {"ezjww_Test7", 3, {{dot, 26}, {line, 4076}, {circle, 5}, {text, 93}}},
        {"ezjww_hikagezu", 3, {{dot, 50}, {line, 1385}, {circle, 1}, {arc, 5}, {text, 299}}},
        {"ezjww_mokuzo_heimen_rei", 4, {{line, 718}, {circle, 3}, {arc, 14}, {ellipticArc, 3}, {text, 9}}},
        {"ezjww_sample", 3, {{dot, 19}, {line, 570}, {circle, 8}, {arc, 56}, {text, 20}}},
        {"ezjww_shikichizu", 3, {{line, 9}}},
        {"ezjww_tenkuritsu_hyo", 0, {{dot, 52}, {line, 6020}, {circle, 33}, {arc, 2}, {text, 355}}},
        {"ezjww_blk_2-circles-blocks", 3, {{line, 4}, {circle, 2}, {compound, 1}}},
        {"ezjww_blk_non_block", 3, {{line, 4}, {circle, 2}}},
        {"ezjww_blk_out1_in2", 3, {{line, 3}, {compound, 1}}},
        {"ezjww_blk_sqr-circle-blocks", 3, {{line, 4}, {circle, 2}, {compound, 1}}},
        {"ezjww_blk_2blocks", 3, {{line, 2}, {circle, 2}, {compound, 2}}},
        {"ezjww_blk_3blocks", 3, {{line, 4}, {circle, 2}, {compound, 1}}},
        {"ezjww_blk_copy-block", 3, {{line, 8}, {compound, 1}}},
        {"jwwhelpersample_template_v700", 3, {}},
        {"pdftojww_template_v700", 3, {}},
    };
    // A sample added to the folder without a row here fails at this line instead of going
    // unchecked.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(SampleNames().size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Targets targets;
        CWallinert converter;
        targets.HandTo(converter);
        ASSERT_EQ(ReadJww(SampleBytes(QLatin1String(c.file) + QStringLiteral(".jww")), converter), 0);
        EXPECT_EQ(converter.GetJwwHeader().sheetSize, c.sheet);
        EXPECT_EQ(targets.CountsByKind(), c.counts);
        // Compounds take IDs like other elements, so they belong in the sum: 4 lines, 2 circles
        // and 1 compound make 7, and the counter must then stand at 8.
        qsizetype elements = 0;
        for (const auto& [kind, count] : c.counts) {
            elements += count;
        }
        // IDs from 1, one per element; a file without records leaves the counter.
        EXPECT_EQ(targets.nextId, converter.GetRecordList().IsEmpty() ? 77u : static_cast<UINT>(elements) + 1);
        // The converter's own maps stay empty: everything went to the targets.
        CWallinert::ElementMap<CDSline> own;
        EXPECT_FALSE(converter.GetDrawDataTable(own));
    }
}

TEST_F(JwwConvertTest, LayersTakeTheFilesStatesScalesAndNames)
{
    struct Case {
        const char* file;
        UINT code;
        const char16_t* name;   // null: the name as handed over
        double scale;
        BOOL shown;
    };
    // A null name and a scale of -1.0 switch off their comparison for that row. The shown state is
    // compared in each row; layer 17 of ezjww_Test6 was handed over like the others and has to
    // come back hidden.
    const Case cases[] = {
        {"ezjww_blk_non_block", 129, u"通り芯", -1.0, TRUE},
        {"ezjww_A_mansion_heimen_rei", 1, u" 芯", 100.0, TRUE},
        {"ezjww_A_mansion_heimen_rei", 193, nullptr, 0.5, TRUE},
        {"ezjww_Test6", 17, nullptr, -1.0, FALSE},
        {"ezjww_Test6", 2, nullptr, -1.0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " layer " + std::to_string(c.code));
        Targets targets;
        CWallinert converter;
        targets.HandTo(converter);
        ASSERT_EQ(ReadJww(SampleBytes(QLatin1String(c.file) + QStringLiteral(".jww")), converter), 0);
        const CDrawLayer* layer = targets.layers.PLookup(c.code);
        ASSERT_NE(layer, nullptr);
        if (c.name != nullptr) {
            EXPECT_EQ(layer->LayerName(), QString::fromUtf16(c.name));
        }
        if (c.scale > 0.0) {
            EXPECT_DOUBLE_EQ(layer->LayerScale(), c.scale);
        }
        EXPECT_EQ(layer->IsLayerShow(), c.shown);
    }
}

namespace {

// Pen style 1 matters here: a line of type 9 would convert to nothing.
CDataSen Segment(double x1, double y1, double x2, double y2)
{
    CDataSen line;
    line.m_penStyle = 1;
    line.m_startX = x1;
    line.m_startY = y1;
    line.m_endX = x2;
    line.m_endY = y2;
    return line;
}

CDataTen Point(double x, double y)
{
    CDataTen point;
    point.m_x = x;
    point.m_y = y;
    point.m_code = 3;
    point.m_scale = 1.0;
    return point;
}

// Builds a dimension whose parts fit each of its forms. The first auxiliary line lies on the X
// axis from 10 to 20, the second on the Y axis, so extended they meet at (0, 0). Both arrow points
// lie 15 from there, which gives the angular form a centre, a radius and a quarter turn.
CDataSunpou Dimension(std::uint16_t flags)
{
    CDataSunpou d;
    d.m_penStyle = 1;
    d.m_penColor = 2;
    d.m_line = Segment(15, 0, 0, 15);
    // The form of the dimension is chosen by the flags of its value text, not by a field of the
    // dimension record itself.
    d.m_text.m_flags = flags;
    d.m_auxLine1 = Segment(10, 0, 20, 0);
    d.m_auxLine2 = Segment(0, 10, 0, 20);
    d.m_arrow1 = Point(15, 0);
    d.m_arrow2 = Point(0, 15);
    return d;
}

// A converter for records drawn on the sheet without a sheet offset.
struct FreeSheet {
    // Declared before the converter, so the maps are destroyed after it and the addresses it was
    // handed stay valid for its whole life.
    Targets targets;
    CWallinert converter;
    FreeSheet()
    {
        JwwHeader header;
        header.sheetSize = 9;
        header.groups[0].scale = 1.0;
        converter.SetJwwHeader(header);
        targets.HandTo(converter);
    }
};

}  // namespace

TEST_F(JwwConvertTest, DimensionFormsFollowTheValueTextFlags)
{
    struct Case {
        std::uint16_t flags;
        Kind kind;
    };
    // Bit 0x400 makes the dimension angular, and 0x100 beside it changes nothing: 0x400 and 0x500
    // give the same kind. Without it, 0x200 means a diameter and 0x300 a radius, and no flag at
    // all means a linear dimension.
    for (const Case c : {Case{0x000, lineMeasure}, Case{0x400, angleMeasure}, Case{0x300, radiusMeasure},
                         Case{0x500, angleMeasure}, Case{0x200, diameterMeasure}}) {
        FreeSheet sheet;
        const CDataSunpou d = Dimension(c.flags);
        // ConvertVrdData returns the ID of the element it made, and 0 when it made none.
        EXPECT_NE(sheet.converter.ConvertVrdData(&d, nullptr, 1.0, 1.0), 0u) << c.flags;
        EXPECT_EQ(sheet.targets.CountsByKind(), (Counts{{c.kind, 1}})) << c.flags;
    }

    FreeSheet sheet;
    const CDataSunpou d = Dimension(0x400);
    ASSERT_EQ(sheet.converter.ConvertVrdData(&d, nullptr, 1.0, 1.0), 77u);
    const CAngleMeasure* angular = sheet.targets.angleMeasures.PLookup(77);
    ASSERT_NE(angular, nullptr);
    // The centre is where the extended auxiliary lines cross, the radius the distance from there
    // to the arrow points. The sweep runs from (15, 0) at 0 degrees to (0, 15) at 90.
    const CDArc& arc = angular->MeasureArc();
    EXPECT_NEAR(arc.CenterPtX(), 0.0, 1e-9);
    EXPECT_NEAR(arc.CenterPtY(), 0.0, 1e-9);
    EXPECT_NEAR(arc.Radius(), 15.0, 1e-9);
    EXPECT_NEAR(arc.StartAngle(), 0.0, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), 90.0, 1e-9);
    EXPECT_FALSE(angular->IsAngleMeasureEmpty());

    // Parallel auxiliary lines leave no centre: nothing converts.
    CDataSunpou parallel = Dimension(0x400);
    parallel.m_auxLine2 = Segment(0, 10, 10, 10);
    EXPECT_EQ(sheet.converter.ConvertVrdData(&parallel, nullptr, 1.0, 1.0), 0u);
}

TEST_F(JwwConvertTest, EmptyTextsAndUnfiniteValuesGiveNothing)
{
    FreeSheet sheet;
    // Start and end of this text coincide, unlike those of unknownFace below, which does convert.
    // The text itself is not empty, so the missing length is what the case is about.
    CDataMoji settings;
    settings.m_startX = 0;
    settings.m_startY = -1000;
    settings.m_endX = 0;
    settings.m_endY = -1000;
    settings.m_sizeX = 3;
    settings.m_sizeY = 3;
    settings.m_text = QStringLiteral("Printer_Orientation = 0");
    EXPECT_EQ(sheet.converter.ConvertVrdData(&settings, nullptr, 1.0, 1.0), 0u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each of the following records has one value that is not finite, always in a different field.
    // One such value is enough to drop the record, so it can't reach the drawing's geometry.
    CDataSen line = Segment(0, 0, inf, 1);
    EXPECT_EQ(sheet.converter.ConvertVrdData(&line, nullptr, 1.0, 1.0), 0u);
    CDataTen point = Point(1, 1);
    point.m_angle = nan;
    EXPECT_EQ(sheet.converter.ConvertVrdData(&point, nullptr, 1.0, 1.0), 0u);
    CDataEnko circle;
    // Apart from the radius, these values describe a full, round circle, which leaves the radius
    // as the reason for the 0.
    circle.m_penStyle = 1;
    circle.m_radius = nan;
    circle.m_flatness = 1.0;
    circle.m_fullCircle = 1;
    EXPECT_EQ(sheet.converter.ConvertVrdData(&circle, nullptr, 1.0, 1.0), 0u);
    CDataSolid solid;
    solid.m_x[2] = -inf;
    EXPECT_EQ(sheet.converter.ConvertVrdData(&solid, nullptr, 1.0, 1.0), 0u);
    CDataSunpou dimension = Dimension(0);
    // The bad value sits in a part of the dimension, not in the record itself, so the parts must
    // be checked too.
    dimension.m_arrow2.m_scale = nan;
    EXPECT_EQ(sheet.converter.ConvertVrdData(&dimension, nullptr, 1.0, 1.0), 0u);
    EXPECT_TRUE(sheet.targets.CountsByKind().empty());
    // Records that give nothing must not use up an ID, otherwise the sequence would have holes.
    // The text below therefore still gets 77.
    EXPECT_EQ(sheet.targets.nextId, 77u);

    // A text whose face is not installed takes font code 1.
    CDataMoji unknownFace;
    unknownFace.m_endX = 10.0;
    unknownFace.m_sizeX = 3.0;
    unknownFace.m_sizeY = 3.0;
    unknownFace.m_fontName = QStringLiteral("NoSuchFace");
    unknownFace.m_text = QStringLiteral("A");
    ASSERT_EQ(sheet.converter.ConvertVrdData(&unknownFace, nullptr, 1.0, 1.0), 77u);
    EXPECT_EQ(sheet.targets.texts.PLookup(77)->FontCode(), 1u);

    // A line of JWW line type 9 takes no ID; the next element takes the next one.
    CDataSen hidden = Segment(0, 0, 1, 1);
    hidden.m_penStyle = 9;
    EXPECT_EQ(sheet.converter.ConvertVrdData(&hidden, nullptr, 1.0, 1.0), 0u);
    CDataSen shown = Segment(0, 0, 1, 1);
    EXPECT_EQ(sheet.converter.ConvertVrdData(&shown, nullptr, 1.0, 1.0), 78u);
}

TEST_F(JwwConvertTest, SolidsGiveAnOutlineAndTheFillThatNamesIt)
{
    FreeSheet sheet;
    // The last two of the four corners coincide, which makes the solid a triangle; its outline is
    // a polyline of four points.
    CDataSolid triangle;
    triangle.m_penColor = 2;
    const double xs[4] = {0, 10, 10, 10};
    const double ys[4] = {0, 0, 10, 10};
    for (int i = 0; i < 4; ++i) {
        triangle.m_x[i] = xs[i];
        triangle.m_y[i] = ys[i];
    }
    // A solid takes two IDs, the outline first with 77 and the fill next with 78. The call returns
    // the fill's, and the fill refers back to the outline by GetFrameShapeID.
    ASSERT_EQ(sheet.converter.ConvertVrdData(&triangle, nullptr, 1.0, 1.0), 78u);
    const CHatchPaint* fill = sheet.targets.fills.PLookup(78);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetFrameShapeID(), 77u);
    CDCline polyline;
    ASSERT_TRUE(sheet.targets.outlines.PLookup(77)->GetCompoundCurve(polyline));
    EXPECT_EQ(polyline.Points().GetSize(), 4);

    // With pen style 101 the corner fields no longer hold corners: m_x[1] is the radius, 5, and
    // the outline is a circle. It continues the sequence with 79 for the outline and 80 for the
    // fill.
    CDataSolid whole;
    whole.m_penStyle = 101;
    whole.m_x[1] = 5.0;
    whole.m_x[3] = 1.0;
    whole.m_y[3] = 100.0;
    ASSERT_EQ(sheet.converter.ConvertVrdData(&whole, nullptr, 1.0, 1.0), 80u);
    CDCircle circle;
    EXPECT_TRUE(sheet.targets.outlines.PLookup(79)->GetCompoundCurve(circle));
    EXPECT_DOUBLE_EQ(circle.Radius(), 5.0);
    // The same values under style 102 give nothing, so the pen style alone decides how the fields
    // are read.
    whole.m_penStyle = 102;
    EXPECT_EQ(sheet.converter.ConvertVrdData(&whole, nullptr, 1.0, 1.0), 0u);
}
