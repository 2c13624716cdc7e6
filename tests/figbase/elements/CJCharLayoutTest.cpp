#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CJChar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CJChar Text(const QString& characters, double height, double width, double space, double lineSpace,
            UINT basePt = 1, double rotation = 0)
{
    return CJChar(characters, CDPoint(0, 0), height, width, space, lineSpace, rotation, 0, basePt, 1, FALSE, FALSE,
                  FALSE, FALSE);
}

std::vector<QString> Lines(const QString& characters)
{
    CStringArray lines;
    lines.Add(QStringLiteral("left over"));
    Text(characters, 1, 1, 0, 0).CharToCharacters(lines);
    return std::vector<QString>(lines.begin(), lines.end());
}

std::vector<CPoint> Points(const CPointArray& points) { return std::vector<CPoint>(points.begin(), points.end()); }

CDrawLayer Layer(double scale) { return CDrawLayer(QStringLiteral("L"), TRUE, FALSE, scale); }

}  // namespace

// Invariant: every line but the last is trimmed, and empty lines at the end
// are dropped; empty lines between others stay.
TEST(CJCharLayout, TextIsSplitIntoLines)
{
    const struct {
        QString text;
        std::vector<QString> lines;
    } cases[] = {
        {QStringLiteral("A \n B\n\n"), {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("A\n  B  "), {QStringLiteral("A"), QStringLiteral("  B  ")}},
        {QStringLiteral("\n\n"), {}},
        {QStringLiteral("\nabc"), {QString(), QStringLiteral("abc")}},
        {QStringLiteral("A\n\nB"), {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {QStringLiteral("   "), {QStringLiteral("   ")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text), c.lines) << c.text.toStdString();
    }
}

// Half-width characters advance half the width, full-width ones the whole
// width; the spacing goes between characters, the line spacing between lines.
TEST(CJCharLayout, SizesFromTheFactors)
{
    const struct {
        QString text;
        double height, width, space, lineSpace;
        LONG length, heightUnits;
    } cases[] = {
        {QStringLiteral("ab"), 3.5, 3, 0.5, 1, 350, 350},
        {QStringLiteral("あい"), 3.5, 3, 0.5, 1, 650, 350},
        {QStringLiteral("ab\nあい"), 3.5, 3, 0.5, 1, 650, 800},
        {QStringLiteral("aＡｱ"), 2, 2, 0, 0, 100 + 200 + 100, 200},
        {QStringLiteral("\n\n"), 3.5, 3, 0.5, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const CJChar text = Text(c.text, c.height, c.width, c.space, c.lineSpace);
        EXPECT_EQ(text.CharLength(1, 100), c.length) << c.text.toStdString();
        EXPECT_EQ(text.CharHeight(1, 100), c.heightUnits) << c.text.toStdString();
    }
}

TEST(CJCharLayout, HugeSizesSaturateInsteadOfOverflowing)
{
    const CJChar text = Text(QStringLiteral("ab\ncd"), 1e300, 1e300, 1e300, 1e300);
    EXPECT_EQ(text.CharLength(100, 100), 2147483647);
    EXPECT_EQ(text.CharHeight(100, 100), 2147483647);
    // The factors' product does not wrap in 32 bits: 100 x 50,000,000 x 0.5.
    const CJChar one = Text(QStringLiteral("a"), 1, 1, 0, 0);
    EXPECT_EQ(one.CharLength(100, 50000000), 2147483647);
    EXPECT_EQ(one.CharLength(100, 40000000), 2000000000);
}

// The box around the origin for each base point (Y up: top > bottom).
TEST(CJCharLayout, BoxForEachBasePoint)
{
    // Length 301 and height 200 with the factors (1, 1).
    const struct {
        UINT basePt;
        CRect box;
    } cases[] = {
        {1, CRect(0, 200, 301, 0)},     {2, CRect(-150, 200, 150, 0)},   {3, CRect(-301, 200, 0, 0)},
        {4, CRect(0, 100, 301, -100)},  {5, CRect(-150, 100, 150, -100)}, {6, CRect(-301, 100, 0, -100)},
        {7, CRect(0, 0, 301, -200)},    {8, CRect(-150, 0, 150, -200)},   {9, CRect(-301, 0, 0, -200)},
        {0, CRect(0, 0, 0, 0)},         {10, CRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const CJChar text = Text(QStringLiteral("a"), 200, 602, 0, 0, c.basePt);
        EXPECT_EQ(text.CharRect(1, 1, CPoint(0, 0)), c.box) << c.basePt;
    }
    const CJChar moved = Text(QStringLiteral("a"), 200, 602, 0, 0, 5);
    EXPECT_EQ(moved.CharRect(1, 1, CPoint(1000, 2000)), CRect(850, 2100, 1150, 1900));
}

TEST(CJCharLayout, TurnedBoxStartsAtTheTopLeftCorner)
{
    const CJChar text = Text(QStringLiteral("a"), 200, 600, 0, 0);
    CPointArray points;
    points.Add(CPoint(9, 9));
    text.CharRectPoints(1, 1, CPoint(0, 0), 0, points);
    EXPECT_EQ(Points(points), (std::vector<CPoint>{CPoint(0, 200), CPoint(300, 200), CPoint(300, 0), CPoint(0, 0),
                                                   CPoint(0, 200)}));
    text.CharRectPoints(1, 1, CPoint(0, 0), 900, points);
    EXPECT_EQ(Points(points), (std::vector<CPoint>{CPoint(-200, 0), CPoint(-200, 300), CPoint(0, 300), CPoint(0, 0),
                                                   CPoint(-200, 0)}));
}

// Invariant: the display data scale the sizes by the drawing scale over the
// layer scale; the outline returns to drawing millimetres; the sizes stay.
TEST(CJCharLayout, DisplayDataFollowTheLayerScale)
{
    CJChar text(QStringLiteral("a"), CDPoint(1, 2), 1, 2, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    // Factor 100 / 2.5 = 40; the box is laid out with the factors W and 2.
    text.InitializeDrawElements(100, 100, Layer(2.5));
    EXPECT_DOUBLE_EQ(text.DispHeight(), 40);
    EXPECT_DOUBLE_EQ(text.DispWidth(), 80);
    EXPECT_EQ(text.DevTextOrigin(), CPoint(4000, 8000));
    EXPECT_EQ(text.DevicePoints(), (std::vector<CPoint>{CPoint(4000, 16000), CPoint(12000, 16000),
                                                        CPoint(12000, 8000), CPoint(4000, 8000),
                                                        CPoint(4000, 16000)}));
    EXPECT_EQ(text.PolylineCount(), 1);
    ASSERT_EQ(text.OutlinePoints().GetSize(), 5);
    EXPECT_EQ(text.OutlinePoints()[0], CDPoint(1, 4));
    EXPECT_EQ(text.OutlinePoints()[2], CDPoint(3, 2));
    EXPECT_TRUE(text.GetCircumRect().Equals(CDRect(1, 2, 3, 4)));
    EXPECT_DOUBLE_EQ(text.Height(), 1);
    EXPECT_DOUBLE_EQ(text.Width(), 2);
    EXPECT_EQ(text.LineElements()[0], CDPoint(0, 1)) << "the line elements stay the square";
}

TEST(CJCharLayout, LayerScaleNotPositiveGivesFactorOne)
{
    for (double layerScale : {0.0, -5.0, 0.00005}) {
        CJChar text(QStringLiteral("a"), CDPoint(1, 2), 1, 2, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
        text.InitializeDrawElements(100, 300, Layer(layerScale));
        EXPECT_DOUBLE_EQ(text.DispHeight(), 1) << layerScale;
        EXPECT_EQ(text.DevTextOrigin(), CPoint(100, 200)) << layerScale;
        // Sizes with the factors W and S: 1 mm of paper is 300 mm of drawing.
        EXPECT_EQ(text.DevicePoints()[0], CPoint(100, 200 + 30000)) << layerScale;
    }
}

TEST(CJCharLayout, DashedPenTypeStillGivesOneOutline)
{
    CJChar text(QStringLiteral("ab"), CDPoint(0, 0), 1, 2, 0, 0, 90, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    text.ChangeTypeCode(2);
    text.InitializeDrawElements(100, 100, Layer(100));
    EXPECT_EQ(text.PolylineCount(), 1);
    EXPECT_EQ(text.TypeCode(), 2u);
    // Turned a quarter left: the top-left corner lies left of the origin.
    EXPECT_EQ(text.DevicePoints()[0], CPoint(-10000, 0));
    EXPECT_EQ(text.DevicePoints()[2], CPoint(0, 20000));
}

TEST(CJCharLayout, DrawingScaleZeroKeepsTheOutline)
{
    CJChar text(QStringLiteral("a"), CDPoint(1, 2), 1, 2, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    text.InitializeDrawElements(100, 0, Layer(100));
    EXPECT_TRUE(text.OutlinePoints().IsEmpty());
    EXPECT_EQ(text.PolylineCount(), 1);
}
