// Elements written as DXF and read back: what DXF carries comes back as it
// was (texts mirrored, justified and with blanks at their ends, leaders
// with and without text, fills of three and four corners, lines whose ends
// meet, clockwise elliptic arcs, placed compound figures, layer names with
// blanks).

#include "DxfImportSupport.h"

#include <QBuffer>

#include <cmath>
#include <utility>

namespace {

using DxfTest::Imported;

template <class T>
using Map = CMap<UINT, UINT, T, const T&>;

constexpr UINT kWallLayer = 2;

// One drawing handed to an export, written into bytes.
struct Drawing {
    Map<CDSline> lines;
    Map<CDEllipseArc> ellipseArcs;
    Map<CJChar> texts;
    Map<CCompFigure> figures;
    Map<CDrawerLine> leaders;
    Map<CHatchPaint> fills;
    Map<CCompoundCurve> outlines;
    CDrawLayerMap layers;
    CDrawPenTypeMap penTypes;
    CDrawingPaper paper;

    Drawing()
    {
        CDrawCode::c_pCode->LayerTable(layers);
        CDrawCode::c_pCode->PnTypTable(penTypes);
        layers.SetAt(kWallLayer, CDrawLayer(QStringLiteral(" 壁\u3000"), TRUE, FALSE, 1.0));
        paper.SetDrawingPaper(QStringLiteral("新規図面"), 3, 1);
    }

    QByteArray Write() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CDrexaert converter(buffer);
        converter.SetDrawingPaper(const_cast<CDrawingPaper*>(&paper));
        converter.SetDrawScale(100);
        converter.SetLayerTable(const_cast<CDrawLayerMap*>(&layers));
        converter.SetTypeTable(&penTypes);
        converter.SetDrawDataMap(&std::as_const(lines));
        converter.SetDrawDataMap(&std::as_const(ellipseArcs));
        converter.SetDrawDataMap(&std::as_const(texts));
        converter.SetDrawDataMap(&std::as_const(figures));
        converter.SetDrawDataMap(&std::as_const(leaders));
        converter.SetDrawDataMap(&std::as_const(fills));
        converter.SetDrawDataMap(&std::as_const(outlines));
        converter.ConvertVrdToDxf();
        EXPECT_TRUE(converter.WriteDxfFile());
        return bytes;
    }

    void AddFill(UINT id, std::initializer_list<CDPoint> corners)
    {
        CDPointArray points;
        for (const CDPoint& corner : corners) {
            points.Add(corner);
        }
        points.Add(*corners.begin());
        CCompoundCurve frame;
        frame.SetCompoundCurve(CDCline(points, 1, 1, 1, 1, 0), 0);
        outlines.SetAt(id, frame);
        CHatchPaint fill;
        fill.SetHatchingPaintEmpty();
        fill.SetHatchingPaint(id, 0, CUIntArray(), 1, 1, 0);
        fills.SetAt(id + 1, fill);
    }
};

CJChar Text(const QString& value, const CDPoint& at, double height, double width, UINT base, UINT layer = 1)
{
    CJChar text;
    text.SetChar(value, at, height, width, 0.0, 0.0, 30.0, 0.0, base, 1, FALSE, FALSE, FALSE, layer, 1, 1, 0, 128,
                 FALSE);
    return text;
}

template <class T, class F>
void ForEach(const Map<T>& map, F&& f)
{
    map.ForEach([&f](UINT, const T& element) { f(element); });
}

class DxfRoundTripTest : public DxfTest::DrexaertTest {};

// Mirrored in X, upside down or both, at three base positions, with blanks
// at both ends: each text comes back at its reference point with its
// signed sizes, rotation and base position.
TEST_F(DxfRoundTripTest, TextsKeepMirroringJustificationAndBlanks)
{
    Drawing drawing;
    const std::pair<double, double> signs[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const UINT bases[] = {1, 5, 9};
    UINT id = 1;
    for (const auto& [sx, sy] : signs) {
        for (UINT base : bases) {
            const QString value = QStringLiteral(" 文字%1\u3000").arg(id);
            drawing.texts.SetAt(id, Text(value, CDPoint(10.0 * id, 5.0), 2.5 * sy, 2.0 * sx, base, kWallLayer));
            ++id;
        }
    }
    const Imported read(drawing.Write());
    ASSERT_EQ(read.texts.GetCount(), drawing.texts.GetCount());
    ForEach(read.texts, [&](const CJChar& text) {
        const CJChar* original = nullptr;
        drawing.texts.ForEach([&](UINT, const CJChar& t) { original = t.CharData() == text.CharData() ? &t : original; });
        ASSERT_NE(original, nullptr) << text.CharData().toStdString();
        EXPECT_NEAR(text.PtText().X(), original->PtText().X(), 1e-6);
        EXPECT_NEAR(text.PtText().Y(), original->PtText().Y(), 1e-6);
        EXPECT_NEAR(text.Height(), original->Height(), 1e-9);
        EXPECT_NEAR(text.Width(), original->Width(), 1e-9);
        EXPECT_NEAR(text.RotAngle(), 30.0, 1e-9);
        EXPECT_EQ(text.BasePt(), original->BasePt());
        EXPECT_EQ(read.layers.PLookup(text.LayerCode())->LayerName(), QStringLiteral(" 壁\u3000"));
    });
}

// A leader comes back with its line, and with its text when it has one.
TEST_F(DxfRoundTripTest, LeadersComeBackWithAndWithoutText)
{
    Drawing drawing;
    for (UINT id : {1u, 2u}) {
        CDPointArray points;
        points.Add(CDPoint(0, 10.0 * id));
        points.Add(CDPoint(20, 10.0 * id + 5));
        const CJChar text = id == 1 ? Text(QStringLiteral("注記"), CDPoint(20, 15), 2.5, 2.5, 1) : CJChar();
        CDrawerLine leader;
        leader.SetDrawerLine(CDCline(points, 1, 1, 1, 1, 0), 9, 50.0, id == 1, text, 1, 1, 1, 1, 1, FALSE);
        drawing.leaders.SetAt(id, leader);
    }
    const Imported read(drawing.Write());
    ASSERT_EQ(read.leaders.GetCount(), 2);
    EXPECT_EQ(read.texts.GetCount(), 0);
    QStringList texts;
    ForEach(read.leaders, [&texts](const CDrawerLine& leader) {
        EXPECT_EQ(leader.DrawerLine().GetNumber(), 2);
        texts << leader.DrawerValue().CharData();
    });
    texts.sort();
    EXPECT_EQ(texts, QStringList({QString(), QStringLiteral("注記")}));
}

// One fill of three or four corners is one SOLID and comes back as one fill
// over the same corners; a line whose ends meet and a clockwise elliptic arc
// come back as they were.
TEST_F(DxfRoundTripTest, FillsZeroLengthLinesAndClockwiseEllipticArcs)
{
    Drawing drawing;
    drawing.AddFill(10, {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10)});
    drawing.AddFill(20, {CDPoint(20, 0), CDPoint(30, 0), CDPoint(25, 8)});
    drawing.lines.SetAt(1, CDSline(5, 5, 5, 5));
    drawing.ellipseArcs.SetAt(2, CDEllipseArc(CDPoint(50, 50), 10, 5, 0.0, 1, 30.0, 120.0, 1, 1, 1, 1, 0));
    const Imported read(drawing.Write());
    ASSERT_EQ(read.fills.GetCount(), 2);
    EXPECT_EQ(read.outlines.GetCount(), 2);
    ForEach(read.outlines, [](const CCompoundCurve& frame) {
        CDCline polyline;
        ASSERT_TRUE(frame.GetCompoundCurve(polyline));
        CDPointArray points;
        polyline.LinePts(points);
        EXPECT_TRUE(points.GetSize() == 4 || points.GetSize() == 5) << points.GetSize();
    });
    const CDSline& line = Imported::Only(read.lines);
    EXPECT_EQ(line.StartPt(), CDPoint(5, 5));
    EXPECT_EQ(line.EndPt(), CDPoint(5, 5));
    // Clockwise from 30 to 120 is counter-clockwise from 120 to 30.
    const CDEllipseArc& arc = Imported::Only(read.ellipseArcs);
    EXPECT_EQ(arc.GetDirection(), 0);
    EXPECT_NEAR(arc.StartAngle(), 120.0, 1e-9);
    EXPECT_NEAR(arc.EndAngle(), 30.0, 1e-9);
}

// The members of a placed compound figure come back where they were.
TEST_F(DxfRoundTripTest, PlacedCompoundFigureMembersStayInPlace)
{
    Drawing drawing;
    drawing.lines.SetAt(1, CDSline(100, 50, 110, 50, kWallLayer, 1, 1, 1, 0));
    CUIntArray members;
    members.Add(1);
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("部品"), members, 1, 1, FALSE, CDPoint(100, 50), 0.0, 2.0, 2.0);
    drawing.figures.SetAt(2, figure);
    const Imported read(drawing.Write());
    const CDSline& line = Imported::Only(read.lines);
    EXPECT_EQ(line.StartPt(), CDPoint(100, 50));
    EXPECT_EQ(line.EndPt(), CDPoint(110, 50));
    EXPECT_EQ(read.layers.PLookup(line.LayerCode())->LayerName(), QStringLiteral(" 壁\u3000"));
    EXPECT_EQ(read.figures.GetCount(), 1);
}

}  // namespace
