// Figure elements written as JWW records: the header's layer states and
// group scales, the record of every kind, and files read back by our own
// reader.

#include "WallinTestSupport.h"

#include "figures/codes/CodeTablesGuard.h"
#include "jww/records/CDataBlock.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataSolid.h"
#include "jww/records/CDataSunpou.h"
#include "jww/records/CDataTen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace WallinTest;

namespace {

constexpr double kPi = std::numbers::pi;

// Each row is code, shown, locked and scale. The name is the code in decimal, which lets a test
// recognise a layer by its name.
CDrawLayerMap Layers(std::initializer_list<std::tuple<UINT, bool, bool, double>> rows)
{
    CDrawLayerMap layers;
    for (const auto& [code, show, lock, scale] : rows) {
        layers[code] = CDrawLayer(QString::number(code), show ? TRUE : FALSE, lock ? TRUE : FALSE, scale);
    }
    return layers;
}

// A converter over an A3 landscape paper (JWW origin at (210, 148.5) paper mm).
struct Writer {
    CWallinert converter;
    Writer(const CDrawLayerMap& layers)
    {
        // The origin is the middle of the 420 x 297 mm sheet. On a layer of scale 100 the figure
        // point (21000, 14850) is therefore 210 and 148.5 mm on paper and lands on JWW's (0, 0).
        converter.SetDrawingPaper(3, 1);
        converter.SetLayerTable(layers);
    }
};

// The reader picks the keys of what it read, so the tests take the first figure instead of asking
// for a key. An empty map gives a default T, which the value checks after it have to catch.
template <class T>
T First(const CWallinert::ElementMap<T>& map)
{
    T first;
    bool found = false;
    map.ForEach([&](UINT, const T& figure) {
        if (!found) {
            first = figure;
            found = true;
        }
    });
    return first;
}

QString RecordClass(const CData* data) { return QString::fromLatin1(data->GetRuntimeClass()->m_lpszClassName); }

}  // namespace

TEST(JwwWriteTest, LayerStatesAndGroupScalesFollowTheLayerTable)
{
    CWallinert converter;
    // A code falls into group (code - 1) / 16 at place (code - 1) % 16: 1 and 2 are places 0 and 1
    // of group 0, 17 and 18 the same places of group 1, and 40 is place 7 of group 2.
    converter.SetLayerTable(Layers({{1, true, false, 100.0}, {2, false, false, 100.0}, {18, true, true, 100.0},
                                    {17, true, false, 50.0}, {40, true, false, 20.0}}));
    CWallinert::ElementMap<CDSline> lines;
    // The line lies on layer 17, so its coordinates are divided by 50 on writing and must be
    // multiplied by 50 on reading; taking the scale of group 0 on one side would double or halve
    // them.
    lines[1] = CDSline(1000, 500, 2000, 500, 17, 1, 1, 1, 0);
    converter.SetDrawDataTable(lines);
    CWallinert reader;
    ASSERT_EQ(ReadJww(WrittenJww(converter), reader), 0);
    const JwwHeader& h = reader.GetJwwHeader();
    // State 3 is shown and open to editing, 0 hidden, 1 shown but locked.
    EXPECT_EQ(h.groups[0].layerState[0], 3);
    EXPECT_EQ(h.groups[0].layerState[1], 0);
    EXPECT_EQ(h.groups[1].layerState[1], 1);
    EXPECT_EQ(h.groups[0].scale, 100.0);
    // Group 1 holds layers of scale 50 and 100, and a group has room for one scale: the lowest
    // code, 17, decides.
    EXPECT_EQ(h.groups[1].scale, 50.0);
    EXPECT_EQ(h.groups[2].scale, 20.0);   // layer 40 is the lowest of group 2
    // No layer of the table falls into group 3, so it gets the scale 100.
    EXPECT_EQ(h.groups[3].scale, 100.0);
    // Names are indexed by code - 1, so index 17 is layer 18, whose name Layers made from its
    // code.
    EXPECT_EQ(h.layerNames[17], QStringLiteral("18"));

    CWallinert::ElementMap<CDSline> back;
    ASSERT_TRUE(reader.GetDrawDataTable(back));
    ASSERT_EQ(back.GetCount(), 1);
    const CDSline& line = back[1];
    EXPECT_NEAR(line.StartPtX(), 1000.0, 1e-6);
    EXPECT_NEAR(line.StartPtY(), 500.0, 1e-6);
    EXPECT_NEAR(line.EndPtX(), 2000.0, 1e-6);
    EXPECT_EQ(line.LayerCode(), 17u);
}

TEST(JwwWriteTest, CurvesTakeTheirAnglesInRadians)
{
    Writer w(Layers({{1, true, false, 100.0}}));
    CDataEnko record;
    // For CDArc the 60 is the sweep, and direction 1 makes it negative: start 30 degrees gives pi
    // / 6, the arc angle -pi / 3. The radius is 1000 / 100 = 10 on paper.
    ASSERT_TRUE(w.converter.ConvertJwwData(CDArc(CDPoint(21000, 14850), 1000, 1, 30, 60, 1, 1, 1, 1, 0), &record));
    EXPECT_NEAR(record.m_startAngle, kPi / 6, 1e-12);
    EXPECT_NEAR(record.m_arcAngle, -kPi / 3, 1e-12);
    EXPECT_NEAR(record.m_centerX, 0.0, 1e-9);
    EXPECT_NEAR(record.m_radius, 10.0, 1e-12);

    struct Case {
        int direction;
        double start;
        double end;
        double degrees;
    };
    // An ellipse arc takes a start and an end angle instead of a sweep. Direction 0 from 300 to 60
    // passes through 0 and covers 120 degrees; direction 1 from 60 to 300 covers the same part
    // backwards, so -120. A plain end - start would give -240 and 240.
    for (const Case& c : {Case{0, 300, 60, 120}, Case{1, 60, 300, -120}}) {
        CDEllipseArc arc;
        arc.SetDEllipseArc(0, 0, 200, 100, 0, c.direction, c.start, c.end, 1, 1, 1, 1, 0);
        ASSERT_TRUE(w.converter.ConvertJwwData(arc, &record));
        EXPECT_NEAR(record.m_arcAngle, c.degrees * kPi / 180.0, 1e-12) << c.direction;
        // The flatness is the ratio of the radii, 100 / 200.
        EXPECT_EQ(record.m_flatness, 0.5);
    }
    // A radius of 0 is refused and must leave the record empty. It needs a fresh record, since the
    // one above still holds the last ellipse arc.
    CDataEnko circle;
    EXPECT_FALSE(w.converter.ConvertJwwData(CDCircle(CDPoint(0, 0), 0, 1, 1, 1, 1, 0), &circle));
    EXPECT_TRUE(circle.IsDataEmpty());
}

TEST(JwwWriteTest, TextsSplitKindsAndFaces)
{
    Writer w(Layers({{1, true, false, 100.0}}));
    CJChar text(QStringLiteral("一\n二\n三"), CDPoint(1000, 2000), 3, 3, 0, 1, 0, 0, 7, 1, FALSE, FALSE, FALSE, 1, 1,
                1, 0, 128, FALSE);
    CArray<CJChar, const CJChar&> lines;
    ASSERT_TRUE(w.converter.SeparateMultiText(text, lines));
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[1].CharData(), QStringLiteral("二"));
    // Lines go downwards in steps of (height 3 + line gap 1) x scale 100 = 400, with the first
    // line staying highest.
    EXPECT_NEAR(lines[0].PtText().Y() - lines[1].PtText().Y(), 400.0, 1e-9);
    EXPECT_NEAR(lines[0].PtText().Y() - lines[2].PtText().Y(), 800.0, 1e-9);
    EXPECT_EQ(lines[2].PtText().X(), 1000.0);
    CJChar single(QStringLiteral("一"), CDPoint(0, 0), 3, 3, 0, 1, 0, 0, 1, 1, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128,
                  FALSE);
    // A text of one line is not split: the call returns false and also clears the three lines left
    // from the call before, so the caller has to write the text itself.
    EXPECT_FALSE(w.converter.SeparateMultiText(single, lines));
    EXPECT_EQ(lines.GetSize(), 0);

    struct Case {
        double width;
        std::int32_t kind;
    };
    // The kind follows the width, with 12.7 giving 10 and 0.5 giving 1, while the record still
    // keeps the exact width in m_sizeX.
    for (const Case& c : {Case{12.7, 10}, Case{0.5, 1}, Case{3.0, 3}}) {
        CJChar t(QStringLiteral("A"), CDPoint(21000, 14850), 3, c.width, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, 1, 1,
                 7, 0, 128, FALSE);
        CDataMoji record;
        ASSERT_TRUE(w.converter.ConvertJwwData(t, &record)) << c.width;
        EXPECT_EQ(record.m_kind, c.kind) << c.width;
        EXPECT_EQ(record.m_fontName, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(record.m_sizeX, c.width);
        // The text stands on JWW's origin with base point 1, so its start is (0, 0) whatever its
        // width.
        EXPECT_NEAR(record.m_startX, 0.0, 0.01);
        EXPECT_NEAR(record.m_startY, 0.0, 0.01);
    }
}

TEST(JwwWriteTest, LinearDimensionArrowCodes)
{
    Writer w(Layers({{1, true, false, 100.0}}));
    struct Case {
        UINT arrow;
        std::int32_t code;
        UINT style;
    };
    // The arrow's style depends on its code too: 14 becomes code 0 with pen style 1, the other
    // three keep style 100, and 12 and 13 share code 9.
    for (const Case& c : {Case{13, 9, 100}, Case{12, 9, 100}, Case{14, 0, 1}, Case{3, 3, 100}}) {
        CLineMeasure m;
        const CDSline line(0, 0, 1000, 0, 1, 1, 1, 1, 0);
        const CJChar value(QStringLiteral("1000"), CDPoint(500, 0), 3, 3, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, 1, 1,
                           1, 0, 128, FALSE);
        // The measure line runs along x from 0 to 1000 with an auxiliary line up to each end. Both
        // ends get the same arrow.
        m.SetLineMeasure(line, TRUE, CDPoint(0, -300), CDSline(0, -300, 0, 0, 1, 1, 1, 1, 0), TRUE,
                         CDPoint(1000, -300), CDSline(1000, -300, 1000, 0, 1, 1, 1, 1, 0), c.arrow, 1, CDPoint(0, 0),
                         1.0, c.arrow, 1, CDPoint(1000, 0), 1.0, TRUE, value, 1, 1, 1, 1, 1, FALSE);
        CDataSunpou record;
        ASSERT_TRUE(w.converter.ConvertJwwData(m, &record));
        EXPECT_EQ(record.m_arrow1.m_code, c.code) << c.arrow;
        EXPECT_EQ(record.m_arrow1.m_penStyle, c.style) << c.arrow;
        // The arrows point outwards along the measure line, so the left one is turned by pi and
        // the right one by 0.
        EXPECT_NEAR(record.m_arrow1.m_angle, kPi, 1e-12);
        EXPECT_NEAR(record.m_arrow2.m_angle, 0.0, 1e-12);
        EXPECT_EQ(record.m_auxPoint1.m_temporary, 1);
        EXPECT_EQ(record.m_sxfMode, 1);
        EXPECT_EQ(record.m_text.m_flags, 0);
    }
}

TEST(JwwWriteTest, SolidFillsBecomeStripsOrCircularSolids)
{
    Writer w(Layers({{1, true, false, 100.0}}));
    CWallinert::ElementMap<CCompoundCurve> outlines;
    // Repeats the first corner at the end, so the outline is closed: a square is handed over as
    // five points.
    auto polygon = [](std::initializer_list<CDPoint> corners) {
        CDPointArray points;
        for (const CDPoint& p : corners) {
            points.Add(p);
        }
        points.Add(*corners.begin());
        CCompoundCurve curve;
        curve.SetCompoundCurve(CDCline(points, 1, 1, 1, 1, 0), 0);
        return curve;
    };
    const CDPoint a(0, 0), b(1000, 0), c(1000, 1000), d(0, 1000), e(-500, 500);
    outlines[1] = polygon({a, b, c, d});
    outlines[2] = polygon({a, b, c, d, e});
    CCompoundCurve round;
    round.SetCompoundCurve(CDCircle(CDPoint(21000, 14850), 500, 1, 1, 1, 1, 0), 0);
    outlines[3] = round;
    // Fills name their outline by its key, so the outlines have to be in the converter before a
    // fill is converted.
    w.converter.SetDrawDataTable(outlines);
    auto fill = [](UINT frame) {
        CHatchPaint f;
        f.SetHatchingPaint(frame, 0, CUIntArray(), 1, 1, 0);
        return f;
    };
    // Undoes the paper transform for layer scale 100: a stored x of -200 gives (-200 + 210) x 100
    // = 1000. It suits solids that hold corners, not the circular one below.
    auto corner = [](const CDataSolid* s, int i) {
        return CDPoint((s->m_x[i] + 210.0) * 100.0, (s->m_y[i] + 148.5) * 100.0);
    };

    CDataList square;
    ASSERT_TRUE(w.converter.ConvertJwwData(fill(1), square.m_members));
    ASSERT_EQ(square.m_members.GetSize(), 1);
    const auto* s = dynamic_cast<const CDataSolid*>(square.m_members[0]);
    ASSERT_NE(s, nullptr);
    // The four corners follow the outline round, here against the order it was given in, so the
    // strip does not cross itself.
    EXPECT_EQ(corner(s, 0), a);
    EXPECT_EQ(corner(s, 1), d);
    EXPECT_EQ(corner(s, 2), c);
    EXPECT_EQ(corner(s, 3), b);
    square.m_members.RemoveAll();

    CDataList pentagon;
    ASSERT_TRUE(w.converter.ConvertJwwData(fill(2), pentagon.m_members));
    // A pentagon is three triangles. The first solid takes two of them as a quadrilateral, the
    // second the last one, repeating its third corner as its fourth because a solid has four.
    ASSERT_EQ(pentagon.m_members.GetSize(), 2);
    const auto* second = dynamic_cast<const CDataSolid*>(pentagon.m_members[1]);
    EXPECT_EQ(corner(second, 2), corner(second, 3));
    pentagon.m_members.RemoveAll();

    CDataList circle;
    ASSERT_TRUE(w.converter.ConvertJwwData(fill(3), circle.m_members));
    ASSERT_EQ(circle.m_members.GetSize(), 1);
    const auto* r = dynamic_cast<const CDataSolid*>(circle.m_members[0]);
    // With pen style 101 the corner fields hold other values: x[1] is the radius 500 / 100 = 5 and
    // x[3] the full turn of 2 pi.
    EXPECT_EQ(r->m_penStyle, 101u);
    EXPECT_EQ(r->m_x[1], 5.0);
    EXPECT_EQ(r->m_y[1], 1.0);
    EXPECT_EQ(r->m_x[3], 2 * kPi);
    EXPECT_EQ(r->m_y[3], 100.0);
    circle.m_members.RemoveAll();

    CDataList none;
    // There is no outline 9, so the fill is refused and nothing is added to the list.
    EXPECT_FALSE(w.converter.ConvertJwwData(fill(9), none.m_members));
    EXPECT_EQ(none.m_members.GetSize(), 0);
}

TEST(JwwWriteTest, LeaderBecomesADefinitionWithAnIdentityInsert)
{
    Writer w(Layers({{1, true, false, 100.0}}));
    CDPointArray path;
    // Three points make two segments; with the text that gives the three members expected in the
    // definition.
    path.Add(CDPoint(0, 0));
    path.Add(CDPoint(1000, 1000));
    path.Add(CDPoint(2000, 1000));
    CDrawerLine leader;
    leader.SetDrawerLine(CDCline(path, 1, 1, 1, 1, 0), 1, 1.0, TRUE,
                         CJChar(QStringLiteral("注記"), CDPoint(2000, 1000), 3, 3, 0, 0, 0, 0, 1, 1, FALSE, FALSE,
                                FALSE, 1, 1, 1, 0, 128, FALSE),
                         1, 1, 1, 1, 1, FALSE);
    CDataBlock insert;
    // The call hands back the insert and, on the side, adds a definition to the converter's own
    // list.
    ASSERT_TRUE(w.converter.ConvertJwwData(leader, &insert));
    // Scales of 1 and no rotation mean that the insert leaves the size and direction of the
    // definition's members as they are.
    EXPECT_EQ(insert.m_scaleX, 1.0);
    EXPECT_EQ(insert.m_scaleY, 1.0);
    EXPECT_EQ(insert.m_angle, 0.0);
    const CWallinert::BlockDefinitionList& definitions = w.converter.GetBlockDefinitionList();
    ASSERT_EQ(definitions.GetSize(), 1);
    const CDataList* definition = definitions[0];
    EXPECT_EQ(definition->m_name, QStringLiteral("引き出し線"));
    EXPECT_EQ(definition->m_number, 0);
    EXPECT_EQ(definition->m_referenced, 1);
    ASSERT_EQ(definition->m_members.GetSize(), 3);
    EXPECT_EQ(RecordClass(definition->m_members[0]), QStringLiteral("CDataSen"));
    EXPECT_EQ(RecordClass(definition->m_members[1]), QStringLiteral("CDataSen"));
    EXPECT_EQ(RecordClass(definition->m_members[2]), QStringLiteral("CDataMoji"));
    // The insert must point at the definition just added, by the same number 0, or the file would
    // place another block.
    EXPECT_EQ(insert.GetDataList()->m_number, 0);
}

// Every element kind written into a file and read back by our reader
// keeps its place, the polyline as lines and the dimensions their kinds.
TEST(JwwWriteTest, WrittenElementsReadBack)
{
    // The guard needs a name: an unnamed one would be destroyed at the end of this statement
    // instead of at the end of the test.
    const CodeTablesGuard tables;
    CWallinert converter;
    converter.SetDrawingPaper(3, 1);
    converter.SetLayerTable(Layers({{1, true, false, 100.0}}));
    CWallinert::ElementMap<CDotMarker> dots;
    dots[1] = CDotMarker(CDPoint(100, 200), 1, 0, 1, 1, 1, 0);
    CWallinert::ElementMap<CDCline> polylines;
    CDPointArray points;
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(100, 0), CDPoint(100, 100), CDPoint(0, 100)}) {
        points.Add(p);
    }
    // The four points are not closed, so the polyline is written as three lines, not four.
    polylines[2] = CDCline(points, 1, 1, 1, 1, 0);
    CWallinert::ElementMap<CDArc> arcs;
    arcs[3] = CDArc(CDPoint(5000, 5000), 1000, 0, 30, 60, 1, 1, 1, 1, 0);
    CWallinert::ElementMap<CDEllipse> ellipses;
    CDEllipse ellipse;
    ellipse.SetDEllipse(3000, 3000, 400, 200, 30, 1, 1, 1, 1, 0);
    ellipses[4] = ellipse;
    CWallinert::ElementMap<CRadiusMeasure> radii;
    CRadiusMeasure radius;
    radius.SetRadiusMeasure(CDSline(5000, 5000, 6000, 5000, 1, 1, 1, 1, 0), 3, 1, CDPoint(6000, 5000), 1.0, TRUE,
                            CJChar(QStringLiteral("R1000"), CDPoint(5500, 5000), 3, 3, 0, 0, 0, 0, 1, 1, FALSE,
                                   FALSE, FALSE, 1, 1, 1, 0, 128, FALSE),
                            1, 1, 1, 1, 1, FALSE);
    radii[5] = radius;
    converter.SetDrawDataTable(dots);
    converter.SetDrawDataTable(polylines);
    converter.SetDrawDataTable(arcs);
    converter.SetDrawDataTable(ellipses);
    converter.SetDrawDataTable(radii);
    const QByteArray bytes = WrittenJww(converter);
    // The magic "JwwData." is followed by the little-endian version 0x2BC = 700.
    EXPECT_TRUE(bytes.startsWith(Hex("4A 77 77 44 61 74 61 2E BC 02 00 00")));

    CWallinert reader;
    ASSERT_EQ(ReadJww(bytes, reader), 0);
    // One point, three lines from the polyline, one arc, one ellipse and one dimension: seven
    // records from five elements.
    EXPECT_EQ(reader.GetRecordList().GetSize(), 1 + 3 + 1 + 1 + 1);
    CWallinert::ElementMap<CDotMarker> dotsBack;
    CWallinert::ElementMap<CDSline> linesBack;
    CWallinert::ElementMap<CDArc> arcsBack;
    CWallinert::ElementMap<CDEllipse> ellipsesBack;
    CWallinert::ElementMap<CRadiusMeasure> radiiBack;
    // The map's type selects which figures are taken from the records, so one reader can be asked
    // for each kind in turn.
    ASSERT_TRUE(reader.GetDrawDataTable(dotsBack));
    ASSERT_TRUE(reader.GetDrawDataTable(linesBack));
    ASSERT_TRUE(reader.GetDrawDataTable(arcsBack));
    ASSERT_TRUE(reader.GetDrawDataTable(ellipsesBack));
    ASSERT_TRUE(reader.GetDrawDataTable(radiiBack));
    EXPECT_EQ(linesBack.GetCount(), 3);
    const CDotMarker dot = First(dotsBack);
    EXPECT_NEAR(dot.PlotPt().X(), 100.0, 1e-6);
    EXPECT_NEAR(dot.PlotPt().Y(), 200.0, 1e-6);
    const CDArc arc = First(arcsBack);
    EXPECT_NEAR(arc.CenterPtX(), 5000.0, 1e-6);
    EXPECT_NEAR(arc.Radius(), 1000.0, 1e-6);
    // The arc was given direction 0, so the sweep comes back as plus 60, measured from the same
    // start.
    EXPECT_NEAR(arc.StartAngle(), 30.0, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), 60.0, 1e-9);
    const CDEllipse e = First(ellipsesBack);
    EXPECT_NEAR(e.RadiusY(), 200.0, 1e-6);
    EXPECT_NEAR(e.RotAngle(), 30.0, 1e-9);
    const CRadiusMeasure r = First(radiiBack);
    EXPECT_NEAR(r.MeasureLine().EndPtX(), 6000.0, 1e-6);
}

// JWW has no mirrored text: a text mirrored both ways comes back turned
// half way round, one mirrored one way reading forward over the same box.
// Texts on a layer of scale below 1 keep their box too.
TEST(JwwWriteTest, MirroredTextsAndTextsOnLayersBelowScaleOneReadBack)
{
    const CodeTablesGuard tables;
    CWallinert converter;
    converter.SetDrawingPaper(3, 1);
    // Layer 17 is the first of group 1, so its 0.5 becomes that group's scale, apart from the 100
    // of group 0.
    converter.SetLayerTable(Layers({{1, true, false, 100.0}, {17, true, false, 0.5}}));
    // The lower left corner read back, in the text's own axes at paper size:
    // "AB" is 2 long at width 2 and 3 high.
    struct Case {
        double height;
        double width;
        double angle;
        double cornerX;
        double cornerY;
    };
    // A negative width lays the box from -2 to 0 along the text, so its left corner moves to x =
    // -2; a negative height lays it from -3 to 0, so the corner moves to y = -3. With both
    // negative the text is turned from 30 to 210 degrees and keeps its base point.
    const Case cases[] = {{3, 2, 30, 0, 0}, {-3, -2, 210, 0, 0}, {3, -2, 30, -2, 0}, {-3, 2, 30, 0, -3}};
    CWallinert::ElementMap<CJChar> texts;
    UINT id = 1;
    for (const UINT layer : {1u, 17u}) {
        for (const Case& c : cases) {
            texts[id++] = CJChar(QStringLiteral("AB"), CDPoint(100, 50), c.height, c.width, 0, 0, 30, 0, 1, 1, FALSE,
                                 FALSE, FALSE, layer, 1, 1, 0, 128, FALSE);
        }
    }
    converter.SetDrawDataTable(texts);
    CWallinert reader;
    ASSERT_EQ(ReadJww(WrittenJww(converter), reader), 0);
    CWallinert::ElementMap<CJChar> back;
    ASSERT_TRUE(reader.GetDrawDataTable(back));
    // Four cases on each of two layers.
    EXPECT_EQ(back.GetCount(), 8);
    for (const auto& [layer, scale] : {std::pair{1u, 100.0}, std::pair{17u, 0.5}}) {
        for (const Case& c : cases) {
            const double radians = 30.0 * kPi / 180.0;
            // Turns the corner by the 30 degrees the text was written with, not by c.angle, then
            // scales it by the layer. Height 3 and width -2 on layer 1 give x = 100 - 200 cos 30 =
            // -73.2 and y = 50 - 200 sin 30 = -50.
            const double x = 100.0 + scale * (c.cornerX * std::cos(radians) - c.cornerY * std::sin(radians));
            const double y = 50.0 + scale * (c.cornerX * std::sin(radians) + c.cornerY * std::cos(radians));
            int found = 0;
            back.ForEach([&](UINT, const CJChar& t) {
                // Adds 1 for each text that fits in every respect, so the order of reading does
                // not matter. The first two cases share a corner and differ by their angle alone.
                // Height and width must come back positive.
                found += t.LayerCode() == layer && std::fabs(t.RotAngle() - c.angle) < 1e-9 &&
                         std::fabs(t.PtText().X() - x) < 1e-6 && std::fabs(t.PtText().Y() - y) < 1e-6 &&
                         t.Height() == 3.0 && t.Width() == 2.0 && t.BasePt() == 1;
            });
            EXPECT_EQ(found, 1) << "layer " << layer << ", height " << c.height << ", width " << c.width;
        }
    }
}

// The four dimension kinds written and read back keep their kinds and
// measure lines; the angular one its centre and radius.
TEST(JwwWriteTest, DimensionsKeepTheirKinds)
{
    const CodeTablesGuard tables;
    CWallinert converter;
    converter.SetDrawingPaper(3, 1);
    converter.SetLayerTable(Layers({{1, true, false, 100.0}}));
    const CJChar value(QStringLiteral("100"), CDPoint(5000, 5000), 3, 3, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, 1, 1,
                       1, 0, 128, FALSE);
    const CDSline none;
    CWallinert::ElementMap<CLineMeasure> linear;
    // The auxiliary lines start 500 below the measure line and end on its two ends, where the
    // arrows stand as well.
    linear[1].SetLineMeasure(CDSline(1000, 1000, 3000, 1000, 1, 1, 1, 1, 0), TRUE, CDPoint(1000, 500),
                             CDSline(1000, 500, 1000, 1000, 1, 1, 1, 1, 0), TRUE, CDPoint(3000, 500),
                             CDSline(3000, 500, 3000, 1000, 1, 1, 1, 1, 0), 1, 1, CDPoint(1000, 1000), 1.0, 1, 1,
                             CDPoint(3000, 1000), 1.0, TRUE, value, 1, 1, 1, 1, 1, FALSE);
    CWallinert::ElementMap<CAngleMeasure> angular;
    // A quarter circle from 0 to 90 degrees. The auxiliary lines start 200 from the centre and
    // pass the arc's ends at 1000, reaching 1200.
    angular[2].SetAngleMeasure(CDArc(CDPoint(8000, 8000), 1000, 0, 0, 90, 1, 1, 1, 1, 0), TRUE, CDPoint(8200, 8000),
                               CDSline(8200, 8000, 9200, 8000, 1, 1, 1, 1, 0), TRUE, CDPoint(8000, 8200),
                               CDSline(8000, 8200, 8000, 9200, 1, 1, 1, 1, 0), 1, 1, CDPoint(9000, 8000), 1.0, 1, 1,
                               CDPoint(8000, 9000), 1.0, TRUE, value, 1, 1, 1, 1, 1, FALSE);
    CWallinert::ElementMap<CRadiusMeasure> radius;
    radius[3].SetRadiusMeasure(CDSline(12000, 5000, 13000, 5000, 1, 1, 1, 1, 0), 1, 1, CDPoint(13000, 5000), 1.0,
                               TRUE, value, 1, 1, 1, 1, 1, FALSE);
    CWallinert::ElementMap<CDiametMeasure> diameter;
    diameter[4].SetDiametMeasure(CDSline(15000, 5000, 17000, 5000, 1, 1, 1, 1, 0), 1, 1, CDPoint(15000, 5000), 1.0, 1,
                                 1, CDPoint(17000, 5000), 1.0, TRUE, value, 1, 1, 1, 1, 1, FALSE);
    converter.SetDrawDataTable(linear);
    converter.SetDrawDataTable(angular);
    converter.SetDrawDataTable(radius);
    converter.SetDrawDataTable(diameter);

    CWallinert reader;
    ASSERT_EQ(ReadJww(WrittenJww(converter), reader), 0);
    CWallinert::ElementMap<CLineMeasure> linearBack;
    CWallinert::ElementMap<CAngleMeasure> angularBack;
    CWallinert::ElementMap<CRadiusMeasure> radiusBack;
    CWallinert::ElementMap<CDiametMeasure> diameterBack;
    ASSERT_TRUE(reader.GetDrawDataTable(linearBack));
    ASSERT_TRUE(reader.GetDrawDataTable(angularBack));
    ASSERT_TRUE(reader.GetDrawDataTable(radiusBack));
    ASSERT_TRUE(reader.GetDrawDataTable(diameterBack));
    // The sum shows that no dimension was lost or read twice. It would still be 4 if one came back
    // as another kind; then First finds an empty map, and its default figure fails the comparison
    // below.
    ASSERT_EQ(linearBack.GetCount() + angularBack.GetCount() + radiusBack.GetCount() + diameterBack.GetCount(), 4);
    // Compares start with start and end with end, so a measure line that comes back reversed fails
    // too.
    auto sameLine = [](const CDSline& a, const CDSline& b) {
        EXPECT_NEAR(a.StartPtX(), b.StartPtX(), 1e-6);
        EXPECT_NEAR(a.StartPtY(), b.StartPtY(), 1e-6);
        EXPECT_NEAR(a.EndPtX(), b.EndPtX(), 1e-6);
        EXPECT_NEAR(a.EndPtY(), b.EndPtY(), 1e-6);
    };
    sameLine(First(linearBack).MeasureLine(), linear[1].MeasureLine());
    sameLine(First(radiusBack).MeasureLine(), radius[3].MeasureLine());
    sameLine(First(diameterBack).MeasureLine(), diameter[4].MeasureLine());
    // An angular dimension measures along an arc, so it is checked by centre and radius instead of
    // by sameLine.
    const CDArc arc = First(angularBack).MeasureArc();
    EXPECT_NEAR(arc.CenterPtX(), 8000.0, 1e-6);
    EXPECT_NEAR(arc.CenterPtY(), 8000.0, 1e-6);
    EXPECT_NEAR(arc.Radius(), 1000.0, 1e-6);
}
